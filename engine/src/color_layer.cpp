/*
 * Creates single-colour layers, sized to the visible area or as given, with the colour's alpha
 * applied as opacity.
 */
#include "engine/color_layer.h"

#include "engine/director.h"

namespace engine {

Ref<ColorLayer> ColorLayer::create(Color4B c) {
    auto layer = create(c, Director::instance().visibleSize());
    // Taken as the layer's corner, because the constructor calls setPositionIsCorner(true).
    layer->setPosition(Director::instance().visibleOrigin());
    return layer;
}

Ref<ColorLayer> ColorLayer::create(Color4B c, Size size) {
    return Ref<ColorLayer>(new ColorLayer(c, size));
}

ColorLayer::ColorLayer(Color4B c, Size size) {
    setAnchorPoint({0.5f, 0.5f});
    setPositionIsCorner(true);
    setContentSize(size);
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
}

}  // namespace engine
