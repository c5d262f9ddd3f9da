// Recipe 7, step 1: mango, orange and milk into the lowered blender, the lid, the mixer; through
// touches and the clock.

#include "engine/clipping.h"
#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kMango{791, 302}, kOrange{772, 153}, kMilk{1010, 236}, kJar{263, 200};
constexpr Vec2 kLidWaiting{885, 200}, kLidOn{285, 400}, kButton{289, 45}, kYes{651, 128}, kNo{487, 128};
constexpr const char* kDir = "gfx/SceneMenu7Step1/";

enum class Item { Mango, Orange, Milk };

class PopsicleBlending : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu7Step1");
        h().run(1);
    }
    Sprite* part(const std::string& name) const { return sprite(kDir + name); }
    Sprite* lid() const { return part("BlenderTutup.png"); }
    static Vec2 at(Item i) { return i == Item::Mango ? kMango : i == Item::Orange ? kOrange : kMilk; }
    static double lidDelay(Item i) { return i == Item::Mango ? 4.7 : i == Item::Orange ? 4.1 : 4.5; }
    void drop(Item i) { h().drag(at(i), kJar, 0.3); }
    /// The pieces that fell into the jar, inside its clipping group.
    std::vector<Sprite*> jarPieces() const {
        std::vector<Sprite*> out;
        auto* mask =
            dynamic_cast<ClippingGroup*>(find([](Node* n) { return dynamic_cast<ClippingGroup*>(n); }));
        if (!mask) return out;
        for (auto& c : mask->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get());
                s && s->file() != std::string(kDir) + "BlenderIsi1.png")
                out.push_back(s);
        return out;
    }
    /// Whether the item under `p` follows a finger put on it (let go away from the jar).
    bool follows(Node* item, Vec2 p) {
        h().down(p);
        h().move({640, 500});
        h().run(0.1);
        const bool followed = item->position() == Vec2(640, 500);
        h().up({640, 500});
        h().run(0.1);
        return followed;
    }
    /// All three in (mango, orange, milk), the lid arrived and put on.
    void fillAndClose() {
        for (Item i : {Item::Mango, Item::Orange, Item::Milk}) {
            drop(i);
            h().run(4);
        }
        h().run(1.1);
        h().drag(kLidWaiting, kLidOn, 0.3);
        h().run(0.6);
    }
};

TEST_F(PopsicleBlending, AnyOrderBringsTheLidAfterTheLastDropsDelayAndRaisesTheBlenderWithItsPieces) {
    const Item orders[][3] = {{Item::Mango, Item::Orange, Item::Milk},
                              {Item::Milk, Item::Mango, Item::Orange},
                              {Item::Orange, Item::Milk, Item::Mango}};
    for (const auto& order : orders) {
        SCOPED_TRACE(static_cast<int>(order[2]));
        start("SceneMenu7Step1");
        h().run(1);
        for (Item i : order) {
            drop(i);
            if (i != order[2]) h().run(4);
        }
        const size_t m = mark();
        h().run(lidDelay(order[2]) - 0.1);
        EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 0);
        EXPECT_EQ(lid()->position(), Vec2(1385, 200));
        EXPECT_EQ(part("BlenderBelakang.png")->position(), Vec2(263, 178));
        h().run(0.7);
        EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 1);
        EXPECT_EQ(lid()->position(), kLidWaiting);
        EXPECT_EQ(part("BlenderBelakang.png")->position(), Vec2(263, 303));
        EXPECT_EQ(part("BlenderButtonSprite.png")->position(), kButton);
        const auto pieces = jarPieces();
        ASSERT_EQ(pieces.size(), 16u);  // clipped to the jar's shape, inside its group
        for (Sprite* s : pieces) {
            EXPECT_GE(s->position().x, 225);
            EXPECT_LE(s->position().x, 350);
            EXPECT_GE(s->position().y, 170);  // raised with the jar
            EXPECT_LE(s->position().y, 250);
        }
        for (Item i : order)
            EXPECT_GT(at(i) == kMilk ? part("SusuBelakang.png")->position().x
                                     : (i == Item::Mango ? part("ManggaMangkokBelakang.png")
                                                         : part("JerukMangkokBelakang.png"))
                                           ->position()
                                           .x,
                      1136 + 60);  // gone past the edge, not to be used again
    }
}

TEST_F(PopsicleBlending, ABowlFreezesWhileItEmptiesAndTheMilkDoesNot) {
    Sprite* orange = part("JerukMangkokBelakang.png");
    drop(Item::Mango);
    h().run(3.5);
    EXPECT_FALSE(follows(orange, kOrange));  // 3.7 s of emptying
    h().run(0.2);
    EXPECT_TRUE(follows(orange, kOrange));
    h().run(1);  // the squash of that miss
    drop(Item::Orange);
    h().run(2.9);
    EXPECT_FALSE(follows(part("SusuBelakang.png"), kMilk));  // 3.1 s
    h().run(0.2);
    drop(Item::Milk);
    h().run(0.1);
    start("SceneMenu7Step1");
    h().run(1);
    // The milk pours without freezing: a bowl dropped during it plays its own sound, and the
    // milk still plays its pour.
    const size_t m = mark();
    drop(Item::Milk);
    drop(Item::Mango);
    h().run(4);
    EXPECT_EQ(count(m, "sfx/tuang_air"), 1);
    EXPECT_EQ(count(m, "sfx/pindah"), 10);
}

