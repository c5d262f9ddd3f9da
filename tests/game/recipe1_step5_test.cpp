// Recipe 1, step 5: decorating the drink and the finish, through touches and the clock.

#include "engine/clipping.h"
#include "game_test.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

constexpr Vec2 kSprinkles{1040, 365}, kFruit{1040, 167}, kSyrup{95, 167}, kWafer{95, 365}, kNext{1070, 580};
constexpr Vec2 kGlass{567, 204}, kDrink{566, 223}, kPhoto{480, 160}, kOk{655, 160}, kMenu{68, 576};
// The first choice (icon 1) of each row, where the rows are laid out.
constexpr Vec2 kSprinkle1{205, 60}, kFruit1{220, 60}, kSyrup1{227, 60}, kWafer1{202, 60};

// Each test gets a freshly started scene, run for 0.6 s before the first touch. The helpers look
// sprites up by picture file on every call and cache nothing, so they also work after a test
// starts the scene again.
class Decorating : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step5");
        h().run(0.6);
    }
    // Both waits matter: a category press is ignored while the panel slides, so without the last
    // one a second choose() right after the first would be lost.
    void choose(Vec2 category, Vec2 icon) {
        h().tap(category);
        h().run(0.6);
        h().tap(icon);
        h().run(0.6);
    }
    // The group carries no name to search for, so it is recognised by the picture of its stencil.
    // The predicate checks the type first, which makes the cast of the result valid.
    ClippingGroup* decorations() const {
        return static_cast<ClippingGroup*>(find([](Node* n) {
            auto* g = dynamic_cast<ClippingGroup*>(n);
            return g && g->stencil() && dynamic_cast<Sprite*>(g->stencil()) &&
                   static_cast<Sprite*>(g->stencil())->file() == "gfx/SceneMenu1Step5/Adonan1.png";
        }));
    }
    std::vector<Sprite*> fruit() const {
        std::vector<Sprite*> out;
        for (auto& n : decorations()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file().find("/Buah") != std::string::npos)
                out.push_back(s);
        return out;
    }
    // Counts by file name: each comparison adds 1 for a "/Taburan" picture and 0 for anything
    // else, such as fruit in the same group.
    int sprinkles() const {
        int n = 0;
        for (auto& c : decorations()->children())
            n += static_cast<Sprite*>(c.get())->file().find("/Taburan") != std::string::npos;
        return n;
    }
    // `seen` advances only on "None" pictures, because the file test short-circuits before it.
    // With rowStart 0 the first one matches; with 1 the first is passed over and the second
    // matches.
    Sprite* noneIcon(int rowStart = 0) const {
        int seen = 0;
        return static_cast<Sprite*>(find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->file() == "gfx/SceneMenu4Step3/None.png" && seen++ == rowStart;
        }));
    }
};

TEST_F(Decorating, SprinklesArmTheGlassAndNoneKeepsThemArmed) {
    h().tap(kGlass);
    EXPECT_EQ(sprinkles(), 0);
    choose(kSprinkles, kSprinkle1);
    // Sprinkles stay armed after use: each tap on the glass adds one more, without a new choice.
    h().tap(kGlass);
    h().tap(kGlass + Vec2(20, 40));
    EXPECT_EQ(sprinkles(), 2);
    choose(kSprinkles, {90, 60});  // "None"
    h().tap(kGlass);
    EXPECT_EQ(sprinkles(), 3);
    choose(kFruit, kFruit1);  // a fruit disarms them
    h().tap(kGlass + Vec2(-40, -40));
    EXPECT_EQ(sprinkles(), 3);
}

TEST_F(Decorating, ADragScrollsChoosesNothingAndTheRowSnapsBack) {
    h().tap(kSprinkles);
    h().run(0.6);
    auto* none = noneIcon();
    const size_t m = mark();
    h().drag({300, 60}, {500, 60}, 0.3);
    EXPECT_EQ(count(m, "sfx/touch2"), 0);
    // The finger moves 200 to the right and the icon rests at 90, so about 290 is expected; 250
    // leaves some slack.
    EXPECT_GT(none->position().x, 250);  // scrolled with the finger
    h().run(0.3);
    EXPECT_EQ(none->position().x, 90);     // and back in range
    h().drag({600, 60}, {-700, 60}, 0.4);  // far to the left: the last icon comes back to 1060
    h().run(0.3);
    EXPECT_LT(none->position().x, 90);
    // A tap that begins between icons and ends on one chooses nothing.
    h().down(kSprinkle1 + Vec2(-24, 0));
    h().frame();
    h().up(kSprinkle1 + Vec2(-16, 0));
    h().frame();
    // The glass serves as the probe: had the 8-unit slide from x 181 to 189 chosen the icon, this
    // tap would add a sprinkle.
    h().tap(kGlass);
    EXPECT_EQ(sprinkles(), 0);
}

