#include "scenes/common/stamp_mask.h"

#include "engine/director.h"
#include "engine/render_target.h"
#include "engine/texture.h"

using namespace engine;

void StampMask::attach(Node& parent, const Look& look, int z) {
    look_ = look;
    auto holder = Node::create();
    holder_ = holder.get();
    group_ = parent.addChild(ClippingGroup::create(std::move(holder)), z);
    group_->setAlphaThreshold(look.threshold);
    group_->setInverted(look.inverted);
}

Sprite* StampMask::stamp(Vec2 touch) {
    if (live_ >= kKeptLive) merge();
    ++stamps_;
    ++live_;
    auto* s = holder_->addChild(Sprite::create(look_.stamp.file));
    s->setScale(look_.stamp.scale);
    s->setPosition(touch + look_.stamp.offset);
    return s;
}

void StampMask::showWhole() {
    group_->setInverted(true);
    holder_->setVisible(false);
}

void StampMask::merge() {
    live_ = 0;
    FrameRenderer* renderer = RenderTarget::renderer();
    const Size size = Director::instance().visibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    std::vector<uint32_t> pixels;
    // Without a renderer (or while the stamps are hidden) they stay as they are.
    if (!renderer || !holder_->isVisible() || !renderer->renderTree(*holder_, w, h, pixels)) return;
    holder_->removeAllChildren();
    auto* merged = holder_->addChild(Sprite::createWithTexture(Texture::create(w, h, std::move(pixels))));
    merged->setPosition({static_cast<float>(w) / 2, static_cast<float>(h) / 2});
}