TEST_F(PopsicleBlending, MissesGoBackWithTheirShadowAndTheSquash) {
    const std::pair<Vec2, const char*> items[] = {
        {kMango, "ManggaMangkok"}, {kOrange, "JerukMangkok"}, {kMilk, "Susu"}};
    for (auto [p, name] : items) {
        SCOPED_TRACE(name);
        Sprite* back = part(std::string(name) + "Belakang.png");
        const Vec2 home = back->position();
        h().drag(p, {640, 560}, 0.3);
        EXPECT_EQ(back->position(), home);
        EXPECT_NEAR(back->scaleX(), 1.2f, 0.05f);
        EXPECT_NEAR(back->scaleY(), 0.8f, 0.05f);
        EXPECT_TRUE(part(std::string(name) + "Bayangan.png")->isVisible());
        h().run(0.8);
        EXPECT_FLOAT_EQ(back->scaleX(), 1.0f);
    }
}

TEST_F(PopsicleBlending, TheLidIsTakenOnlyAtRestAndNeverOnceOnTheJar) {
    for (Item i : {Item::Mango, Item::Orange, Item::Milk}) {
        drop(i);
        h().run(4);
    }
    h().run(0.6);  // the lid is sliding in: a finger on it is refused
    const Vec2 sliding = lid()->position();
    EXPECT_FALSE(follows(lid(), sliding));
    h().run(0.5);
    ASSERT_EQ(lid()->position(), kLidWaiting);
    h().drag(kLidWaiting, {640, 560}, 0.3);  // beside the jar: back to its place at once
    EXPECT_EQ(lid()->position(), kLidWaiting);
    EXPECT_NEAR(lid()->scaleX(), 1.2f, 0.05f);
    h().run(0.8);
    h().drag(kLidWaiting, kLidOn + Vec2(0, -30), 0.3);
    h().run(0.2);
    EXPECT_FALSE(follows(lid(), lid()->position()));  // settling
    h().run(0.4);
    EXPECT_EQ(lid()->position(), kLidOn);
    EXPECT_FALSE(follows(lid(), kLidOn));  // on the jar
    EXPECT_EQ(lid()->position(), kLidOn);
}

TEST_F(PopsicleBlending, TheButtonAnswersWithTheLidOnAndNotDuringTheFirstSeconds) {
    const size_t m = mark();
    h().tap(kButton + Vec2(0, -125));
    for (Item i : {Item::Mango, Item::Orange, Item::Milk}) {
        drop(i);
        h().run(4);
    }
    h().run(1.1);
    h().tap(kButton);  // the lid is not on
    EXPECT_EQ(count(m, "sfx/mixer"), 0);
    h().drag(kLidWaiting, kLidOn, 0.3);
    h().run(0.6);
    h().tap(kButton);
    EXPECT_EQ(count(m, "sfx/mixer.ogg 1"), 1);
    EXPECT_FALSE(part("BlenderIsi1.png")->isVisible());
    h().run(3.3);
    h().tap(kButton);  // not yet offered again
    EXPECT_FALSE(part("BlenderIsi2GantiWarna.png")->isVisible());
    h().run(0.3);
    h().tap(kButton);
    EXPECT_EQ(count(m, "sound stop"), 2);  // the pour earlier, the mixer now
    EXPECT_TRUE(part("BlenderIsi2GantiWarna.png")->isVisible());
    EXPECT_FALSE(part("AnimBlenderA.png") && part("AnimBlenderA.png")->isVisible());
    ASSERT_TRUE(h().runUntilScene("SceneMenu7Step2", 1.3));
}

TEST_F(PopsicleBlending, YesWhileTheLidLeavesGoesToTheHubOnly) {
    fillAndClose();
    h().tap(kButton);
    h().run(3.6);
    h().tap(kButton);
    const size_t m = mark();
    h().keyBack();  // the lid leaves and closes 1.2 s after the press
    h().run(1.0);
    h().tap(kYes);
    h().run(2);
    EXPECT_TRUE(saw(m, "scene SceneRequest"));
    EXPECT_FALSE(saw(m, "scene SceneMenu7Step2"));
}

TEST_F(PopsicleBlending, BackWhileABowlIsHeldLeavesTheSceneFrozenUntilNo) {
    Sprite* orange = part("JerukMangkokBelakang.png");
    h().down(kMango);
    h().move(kMango + Vec2(-100, 0));
    h().run(0.1);
    h().keyBack();
    h().run(0.1);
    h().move(kJar);
    h().up(kJar);
    h().run(4.5);  // the bowl's own unfreeze has come and gone
    EXPECT_FALSE(follows(orange, kOrange));
    h().tap(kNo);
    h().run(1);
    EXPECT_TRUE(follows(orange, kOrange));
}

}  // namespace
