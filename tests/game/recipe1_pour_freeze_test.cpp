// Recipe 1, steps 3 and 4: pouring into the glass and freezing (the fridge's tap and timings are
// checked with every freezing step's, in fridge_steps_test.cpp).

#include "game_test.h"

namespace {

using namespace engine;

// kJar serves both as the point where a drag takes the jar and as the exact position the jar must
// have again after a miss.
constexpr Vec2 kJar{830, 285}, kGlass{258, 200}, kDoor{930, 244}, kYes{651, 128};

class PourAndFreeze : public GameTest {
protected:
};

TEST_F(PourAndFreeze, AJarThatMissesGlidesBackAndCanBeTakenOnceHome) {
    start("SceneMenu1Step3");
    h().run(0.2);
    auto* jar = sprite("gfx/SceneMenu1Step3/BlenderBelakang.png");
    h().drag(kJar, {600, 500}, 0.2);
    h().drag({600, 500}, {600, 200}, 0.1);  // it is gliding: not taken
    h().run(0.5);
    EXPECT_EQ(jar->position(), kJar);
    EXPECT_LT(jar->localZOrder(), sprite("gfx/BackgroundTransparan.png")->localZOrder());  // under the popup
    h().drag(kJar, kGlass, 0.2);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu1Step3");
    h().drag({458, 350}, {900, 500}, 0.2);  // pouring: it cannot be taken
    h().run(3.9);
    EXPECT_NE(sprite("gfx/SceneMenu1Step3/7.png"), nullptr);  // the jar is down to its last picture
    ASSERT_TRUE(h().runUntilScene("SceneMenu1Step4", 0.5));
}

TEST_F(PourAndFreeze, ThePopupStillWorksDuringThePour) {
    start("SceneMenu1Step3");
    h().run(0.2);
    h().drag(kJar, kGlass, 0.2);
    h().keyBack();
    h().run(1.1);
    h().tap(kYes);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    // Outlasts what was left of the pour, whose change to step 4 would otherwise replace the hub
    // here.
    h().run(4);
    EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
}

TEST_F(PourAndFreeze, LeavingDuringTheCoolingStopsIt) {
    start("SceneMenu1Step4");
    h().run(0.5);
    h().tap(kDoor);
    h().run(1);
    h().keyBack();
    h().run(1.1);
    const size_t m = mark();
    h().tap(kYes);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    // About 10 s after the door tap in all, past both the five-second bell and the move to step 5
    // that follows it.
    h().run(8);
    EXPECT_EQ(count(m, "sfx/bel"), 0);
    EXPECT_EQ(count(m, "SceneMenu1Step5"), 0);
}

}  // namespace
