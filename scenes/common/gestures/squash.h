#pragma once
// The squash on a missed drop: the item is set to 1.2 × 0.8 and springs back to 1 with
// elastic-out easing, in 0.75 s unless a step gives other values.

#include "engine/node.h"

struct SquashRules {
    float scaleX = 1.2f;
    float scaleY = 0.8f;
    double seconds = 0.75;
};

/// Squashes `node` now; the spring back runs as an action on it.
void squash(engine::Node& node, SquashRules rules = SquashRules{});
