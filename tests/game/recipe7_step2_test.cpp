// Recipe 7, step 2: strawberries, the pour and the sticks into the mould, through touches and
// the clock.

#include <cmath>

#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

// Plays the step with scripted drags and a clock run by hand: six strawberries into the mould, the
// jar's pour, three sticks, then the change of scene. The fixture starts the scene anew for each
// test. Later stages are reached with sixBerries() and then pour(), in that order, because the jar
// slides in after the sixth strawberry and the sticks are placed once the pour is over. Results
// are read from sprite positions, scales and pictures, and from sounds counted since a mark.
constexpr Vec2 kBerries[6] = {{140, 140}, {193, 140}, {246, 140}, {140, 87}, {193, 87}, {246, 87}};
constexpr Vec2 kCavities[3] = {{435, 260}, {565, 260}, {695, 260}};
constexpr Vec2 kJar{985, 297}, kMouldFront{565, 154}, kGlass{80, 287};
constexpr const char* kDir = "gfx/SceneMenu7Step2/";

class FillingTheMoulds : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu7Step2");
        h().run(1);
    }
    Sprite* part(const std::string& name) const { return sprite(kDir + name); }
    std::vector<Sprite*> all(const std::string& name) const { return layerSprites(kDir + name); }
    /// Strawberry i (as added) dropped onto `where`, and its flight ended.
    void berry(int i, Vec2 where) {
        h().drag(kBerries[i], where, 0.2);
        h().run(0.6);
    }
    void sixBerries() {
        // The drop point does not choose the cavity, so six drops on the right-hand one still fill
        // all three, two each.
        for (int i = 0; i < 6; ++i) berry(i, kCavities[2]);
        h().run(1.6);  // the plate leaves, the jar slides in
    }
    void pour() {
        h().drag(kJar, kMouldFront, 0.3);
        // The pour test finds the jar home 5.0 s after its release (3.4 + 0.2 + 1.4), so 5.2 s
        // leaves a little to spare.
        h().run(5.2);
    }
};

TEST_F(FillingTheMoulds, TwoStrawberriesGoToEachCavityInTurnWhereverTheyAreDropped) {
    const Vec2 drops[6] = {kCavities[2], kCavities[2], kCavities[0], kMouldFront, kCavities[1], kCavities[0]};
    const auto berries = all("Strawberry.png");
    ASSERT_EQ(berries.size(), 6u);
    const size_t m = mark();
    for (int i = 0; i < 6; ++i) {
        h().drag(kBerries[i], drops[i], 0.2);
        h().run(0.3);  // in flight: every touch is refused
        if (i < 5) {
            // A strawberry that is taken and let go here returns home at once, squashed to 1.2.
            // Its position alone would not show a refusal, so the scale is checked too.
            h().drag(kBerries[i + 1], {640, 560}, 0.1);
            EXPECT_EQ(berries[i + 1]->position(), kBerries[i + 1]);
            EXPECT_FLOAT_EQ(berries[i + 1]->scaleX(), 1.0f);  // not taken, so no squash either
        }
        h().run(0.8);
        EXPECT_FALSE(berries[i]->isVisible());
        // Integer division pairs them: 0 and 1 go to cavity 0, 2 and 3 to cavity 1, 4 and 5 to
        // cavity 2. Strawberry 5, dropped over x 435, ends at (695, 100).
        EXPECT_EQ(berries[i]->position(), kCavities[i / 2] - Vec2(0, 160));
    }
    EXPECT_EQ(count(m, "sfx/menu7_step3"), 1);  // the jar comes 1 s after the sixth
}

TEST_F(FillingTheMoulds, AStrawberryOffTheMouldGoesBackWithTheSquash) {
    Sprite* first = all("Strawberry.png")[0];
    h().drag(kBerries[0], {640, 560}, 0.2);
    EXPECT_EQ(first->position(), kBerries[0]);
    EXPECT_NEAR(first->scaleX(), 1.2f, 0.05f);
}

