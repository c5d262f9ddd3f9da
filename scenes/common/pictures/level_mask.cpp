/*
 * Keeps content and stencil as separate trees, so lowering the content leaves the mask where it
 * is. build() must run first, since the other calls use its two nodes unchecked.
 */
#include "scenes/common/pictures/level_mask.h"

using namespace engine;

void LevelMask::build(Node& layer, int z, float alphaThreshold) {
    auto stencil = Node::create();
    stencil_ = stencil.get();
    group_ = layer.addChild(ClippingGroup::create(std::move(stencil)), z);
    group_->setAlphaThreshold(alphaThreshold);
}

void LevelMask::addStencilCopy(const Sprite& picture) {
    Sprite* copy = stencil_->addChild(Sprite::createCopyOf(picture));
    copy->setPosition(picture.position());
    copy->setScaleX(picture.scaleX());
    copy->setScaleY(picture.scaleY());
}

Sprite* LevelMask::add(Ref<Sprite> content, bool copyToStencil) {
    if (copyToStencil) addStencilCopy(*content);
    return group_->addChild(std::move(content));
}

void LevelMask::lower(float depth) {
    // Depths add up: lowering by 100 and then 50 makes rise() move 150. Content added later is not
    // lowered.
    depth_ += depth;
    for (auto& c : group_->children()) c->moveBy({0, -depth});
}

Ref<Action> LevelMask::rise(double seconds) const {
    return MoveBy::create(seconds, {0, depth_});
}
