// Recipe 8, step 1: the mallet struck on the thick meat, through touches and the clock.

#include "engine/clipping.h"
#include "engine/host/image_file.h"
#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

// Strikes the mallet on the meat with scripted drags and checks the stamps, the sound, the timing
// and the change of scene. Each strike on the meat adds a child to the stencil of the scene's
// clipping group, which is what stamps() counts, but progress needs three different spots. After
// the third the group is hidden, the mallet gets tag 100 and slides away, and SceneMenu8Step2
// follows. Tests that use at() must call open() first, since it sets the vertical offset for the
// screen.
constexpr const char* kMallet = "gfx/SceneMenu8Step1/PemukulDaging.png";
constexpr Vec2 kMalletRest{782, 353}, kMeat{588, 237};

class Tenderising : public GameTest {
protected:
    void open(Size screen = {1136, 640}) {
        start("SceneMenu8Step1", screen);
        // The width stays 1136 design units and the extra height is split evenly above and below.
        // For 1024 x 768 the height is 768 * 1136 / 1024 = 852, so the offset is (852 - 640) / 2 =
        // 106; for 1136 x 640 it is 0.
        offset = static_cast<int>((screen.height * 1136 / screen.width - 640) * 0.5f);
        h().run(1.1);  // the mallet has slid in
    }
    Vec2 at(Vec2 design) const { return {design.x, design.y + static_cast<float>(offset)}; }
    Sprite* mallet() const { return sprite(kMallet); }
    ClippingGroup* mask() const {
        return static_cast<ClippingGroup*>(
            find([](Node* n) { return dynamic_cast<ClippingGroup*>(n) != nullptr; }));
    }
    size_t stamps() const { return mask()->stencil()->children().size(); }
    /// Takes the mallet where it lies and lets go at `to` (screen point), then waits out the strike.
    void strike(Vec2 to) {
        // The mallet stays where it is let go, so its current position is read for each drag
        // instead of assuming kMalletRest.
        h().drag(mallet()->position(), to, 0.2);
        h().run(0.9);
    }
    int offset = 0;
};

TEST_F(Tenderising, TheMalletIsNotTakenWhileItSlidesIn) {
    start("SceneMenu8Step1");
    h().run(0.5);
    const Vec2 halfway = mallet()->position();
    // Had the mallet been taken, this release on the meat would leave a stamp and keep it from
    // ending at its rest point.
    h().drag(halfway, {588, 237}, 0.2);
    h().run(1);
    EXPECT_EQ(mallet()->position(), kMalletRest);
    EXPECT_EQ(stamps(), 0u);
}

TEST_F(Tenderising, ReleasedOffTheMeatItStaysSilentAndUnstamped) {
    open();
    const size_t m = mark();
    h().drag(kMalletRest, {1000, 560}, 0.2);
    h().run(1);
    EXPECT_EQ(mallet()->position(), Vec2(1000, 560));
    EXPECT_EQ(count(m, "sfx/palu"), 0);
    EXPECT_EQ(stamps(), 0u);
}

TEST_F(Tenderising, TheSameSpotTwiceStampsAndWobblesWithoutProgress) {
    open();
    for (int i = 0; i < 2; ++i) {
        h().drag(mallet()->position(), {560, 240}, 0.2);
        // The jump lasts 0.4 s, so 0.41 s lands just inside the wobble.
        h().run(0.41);  // the jump is over: the meat wobbles
        EXPECT_GT(sprite("gfx/SceneMenu8Step1/Daging2.png")->scaleX(), 1.0f);
        h().run(0.5);
    }
    EXPECT_EQ(stamps(), 2u);
    EXPECT_TRUE(mask()->isVisible());
    // Longer than the mallet's exit takes after a finished meat, so a wrongly counted repeat would
    // show as the tag or the scene change.
    h().run(3);
    EXPECT_EQ(h().trace().lines().back().find("scene SceneMenu8Step2"), std::string::npos);
    EXPECT_NE(mallet()->tag(), 100);
}