TEST_F(FillingTheMoulds, TheJarPoursOverTheThreeCavitiesInTurnAndIsNotTakenAgain) {
    sixBerries();
    Sprite* jar = part("BlenderBelakang.png");
    h().drag(kJar, {640, 560}, 0.3);  // beside the mould
    EXPECT_EQ(jar->position(), kJar);
    EXPECT_NEAR(jar->scaleX(), 1.2f, 0.05f);
    h().run(0.8);
    Sprite* juice = part("1.png");  // the jar's juice, a child of the jar
    ASSERT_NE(juice, nullptr);
    const size_t m = mark();
    h().drag(kJar, kMouldFront, 0.3);
    auto cavities = all("CetakaanIsianDepan.png");
    ASSERT_EQ(cavities.size(), 3u);
    Sprite* stream = nullptr;
    for (auto& n : layer()->children())
        if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->position() == Vec2(433, 132)) stream = s;
    ASSERT_NE(stream, nullptr);
    struct Moment {
        double at;
        float streamX;
        std::array<float, 3> cavityY;  // each cavity's front juice, the mould lowered by 125
        const char* juice;             // the jar's juice picture by then
    };
    const Moment moments[] = {{1.5, 433, {181 - 125 + 35.7f, 56, 56}, "3.png"},
                              {2.4, 563, {106, 56 + 32.1f, 56}, "5.png"},
                              {3.4, 693, {106, 106, 56 + 35.7f}, "7.png"}};
    double now = 0;
    for (const auto& mo : moments) {
        SCOPED_TRACE(mo.at);
        h().run(mo.at - now);
        now = mo.at;
        EXPECT_FLOAT_EQ(stream->position().x, mo.streamX);
        // It hangs from the tipped jar's spout (its tip at (-28, 268) in the jar's space).
        const Size cell = stream->contentSize();
        const Vec2 top = stream->convertToWorldSpace({cell.width / 2, cell.height});
        const Vec2 lip = jar->convertToWorldSpace({-28, 268});
        EXPECT_LT(std::hypot(top.x - lip.x, top.y - lip.y), 15.0f) << top.x << "," << top.y;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(cavities[i]->position().y, mo.cavityY[i], 3);
        EXPECT_EQ(juice->file(), kDir + std::string(mo.juice));
    }
    h().run(0.2);
    EXPECT_FALSE(juice->isVisible());  // poured out
    EXPECT_EQ(count(m, "sfx/tuang_air"), 1);
    h().run(1.4);
    EXPECT_EQ(jar->position(), kJar);
    EXPECT_EQ(count(m, "sfx/menu7_step4"), 1);
    h().drag(kJar, {640, 560}, 0.3);
    EXPECT_EQ(jar->position(), kJar);  // used: not taken again
}

TEST_F(FillingTheMoulds, EachStickGoesToItsOwnCavityAndTheThirdClosesOnce) {
    sixBerries();
    pour();
    Sprite* stick0 = part("Stick1.png");
    h().drag(kGlass, {640, 560}, 0.3);
    EXPECT_EQ(stick0->position(), kGlass);
    EXPECT_FLOAT_EQ(stick0->rotation(), 0);
    EXPECT_NEAR(stick0->scaleX(), 0.8f, 0.05f);  // the tall squash
    EXPECT_NEAR(stick0->scaleY(), 1.2f, 0.05f);
    h().run(0.8);
    const size_t m = mark();
    for (int i = 0; i < 3; ++i) {
        // The stick's number picks the cavity, not the drop: Stick1 let go over x 695 ends at x
        // 435.
        h().drag(kGlass, kCavities[2 - i], 0.3);  // each on another cavity than its own
        h().run(1.1);
        EXPECT_EQ(part("Stick" + std::to_string(i + 1) + ".png")->position(), kCavities[i]);
    }
    EXPECT_EQ(count(m, "sfx/kluk2"), 3);
    // Extra taps while the scene is closing must not start the change again; the count of 1 below
    // checks that.
    h().tap({640, 560});
    h().tap({640, 560});
    ASSERT_TRUE(h().runUntilScene("SceneMenu7Step3", 0.5));
    EXPECT_EQ(count(m, "scene SceneMenu7Step3"), 1);
}

TEST_F(FillingTheMoulds, YesFreesTheSeatInTheHub) {
    // The seat is marked as taken by hand, so that the test can see Yes free it.
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan[2] = true;
    h().keyBack();
    h().run(1.1);
    h().tap({651, 128});
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.5));
    EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
}

TEST_F(FillingTheMoulds, BackWhileAStrawberryIsHeldLeavesTheSceneFrozenUntilNo) {
    Sprite* second = all("Strawberry.png")[1];
    // The finger goes down before the popup opens and is lifted over the mould under it, so a drop
    // finishes while the scene should stay frozen.
    h().down(kBerries[0]);
    h().move({400, 300});
    h().run(0.1);
    h().keyBack();
    h().run(0.1);
    h().move(kCavities[1]);
    h().up(kCavities[1]);
    h().run(1.5);  // the flight's setOrders has come and gone
    // A drag off the mould serves as a probe: a strawberry that was taken would come back squashed
    // to 1.2, a refused one keeps 1.0.
    h().drag(kBerries[1], {640, 560}, 0.1);
    EXPECT_FLOAT_EQ(second->scaleX(), 1.0f);  // not taken under the popup
    h().tap({487, 128});
    h().run(1);
    h().drag(kBerries[1], {640, 560}, 0.1);
    EXPECT_NEAR(second->scaleX(), 1.2f, 0.05f);
}

}  // namespace
