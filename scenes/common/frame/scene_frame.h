#pragma once
// What every scene's frame shares: the factory that wraps a layer in its scene, the vertical
// offset that centres the 640-unit band, and the curtain pair that covers what lies outside it.

#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"

/// A call-back step for a scene's timelines.
inline engine::Ref<engine::Action> callBack(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

/// A numbered file name from a pattern such as "gfx/SceneRequest/%d.png".
std::string numbered(const std::string& pattern, int n);

/// The pictures of one folder: `constexpr Folder file{"gfx/SceneMenu1Step2/"};` then
/// file("Tutup.png") is "gfx/SceneMenu1Step2/Tutup.png".
struct Folder {
    const char* dir;  ///< ends with '/'
    std::string operator()(const std::string& name) const { return dir + name; }
};

/// int((visible height − 640) × 0.5), truncated toward zero.
int verticalOffset();

/// A design point on screen: the vertical offset added to its y. Every placement goes
/// through here (rosters, the step frame's at()).
inline engine::Vec2 designPoint(engine::Vec2 design, int offset) {
    return {design.x, design.y + static_cast<float>(offset)};
}

/// The start every scene's init shares once the engine layer is set up: the analytics event
/// named after the class, the touch and key listeners bound to the layer's handlers (`touches`
/// instead of the layer's own touch listener when given). Returns the vertical offset.
int beginScene(engine::Layer& layer, const char* name, std::optional<engine::TouchListener> touches = {});

/// A new, initialised layer of type L; none when it cannot be made or its init fails.
template <class L>
engine::Ref<L> createLayer() {
    engine::Ref<L> layer(new (std::nothrow) L);
    if (!layer || !layer->init()) return nullptr;
    return layer;
}

/// A new scene named `name` holding `layer` as its only child (tag 1); none without a layer.
engine::Ref<engine::Scene> sceneHolding(engine::Ref<engine::Layer> layer, const char* name);

/// A new scene named `name` holding one new, initialised layer of type L.
template <class L>
engine::Ref<engine::Scene> wrapInScene(const char* name) {
    return sceneHolding(createLayer<L>(), name);
}

/// Two copies of "gfx/FG.png" touching the background's top and bottom edges, above the
/// scene's content; never moved afterwards. On a screen wider than the background two more
/// copies, stretched to the visible height, hang touching its left and right edges, so that
/// whatever waits beside the band (parked panels, things sliding in) stays out of sight there
/// as it does above and below it on a taller screen. A touch that begins on a curtain is the
/// curtain's: what waits behind it cannot be pressed through it.
struct Curtains {
    engine::Sprite* top = nullptr;
    engine::Sprite* bottom = nullptr;
    engine::Sprite* left = nullptr;   ///< none unless the screen is wider than the background
    engine::Sprite* right = nullptr;  ///< the same
    static Curtains attach(engine::Node& layer, const engine::Sprite& background, int z);
};

/// Positions and z of a scene's plain pictures, written as a table in each scene.
struct RosterItem {
    engine::Sprite** field;
    const char* image;
    engine::Vec2 pos;  ///< design position; the vertical offset is added
    int z;
};

/// Creates, places and adds each item of the roster, in order.
void addRoster(engine::Node& layer, std::initializer_list<RosterItem> items, int offset);

/// One copy of `image` at each design point, added in order at `z`; hidden when asked.
std::vector<engine::Sprite*> addPictures(engine::Node& layer, const std::string& image,
                                         std::span<const engine::Vec2> points, int z, int offset,
                                         bool hidden = false);
