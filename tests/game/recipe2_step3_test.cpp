// Recipe 2, step 3: one tap on the fridge door freezes the blend; nothing interrupts the cooling.

#include "recipe2_support.h"

namespace {

using namespace engine;

// Each test taps the door in a freshly opened step, runs the clock to fixed moments and counts the
// trace entries made since a mark, so both the sounds and their timing are checked. The first
// follows the cooling through to the next scene; the second sends more input while it runs and
// expects no effect.
constexpr Vec2 kDoor{930, 244};

class FreezingTheBlend : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu2Step3");
        openWithFruit(h(), "SceneMenu2Step3", 3);
        h().run(0.2);
    }
};

TEST_F(FreezingTheBlend, OneTapCoolsTheBlendAndTheSparkleShowsInsideTheFridge) {
    EXPECT_NE(sprite("gfx/SceneMenu2Step3/Adonan3.png"), nullptr);
    h().tap({300, 500});  // away from the door: claimed and ignored
    const size_t m = mark();
    h().tap(kDoor);
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    h().run(4.9);
    // These two checks bracket the bell: silent 4.9 s after the tap, rung once by 5.05 s.
    EXPECT_EQ(count(m, "sfx/bel.ogg"), 0);
    h().run(0.15);
    EXPECT_EQ(count(m, "sfx/bel.ogg"), 1);
    h().run(0.55);
    EXPECT_EQ(count(m, "sfx/blink"), 1);
    Sprite* front = sprite("gfx/SceneMenu1Step4/LemariEsDepan.png");
    const Rect box = front->boundingBox();
    int ice = 0;
    for (auto& n : layer()->children())
        if (auto* s = dynamic_cast<Sprite*>(n.get());
            s && s->file() == "gfx/SceneMenu1Step4/IcePartikel.png") {
            ++ice;
            const Vec2 p = s->position();  // inside the front's box shrunk by 50
            EXPECT_GE(p.x, box.origin.x + 50);
            EXPECT_LE(p.x, box.origin.x + box.size.width - 50);
            EXPECT_GE(p.y, box.origin.y + 50);
            EXPECT_LE(p.y, box.origin.y + box.size.height - 50);
            EXPECT_EQ(s->localZOrder(), 1);
        }
    EXPECT_EQ(ice, 10);
    h().run(1.8);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu2Step3");
    ASSERT_TRUE(h().runUntilScene("SceneMenu2Step4", 0.2));
}

TEST_F(FreezingTheBlend, FromTheTapOnNothingIsHeardNotEvenTheMenuOrTheBackKey) {
    h().tap(kDoor);
    h().run(0.6);
    // Marked after the first tap, so that tap's own door sound is not counted below.
    const size_t m = mark();
    h().tap(kDoor);
    h().tap({300, 500});
    tapOn(button("gfx/Button/ButtonMenu1.png"));
    h().keyBack();
    h().run(1.2);
    EXPECT_EQ(count(m, "sfx/klek"), 0);
    EXPECT_EQ(count(m, "feedback_are_you_sure"), 0);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
    // About 1.8 s have passed and the change is due near 7.5 s, so 6 s more is enough.
    ASSERT_TRUE(h().runUntilScene("SceneMenu2Step4", 6));
}

}  // namespace
