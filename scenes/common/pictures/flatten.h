#pragma once
// Many small pictures that never move again (butter stamps, a trail of sprinkles) drawn into one
// picture that takes their place, so that a long gesture costs the same to draw as a short one.
// The picture is drawn back pixel for pixel where they stood.

#include "engine/node.h"

/// Replaces `holder`'s children by one picture of them as they are drawn: `holder` itself
/// included (a clipping group's mask applies), its own position taken in `space` (its parent, or
/// the clipping group whose stencil it is). Needs the host's renderer and a `space` that is only
/// moved, never scaled or turned; otherwise, or with nothing to draw, nothing changes (false).
bool flattenChildren(engine::Node& holder, const engine::Node& space);
