#pragma once
// Pictures placed where they show on the screen that then belong to another picture, so that
// they move and turn with it (the sugar on its spoon, a bottle's back). A step adds them in
// init at their screen positions and attaches them in playOpening, each converted into its
// parent's coordinates so that it stays where it was on the screen.

#include <string>
#include <vector>

#include "engine/sprite.h"

class ChildSprites {
public:
    /// A picture of `image` at `screen` (on screen, offset included), to become a child of
    /// `parent` at z `z` when attached.
    engine::Sprite* add(engine::Sprite* parent, const std::string& image, engine::Vec2 screen, int z = 0);
    /// Converts each into its parent's coordinates and adds it there, in the order added.
    void attach();
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        engine::Sprite* parent;
        engine::Ref<engine::Sprite> child;
        int z;
    };
    std::vector<Pending> pending_;
};
