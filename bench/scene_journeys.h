#pragma once
// Each built scene played from its start to its way out by touches, the way a child plays it,
// so that a measurement can watch every frame of its timeline (the recipe steps with the
// touches of a whole order; a last step through decorating and the finish).

#include <string>

#include "platform/common/game_session.h"

namespace bench {

/// Plays `scene` (already launched as the first scene of `s`) until shortly after it has left;
/// scenes without a journey of their own run for eight seconds. True when the scene left.
bool playJourney(const std::string& scene, GameSession& s);

}  // namespace bench
