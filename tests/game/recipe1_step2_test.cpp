// Recipe 1, step 2: the blender's two batches, through touches and the clock.

#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kBowl{821, 181}, kMilk{1020, 297}, kChocolate{836, 207}, kJar{300, 200}, kLidArrived{691, 200};
constexpr Vec2 kJarRaised{264, 295}, kButton{290, 39};

class Blending : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step2");
        h().run(1);
    }
    Sprite* lid() const { return sprite("gfx/SceneMenu1Step2/BlenderTutup.png"); }
    std::vector<Sprite*> sliceCopies() const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get());
                s && s->file() == "gfx/SceneMenu1Step2/PisangPotongan.png")
                out.push_back(s);
        return out;
    }
    /// Both first-batch ingredients in (bananas first), the lid arrived and put on.
    void fillAndClose() {
        h().drag(kBowl, kJar, 0.3);
        h().run(4);
        h().drag(kMilk, kJar, 0.3);
        h().run(5.7);
        h().drag(kLidArrived, kJarRaised, 0.3);
        h().run(0.6);
    }
};

TEST_F(Blending, ThingsReleasedAwayFromTheJarGoBackAndTheLidWaitsAside) {
    h().drag(kBowl, {600, 500}, 0.3);
    EXPECT_EQ(sprite("gfx/SceneMenu1Step2/MangkokPisangBelakang.png")->position(), kBowl);
    EXPECT_TRUE(sprite("gfx/SceneMenu1Step2/MangkokPisangBayangan.png")->isVisible());
    h().drag(kMilk, {600, 500}, 0.3);
    EXPECT_EQ(sprite("gfx/SceneMenu1Step2/SusuBotolDepan.png")->position(), kMilk);

    h().drag(kMilk, kJar, 0.3);
    h().run(3);
    h().drag(kBowl, kJar, 0.3);
    h().run(5.5);  // the lid starts 4.7 s after the bowl, the last ingredient, and slides 0.7 s
    EXPECT_EQ(lid()->position(), kLidArrived);
    h().drag(kLidArrived, {700, 500}, 0.3);
    EXPECT_EQ(lid()->position(), Vec2(891, 200));  // not back where it was
}

TEST_F(Blending, SlicesAfterTheMilkStayUnseenAndSlicesBeforeItFadeAway) {
    h().drag(kMilk, kJar, 0.3);
    h().run(3);
    h().drag(kBowl, kJar, 0.3);
    h().run(3);
    ASSERT_EQ(sliceCopies().size(), 10u);
    for (auto* s : sliceCopies()) EXPECT_FALSE(s->isVisible());

    start("SceneMenu1Step2");
    h().run(1);
    h().drag(kBowl, kJar, 0.3);
    h().run(3);
    for (auto* s : sliceCopies()) EXPECT_TRUE(s->isVisible());
    h().run(1);
    h().drag(kMilk, kJar, 0.3);
    h().run(3.2);  // the copies fade out over the milk's third second
    for (auto* s : sliceCopies()) EXPECT_EQ(s->opacity(), 0);
}

TEST_F(Blending, TheButtonWorksOnlyWithTheLidOnAndNotWhileItRuns) {
    size_t m = mark();
    h().tap(kButton + Vec2(0, -125));  // lowered, lid open
    h().tap(kButton);
    EXPECT_EQ(count(m, "sfx/klek"), 0);
    h().drag(kBowl, kJar, 0.3);
    h().run(4);
    h().drag(kMilk, kJar, 0.3);
    h().run(5.7);
    h().drag(kLidArrived, kJarRaised, 0.3);
    h().tap(kButton);  // the lid is still on its way down
    EXPECT_EQ(count(m, "sfx/klek"), 0);
    h().run(0.6);
    h().drag(kJarRaised + Vec2(27, 105), {800, 500}, 0.3);  // the closed lid cannot be taken
    EXPECT_EQ(lid()->position(), Vec2(291, 400));

    h().tap(kButton);
    EXPECT_EQ(count(m, "sfx/mixer.ogg 1"), 1);
    h().run(3);
    h().tap(kButton);  // within 3.5 s of the start: nothing
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    h().run(0.6);
    h().tap(kButton);
    EXPECT_EQ(count(m, "sfx/klek"), 2);
    EXPECT_EQ(count(m, "sound stop"), 2);  // the pour sound earlier, and the mixer now
}

TEST_F(Blending, TheLidIsNotTakenWhileItSlidesIn) {
    h().drag(kBowl, kJar, 0.3);
    h().run(4);
    h().drag(kMilk, kJar, 0.3);
    h().run(5.2);  // the lid left its place 4.9 s after the milk and slides for 0.7 s
    const Vec2 sliding = lid()->position();
    ASSERT_NE(sliding, kLidArrived);
    h().down(sliding);
    h().move({700, 500});
    h().run(0.1);
    EXPECT_NE(lid()->position(), Vec2(700, 500));
    h().up({700, 500});
    h().run(0.6);
    EXPECT_EQ(lid()->position(), kLidArrived);  // it ends its slide where it always does
}

TEST_F(Blending, BothBatchesThenPouring) {
    fillAndClose();
    h().tap(kButton);
    h().run(3.6);
    h().tap(kButton);
    h().run(2.5);  // the chocolate has slid in and the blender is down again
    const size_t m = mark();
    h().drag(kChocolate, kJar, 0.3);
    h().run(5.8);  // the lid is back 5 s after the drop
    EXPECT_EQ(count(m, "sfx/tuang_air"), 1);
    EXPECT_EQ(sprite("gfx/SceneMenu1Step2/Adonan6.png") != nullptr, true);
    h().drag(kLidArrived, kJarRaised, 0.3);
    h().run(0.6);
    h().tap(kButton);
    h().run(3.6);
    h().tap(kButton);
    h().keyBack();  // frozen for the last second: no popup
    ASSERT_TRUE(h().runUntilScene("SceneMenu1Step3", 1.1));
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
}

}  // namespace
