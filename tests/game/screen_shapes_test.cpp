// Every scene on every screen shape. A walk through the title's settings and exit panel, and a
// whole order of each dish from launch, are played once through touches at 1136 × 640 and their
// input recorded; then each is replayed on six screens (4:3, the band itself, 16:10 and three
// shapes wider than 16:9), every touch moved to where that screen shows the same point of the
// band. At every touch-down of a replay, and 0.6 s into every scene (the splash and the
// loading screen take no touch):
// - what lies topmost under the finger, and every picture it hangs from but the backgrounds that
//   cover the whole band, lies wholly inside the band, not behind a curtain; the few tools the
//   design lets hang over the band's edge at 1136 × 640 (a knife's handle, a pan's) keep their
//   centre in it and hang over it exactly so on every screen;
// - every button shown at rest that reaches into the band lies wholly inside it (a button parked
//   wholly outside is hidden by the curtains);
// - the child sees the same as at 1136 × 640 at that moment: the same things under the finger and
//   the same buttons in the band, at the same places of the band.
// Each replay goes through the same scenes as at 1136 × 640; an order ends with the customer
// served in the hub, and on a phone wider than 16:9 and a 4:3 tablet its photo is the 1136 × 640
// run's photo, pixel for pixel.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <typeinfo>

#include "engine/director.h"
#include "engine/host/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "recorded_input.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

struct Shape {
    Size screen;
    const char* name;
};
// The band itself first: the other screens are compared with it.
constexpr Shape kShapes[] = {{{1136, 640}, "1136x640"},   {{1024, 768}, "1024x768"},
                             {{1280, 800}, "1280x800"},   {{2340, 1080}, "2340x1080"},
                             {{2400, 1080}, "2400x1080"}, {{2560, 1080}, "2560x1080"}};
/// The screens on which the orders' photos are compared with the band's own.
constexpr Size kPhotoScreens[] = {{2340, 1080}, {1024, 768}};

constexpr float kSlack = 0.5f;  // design units a box may pass the band's edge by (rounding)

