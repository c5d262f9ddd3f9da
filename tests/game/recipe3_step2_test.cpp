// Recipe 3, step 2: greasing the mould with the brush or the spray, through touches and the
// clock.

#include "engine/particles.h"
#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kBrushButton{368, 320}, kSprayButton{768, 320}, kPower{572, 99};
constexpr Vec2 kBrush{689, 343}, kSpray{689, 419};
constexpr const char* kSmear = "gfx/SceneMenu3Step2/CetakanMetegaOlesan.png";

/// Grid point (c, r) as the finger meets it (no vertical offset on this screen).
Vec2 gridPoint(int c, int r) {
    return {87.0f + 35.0f * c, 127.0f + 35.0f * r};
}

class Greasing : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu3Step2");
        h().run(0.6);
    }
    /// Presses a tool button and waits for the tool to arrive; the finger goes down on it.
    void takeTool(Vec2 button, Vec2 tool) {
        h().tap(button);
        h().run(1.6);
        h().down(tool);
        h().frame();
    }
    void moveTo(Vec2 p) {
        h().move(p);
        h().frame();
    }
    /// The smears inside the butter mask (the first butter picture is the one that never changes).
    std::vector<Sprite*> smears() const {
        std::vector<Sprite*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            for (auto& c : n->children()) {
                if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file() == kSmear && n != layer())
                    out.push_back(s);
                walk(c.get());
            }
        };
        walk(layer());
        return out;
    }
    ParticleEmitter* mist() const {
        return dynamic_cast<ParticleEmitter*>(
            sprite("gfx/SceneMenu3Step2/Spray.png")->children().front().get());
    }
};

TEST_F(Greasing, BrushingNeedsFiftyPlacesOnTheMouldAndClosesThreeSecondsLater) {
    const size_t m = mark();
    takeTool(kBrushButton, kBrush);
    moveTo({950, 560});  // beside the mould: the brush follows, nothing else
    EXPECT_EQ(sprite("gfx/SceneMenu3Step2/Kuas.png")->position(), Vec2(950, 560));
    EXPECT_EQ(count(m, "sfx/selai"), 0);
    for (int i = 0; i < 80; ++i) moveTo(gridPoint(6, 4));  // in one place: one point only
    EXPECT_EQ(count(m, "sfx/selai.ogg 1"), 1);
    h().up(gridPoint(6, 4));
    h().frame();
    EXPECT_EQ(count(m, "sound stop"), 1);

    // Each grid point touched marks its neighbour up and to the right: 49 more distinct ones.
    h().down(gridPoint(6, 4));  // where the brush was left
    h().frame();
    int touched = 1;
    for (int r = 2; r <= 6 && touched < 50; ++r)
        for (int c = 5; c <= 14 && touched < 50; ++c) {
            if (c == 6 && r == 4) continue;
            if (touched == 49) {
                EXPECT_EQ(count(m, "sound stop"), 1);  // 49 points: still brushing
            }
            moveTo(gridPoint(c, r));
            ++touched;
        }
    EXPECT_EQ(count(m, "sound stop"), 2);  // done on the 50th: the sound stops at once
    h().up({400, 300});
    h().run(2.9);
    EXPECT_FALSE(saw(m, "scene SceneMenu3Step3"));
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step3", 0.7));
}

TEST_F(Greasing, TheSprayWorksOnlyWithItsNozzleOverTheMould) {
    takeTool(kSprayButton, kSpray);
    struct Case {
        Vec2 finger;
        bool sprays;
    };
    unsigned expected = 0;
    for (const Case& c :
         {Case{{400, 250}, true}, Case{{400, 340}, false}, Case{{400, 330}, true}, Case{{615, 250}, false},
          Case{{610, 250}, true}, Case{{219, 250}, false}, Case{{221, 250}, true}, Case{{800, 500}, false}}) {
        SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
        moveTo(c.finger);
        if (c.sprays) ++expected;
        for (Sprite* s : smears()) EXPECT_EQ(s->opacity(), expected);
    }
}

TEST_F(Greasing, SprayedButterThickensEachMoveTheMistRunsWhileTheFingerIsDown) {
    const size_t m = mark();
    takeTool(kSprayButton, kSpray);
    ASSERT_EQ(smears().size(), 7u);
    for (Sprite* s : smears()) EXPECT_EQ(s->opacity(), 0);
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 0);
    moveTo({400, 250});
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 1500);
    EXPECT_EQ(smears()[3]->opacity(), 1);
    h().up({400, 250});
    h().frame();
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 0);
    EXPECT_EQ(count(m, "sound stop"), 1);
    h().down({400, 250});
    h().frame();
    for (int i = 2; i <= 249; ++i) moveTo({400.0f + i % 7, 250});
    EXPECT_EQ(smears()[0]->opacity(), 249);
    EXPECT_FALSE(saw(m, "scene SceneMenu3Step3"));
    moveTo({402, 250});  // the 250th
    EXPECT_EQ(smears()[6]->opacity(), 255);
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 0);
    h().up({402, 250});
    h().run(1.9);
    EXPECT_FALSE(saw(m, "scene SceneMenu3Step3"));
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step3", 0.7));
}

TEST_F(Greasing, AStrokeLostToTheBackgroundEndsLikeALift) {
    const size_t m = mark();
    takeTool(kSprayButton, kSpray);
    moveTo({400, 250});
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 1500);
    h().background();
    h().frame();
    h().foreground();
    h().frame();
    EXPECT_FLOAT_EQ(mist()->emissionRate(), 0);
    EXPECT_GE(count(m, "sound stop"), 1);
    moveTo({402, 250});  // the old stroke holds nothing any more
    for (Sprite* s : smears()) EXPECT_EQ(s->opacity(), 1);
}

TEST_F(Greasing, OneToolOnlyAndADepartingToolIsNotTakenAgain) {
    const size_t m = mark();
    h().tap(kBrushButton);
    h().tap(kSprayButton);  // rising with the other: dead
    h().run(1.6);
    EXPECT_EQ(count(m, "sfx/touch2"), 1);
    EXPECT_EQ(sprite("gfx/SceneMenu3Step2/Spray.png")->position(), kSpray + Vec2(0, 500));
    for (Sprite* s : smears()) EXPECT_EQ(s->opacity(), 255);

    start("SceneMenu3Step2");
    h().run(0.6);
    takeTool(kSprayButton, kSpray);
    for (int i = 0; i < 250; ++i) moveTo({400.0f + i % 5, 250});
    h().up({400, 250});
    h().run(0.3);
    auto* spray = sprite("gfx/SceneMenu3Step2/Spray.png");
    h().down(centreOf(spray));  // on its way up
    h().frame();
    for (int i = 0; i < 20; ++i) moveTo({400, 250});
    h().up({400, 250});
    EXPECT_EQ(count(m, "sfx/spread.ogg 1"), 1);
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step3", 2));
    EXPECT_EQ(count(m, "scene SceneMenu3Step3"), 1);
}

TEST_F(Greasing, ThePowerButtonOnlyClicksAndNotWhileFrozen) {
    size_t m = mark();
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/touch.ogg"), 1);
    EXPECT_EQ(eventsSince(m).size(), 1u);  // the click, nothing else
    h().keyBack();
    h().run(1.1);
    m = mark();
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/touch.ogg"), 0);
}

}  // namespace
