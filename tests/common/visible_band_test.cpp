// Things let go where they stay, on screens of other shapes than the band: let go under a
// curtain (above or below the band on a taller screen, beside it on a wider one) each comes to
// rest with at least half of it in sight, is taken again where it shows and still does its work;
// let go inside the band it rests exactly where the finger left it.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "game_test.h"
#include "order_player.h"
#include "recipe2_support.h"

namespace {

using namespace engine;

constexpr Size kTaller{1024, 768}, kWider{2340, 1080}, kBand{1136, 640};

enum Edge { Top, Bottom, Left, Right };
const char* const kEdgeNames[] = {"above the band", "below the band", "left of the band",
                                  "right of the band"};

class ReleaseInCurtain : public GameTest {
protected:
    /// What is moved, where a finger takes it, how the step gets there and what it does next.
    struct Case {
        const char* name;
        const char* scene;
        std::function<void()> ready;                ///< from the start until the thing can be taken
        std::function<std::vector<Node*>()> thing;  ///< the pictures that move as one
        std::function<Node*()> grip;                ///< the part a finger takes; the first picture when empty
        std::function<void(Vec2 from)> work;        ///< taken at `from` (on screen): it still does its work
        std::vector<Edge> misses = {Top, Bottom, Left, Right};  ///< where a release meets no target
    };

    static int offset() { return static_cast<int>((Director::instance().visibleSize().height - 640) * 0.5f); }
    /// The band in the layer's space.
    static Rect band() { return {0, static_cast<float>(offset()), 1136, 640}; }
    /// A point of the layer on screen.
    static Vec2 screen(Vec2 layerPoint) { return layerPoint - Director::instance().visibleOrigin(); }
    /// A design point of the band in the layer.
    static Vec2 inLayer(Vec2 design) { return {design.x, design.y + static_cast<float>(offset())}; }
    void drag(Vec2 design, Vec2 to) { h().drag(onScreen(design), onScreen(to), 0.2); }