/// A node's content rectangle through its world transform: the box it is drawn in.
Rect worldBox(const Node& n) {
    const Affine m = n.nodeToWorldTransform();
    const Size s = n.contentSize();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{0, 0}, Vec2{s.width, 0}, Vec2{0, s.height}, Vec2{s.width, s.height}}) {
        const Vec2 w = m.apply(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Boxes below are in band units: the band is (0, 0) to (1136, 640) on every screen.
const Rect kBand{0, 0, 1136, 640};
bool inside(const Rect& r) {
    return r.minX() >= -kSlack && r.maxX() <= 1136 + kSlack && r.minY() >= -kSlack &&
           r.maxY() <= 640 + kSlack;
}
/// Whether `r` reaches into the band by more than the slack (touching its edge is not).
bool reachesIn(const Rect& r) {
    return r.maxX() > kSlack && r.minX() < 1136 - kSlack && r.maxY() > kSlack && r.minY() < 640 - kSlack;
}
bool coversBand(const Rect& r) {
    return r.minX() <= kSlack && r.maxX() >= 1136 - kSlack && r.minY() <= kSlack && r.maxY() >= 640 - kSlack;
}
bool same(const Rect& a, const Rect& b) {
    return std::abs(a.minX() - b.minX()) < 0.01f && std::abs(a.minY() - b.minY()) < 0.01f &&
           std::abs(a.maxX() - b.maxX()) < 0.01f && std::abs(a.maxY() - b.maxY()) < 0.01f;
}

/// Shown: it and every node it hangs from are visible.
bool shown(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}
/// At rest: neither it nor anything it hangs from below the scene's layer is running an action
/// (a button sliding in or out is not yet, or no longer, where it rests).
bool resting(const Node* n) {
    for (; n && n->parent() && n->parent()->parent(); n = n->parent())
        if (n->numberOfRunningActions() > 0) return false;
    return true;
}

std::string describe(const Node* n) {
    if (auto* b = dynamic_cast<const ImageButton*>(n)) return "button " + b->normalImage()->file();
    if (auto* t = dynamic_cast<const ToggleButton*>(n)) return "button " + t->item(0)->normalImage()->file();
    if (auto* s = dynamic_cast<const Sprite*>(n))
        return s->file().empty() ? "a picture made in the game" : s->file();
    return typeid(*n).name();
}

/// Every node of `n`'s subtree in draw order (children below 0 first, then the node, then the
/// rest), the invisible subtrees left out.
void inDrawOrder(Node* n, std::vector<Node*>& out) {
    if (!n->isVisible()) return;
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) inDrawOrder(kids[i].get(), out);
    out.push_back(n);
    for (; i < kids.size(); ++i) inDrawOrder(kids[i].get(), out);
}

/// A thing seen, and its box in band units.
struct Seen {
    std::string what;
    Rect box;
    bool operator==(const Seen& o) const { return what == o.what && same(box, o.box); }
};
std::string str(const Seen& s) {
    std::ostringstream o;
    o << s.what << " at x " << s.box.minX() << ".." << s.box.maxX() << ", y " << s.box.minY() << ".."
      << s.box.maxY();
    return o.str();
}
std::string str(const std::vector<Seen>& all) {
    std::string out;
    for (const Seen& s : all) out += "\n    " + str(s);
    return out.empty() ? "\n    nothing" : out;
}

/// What the child sees at a moment of the run: the things under the finger (topmost first) at a
/// touch-down, and the buttons shown that reach into the band.
struct Moment {
    std::string scene;
    std::vector<Seen> touched, buttons;
};

struct Recording {
    std::vector<RecordedInput> input;
    long frames = 0;   // frames run from launch to the end of the recording
    long served = -1;  // frames run when the order player was back in the hub; −1 no order
    std::vector<std::string> scenes;
    DecodedImage photo;
};

class ScreenShapes : public GameTest {
protected:
    /// From launch at 1136 × 640, `play` driving the game; its input, scenes and photo kept.
    Recording record(const std::function<void(Recording&)>& play) {
        Recording r;
        freshData();
        std::vector<std::string> script;
        start({}, {1136, 640}, 1);
        h().recordScript(&script);
        const long launched = frameNow();
        play(r);
        r.frames = frameNow() - launched;
        if (r.served >= 0) r.served -= launched;
        h().recordScript(nullptr);
        r.input = parseRecordedInput(script);
        r.scenes = scenes();
        if (r.served >= 0) readPhoto(r.photo);
        return r;
    }

    /// Replays `r` on every shape, the band's own first, with the checks.
    void replayOnEveryShape(const Recording& r, int dish = 0) {
        std::vector<Moment> band;
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(shape.name);
            std::vector<Moment> seen = replay(r, shape.screen, dish);
            if (shape.screen == Size{1136, 640}) band = seen;
            ASSERT_FALSE(band.empty()) << "nothing was looked at";
            EXPECT_EQ(seen.size(), band.size()) << "moments looked at";
            std::set<std::string> differ;
            for (size_t i = 0; i < std::min(seen.size(), band.size()); ++i) {
                if (seen[i].touched != band[i].touched)
                    differ.insert(seen[i].scene + ": under the finger" + str(seen[i].touched) +
                                  "\n  where 1136 x 640 has" + str(band[i].touched));
                if (seen[i].buttons != band[i].buttons)
                    differ.insert(seen[i].scene + ": buttons in the band" + str(seen[i].buttons) +
                                  "\n  where 1136 x 640 has" + str(band[i].buttons));
            }
            for (const auto& d : differ) ADD_FAILURE() << d;
            if (dish && std::count(std::begin(kPhotoScreens), std::end(kPhotoScreens), shape.screen))
                expectPhoto(r.photo);
        }
    }

    /// From a fresh launch on `screen`, the recorded input moved to that screen's band: what was
    /// seen at every touch-down and 0.6 s into every scene, each moment checked here. At the
    /// frame the order was served, whether it was.
    std::vector<Moment> replay(const Recording& r, Size screen, int dish) {
        freshData();
        start({}, screen, 1);
        std::vector<Moment> out;
        std::set<std::string> problems;
        size_t next = 0, scenesSeen = 0;
        long restAt = -1;
        for (long f = 0; f < r.frames; ++f) {
            if (f == r.served) {
                EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
                EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1) << "an order is still being cooked";
                EXPECT_NE(servedPlate(dish), nullptr) << "no customer is served dish " << dish;
            }
            if (f == restAt) out.push_back(look(nullptr, problems));
            for (; next < r.input.size() && r.input[next].frame == f; ++next) {
                const RecordedInput& in = r.input[next];
                const Vec2 p = onScreen(in.p);
                if (in.kind == 'd') {
                    out.push_back(look(&p, problems));
                    h().down(p);
                }
                if (in.kind == 'm') h().move(p);
                if (in.kind == 'u') h().up(p);
                if (in.kind == 'b') h().keyBack();
            }
            h().frame();
            if (h().trace().sceneCount() != scenesSeen)
                scenesSeen = h().trace().sceneCount(), restAt = f + 36;
        }
        for (const auto& p : problems) ADD_FAILURE() << p;
        EXPECT_EQ(scenes(), r.scenes) << "the replay went another way";
        return out;
    }

    /// Where `n` is drawn, in band units.
    static Rect inBand(const Node& n) {
        const Rect w = worldBox(n);
        const Vec2 corner = GameSession::toDesign(onScreen({0, 0}));
        return {w.minX() - corner.x, w.minY() - corner.y, w.size.width, w.size.height};
    }

    /// What the child sees now, with the finger coming down at `finger` (on screen) if given;
    /// what lies where it should not goes into `problems`.
    Moment look(const Vec2* finger, std::set<std::string>& problems) {
        Moment m;
        m.scene = h().trace().lastScene();
        Scene* s = Director::instance().runningScene();
        if (!s) return m;
        std::vector<Node*> drawn;
        inDrawOrder(s, drawn);
        auto problem = [&](const std::string& what) { problems.insert(m.scene + ": " + what); };

        for (Node* n : drawn)
            if (dynamic_cast<Button*>(n) && shown(n))
                if (const Seen b{describe(n), inBand(*n)}; reachesIn(b.box)) {
                    m.buttons.push_back(b);
                    if (resting(n) && !inside(b.box))
                        problem("shown at rest, not wholly in the band: " + str(b));
                }
        if (!finger) return m;

        // The topmost picture under the finger that does not cover the whole band, and what it
        // hangs from.
        const Vec2 at = *finger - onScreen({0, 0});
        Node* top = nullptr;
        for (Node* n : drawn)
            if (n->contentSize().width > 0 && n->contentSize().height > 0)
                if (const Rect box = inBand(*n); box.containsPoint(at) && !coversBand(box)) top = n;
        for (Node* n = top; n && n != s; n = n->parent()) {
            if (n->contentSize().width <= 0 || n->contentSize().height <= 0) continue;
            const Seen t{describe(n), inBand(*n)};
            if (coversBand(t.box)) continue;
            m.touched.push_back(t);
            if (!inside(t.box) && !kBand.containsPoint({t.box.midX(), t.box.midY()}))
                problem("touched, its centre outside the band: " + str(t));
        }
        return m;
    }

    /// The photo is the band's own photo, pixel for pixel.
    void expectPhoto(const DecodedImage& band) {
        DecodedImage photo;
        readPhoto(photo);
        ASSERT_EQ(photo.width, 1136);
        ASSERT_EQ(photo.height, 640);
        int differ = 0, x0 = 1136, y0 = 640, x1 = -1, y1 = -1;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 1136; ++x)
                if (const size_t i = static_cast<size_t>(y) * 1136 + x; photo.pixels[i] != band.pixels[i]) {
                    ++differ;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        EXPECT_EQ(differ, 0) << "pixels unlike the 1136 x 640 photo's, in x " << x0 << ".." << x1 << ", rows "
                             << y0 << ".." << y1 << " from the top";
    }

    void readPhoto(DecodedImage& out) {
        std::string error;
        EXPECT_TRUE(decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(),
                                    out, error))
            << error;
    }
    /// Each run starts from an empty data folder: nothing the last one stored, no photo.
    void freshData() {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dataDir, ec))
            std::filesystem::remove_all(e.path(), ec);
    }
};

