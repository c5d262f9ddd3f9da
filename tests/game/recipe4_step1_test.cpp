// Recipe 4, step 1: the pudding cooked in the pot, through touches and the clock.

#include <algorithm>
#include <string>
#include <vector>

#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr Vec2 kJelly{839, 161}, kSugar{1095, 446}, kBottle{890, 361}, kCan{1025, 184}, kPot{257, 300};
constexpr Vec2 kChocolate{908, 263}, kSpatula{334, 382}, kPower{451, 101}, kMenu{68, 576}, kNo{487, 128},
    kYes{651, 128};
constexpr Vec2 kAway{600, 560};
const char* kPale = "gfx/SceneMenu4Step1/AdonanMasakan1.png";

enum Item { Jelly, Sugar, Bottle, Can };
constexpr Vec2 kItemAt[] = {kJelly, kSugar, kBottle, kCan};
constexpr double kItemWait[] = {3.6, 2.5, 5.0, 5.0};

class Cooking : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu4Step1");
        h().run(1);
    }
    Sprite* pale() const { return sprite(kPale); }
    Sprite* heap() const { return sprite("gfx/SceneMenu4Step1/Gula.png"); }
    Sprite* spatula() const { return sprite("gfx/SceneMenu4Step1/Spatula.png"); }
    Sprite* pointer() const { return sprite("gfx/SceneMenu4Step1/TermoPanasPetunjuk.png"); }
    Sprite* hint() const { return sprite("gfx/SceneMenu4Step1/Petunjuk.png"); }
    Node* stream() const {
        return find([](Node* n) { return n->name() == "pouring stream"; });
    }
    ToggleButton* power() const {
        return static_cast<ToggleButton*>(
            find([](Node* n) { return dynamic_cast<ToggleButton*>(n) != nullptr; }));
    }
    void put(Item i) {
        h().drag(kItemAt[i], kPot, 0.3);
        h().run(kItemWait[i]);
    }
    void allIn() {
        for (Item i : {Jelly, Sugar, Bottle, Can}) put(i);
    }
    /// `moves` finger moves, one a frame, inside the stirring band, from a touch begun at `from`.
    void stir(int moves, Vec2 from = kSpatula) {
        h().down(from);
        h().frame();
        for (int i = 0; i < moves; ++i) {
            h().move({300.0f + static_cast<float>(i % 2) * 40, 400.0f + static_cast<float>(i % 3) * 10});
            h().frame();
        }
        h().up({320, 400});
        h().frame();
    }
    /// Stirs until the pointer has passed `end`, at most `limit` moves; the moves taken.
    int stirUntil(float end, int limit) {
        h().down(spatula()->position());
        h().frame();
        int n = 0;
        // The scene judges each move on the pointer as it stood before that move.
        for (bool past = false; !past && n < limit; ++n) {
            past = pointer()->position().x > end;
            h().move({300.0f + static_cast<float>(n % 2) * 40, 410});
            h().frame();
        }
        h().up({320, 410});
        h().run(0.6);
        return n;
    }
};

