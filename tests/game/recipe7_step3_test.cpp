// Recipe 7, step 3: the shared fridge with the popsicle mould; here the tap freezes the scene.

#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kDoor{932, 244}, kMenu{68, 576};

class FreezingThePopsicles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu7Step3");
        h().run(1.2);
    }
    std::vector<Sprite*> sparkles() const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get());
                s && s->file() == "gfx/SceneMenu1Step4/IcePartikel.png")
                out.push_back(s);
        return out;
    }
};

TEST_F(FreezingThePopsicles, OneTapFreezesUntilTheCloseSevenAndAHalfSecondsLater) {
    h().tap({200, 500});  // away from the door: nothing
    EXPECT_FALSE(sprite("gfx/SceneMenu1Step4/Termo.png")->isVisible());
    const size_t m = mark();
    h().tap(kDoor);
    EXPECT_TRUE(sprite("gfx/SceneMenu1Step4/LemariEsPintu2.png")->isVisible());
    h().tap(kMenu);
    h().keyBack();
    h().run(1);
    h().tap(kDoor);
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);  // menu and back are dead
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    h().run(4.7);  // the bell at 5 s, the sparkle at 5.5 s
    EXPECT_EQ(count(m, "sfx/bel.ogg"), 1);
    const auto ice = sparkles();
    ASSERT_EQ(ice.size(), 10u);
    Sprite* front = sprite("gfx/SceneMenu1Step4/LemariEsDepan.png");
    for (Sprite* s : ice) EXPECT_TRUE(front->boundingBox().containsPoint(s->position()));
    h().tap(kDoor);                      // the door is back: still nothing
    EXPECT_EQ(count(m, "sfx/klek"), 2);  // the sparkle's own
    EXPECT_FALSE(saw(m, "scene SceneMenu7Step4"));
    ASSERT_TRUE(h().runUntilScene("SceneMenu7Step4", 2.1));
}

TEST_F(FreezingThePopsicles, AFrontTooSmallForTheMarginsSparklesAtItsCentre) {
    Sprite* front = sprite("gfx/SceneMenu1Step4/LemariEsDepan.png");
    front->initWithFile("gfx/SceneMenu1Step4/IcePartikel.png");  // a replaced picture, 40 x 40
    h().tap(kDoor);
    h().run(5.6);
    auto ice = sparkles();
    std::erase(ice, front);
    ASSERT_EQ(ice.size(), 10u);
    for (Sprite* s : ice) EXPECT_EQ(s->position(), front->position());
}

}  // namespace
