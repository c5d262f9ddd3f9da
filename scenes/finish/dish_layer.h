#pragma once
// The dish layer: an invisible colour layer (white, opacity 0) that holds the plate or glasses
// and every decoration, so that the finish can shrink and lower the dish in one piece. Its
// corner stands at the design origin, so that its children stand at their design positions
// whatever the screen, and it is as wide as the band and as high as the visible area, so that
// it scales about the band's centre.

#include "engine/color_layer.h"

namespace DishLayer {
/// A new dish layer added to `layer` at z `z`.
engine::ColorLayer* add(engine::Node& layer, int z = 0);
/// At once: the dish to `scale` and moved by `by`.
void shrinkAndMove(engine::Node& dish, float scale, engine::Vec2 by);
}  // namespace DishLayer
