// Recipe 2, step 2: five ingredients into the blender one at a time, the lid, the mixer and the
// pour into the serving bowl, through touches and the clock.

#include "recipe2_support.h"

namespace {

using namespace engine;

const std::string kDir = "gfx/SceneMenu2Step2/";
constexpr Vec2 kJar{262, 195};  // the lowered jar back
constexpr Vec2 kButton{291, 38};
constexpr Vec2 kLidArrived{686, 195};
constexpr Vec2 kServingBowl{845, 230};

enum Item { Jug, Fruit, Honey, Yogurt, Sugar };
/// Where a child takes each item (a point no item tested earlier covers), and its wait.
constexpr Vec2 kGrab[5] = {{945, 300}, {728, 138}, {960, 261}, {1100, 300}, {824, 405}};
constexpr double kWait[5] = {4.9, 4.7, 2.5, 4.9, 2.4};

class FruitBlending : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu2Step2");
        openWithFruit(h(), "SceneMenu2Step2", 3);
        h().run(0.6);  // the blender has settled
    }
    Sprite* part(const std::string& name) const { return sprite(kDir + name); }
    Sprite* heap() const { return part("Gula.png"); }
    Sprite* lid() const { return part("BlenderTutup.png"); }
    Sprite* jar() const { return part("BlenderBelakang.png"); }
    void put(Item i) {
        h().drag(kGrab[i], kJar, 0.2);
        h().run(kWait[i] + 0.05);
    }
    /// Every ingredient in, the lid on and blinking.
    void fillAndClose() {
        for (Item i : {Jug, Fruit, Honey, Yogurt, Sugar}) put(i);
        h().run(1.1);
        h().drag(kLidArrived, {262, 300}, 0.2);
        h().run(0.6);
    }
};

