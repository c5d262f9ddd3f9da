#include "scenes/finish/dish_layer.h"

#include "engine/director.h"

using namespace engine;

namespace DishLayer {

ColorLayer* add(Node& layer, int z) {
    // Not the whole visible area: on a screen wider than the band that starts left of x 0,
    // which would move every child left and the centre the dish shrinks about with it.
    const Size size{Director::kDesignSize.width, Director::instance().visibleSize().height};
    return layer.addChild(ColorLayer::create({255, 255, 255, 0}, size), z);
}

void shrinkAndMove(Node& dish, float scale, Vec2 by) {
    dish.setScale(scale);
    dish.setPosition(dish.position() + by);
}

}  // namespace DishLayer