TEST_F(ScreenShapes, TheTitleItsSettingsAndItsExitPanelOnEveryShape) {
    const Recording walk = record([&](Recording&) {
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonSettingOn.png"));
        ASSERT_TRUE(h().runUntilScene("SceneSetting", 1));
        h().run(1.6);
        for (const char* link :
             {"gfx/Button/ButtonRate1.png", "gfx/Button/ButtonMore1.png", "gfx/Button/ButtonMail1.png",
              "gfx/Button/ButtonFacebook1.png", "gfx/Button/ButtonTwet1.png"}) {
            tapOn(button(link));
            h().run(0.3);
        }
        tapOn(button("gfx/Button/ButtonClose1B.png"));
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 2));
        h().run(1.6);
        h().keyBack();  // the exit panel, closed
        h().run(1);
        tapOn(button("gfx/Button/ButtonClose1B.png"));
        h().run(1);
        h().keyBack();  // and again, asking for a review
        h().run(1);
        tapOn(button("gfx/Button/ButtonReview1.png"));
        h().run(1);
    });
    if (HasFatalFailure()) return;
    replayOnEveryShape(walk);
}

class EveryShape : public ScreenShapes, public ::testing::WithParamInterface<int> {};

TEST_P(EveryShape, AWholeOrderSeesTheBandAsAt1136x640AndIsServedWithTheSamePhoto) {
    const int dish = GetParam();
    const Recording order = record([&](Recording& r) {
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.6));
        h().run(1.2);
        std::string why;
        ASSERT_TRUE(orders::nextOrder(h(), dish, true, why)) << why;
        r.served = frameNow();
        ASSERT_NE(servedPlate(dish), nullptr);
        h().run(1);
    });
    if (HasFatalFailure()) return;
    ASSERT_EQ(order.photo.width, 1136);
    ASSERT_EQ(order.photo.height, 640);
    replayOnEveryShape(order, dish);
}

INSTANTIATE_TEST_SUITE_P(EveryDish, EveryShape, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Recipe" + std::to_string(i.param);
                         });

}  // namespace
