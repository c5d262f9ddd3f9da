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
    if (static_cast<int>(holder_->children().size()) > kLooseStamps) bake();
    auto* s = holder_->addChild(Sprite::create(look_.stamp.file));
    s->setScale(look_.stamp.scale);
    s->setPosition(touch + look_.stamp.offset);
    ++stamps_;
    return s;
}

void StampMask::showWhole() {
    group_->setInverted(true);
    holder_->setVisible(false);
}

void StampMask::bake() {
    FrameRenderer* renderer = RenderTarget::renderer();
    if (!renderer || !holder_->isVisible()) return;
    // The stencil is drawn in the group's space: only a group that is merely moved maps the
    // holder's coordinates one to one onto pixels.
    const Vec2 origin = group_->convertToWorldSpace({0, 0});
    const Vec2 ex = group_->convertToWorldSpace({1, 0}) - origin, ey = group_->convertToWorldSpace({0, 1}) - origin;
    if (std::abs(ex.x - 1) > 1e-4f || std::abs(ex.y) > 1e-4f || std::abs(ey.x) > 1e-4f || std::abs(ey.y - 1) > 1e-4f)
        return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : holder_->children()) {
        const Rect b = c->boundingBox();
        x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY());
        x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
    }
    if (x1 <= x0 || y1 <= y0) return;
    // The stamps' box on screen, in whole pixels and an even number each way, so that the
    // picture's centre falls on a pixel corner and it is drawn back without resampling.
    const Vec2 at = holder_->position(), base = origin + at;
    const float left = std::floor(base.x + x0), bottom = std::floor(base.y + y0);
    int w = static_cast<int>(std::ceil(base.x + x1) - left), h = static_cast<int>(std::ceil(base.y + y1) - bottom);
    w += w % 2;
    h += h % 2;
    // Drawn with the holder moved for a moment so that the box's corner lands on the picture's.
    std::vector<uint32_t> pixels;
    const Vec2 drawnFrom = holder_->parent() ? holder_->parent()->convertToWorldSpace({0, 0}) : Vec2{};
    holder_->setPosition(base - Vec2(left, bottom) - drawnFrom);
    const bool drawn = renderer->renderTree(*holder_, w, h, pixels);
    holder_->setPosition(at);
    if (!drawn) return;
    auto picture = Sprite::createWithTexture(Texture::create(w, h, std::move(pixels)));
    picture->setPosition(Vec2(left + w / 2.0f, bottom + h / 2.0f) - base);
    holder_->removeAllChildren();
    holder_->addChild(std::move(picture));
}
