/*
 * Sprites wait in a list that owns them until attach() hands them over, so each parent must still
 * exist then.
 */
#include "scenes/common/pictures/child_sprites.h"

#include "services/custom_var.h"

using namespace engine;

Sprite* ChildSprites::add(Sprite* parent, const std::string& image, Vec2 screen, int z) {
    auto s = Sprite::create(image);
    s->setPosition(screen);
    Sprite* raw = s.get();
    pending_.push_back({parent, std::move(s), z});
    return raw;
}

void ChildSprites::attach() {
    for (auto& p : pending_) {
        // Converted first, because the next line moves the child out of `p`.
        CustomVar::addChildToParent(p.parent, p.child.get());
        p.parent->addChild(std::move(p.child), p.z);
    }
    pending_.clear();
}
