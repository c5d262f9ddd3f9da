// Recipe 2, step 4: three scrapes of the frozen blend, each tapped into the glass as a scoop.

#include "recipe2_support.h"
#include "scenes/common/frame/scene_registry.h"

namespace {

using namespace engine;

// Plays the scraping step through drags and checks it by sprite positions, opacities, a tag and
// the trace of sounds and scenes. A round has two halves: a drag onto the blend loads the scraper
// and leaves it at kAfterScrape, then a drag onto the glass shows one more scoop and leaves it at
// kAfterDrop, where the next round begins. The waits between drags let each move finish, because
// the scraper does not follow the finger while it scrapes.
const std::string kDir = "gfx/SceneMenu2Step4/";
constexpr Vec2 kScraperRest{1076, 172};
constexpr Vec2 kBlend{796, 224};
constexpr Vec2 kGlass{227, 165};
constexpr Vec2 kAfterScrape{837, 364};
constexpr Vec2 kAfterDrop{335, 400};

class Scraping : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu2Step4");
        openWithFruit(h(), "SceneMenu2Step4", 3);
        h().run(0.2);
    }
    // Tries one file name and then the other, so the tests find the scraper whichever of the two
    // pictures it shows at the moment.
    Sprite* scraper() const {
        Sprite* s = sprite(kDir + "Kerokan2.png");
        return s ? s : sprite(kDir + "Kerokan1.png");
    }
    Sprite* marks() const { return sprite(kDir + "Adonan3KerokanBekas.png"); }
    // Looks at direct children of the layer only; a scoop that exists but is still hidden adds 0.
    int scoopsShown() const {
        int n = 0;
        for (auto& c : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file() == kDir + "Adonan3HasilKerokan.png")
                n += s->isVisible();
        return n;
    }
};

TEST_F(Scraping, ThreeScrapesAndDropsDarkenTheMarksAndFillTheGlass) {
    Vec2 from = kScraperRest;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        size_t m = mark();
        h().drag(from, kBlend, 0.1);
        h().run(0.45);
        EXPECT_EQ(count(m, "sfx/kerok"), 0);
        h().run(0.1);
        EXPECT_EQ(count(m, "sfx/kerok"), 1);
        h().run(1.0);
        // 100, 150 and 200 for the three rounds.
        EXPECT_EQ(marks()->opacity(), 100 + 50 * n);
        EXPECT_EQ(scraper()->position(), kAfterScrape);
        m = mark();
        h().drag(kAfterScrape, kGlass, 0.1);
        h().run(0.65);
        EXPECT_EQ(count(m, "sfx/pop"), 0);
        h().run(0.1);
        EXPECT_EQ(count(m, "sfx/pop"), 1);
        EXPECT_EQ(scoopsShown(), n + 1);
        // Left out after the third drop, so that the 0.4 s limit below runs from the pop check.
        if (n < 2) h().run(0.8);
        from = kAfterDrop;
    }
    ASSERT_TRUE(h().runUntilScene("SceneMenu2Step5", 0.4));
}

TEST_F(Scraping, AScraperDoesOnlyWhatItsLoadAllows) {
    const size_t m = mark();
    h().drag(kScraperRest, kGlass, 0.1);  // empty on the glass: nothing
    h().run(1);
    EXPECT_EQ(scraper()->position(), kGlass);
    EXPECT_EQ(count(m, "sfx/pop"), 0);
    h().drag(kGlass, {600, 500}, 0.1);  // let go elsewhere: it stays
    EXPECT_EQ(scraper()->position(), Vec2(600, 500));
    h().drag({600, 500}, kBlend, 0.1);
    h().run(1.6);
    EXPECT_EQ(scraper()->tag(), 100);
    h().drag(kAfterScrape, kBlend, 0.1);  // loaded on the blend: nothing
    h().run(1.6);
    // This one is the scrape that loaded the tool; the second drag onto the blend added none.
    EXPECT_EQ(count(m, "sfx/kerok"), 1);
    EXPECT_EQ(scraper()->position(), kBlend);
    EXPECT_EQ(scoopsShown(), 0);
}

TEST_F(Scraping, OnceTakenTheScraperFollowsAnyFingerButNotWhileItMoves) {
    h().drag({500, 500}, {600, 520}, 0.1);  // never taken: it rests
    EXPECT_EQ(scraper()->position(), kScraperRest);
    h().drag(kScraperRest, {700, 500}, 0.1);
    h().drag({100, 400}, {650, 480}, 0.1);  // a touch begun elsewhere moves it too
    EXPECT_EQ(scraper()->position(), Vec2(650, 480));
    h().drag({650, 480}, kBlend, 0.1);
    h().drag({100, 400}, {650, 480}, 0.2);  // while it scrapes: not moved by the finger
    EXPECT_NE(scraper()->position(), Vec2(650, 480));
    h().run(1.5);
    EXPECT_EQ(scraper()->position(), kAfterScrape);
}

TEST_F(Scraping, TheFinalCueIsSpokenOnceHoweverManyTouchesFollowAndTheSceneChangesOnce) {
    Vec2 from = kScraperRest;
    size_t m = 0;
    for (int n = 0; n < 3; ++n) {
        h().drag(from, kBlend, 0.1);
        h().run(1.6);
        // Taken just before the last drop, so the counts below leave out whatever the earlier
        // rounds put in the trace.
        if (n == 2) m = mark();
        h().drag(kAfterScrape, kGlass, 0.1);
        // No wait after the third drop: the four taps must fall between the final cue and the
        // scene change.
        if (n < 2) h().run(1.6);
        from = kAfterDrop;
    }
    for (int i = 0; i < 4; ++i) h().tap({600, 500});
    EXPECT_EQ(count(m, "feedback_perfect"), 1);
    h().run(2);
    EXPECT_EQ(count(m, "scene SceneMenu2Step5"), 1);
    EXPECT_EQ(CustomVar::idxBuahPilihan, 3);  // the choice is kept for the photo
    // Two more seconds give a second scene change time to show itself; the bare prefix counts a
    // change to whatever scene.
    h().run(2);
    EXPECT_EQ(count(m, "scene "), 1);
}

TEST_F(Scraping, TheChosenFruitsColourIsShown) {
    for (int fruit : {1, 2, 3, 4}) {
        SCOPED_TRACE(fruit);
        openWithFruit(h(), "SceneMenu2Step4", fruit);
        // Fruit 4 has no pictures of its own here and shares variant 1, so it expects Adonan1.png,
        // Adonan1KerokanBekas.png and Adonan1HasilKerokan.png.
        const std::string v = std::to_string(fruit == 4 ? 1 : fruit);
        for (const char* part : {".png", "KerokanBekas.png", "HasilKerokan.png"})
            EXPECT_NE(sprite(kDir + "Adonan" + v + part), nullptr) << part;
        EXPECT_EQ(CustomVar::idxBuahPilihan, fruit);
    }
}

}  // namespace
