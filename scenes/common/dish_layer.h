#pragma once
// The dish layer: an invisible full-screen colour layer (white, opacity 0) that holds the plate
// or glasses and every decoration, so that the finish can shrink and lower the dish in one
// piece. It scales about its centre, the window's centre.

#include "engine/color_layer.h"

namespace DishLayer {
/// A new dish layer added to `layer` at z `z`.
engine::ColorLayer* add(engine::Node& layer, int z = 0);
/// At once: the dish to `scale` and moved by `by`.
void shrinkAndMove(engine::Node& dish, float scale, engine::Vec2 by);
}  // namespace DishLayer
