/*
 * Creates the see-through dish holder and later resizes it; the scale is absolute, while the move
 * adds to the current position.
 */
#include "scenes/common/dish_layer.h"

using namespace engine;

namespace DishLayer {

ColorLayer* add(Node& layer, int z) {
    return layer.addChild(ColorLayer::create({255, 255, 255, 0}), z);
}

void shrinkAndMove(Node& dish, float scale, Vec2 by) {
    dish.setScale(scale);
    dish.setPosition(dish.position() + by);
}

}  // namespace DishLayer