    static Rect box(const Node* n) {
        const Affine m = n->nodeToWorldTransform();
        const Size s = n->contentSize();
        const Vec2 c[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({0, s.height}),
                           m.apply({s.width, s.height})};
        float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
        for (Vec2 p : c)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// The box around the visible pictures of a thing.
    static Rect seen(const std::vector<Node*>& pictures) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Node* n : pictures) {
            if (!n->isVisible()) continue;
            const Rect b = box(n);
            x0 = std::min(x0, b.minX()), y0 = std::min(y0, b.minY());
            x1 = std::max(x1, b.maxX()), y1 = std::max(y1, b.maxY());
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// The share of a span (from `low`, `size` long) that lies between `from` and `to`.
    static float shown(float low, float size, float from, float to) {
        return std::max(0.0f, std::min(low + size, to) - std::max(low, from)) / size;
    }
    /// Where a finger takes `n`: the middle of the part of it in sight, on screen; none when no
    /// part of it shows.
    static std::optional<Vec2> inSight(const Node* n) {
        const Rect b = box(n), v = band();
        const float x0 = std::max(b.minX(), v.minX()), x1 = std::min(b.maxX(), v.maxX());
        const float y0 = std::max(b.minY(), v.minY()), y1 = std::min(b.maxY(), v.maxY());
        if (x0 >= x1 || y0 >= y1) return std::nullopt;
        return screen({(x0 + x1) / 2, (y0 + y1) / 2});
    }
    /// Under the curtain across `edge` from the finger's place.
    static Vec2 underCurtain(Edge edge, Vec2 from) {
        const Size v = Director::instance().visibleSize();
        switch (edge) {
            case Top:
                return {from.x, v.height - 7};
            case Bottom:
                return {from.x, 10};
            case Left:
                return {2, from.y};
            case Right:
                return {v.width - 2, from.y};
        }
        return from;
    }

    /// Lets the thing go under each curtain of `screenSize` that meets no target, in turn, each
    /// time taking it where it shows; then it does its work from the last place.
    void play(const Case& c, Size screenSize) {
        start(c.scene, screenSize);
        c.ready();
        Node* grip = c.grip ? c.grip() : c.thing().front();
        const bool wider = Director::instance().visibleOrigin().x < 0;
        for (Edge e : wider ? std::vector{Left, Right} : std::vector{Top, Bottom}) {
            if (std::find(c.misses.begin(), c.misses.end(), e) == c.misses.end()) continue;
            SCOPED_TRACE(kEdgeNames[e]);
            const auto from = inSight(grip);
            ASSERT_TRUE(from) << "nowhere in sight to take it";
            const Vec2 before = c.thing().front()->position();
            h().drag(*from, underCurtain(e, *from), 0.2);
            h().run(0.8);  // any squash of the miss is over
            EXPECT_NE(c.thing().front()->position(), before) << "not taken";
            const Rect b = seen(c.thing()), v = band();
            EXPECT_GE(shown(b.minX(), b.size.width, v.minX(), v.maxX()), 0.5f);
            EXPECT_GE(shown(b.minY(), b.size.height, v.minY(), v.maxY()), 0.5f);
        }
        const auto from = inSight(grip);
        ASSERT_TRUE(from) << "nowhere in sight to take it";
        c.work(*from);
    }

    Sprite* choppingKnife() const {
        Sprite* k = sprite("gfx/SceneMenu6Step2/Pisau2.png");
        return k ? k : sprite("gfx/SceneMenu6Step2/Pisau1.png");
    }
    Sprite* cuttingKnife() const {  // the knife of recipes 2 and 5
        Sprite* k = sprite("gfx/SceneMenu5Step2/Pisau2.png");
        return k ? k : sprite("gfx/SceneMenu5Step2/Pisau1.png");
    }
    Sprite* scraper() const {
        Sprite* s = sprite("gfx/SceneMenu2Step4/Kerokan2.png");
        return s ? s : sprite("gfx/SceneMenu2Step4/Kerokan1.png");
    }

    /// Every step that leaves a thing where it is let go away from its targets.
    std::vector<Case> cases() {
        const auto one = [](std::function<Node*()> n) { return [n] { return std::vector<Node*>{n()}; }; };
        return {
            {"the knife chopping the onion",
             "SceneMenu6Step2",
             [this] {
                 h().run(1.1);
                 drag({1024, 246}, {556, 179});  // the onion onto the board
             },
             one([this] { return choppingKnife(); }),
             {},
             [this](Vec2 from) {
                 h().drag(from, onScreen({518, 212}), 0.2);  // onto the first line: a cut
                 h().frame();
                 EXPECT_EQ(choppingKnife()->position(), inLayer({518, 212}));
             }},
            {"the knife cutting the roll",
             "SceneMenu5Step2",
             [this] { h().run(1.1); },
             one([this] { return cuttingKnife(); }),
             {},
             [this](Vec2 from) {
                 h().drag(from, onScreen({794, 264}), 0.2);  // onto the first line
                 EXPECT_FALSE(layerSprites("gfx/SceneMenu5Step2/PetunjukGarisPutus.png")[0]->isVisible());
             }},
            {"the knife cutting the second fruit along its lines",
             "SceneMenu2Step1",
             [this] {
                 h().run(0.1);
                 drag({989, 331}, {300, 200});  // the second fruit onto the board
                 h().run(2.1);                  // the knife has slid in
             },
             one([this] { return cuttingKnife(); }),
             {},
             [this](Vec2 from) {
                 h().drag(from, onScreen({320, 233}), 0.2);  // onto the first line
                 h().run(0.6);
                 EXPECT_FALSE(layerSprites("gfx/SceneMenu2Step1/PetunjukGarisBantu.png")[0]->isVisible());
             }},
            {"the knife cutting the third fruit piece by piece",
             "SceneMenu2Step1",
             [this] {
                 h().run(0.1);
                 drag({988, 146}, {300, 200});
                 h().run(2.1);
             },
             one([this] { return cuttingKnife(); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({192, 292}), 0.2);  // onto a piece
                 h().run(1.1);
                 EXPECT_EQ(count(m, "sfx/potong_pisang"), 1);
             }},
            {"the scraper",
             "SceneMenu2Step4",
             [this] {
                 openWithFruit(h(), "SceneMenu2Step4", 3);
                 h().run(0.2);
             },
             one([this] { return scraper(); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({796, 224}), 0.2);  // onto the frozen blend: a scrape
                 h().run(0.6);
                 EXPECT_EQ(count(m, "sfx/kerok"), 1);
             }},
            {"the brush greasing the mould",
             "SceneMenu3Step2",
             [this] {
                 h().run(0.6);
                 h().tap(onScreen({368, 320}));  // the brush's button
                 h().run(1.6);
             },
             one([this] { return sprite("gfx/SceneMenu3Step2/Kuas.png"); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({372, 279}), 0.2);  // over the mould
                 EXPECT_EQ(count(m, "sfx/selai"), 1);
             }},
            {"the spray greasing the mould",
             "SceneMenu3Step2",
             [this] {
                 h().run(0.6);
                 h().tap(onScreen({768, 320}));  // the spray's button
                 h().run(1.6);
             },
             one([this] { return sprite("gfx/SceneMenu3Step2/Spray.png"); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({420, 200}), 0.2);  // its nozzle over the mould
                 EXPECT_EQ(count(m, "sfx/spread"), 1);
             }},
            {"the lid of the pie mould",
             "SceneMenu3Step3",
             [this] {
                 h().run(1.1);
                 for (int i = 0; i < 7; ++i) {  // seven ladles of batter
                     h().drag(centreOf(sprite("gfx/SceneMenu3Step3/CentongAdonanBelakang.png")),
                              onScreen({899, 300}), 0.2);
                     h().run(1.8);
                     drag({899, 537}, {251, 338});
                     h().run(1.2);
                 }
                 h().run(3);  // the lid has come
             },
             one([this] { return sprite("gfx/SceneMenu3Step3/CetakanTutup.png"); }),
             {},
             [this](Vec2 from) {
                 h().drag(from, onScreen({261, 338}), 0.2);  // onto the mould
                 h().run(0.6);
                 EXPECT_EQ(sprite("gfx/SceneMenu3Step3/CetakanTutup.png")->position(), inLayer({251, 338}));
             },
             {Top, Bottom, Right}},  // let go left of the band it lies over the mould
            {"the tongs taking wafers",
             "SceneMenu4Step2",
             [this] { h().run(1); },
             one([this] { return sprite("gfx/SceneMenu4Step2/PenjapitBelakang.png"); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({900, 170}), 0.2);  // onto the bowl: a wafer taken
                 h().run(0.3);
                 EXPECT_EQ(count(m, "sfx/penjepit"), 1);
             }},
            {"the pot of pudding, taken by its front", "SceneMenu4Step2",
             [this] {
                 h().run(1);
                 for (Vec2 glass : {Vec2{143, 250}, Vec2{343, 250}, Vec2{543, 250}}) {
                     h().drag(centreOf(sprite("gfx/SceneMenu4Step2/PenjapitBelakang.png")),
                              onScreen({900, 170}), 0.2);
                     h().run(1.1);
                     h().drag(centreOf(sprite("gfx/SceneMenu4Step2/PenjapitBelakang.png")), onScreen(glass),
                              0.2);
                     h().run(1.1);
                 }
                 h().run(3);  // the pot has come
             },
             one([this] { return sprite("gfx/SceneMenu4Step2/AdonanBelakang.png"); }),
             [this] { return sprite("gfx/SceneMenu4Step2/AdonanDepan.png"); },
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({400, 250}), 0.2);  // over the middle glass: the pour
                 h().run(1.5);
                 EXPECT_EQ(count(m, "sfx/tuang_air"), 1);
             }},
            {"the mallet",
             "SceneMenu8Step1",
             [this] { h().run(1.1); },
             one([this] { return sprite("gfx/SceneMenu8Step1/PemukulDaging.png"); }),
             {},
             [this](Vec2 from) {
                 const size_t m = mark();
                 h().drag(from, onScreen({588, 237}), 0.2);  // onto the meat: a strike
                 h().run(0.5);
                 EXPECT_EQ(count(m, "sfx/palu"), 1);
             }},
            {"the tongs carrying the grilled meat", "SceneMenu8Step2",
             [this] {
                 h().run(0.1);
                 for (Vec2 tool :
                      {Vec2{885, 423}, Vec2{1060, 327}, Vec2{970, 161}}) {  // spoon, bottle, shaker
                     drag(tool, {322, 350});
                     h().run(1.4);
                 }
                 h().run(2);
                 h().tap(onScreen({517, 97}));  // the grill on, and off once ready
                 h().run(5.1);
                 h().tap(onScreen({517, 97}));
                 h().run(1.6);
                 h().down(onScreen({973, 494}));  // the brush over the meat's grid points
                 h().frame();
                 for (Vec2 p : orders::grill::brushStrokes(40)) {
                     h().move(screen(p));  // the grid is met without the vertical offset
                     h().frame();
                 }
                 h().up(onScreen({400, 400}));
                 h().frame();
                 drag({822, 225}, {322, 350});  // the pepper again
                 h().run(4.8);                  // the tongs have come
                 drag({868, 320}, {400, 330});  // onto the meat: it is taken
                 h().run(1.1);
             },
             [this] {
                 return std::vector<Node*>{sprite("gfx/SceneMenu8Step3/PenjepitDepan.png"),
                                           sprite("gfx/SceneMenu8Step3/PenjepitBelakang.png"),
                                           sprite("gfx/SceneMenu8Step3/Daging2.png")};
             },
             [this] { return sprite("gfx/SceneMenu8Step3/PenjepitDepan.png"); },
             [this](Vec2 from) {
                 h().drag(from, onScreen({899, 248}), 0.2);  // onto the plate
                 h().run(0.6);
                 EXPECT_EQ(sprite("gfx/SceneMenu8Step3/Daging2.png")->position(),
                           sprite("gfx/SceneMenu8Step3/PiringSaji.png")->position());
             }},
            {"a popsicle pulled out of its mould",
             "SceneMenu7Step4",
             [this] {
                 h().run(1);
                 h().tap(onScreen({300, 191}));  // pulled out
                 h().run(0.6);
             },
             one([this] { return sprite("gfx/SceneMenu7Step4/IceCream2.png"); }),
             {},
             [this](Vec2 from) {
                 h().drag(from, onScreen({873, 172}), 0.2);  // onto the plate
                 h().run(1.1);
                 EXPECT_EQ(sprite("gfx/SceneMenu7Step4/IceCream2.png")->position(), inLayer({886, 150}));
             }},
        };
    }
};

