#pragma once
// The squash of an item that missed its drop: it lands wide and flat (1.2 × 0.8) and springs
// back to its own size with elastic-out easing.

#include "engine/geometry.h"
#include "engine/node.h"

/// Sets the scale to `scale` at once, then scales back to 1 over `seconds`.
void squash(engine::Node& item, double seconds = 0.75, engine::Vec2 scale = {1.2f, 0.8f});
