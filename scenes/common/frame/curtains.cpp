#include "scenes/common/frame/curtains.h"

#include <algorithm>

#include "engine/director.h"

using namespace engine;

namespace {

/// `curtain` claims every touch that begins on it and does nothing with it.
void takeTouchesOn(Sprite* curtain) {
    TouchListener l;
    l.began = [curtain](Touch& t) {
        const Node* parent = curtain->parent();
        const Vec2 p = parent ? parent->convertToNodeSpace(t.location) : t.location;
        const Rect box = curtain->boundingBox();
        return p.x > box.minX() && p.x < box.maxX() && p.y > box.minY() && p.y < box.maxY();
    };
    l.moved = [](Touch&) {};
    l.ended = [](Touch&) {};
    Director::instance().input().addTouchListener(curtain, std::move(l));
}

}  // namespace

Curtains Curtains::attach(Node& layer, const Sprite& background, int z) {
    Curtains c;
    const Vec2 b = background.position();
    const float bh = background.contentSize().height;
    c.top = layer.addChild(Sprite::create("gfx/FG.png"), z);
    c.bottom = layer.addChild(Sprite::create("gfx/FG.png"), z);
    const Director& d = Director::instance();
    const float ch = c.top->contentSize().height;
    if (ch <= 0) return c;  // no picture: nothing to place
    // On a screen so tall that the space beyond the band outgrows the picture (narrower than
    // about 11:10) the pair is stretched to reach the screen's edges.
    const float below = b.y - bh / 2 - d.visibleOrigin().y;
    const float above = d.visibleOrigin().y + d.visibleSize().height - (b.y + bh / 2);
    const float beyond = std::max({ch, below, above});
    if (beyond > ch)
        for (Sprite* s : {c.top, c.bottom}) s->setScaleY(beyond / ch);
    c.top->setPosition({b.x, b.y + bh / 2 + beyond / 2});
    c.bottom->setPosition({b.x, b.y - bh / 2 - beyond / 2});
    const float bw = background.contentSize().width;
    if (d.visibleOrigin().x < b.x - bw / 2) {
        const float high = d.visibleSize().height;
        const float y = d.visibleOrigin().y + high / 2;
        c.left = layer.addChild(Sprite::create("gfx/FG.png"), z);
        c.right = layer.addChild(Sprite::create("gfx/FG.png"), z);
        const float cw = c.left->contentSize().width;
        for (Sprite* side : {c.left, c.right}) side->setScaleY(high / ch);
        c.left->setPosition({b.x - bw / 2 - cw / 2, y});
        c.right->setPosition({b.x + bw / 2 + cw / 2, y});
    }
    for (Sprite* s : {c.top, c.bottom, c.left, c.right})
        if (s) takeTouchesOn(s);
    return c;
}
