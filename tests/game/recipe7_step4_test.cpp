// Recipe 7, step 4: the popsicles pulled out, plated in their own places, and the finish that
// starts by itself; through touches and the clock.

#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

// Where each popsicle sits before its pull; pulled() adds 150 to y, so popsicle 0 goes from (145,
// 184) to (145, 334).
constexpr Vec2 kInMould[3] = {{145, 184}, {300, 191}, {457, 190}};
constexpr Vec2 kSlots[3] = {{752, 150}, {886, 150}, {1020, 150}};
// kPlate is just a point to drop on: a popsicle released there ends at its entry in kSlots.
constexpr Vec2 kPlate{873, 172}, kMenu{68, 576}, kPhoto{480, 160}, kOk{655, 160}, kYes{651, 128},
    kNo{487, 128};

class Unmoulding : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu7Step4");
        h().run(1);
    }
    Sprite* popsicle(int i) const {
        return sprite("gfx/SceneMenu7Step4/IceCream" + std::to_string(i + 1) + ".png");
    }
    static Vec2 pulled(int i) { return kInMould[i] + Vec2(0, 150); }
    void pull(int i) {
        h().tap(kInMould[i]);
        h().run(0.6);
    }
    // Needs popsicle i still in the mould, since the drag begins at pulled(i). On return, 1.1 s
    // have passed since the release, which the finish tests count on.
    void plate(int i) {
        pull(i);
        h().drag(pulled(i), kPlate, 0.3);
        h().run(1.1);
    }
};

TEST_F(Unmoulding, TheFirstTapOnlyPullsOutAndNothingIsTakenDuringThePull) {
    const size_t m = mark();
    h().down(kInMould[0]);
    h().move({700, 400});
    h().run(0.2);
    // The finger is still down here, so the press alone starts the pull.
    EXPECT_EQ(count(m, "sfx/pop"), 1);
    h().up({700, 400});
    h().run(0.1);
    h().drag(popsicle(0)->position(), kPlate, 0.1);  // still rising: refused
    h().run(0.4);
    EXPECT_EQ(popsicle(0)->position(), pulled(0));  // pulled 150, not dragged
    h().drag(pulled(0), kPlate, 0.3);
    h().run(1.1);
    EXPECT_EQ(popsicle(0)->position(), kSlots[0]);
    h().drag(kSlots[0], {300, 500}, 0.3);  // on the plate: untouchable
    EXPECT_EQ(popsicle(0)->position(), kSlots[0]);
}

TEST_F(Unmoulding, AnyOrderEndsEachInItsOwnSlotUpsideDown) {
    // Popsicle 2 goes first in one order and must still end at (1020, 150); slots filled by
    // arrival would put it at (752, 150).
    const int orders[][3] = {{2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        start("SceneMenu7Step4");
        h().run(1);
        // Marked after the restart, so each order counts its own three sounds.
        const size_t m = mark();
        for (int i : order) plate(i);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(popsicle(i)->position(), kSlots[i]);
            EXPECT_FLOAT_EQ(popsicle(i)->rotation(), 180);
        }
        EXPECT_EQ(count(m, "sfx/pindah"), 3);
    }
}

TEST_F(Unmoulding, APopsicleLeftOffThePlateIsMovedByTheNextDragWhereverItBegins) {
    pull(1);
    h().drag(pulled(1), {500, 500}, 0.3);
    EXPECT_EQ(popsicle(1)->position(), Vec2(500, 500));
    h().drag({1000, 550}, kPlate, 0.3);  // begins far from it
    h().run(1.1);
    EXPECT_EQ(popsicle(1)->position(), kSlots[1]);
}

TEST_F(Unmoulding, TheFinishStartsTwoSecondsAfterTheThirdWithOnlyPhotoAndOkAlive) {
    for (int i = 0; i < 3; ++i) plate(i);  // the third plated 1.1 s ago
    size_t m = mark();
    // 1.1 s spent in plate() plus 1.0 s here makes 2.1 s, just past the two-second wait.
    h().run(1.0);
    EXPECT_EQ(count(m, "sfx/applause"), 1);
    h().tap(kMenu);
    h().keyBack();
    h().run(5.5);
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
    // A fresh mark, so the screenshot can be credited to the photo tap alone.
    m = mark();
    h().tap(kPhoto);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 2.5));
    EXPECT_TRUE(saw(m, "bridge copyScreenShot"));
}

TEST_F(Unmoulding, ThePopupInTheTwoSecondsBeforeTheFinish) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        start("SceneMenu7Step4");
        h().run(1);
        CustomVar::idxSelectedPelanggan = 1;
        // Set again in each round, so a free seat after Yes can come from that tap alone.
        CustomVar::kursiPelanggan[1] = true;
        for (int i = 0; i < 3; ++i) plate(i);
        size_t m = mark();
        h().keyBack();  // 1.1 s after the third: the finish waits behind the panel
        h().run(1.1);
        if (yes) {
            h().tap(kYes);
            ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.5));
            EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
            EXPECT_EQ(count(m, "sfx/applause"), 0);  // never celebrated
            continue;
        }
        // With the 1.1 s above, 7.3 s pass under the panel though just 0.9 s of the wait was left,
        // so silence here shows the wait is held, not merely late.
        h().run(6.2);
        EXPECT_EQ(count(m, "sfx/applause"), 0);
        EXPECT_FALSE(button("gfx/Button/ButtonFoto1.png")->isVisible());
        h().tap(kNo);
        h().run(1);  // the rest of the two seconds
        EXPECT_EQ(count(m, "sfx/applause"), 1);
        h().run(5.6);  // the results, their buttons grown
        // The earlier back key did open the question, so counting restarts here.
        m = mark();
        h().keyBack();  // the finish: the question no longer opens
        h().run(0.5);
        EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
        h().tap(kOk);
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.5));
    }
}

}  // namespace
