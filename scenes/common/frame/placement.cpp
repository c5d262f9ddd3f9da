/*
 * Creates sprites at design points shifted vertically, so that a 640-unit band sits centred in the
 * visible height.
 */
#include "scenes/common/frame/placement.h"

#include "engine/director.h"

using namespace engine;

int verticalOffset() {
    // A visible height of 852 gives 106, 640 gives 0, and 600 gives -20.
    return static_cast<int>((Director::instance().visibleSize().height - 640) * 0.5f);
}

void addRoster(Node& layer, std::initializer_list<RosterItem> items, int offset) {
    for (const auto& item : items) {
        Sprite* s = layer.addChild(Sprite::create(item.image), item.z);
        s->setPosition(designPoint(item.pos, offset));
        // A null field means the scene keeps no pointer to this picture.
        if (item.field) *item.field = s;
    }
}

std::vector<Sprite*> addPictures(Node& layer, const std::string& image, std::span<const Vec2> points, int z,
                                 int offset, bool hidden) {
    std::vector<Sprite*> out;
    for (Vec2 p : points) {
        Sprite* s = layer.addChild(Sprite::create(image), z);
        s->setPosition(designPoint(p, offset));
        s->setVisible(!hidden);
        out.push_back(s);
    }
    return out;
}
