/*
 * Paints or wipes a clipping group's content by adding stamp sprites to its stencil holder. A
 * stroke may first merge the earlier stamps into a single texture, which then stands in the holder
 * as an ordinary sprite and can be merged again with later ones. `attach` must come first, as the
 * other methods use the nodes it stores.
 */
#include "scenes/common/stamp_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render_target.h"
#include "engine/texture.h"

using namespace engine;

void StampMask::attach(Node& parent, const Look& look, int z) {
    look_ = look;
    stamps_ = 0;
    auto holder = Node::create();
    holder_ = holder.get();
    group_ = parent.addChild(ClippingGroup::create(std::move(holder)), z);
    group_->setAlphaThreshold(look.threshold);
    group_->setInverted(look.inverted);
}

Sprite* StampMask::stamp(Vec2 touch) {
    // A `flattenAt` of 0 or less turns merging off. Merging runs before the new sprite exists, so
    // the returned pointer survives this stroke.
    if (look_.flattenAt > 0 && static_cast<int>(holder_->children().size()) >= look_.flattenAt) flatten();
    ++stamps_;
    auto* s = holder_->addChild(Sprite::create(look_.stamp.file));
    s->setScale(look_.stamp.scale);
    s->setPosition(touch + look_.stamp.offset);
    return s;
}

void StampMask::showWhole() {
    group_->setInverted(true);
    holder_->setVisible(false);
}

void StampMask::flatten() {
    if (!RenderTarget::renderer() || look_.threshold >= 1 || holder_->children().size() < 2) return;
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& c : holder_->children()) {
        const Rect b = c->boundingBox();
        left = std::min(left, b.origin.x);
        bottom = std::min(bottom, b.origin.y);
        right = std::max(right, b.origin.x + b.size.width);
        top = std::max(top, b.origin.y + b.size.height);
    }
    // Rounded outwards to whole pixels so that no edge is cut: 10.4 to 20.2 gives x0 = 10 and w =
    // 11.
    const float x0 = std::floor(left), y0 = std::floor(bottom);
    const int w = static_cast<int>(std::ceil(right) - x0), h = static_cast<int>(std::ceil(top) - y0);
    if (w <= 0 || h <= 0) return;
    // Copies of the pictures, as they stand, drawn on a canvas whose corner is the bounds' corner.
    auto canvas = Node::create();
    canvas->setPosition({-x0, -y0});
    for (const auto& c : holder_->children()) {
        const auto* from = dynamic_cast<const Sprite*>(c.get());
        // Gives up with the holder still untouched, since only copies have been made so far.
        if (!from) return;
        auto* copy = canvas->addChild(Sprite::createCopyOf(*from));
        copy->setAnchorPoint(from->anchorPoint());
        copy->setScaleX(from->scaleX());
        copy->setScaleY(from->scaleY());
        copy->setRotation(from->rotation());
        copy->setPosition(from->position());
    }
    auto picture = RenderTarget::create(w, h);
    picture->beginWithClear();
    picture->visit(*canvas);
    picture->end();
    if (!picture->drawn()) return;
    // Only after a successful draw, or the stamps would be lost.
    holder_->removeAllChildren();
    auto* flat = holder_->addChild(Sprite::createWithTexture(picture->toTexture()));
    flat->setAnchorPoint({0, 0});
    flat->setPosition({x0, y0});
}
