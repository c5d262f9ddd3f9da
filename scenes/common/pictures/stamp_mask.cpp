/*
 * Builds up a clipping stencil one stamp per stroke, and bakes the loose stamps into one picture
 * once too many have piled up.
 */
#include "scenes/common/pictures/stamp_mask.h"

#include "scenes/common/pictures/flatten.h"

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
    // Checked before adding, so a stroke's own bake can't touch the sprite it returns; 32 children
    // still pass, 33 are baked first.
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
    flattenChildren(*holder_, *group_);
}