TEST_F(Decorating, FruitIsDraggedOntoTheDrinkOrLandsOnTheGlass) {
    choose(kFruit, kFruit1);
    choose(kFruit, kFruit1);
    ASSERT_EQ(fruit().size(), 2u);
    // Both pointers are taken before any drag, so they keep naming the same two sprites whatever
    // happens to the order of the children.
    auto* a = fruit()[0];
    auto* b = fruit()[1];
    EXPECT_EQ(a->position(), kGlass + Vec2(100, 30));
    EXPECT_FLOAT_EQ(a->scaleX(), 1);
    // Both fruits wait at the same point, (667, 234). This drag takes `a` away, so the next one
    // from there picks up `b`.
    h().drag(a->position(), kDrink, 0.2);
    EXPECT_EQ(a->position(), kDrink);
    EXPECT_EQ(a->localZOrder(), 0);
    h().drag(kGlass + Vec2(100, 30), {900, 500}, 0.2);
    EXPECT_EQ(b->position(), kGlass);  // missed the drink: onto the glass
}

TEST_F(Decorating, OneSyrupOneWaferAndNoneRemovesTheSyrup) {
    // The syrup sprite exists before any choice and is only shown or hidden, so one pointer serves
    // the whole test.
    auto* syrup = sprite("gfx/SceneMenu1Step5/Saus1Jadi.png");
    choose(kSyrup, kSyrup1);
    EXPECT_TRUE(syrup->isVisible());
    choose(kSyrup, {90, 60});
    EXPECT_FALSE(syrup->isVisible());

    choose(kWafer, kWafer1);
    choose(kWafer, kWafer1 + Vec2(75 + 15 + 15, 0));  // the second wafer picture replaces the first
    int wafers = 0;
    Sprite* wafer = nullptr;
    for (auto& n : layer()->children())
        if (n->name() == "wafer") ++wafers, wafer = static_cast<Sprite*>(n.get());
    // Must be an ASSERT: with no wafer found the pointer is still null and the lines below would
    // dereference it.
    ASSERT_EQ(wafers, 1);
    EXPECT_EQ(wafer->file(), "gfx/SceneMenu1Step5/Wafer2.png");
    const Vec2 at = wafer->position();
    h().drag(at + Vec2(0, 50), {900, 500}, 0.2);  // wafers cannot be dragged
    EXPECT_EQ(wafer->position(), at);
}

TEST_F(Decorating, NextFreezesEverythingButThePhotoAndOkWhichGrowIn) {
    h().tap(kNext);
    // Marked after the Next tap, so that only sounds from the frozen controls would be counted.
    const size_t m = mark();
    h().keyBack();
    h().tap(kMenu);
    h().tap(kSprinkles);
    h().run(1);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
    EXPECT_EQ(count(m, "sfx/touch.ogg"), 0);
    h().run(3.6);  // 4.7 s: the buttons are still at scale 0
    h().tap(kOk);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu1Step5");
    h().run(1.5);
    h().tap(kOk);
    EXPECT_TRUE(saw(m, "bridge showCloseAdsMust"));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
}

TEST_F(Decorating, CelebrationMusicFollowsTheSwitch) {
    size_t m = mark();
    h().tap(kNext);
    h().run(0.2);
    EXPECT_EQ(count(m, "sfx/gameplay2.ogg 1"), 1);
    EXPECT_EQ(count(m, "sfx/applause"), 1);

    // Switched off before the scene starts again. Only the music should go missing: the applause
    // and the voice lines are still expected once each.
    TarveloAudio::setMusicEnabled(false);
    start("SceneMenu1Step5");
    h().run(0.6);
    m = mark();
    h().tap(kNext);
    // Long enough for the spoken lines that follow the applause to have started, so their counts
    // can be checked together.
    h().run(6);
    EXPECT_EQ(count(m, "gameplay2"), 0);
    EXPECT_EQ(count(m, "sfx/applause"), 1);
    EXPECT_EQ(count(m, "sfx/general_ready_to_serve"), 1);
    EXPECT_EQ(count(m, "sfx/result_"), 1);
}

}  // namespace
