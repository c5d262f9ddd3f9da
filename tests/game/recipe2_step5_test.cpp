// Recipe 2, step 5: decorating the ice with sprinkles and fruit, then the finish.

#include "engine/clipping.h"
#include "recipe2_support.h"

namespace {

using namespace engine;

// Arms a decoration through the panel, then taps or drags over the glass and inspects the nodes
// that result. Sprinkles are counted as children of a clipping group, while fruit pieces are found
// among the layer's own children, so the two kinds are looked up differently. Further tests cover
// scrolling the panel, finishing with it open, and leaving the recipe through the popup.
constexpr Vec2 kSprinkles{1040, 320}, kFruit{98, 320}, kNext{1070, 580}, kGlassFront{568, 254};
constexpr Vec2 kScoops[3] = {{517, 249}, {614, 251}, {570, 341}};
constexpr Vec2 kSprinkle1{205, 60}, kFruit1{216, 60}, kNone{90, 60};

class DecoratingTheIce : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu2Step5");
        openWithFruit(h(), "SceneMenu2Step5", 3);
        h().run(0.6);
    }
    // Opens a category, then picks an icon in it. Each wait of 0.6 s lets the panel finish moving
    // before the next touch.
    void choose(Vec2 category, Vec2 icon) {
        h().tap(category);
        h().run(0.6);
        h().tap(icon);
        h().run(0.6);
    }
    /// The decoration clip: its stencil holds the scoops' copies.
    ClippingGroup* clip() const {
        // The clip is recognised by its three stencil children, which tells it from other clipping
        // groups. The cast is sound because the predicate accepts nothing else.
        return static_cast<ClippingGroup*>(find([](Node* n) {
            auto* g = dynamic_cast<ClippingGroup*>(n);
            return g && g->stencil() && g->stencil()->children().size() == 3;
        }));
    }
    int sprinkles() const { return static_cast<int>(clip()->children().size()); }
    // Pieces come in the layer's child order, so back() is the last one in that list.
    std::vector<Sprite*> pieces() const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/SceneMenu4Step3/Buah1.png")
                out.push_back(s);
        return out;
    }
};

TEST_F(DecoratingTheIce, SprinklesFallOnlyOnTheScoopsOnlyWhenArmedAndStayClipped) {
    EXPECT_NE(sprite("gfx/SceneMenu2Step5/Ice3.png"), nullptr);
    h().tap(kScoops[0]);
    EXPECT_EQ(sprinkles(), 0);  // nothing armed yet
    choose(kSprinkles, kSprinkle1);
    for (Vec2 s : kScoops) h().tap(s);
    h().tap({900, 450});  // beside the glass: nothing
    EXPECT_EQ(sprinkles(), 3);
    // Choosing "None" adds nothing itself; the tap after it still drops a sprinkle, taking the
    // count from 3 to 4.
    choose(kSprinkles, kNone);  // "None" keeps the type
    h().tap(kScoops[2]);
    EXPECT_EQ(sprinkles(), 4);
    choose(kFruit, kFruit1);  // a fruit disarms them
    h().tap(kScoops[1]);
    EXPECT_EQ(sprinkles(), 4);
    ASSERT_EQ(pieces().size(), 1u);
    Sprite* piece = pieces()[0];
    EXPECT_EQ(piece->parent(), layer());  // not clipped ...
    EXPECT_LT(piece->localZOrder(),
              sprite("gfx/SceneMenu2Step5/GelasDepan.png")->localZOrder());  // ... and behind the glass front
}

TEST_F(DecoratingTheIce, AFruitPieceStaysOnlyNearTheGlassOverAScoop) {
    struct Case {
        const char* name;
        Vec2 drop;
        bool stays;
    };
    // The limits are measured from the glass front at (568, 254) and are themselves refused: 568 +
    // 75 = 643 and 568 - 75 = 493 across, 254 - 5 = 249 and 254 + 150 = 404 upwards.
    const Case cases[] = {
        {"inside", {560, 300}, true},
        {"at glass x + 75", {643, 300}, false},
        {"at glass x - 75", {493, 300}, false},
        {"at glass y - 5", {570, 249}, false},
        {"at glass y + 150", {570, 404}, false},
        {"on scoop 1's centre", kScoops[0], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu2Step5");
        h().run(0.6);
        choose(kFruit, kFruit1);
        // The piece appears on the glass front as soon as its icon is chosen, which is why the
        // drag starts there.
        Sprite* piece = pieces().back();
        h().drag(kGlassFront, c.drop, 0.2);
        EXPECT_EQ(piece->localZOrder(), 1);
        if (c.stays) {
            EXPECT_EQ(piece->position(), c.drop);
            EXPECT_FLOAT_EQ(piece->scaleX(), 1);
        } else {
            EXPECT_EQ(piece->position(), kGlassFront);
            // Read straight after the release: a refused piece is back at its start but still
            // squashed, 0.8 wide and 1.2 high.
            EXPECT_FLOAT_EQ(piece->scaleX(), 0.8f);
            EXPECT_FLOAT_EQ(piece->scaleY(), 1.2f);
        }
    }
}

TEST_F(DecoratingTheIce, ADragInTheOpenPanelOnlyScrolls) {
    h().tap(kSprinkles);
    h().run(0.6);
    Sprite* none = sprite("gfx/SceneMenu4Step3/None.png");
    const size_t m = mark();
    h().drag({300, 60}, {500, 60}, 0.3);
    EXPECT_EQ(count(m, "sfx/touch2"), 0);
    // The icon rests at x 90 and the finger travels 200, so it passes 250 while held; after the
    // release it springs back to 90 within 0.3 s.
    EXPECT_GT(none->position().x, 250);
    h().run(0.3);
    EXPECT_EQ(none->position().x, 90);
    h().tap(kScoops[0]);  // the panel is still open: no sprinkle
    EXPECT_EQ(sprinkles(), 0);
}

TEST_F(DecoratingTheIce, NextWithAPanelOpenLowersItAndTheConfettiFlyUnderTheGlassFront) {
    h().tap(kSprinkles);
    h().run(0.6);
    Sprite* panel = sprite("gfx/SceneMenu2Step5/PanelHiasan.png");
    const float up = panel->position().y;
    h().tap(kNext);
    h().run(0.6);
    EXPECT_FLOAT_EQ(panel->position().y, up - 300);
    EXPECT_EQ(sprite("gfx/BG/BGFinish2.jpg") != nullptr, true);
    EXPECT_FALSE(sprite("gfx/BG/BG24Taplak1.png")->isVisible());
    // Requiring children skips a clipping rectangle that holds nothing.
    auto* confetti = find([](Node* n) { return dynamic_cast<ClippingRect*>(n) && !n->children().empty(); });
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->localZOrder(), 1);
}

TEST_F(DecoratingTheIce, LeavingFromAMiddleStepFreesOnlyThatSeat) {
    start("SceneMenu2Step4");
    h().run(0.2);
    // Seat 2 is the selected one, so only its entry turns false; seat 1 was already free and seats
    // 0 and 3 stay taken.
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan = {true, false, true, true};
    CustomVar::idxPesananPelanggan = {5, -1, 2, 7};
    h().keyBack();
    h().run(1.1);
    tapOn(button("gfx/Button/ButtonOk1.png"));
    EXPECT_EQ(CustomVar::kursiPelanggan, (std::array<bool, 4>{true, false, false, true}));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.6));
}

}  // namespace