TEST_F(Cooking, TheOrderOfTheIngredientsDecidesTheLevelsTheStreamAndTheSugar) {
    struct Case {
        const char* name;
        std::vector<Item> order;
        float streamY[2];  // the milk's and the can's stream, in the order they pour
        bool sugarFades;   // the sugar dissolves on its way down (a liquid was in before it)
    };
    const Case cases[] = {
        {"sugar first, milk, can", {Jelly, Sugar, Bottle, Can}, {357, 284}, false},
        {"can, milk, then sugar", {Can, Bottle, Sugar, Jelly}, {284, 357}, true},
        {"milk, sugar, can", {Bottle, Sugar, Can, Jelly}, {357, 284}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu4Step1");
        h().run(1);
        int liquids = 0;
        bool sugarIn = false;
        for (Item i : c.order) {
            if (i == Bottle || i == Can) {
                h().drag(kItemAt[i], kPot, 0.3);
                h().run(1);
                EXPECT_TRUE(stream()->isVisible());
                EXPECT_FLOAT_EQ(stream()->position().y, c.streamY[liquids]);
                h().run(4);
                EXPECT_FLOAT_EQ(pale()->scaleY(), liquids == 0 ? 0.85f : 1.0f);
                EXPECT_FLOAT_EQ(pale()->scaleX(), 1);
                ++liquids;
                if (sugarIn) {  // gone once anything pours
                    EXPECT_FALSE(heap()->isVisible() && heap()->opacity() > 0);
                }
                continue;
            }
            put(i);
            if (i == Sugar) {
                sugarIn = true;
                EXPECT_EQ(heap()->opacity() == 0, c.sugarFades);
                EXPECT_EQ(heap()->isVisible() && heap()->opacity() > 0, liquids == 0);  // lies on the bottom
            }
        }
    }
}

TEST_F(Cooking, TheSugarTippedInLiesInsideThePotBehindItsFront) {
    const auto& drawn = layer()->children();  // in draw order
    auto index = [&](const Node* n) {
        return std::find_if(drawn.begin(), drawn.end(), [&](const auto& c) { return c.get() == n; }) -
               drawn.begin();
    };
    Sprite* spoon = sprite("gfx/SceneMenu4Step1/GulaSendok.png");
    Sprite* potBack = sprite("gfx/SceneMenu4Step1/PanciBelakang.png");
    Sprite* potFront = sprite("gfx/SceneMenu4Step1/PanciDepan.png");
    h().drag(kSugar, kPot, 0.3);
    h().run(0.3);  // carried to the pot on its spoon
    EXPECT_GT(index(heap()), index(spoon));
    h().run(2.2);  // tipped in before any liquid: it lies on the bottom
    ASSERT_TRUE(heap()->isVisible());
    ASSERT_GT(heap()->opacity(), 0);
    EXPECT_GT(index(heap()), index(potBack));
    EXPECT_LT(index(heap()), index(potFront));
}

TEST_F(Cooking, AMissGoesBackWithItsSquashTheCanTheOtherWay) {
    struct Case {
        Item item;
        const char* file;
        float sx, sy;
    };
    const Case cases[] = {{Jelly, "gfx/SceneMenu4Step1/JellyPowder.png", 1.2f, 0.8f},
                          {Can, "gfx/SceneMenu4Step1/SusuKentalManisWadahBelakang.png", 0.8f, 1.2f},
                          {Sugar, "gfx/SceneMenu4Step1/GulaSendok.png", 1.2f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        h().drag(kItemAt[c.item], kAway, 0.3);
        Sprite* s = sprite(c.file);
        EXPECT_EQ(s->position(), kItemAt[c.item]);
        EXPECT_EQ(s->scaleX() > 1, c.sx > 1);  // springing back from its squash
        EXPECT_EQ(s->scaleY() > 1, c.sy > 1);
        h().run(0.8);
        EXPECT_FLOAT_EQ(s->scaleX(), 1);
    }
    EXPECT_EQ(heap()->position(), kSugar + Vec2(-46, -6));  // the sugar back on its spoon
    EXPECT_TRUE(sprite("gfx/SceneMenu4Step1/JellyPowderBayangan.png")->isVisible());
}

TEST_F(Cooking, ALiquidsPourRefusesInputAndThePopupAndACanHeldUnderThePopupIsNotPoured) {
    h().drag(kBottle, kPot, 0.3);
    h().run(1);
    const size_t m = mark();
    h().keyBack();
    h().drag(kJelly, kAway, 0.3);
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
    EXPECT_EQ(sprite("gfx/SceneMenu4Step1/JellyPowder.png")->position(), kJelly);  // not taken
    h().run(2.3);                                                                  // 3.4 s after the drop
    h().drag(kJelly, kAway, 0.3);
    EXPECT_GT(sprite("gfx/SceneMenu4Step1/JellyPowder.png")->scaleX(), 1);  // taken and missed

    // Back while the can is held: it goes back as from a miss and is not poured, though the
    // finger goes on to the pot; after No input is live at once.
    h().run(1);
    Sprite* can = sprite("gfx/SceneMenu4Step1/SusuKentalManisWadahBelakang.png");
    const Vec2 canHome = can->position();
    h().down(kCan);
    h().move({700, 300});
    h().frame();
    const size_t held = mark();
    h().keyBack();
    h().run(0.1);
    EXPECT_EQ(can->position(), canHome);
    h().move(kPot);
    h().up(kPot);
    h().run(1.5);
    EXPECT_EQ(can->position(), canHome);
    EXPECT_EQ(count(held, "sound play"), 2);  // the touch and the question, nothing poured
    h().tap(kNo);
    h().run(0.9);
    h().drag(kJelly, kAway, 0.3);
    EXPECT_GT(sprite("gfx/SceneMenu4Step1/JellyPowder.png")->scaleX(), 1);  // taken and missed
}

TEST_F(Cooking, TheSwitchIsLiveOnlyWhenAPressIsWantedAndAlwaysShowsTheStove) {
    for (Item i : {Jelly, Sugar, Bottle}) put(i);
    EXPECT_FALSE(power()->isEnabled());
    put(Can);
    EXPECT_TRUE(power()->isEnabled());
    EXPECT_GT(hint()->numberOfRunningActions(), 0);

    // A press behind the open popup (below its No button) switches nothing, picture included.
    const size_t m = mark();
    h().tap(kMenu);
    h().run(1.1);
    h().tap({430, 70});
    EXPECT_EQ(power()->selectedIndex(), 0);
    EXPECT_EQ(count(m, "sfx/klek"), 0);
    h().tap(kNo);
    h().run(1.1);

    h().tap(kPower);
    EXPECT_EQ(power()->selectedIndex(), 1);
    EXPECT_FALSE(power()->isEnabled());
    EXPECT_FALSE(hint()->isVisible());
    EXPECT_EQ(count(m, "sfx/mendidih"), 1);
    h().run(1.2);
    EXPECT_EQ(spatula()->position(), kSpatula);  // slid in
    stirUntil(230, 600);
    EXPECT_FALSE(power()->isEnabled());  // not between the stirrings
    h().run(1.2);
    h().drag(kChocolate, kPot, 0.3);
    h().run(1.6);
    stirUntil(325, 600);
    EXPECT_TRUE(power()->isEnabled());

    const size_t off = mark();
    h().tap(kPower);
    EXPECT_EQ(power()->selectedIndex(), 0);
    EXPECT_FALSE(power()->isEnabled());
    EXPECT_EQ(count(off, "sound stop"), 1);  // the boiling
    EXPECT_FALSE(h().runUntilScene("SceneMenu4Step2", 0.9));
    EXPECT_TRUE(h().runUntilScene("SceneMenu4Step2", 0.2));  // 1 s after the press
}

TEST_F(Cooking, StirringCountsOnlyInsideTheBandWhereverTheTouchBegan) {
    allIn();
    h().tap(kPower);
    h().run(1.2);
    h().tap(kSpatula);  // taken; it stays in the hand
    const float x0 = pointer()->position().x;
    h().down({800, 500});
    for (int i = 0; i < 20; ++i) {  // outside the band
        h().move({500.0f + static_cast<float>(i), 420});
        h().frame();
    }
    h().up({500, 420});
    h().run(0.6);
    EXPECT_FLOAT_EQ(pointer()->position().x, x0);
    EXPECT_EQ(spatula()->position(), kSpatula);
    stir(20, {800, 500});  // begun far away, moving inside the band
    h().run(0.6);
    EXPECT_NEAR(pointer()->position().x, x0 + 20 * 0.25f, 0.01);
    EXPECT_EQ(spatula()->position(), Vec2(340, 410));  // at the last move inside the band
}

TEST_F(Cooking, TheSecondStirringWaitsForTheChocolateFadesThePaleMixtureToNothingAndEndsOnce) {
    allIn();
    h().tap(kPower);
    h().run(1.2);
    const int first = stirUntil(230, 600);
    EXPECT_GE(first, 380);
    EXPECT_LE(first, 420);
    h().run(1.2);  // the chocolate has slid in
    const float settled = pointer()->position().x;
    stir(30);  // the spatula is not taken before the chocolate is in
    h().run(0.6);
    EXPECT_FLOAT_EQ(pointer()->position().x, settled);
    EXPECT_EQ(pale()->opacity(), 255);

    h().drag(kChocolate, kPot, 0.3);
    h().run(1.6);
    EXPECT_FALSE(sprite("gfx/SceneMenu4Step1/Coklat.png")->isVisible());
    EXPECT_TRUE(sprite("gfx/SceneMenu4Step1/AdonanMasakan2.png")->isVisible());
    const int second = stirUntil(325, 600);
    EXPECT_GE(second, 360);
    EXPECT_LE(second, 420);
    EXPECT_EQ(pale()->opacity(), 0);  // 255 steps of one, then it stays at nothing
    EXPECT_EQ(sprite("gfx/SceneMenu4Step1/SpatulaTutupAdonan1.png")->opacity(), 0);

    // After the second stirring the spatula stays where it was left and nothing more stirs.
    const float x = pointer()->position().x;
    const Vec2 at = spatula()->position();
    stir(40, at);
    h().run(0.6);
    EXPECT_FLOAT_EQ(pointer()->position().x, x);
    EXPECT_EQ(spatula()->position(), at);
    EXPECT_EQ(pale()->opacity(), 0);
    EXPECT_EQ(hint()->numberOfRunningActions(), 1);  // one blink, not one per stir
    h().tap(kPower);
    h().run(0.5);
    EXPECT_FALSE(power()->isEnabled());
    EXPECT_EQ(power()->selectedIndex(), 0);
}

TEST_F(Cooking, EachDropPlaysItsOwnSound) {
    const size_t m = mark();
    h().drag(kJelly, kPot, 0.2);
    h().drag(kSugar, kPot, 0.2);  // before the jelly's sound
    h().run(3);
    EXPECT_EQ(count(m, "sfx/tuang_merica"), 1);
    EXPECT_EQ(count(m, "sfx/gula"), 1);
}

TEST_F(Cooking, YesOnThePopupFreesTheSeatAndLeavesForTheHub) {
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan[2] = true;
    h().tap(kMenu);
    h().run(1.1);
    h().tap(kYes);
    EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
    EXPECT_TRUE(h().runUntilScene("SceneRequest", 1));
}

}  // namespace
