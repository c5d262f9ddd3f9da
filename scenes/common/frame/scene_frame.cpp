/*
 * Sets up what surrounds a scene's content: the listeners, the scene wrapper, pictures at shifted
 * design points, and curtains over what lies outside the background. The offset from
 * verticalOffset() is returned by beginScene() and handed on to addRoster() and addPictures().
 * Curtains::attach() reads the background's position and size once, so the background has to be in
 * its final place before the call.
 */
#include "scenes/common/frame/scene_frame.h"

#include <algorithm>
#include <cstdio>

#include "services/global_var.h"

using namespace engine;

int verticalOffset() {
    // Half of what the visible height has beyond 640: 960 gives 160, and a shorter screen gives a
    // negative offset.
    return static_cast<int>((Director::instance().visibleSize().height - 640) * 0.5f);
}

std::string numbered(const std::string& pattern, int n) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

int beginScene(Layer& layer, const char* name, std::optional<TouchListener> touches) {
    GlobalVar::jniLogEvent(name);
    if (touches)
        Director::instance().input().addTouchListener(&layer, std::move(*touches));
    else
        layer.listenToTouches();
    layer.listenToKeys();
    return verticalOffset();
}

Ref<Scene> sceneHolding(Ref<Layer> layer, const char* name) {
    // Passes a failed createLayer() on as null instead of making an empty scene.
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->setName(name);
    scene->addChild(std::move(layer), 0, 1);
    return scene;
}

namespace {

/// `curtain` claims every touch that begins on it and does nothing with it.
void takeTouchesOn(Sprite* curtain) {
    TouchListener l;
    l.began = [curtain](Touch& t) {
        const Node* parent = curtain->parent();
        // boundingBox() is in the parent's coordinates, so the touch is converted to match before
        // the test.
        const Vec2 p = parent ? parent->convertToNodeSpace(t.location) : t.location;
        const Rect box = curtain->boundingBox();
        // Strict comparisons: a touch exactly on the curtain's edge is not claimed.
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
    // Also guards the divisions by ch below. The two sprites stay attached, but no touch listeners
    // are added.
    if (ch <= 0) return c;  // no picture: nothing to place
    // On a screen so tall that the space beyond the band outgrows the picture (narrower than
    // about 11:10) the pair is stretched to reach the screen's edges.
    const float below = b.y - bh / 2 - d.visibleOrigin().y;
    const float above = d.visibleOrigin().y + d.visibleSize().height - (b.y + bh / 2);
    // The largest of the picture's height and the two gaps. With a 640-high background centred on
    // a 1200-high screen each gap is 280; a 200-high picture is then scaled by 1.4.
    const float beyond = std::max({ch, below, above});
    if (beyond > ch)
        for (Sprite* s : {c.top, c.bottom}) s->setScaleY(beyond / ch);
    // A sprite's position is its centre, so half the stretched height puts its edge on the
    // background's edge. In the same example the centres are at 920 + 140 = 1060 and 280 - 140 =
    // 140.
    c.top->setPosition({b.x, b.y + bh / 2 + beyond / 2});
    c.bottom->setPosition({b.x, b.y - bh / 2 - beyond / 2});
    const float bw = background.contentSize().width;
    // Only the left gap is measured, and both side curtains are made or neither.
    if (d.visibleOrigin().x < b.x - bw / 2) {
        const float high = d.visibleSize().height;
        const float y = d.visibleOrigin().y + high / 2;
        c.left = layer.addChild(Sprite::create("gfx/FG.png"), z);
        c.right = layer.addChild(Sprite::create("gfx/FG.png"), z);
        const float cw = c.left->contentSize().width;
        // Scaled and centred to span the full visible height, so the sides also cover the corners
        // beside the top and bottom pair.
        for (Sprite* side : {c.left, c.right}) side->setScaleY(high / ch);
        c.left->setPosition({b.x - bw / 2 - cw / 2, y});
        c.right->setPosition({b.x + bw / 2 + cw / 2, y});
    }
    for (Sprite* s : {c.top, c.bottom, c.left, c.right})
        if (s) takeTouchesOn(s);
    return c;
}

void addRoster(Node& layer, std::initializer_list<RosterItem> items, int offset) {
    for (const auto& item : items) {
        Sprite* s = layer.addChild(Sprite::create(item.image), item.z);
        s->setPosition(designPoint(item.pos, offset));
        // Writes the new sprite into the scene's own pointer; a null field skips this for pictures
        // the scene never touches again.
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