TEST_F(Tenderising, ThreeDistinctSpotsFlattenItAndTheGrillingFollows) {
    for (Size screen : {Size{1136, 640}, Size{1024, 768}}) {
        SCOPED_TRACE(screen.height);
        open(screen);
        // Neighbouring spots are 100 apart, enough for each to count as a new one.
        const Vec2 spots[3] = {at({500, 240}), at({600, 240}), at({700, 240})};
        for (int i = 0; i < 3; ++i) {
            const size_t m = mark();
            h().drag(mallet()->position(), spots[i], 0.2);
            // The two short runs bracket the sound: silent at 0.19 s, played once by 0.21 s.
            h().run(0.19);
            EXPECT_EQ(count(m, "sfx/palu"), 0);
            h().run(0.02);
            EXPECT_EQ(count(m, "sfx/palu"), 1) << "0.2 s into strike " << i;
            if (i < 2) {
                // Mid-strike the mallet is not taken.
                const Vec2 p = mallet()->position();
                h().drag(p, {900, 500}, 0.1);
                EXPECT_NE(mallet()->position(), Vec2(900, 500));
                h().run(0.7);
            }
        }
        h().run(0.2);                       // the third jump has landed, 0.4 s after the release
        EXPECT_FALSE(mask()->isVisible());  // the flat meat whole
        EXPECT_EQ(mallet()->tag(), 100);
        const size_t m = mark();
        h().drag(mallet()->position(), {300, 500}, 0.1);  // leaving: not taken
        // By now 0.41 + 0.1 + 1.3 = 1.81 s have passed since the third release and the scene must
        // not have changed; 0.2 s later it must have.
        h().run(1.3);
        EXPECT_GT(mallet()->boundingBox().minX(), 1136);
        EXPECT_FALSE(saw(m, "scene SceneMenu8Step2"));
        h().run(0.2);
        EXPECT_TRUE(saw(m, "scene SceneMenu8Step2"));
    }
}

TEST_F(Tenderising, TheStampLandsAHundredLeftOfTheReleasePoint) {
    open();
    const auto colourAt = [&](Vec2 p) {
        const auto file = (dataDir / "shot.png").string();
        EXPECT_TRUE(h().shot(file));
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(decodeImageFile(file, img, error)) << error;
        // Scene y grows upwards while image rows are counted from the top, so y 200 in a 640-high
        // picture is read from row 439.
        return img.pixels[static_cast<size_t>(img.height - 1 - static_cast<int>(p.y)) * img.width +
                          static_cast<int>(p.x)];
    };
    const Vec2 spot{580, 200};
    // Both colours are taken before the strike, to compare the same pixels afterwards.
    const uint32_t thick = colourAt(spot);
    const uint32_t untouched = colourAt({700, 237});  // not struck: stays thick
    strike(spot + Vec2(100, 0));
    // The mallet's picture could cover the sampled pixels; letting it go off the meat adds no
    // second stamp.
    h().drag(mallet()->position(), {1000, 560}, 0.2);  // out of the way
    h().run(0.5);
    EXPECT_NE(colourAt(spot), thick);
    EXPECT_EQ(colourAt({700, 237}), untouched);
    EXPECT_EQ(stamps(), 1u);
    EXPECT_EQ(mask()->stencil()->children().front()->position(), spot);
}

TEST_F(Tenderising, YesFreesTheSeatAndGoesBackToTheHub) {
    open();
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan[2] = true;
    h().keyBack();
    h().run(1.1);
    // Marked after the panel has opened, so that only a scene change caused by Yes is seen.
    const size_t m = mark();
    h().tap({651, 128});  // Yes
    h().run(0.6);
    EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
    EXPECT_TRUE(saw(m, "scene SceneRequest"));
}

}  // namespace