TEST_F(FruitBlending, TheSugarHeapStaysUntilAPourOrTheMixerAndTheLidComesAfterTheLastWait) {
    struct Case {
        const char* name;
        std::vector<Item> order;
    };
    const Case cases[] = {{"sugar first", {Sugar, Jug, Fruit, Honey, Yogurt}},
                          {"sugar last", {Jug, Fruit, Honey, Yogurt, Sugar}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu2Step2");
        h().run(0.6);
        for (size_t k = 0; k + 1 < c.order.size(); ++k) {
            put(c.order[k]);
            if (c.order[k] == Sugar) {
                EXPECT_EQ(heap()->opacity(), 255);  // in the jar, seen through the front
                EXPECT_LT(heap()->position().y, 200);
            }
        }
        const Item last = c.order.back();
        const size_t m = mark();
        h().drag(kGrab[last], kJar, 0.2);
        EXPECT_EQ(count(m, "feedback_nice_work"), 1);
        h().run(kWait[last] - 0.05);
        EXPECT_GT(lid()->position().x, 1136 + 120);  // not yet
        h().run(1.1);
        EXPECT_EQ(lid()->position(), kLidArrived);
        if (c.order.front() == Sugar)
            EXPECT_EQ(heap()->opacity(), 0);  // faded under the juice
        else
            EXPECT_EQ(heap()->opacity(), 255);
        h().drag(kLidArrived, {262, 300}, 0.2);
        h().run(0.6);
        tapOn(part("BlenderButtonSprite.png"));
        h().run(1.05);
        EXPECT_EQ(heap()->opacity(), 0);
    }
}

TEST_F(FruitBlending, NothingIsTakenWhileAnItemIsHeldOrPoursAndAMissFreesAtOnce) {
    Sprite* bowl = part("AnggurMangkokBelakang.png");
    Sprite* shadow = part("AnggurMangkokBayangan.png");
    const Vec2 home = bowl->position();
    h().drag(kGrab[Fruit], {600, 520}, 0.2);  // nowhere near the jar
    EXPECT_EQ(bowl->position(), home);
    EXPECT_FLOAT_EQ(bowl->scaleX(), 1.2f);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_FLOAT_EQ(shadow->scaleY(), 0.8f);
    h().run(0.8);

    h().drag(kGrab[Jug], kJar, 0.2);  // pours for 4.9 s
    h().run(1);
    h().drag(kGrab[Fruit], {600, 520}, 0.3);
    EXPECT_EQ(bowl->position(), home);  // refused: the bowl never moved
    EXPECT_FLOAT_EQ(bowl->scaleX(), 1.0f);
    h().run(4);
    h().down(kGrab[Fruit]);
    h().frame();
    h().move({600, 520});
    h().frame();
    EXPECT_EQ(bowl->position(), Vec2(600, 520));  // the jug has gone: taken
    h().up({600, 520});
    h().frame();
}

TEST_F(FruitBlending, TheFruitBowlFreesTheTableOnceSoTwoItemsNeverPourTogether) {
    h().drag(kGrab[Fruit], kJar, 0.2);
    h().run(3.55);                    // upright again: free
    h().drag(kGrab[Jug], kJar, 0.2);  // pours for 4.9 s
    h().run(1.2);                     // past the moment the bowl's sequence ends
    Sprite* tub = part("YogurtBelakang.png");
    const Vec2 home = tub->position();
    h().drag(kGrab[Yogurt], kJar, 0.2);
    h().run(0.1);
    EXPECT_EQ(tub->position(), home);
}

TEST_F(FruitBlending, TheLidIsTakenOnlyOnceItHasArrivedAndNotOffTheJar) {
    for (Item i : {Jug, Fruit, Honey, Yogurt}) put(i);
    h().drag(kGrab[Sugar], kJar, 0.2);
    h().run(2.4 + 0.5);  // sliding in
    const Vec2 sliding = lid()->position();
    h().drag(sliding, {262, 300}, 0.2);
    h().run(0.6);
    EXPECT_EQ(lid()->position(), kLidArrived);  // it slid on, untouched
    h().drag(kLidArrived, {262, 300}, 0.2);
    h().run(0.6);
    const Vec2 resting = lid()->position();
    EXPECT_EQ(resting, Vec2(286, 395));
    h().drag(resting, {700, 500}, 0.2);
    EXPECT_EQ(lid()->position(), resting);
}

TEST_F(FruitBlending, TheButtonActsOnlyWhileItBlinksWithTheLidOn) {
    const size_t m0 = mark();
    h().tap(kButton);  // no lid: dead
    EXPECT_EQ(count(m0, "sfx/mixer"), 0);
    fillAndClose();
    size_t m = mark();
    h().tap(kButton);
    h().tap(kButton);  // the first press stopped the blink: counts once
    EXPECT_EQ(count(m, "sound play"), 1);
    EXPECT_EQ(count(m, "sfx/mixer.ogg 1"), 1);
    h().run(3.3);
    h().tap(kButton);  // before the serving bowl comes: still dead
    EXPECT_EQ(count(m, "sound stop"), 0);
    EXPECT_EQ(jar()->tag(), -1);
    h().drag({262, 295}, kServingBowl, 0.2);  // the jar cannot be taken before the second press
    EXPECT_EQ(jar()->position(), Vec2(262, 295));
    h().run(0.3);
    m = mark();
    h().tap(kButton);
    EXPECT_EQ(count(m, "sound stop"), 1);
    EXPECT_EQ(jar()->tag(), 100);
    EXPECT_TRUE(part("Adonan32.png")->isVisible());
}

TEST_F(FruitBlending, APressWhileTheButtonIsLitLeavesItUnlit) {
    Sprite* button = part("BlenderButtonSprite.png");
    const auto lit = [button] { return button->textureRect().origin.x != 0; };
    fillAndClose();
    for (const char* press : {"starting the mixer", "stopping the mixer"}) {
        SCOPED_TRACE(press);
        for (int f = 0; f < 600 && !lit(); ++f) h().frame();  // the blink shows its lit picture
        ASSERT_TRUE(lit());
        h().tap(kButton);
        EXPECT_FALSE(lit());
        h().run(0.5);
        EXPECT_FALSE(lit());
        h().run(3.1);  // the serving bowl has come and the button blinks again
    }
    EXPECT_EQ(jar()->tag(), 100);
}

TEST_F(FruitBlending, TheJarBesideTheBowlComesBackAndOnItPoursAndTheStepCloses) {
    fillAndClose();
    h().tap(kButton);
    h().run(3.6);
    h().tap(kButton);
    h().run(1.3);  // the lid has gone
    h().drag({262, 295}, {600, 520}, 0.2);
    EXPECT_EQ(jar()->position(), Vec2(262, 295));
    EXPECT_FLOAT_EQ(jar()->scaleX(), 1.2f);
    h().run(0.8);
    const size_t m = mark();
    h().drag({262, 295}, kServingBowl, 0.2);
    h().run(1.5);
    EXPECT_FLOAT_EQ(jar()->rotation(), 90);
    EXPECT_EQ(count(m, "sfx/tuang_air"), 1);
    h().run(3.3);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu2Step2");
    ASSERT_TRUE(h().runUntilScene("SceneMenu2Step3", 0.3));
}

TEST_F(FruitBlending, TheBlendTakesTheColourOfTheChosenFruit) {
    struct Case {
        int fruit;
        int variant;
        const char* piece;
    };
    const Case cases[] = {
        {1, 1, "Buah1B"}, {2, 2, "Buah2B"}, {3, 3, "Buah3C"}, {4, 1, "Buah4C"}, {0, 1, "Buah1B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fruit);
        openWithFruit(h(), "SceneMenu2Step2", c.fruit);
        h().run(0.1);
        const std::string v = std::to_string(c.variant);
        EXPECT_NE(part("Adonan" + v + "2.png"), nullptr);
        EXPECT_NE(sprite("gfx/SceneMenu2Step4/Adonan" + v + ".png"), nullptr);
        EXPECT_NE(sprite(std::string("gfx/SceneMenu2Step1/") + c.piece + ".png"), nullptr);
        EXPECT_EQ(CustomVar::idxBuahPilihan, c.fruit);  // read, never written
    }
}

TEST_F(FruitBlending, AnItemHeldWhenTheAppGoesToTheBackgroundGoesBack) {
    Sprite* jug = part("AirJerukWadahBelakang.png");
    const Vec2 home = jug->position();
    h().down(kGrab[Jug]);
    h().frame();
    h().move({500, 500});
    h().frame();
    h().background();
    h().foreground();
    h().run(0.8);
    EXPECT_EQ(jug->position(), home);
    EXPECT_TRUE(part("AirJerukBayangan.png")->isVisible());
    h().drag(kGrab[Jug], kJar, 0.2);  // the scene takes touches again
    h().run(1);
    EXPECT_NE(jug->position(), home);
}

}  // namespace