TEST_F(ReleaseInCurtain, AboveOrBelowTheBandOnATallerScreenHalfOfItShowsAndItCarriesOn) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        play(c, kTaller);
    }
}

TEST_F(ReleaseInCurtain, BesideTheBandOnAWiderScreenHalfOfItShowsAndItCarriesOn) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        play(c, kWider);
    }
}

TEST_F(ReleaseInCurtain, OnTheBandsOwnShapeLetGoAtItsVeryEdgeItRestsUnderTheFinger) {
    const struct {
        const char* name;
        std::vector<Vec2> releases;  ///< on screen, each meeting no target
    } kEdges[] = {
        {"the knife chopping the onion", {{952, 1}, {1, 59}, {1135, 59}}},
        {"the mallet", {{782, 1}, {1, 353}, {782, 639}}},
        {"a popsicle pulled out of its mould", {{300, 1}, {1, 341}, {300, 639}}},
    };
    const std::vector<Case> all = cases();
    for (const auto& e : kEdges) {
        SCOPED_TRACE(e.name);
        const auto c = std::find_if(all.begin(), all.end(),
                                    [&](const Case& k) { return k.name == std::string(e.name); });
        ASSERT_NE(c, all.end());
        start(c->scene, kBand);
        c->ready();
        Node* moved = c->thing().front();
        for (Vec2 to : e.releases) {
            SCOPED_TRACE(testing::Message() << to.x << ", " << to.y);
            const auto from = inSight(moved);
            ASSERT_TRUE(from);
            h().drag(*from, to, 0.2);
            h().run(0.1);
            EXPECT_EQ(moved->position(), to);
        }
    }
}

}  // namespace
