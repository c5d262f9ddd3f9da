// The freezing steps share one fridge: the same tap on its door, with the same timings in each,
// checked here over a table of the steps. From the tap the door is shut and the hint gone, the
// bell rings 5 s later, the door opens with a sparkle (a klek, a blink, ten pieces of ice inside
// the fridge's front) at 5.5 s, and the next step is told to run at 7.5 s; the door takes one
// tap only. Where the tap freezes the step, the menu and the back key are dead from then on.

#include <ostream>

#include "recipe2_support.h"

namespace {

using namespace engine;

constexpr Vec2 kDoor{930, 244}, kAway{300, 500};

struct FridgeStep {
    const char* scene;
    const char* next;
    const char* item;  ///< what stands in the fridge
    bool tapFreezes;
    int fruit = 0;  ///< recipe 2 freezes the blend of the fruit chosen in its first step
};

const FridgeStep kSteps[] = {
    {"SceneMenu1Step4", "SceneMenu1Step5", "gfx/SceneMenu1Step4/Adonan.png", false},
    {"SceneMenu2Step3", "SceneMenu2Step4", "gfx/SceneMenu2Step3/Adonan3.png", true, 3},
    {"SceneMenu7Step3", "SceneMenu7Step4", "gfx/SceneMenu7Step3/Adonan.png", true},
};
void PrintTo(const FridgeStep& s, std::ostream* os) {
    *os << s.scene;
}

class FridgeSteps : public GameTest, public ::testing::WithParamInterface<FridgeStep> {
protected:
    /// The time of the first trace line since `from` that contains `part`; −1 when none does.
    double timeOf(size_t from, const std::string& part) {
        const auto& lines = h().trace().lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return std::stod(lines[i]);
        return -1;
    }
    /// Runs the clock up to `seconds` after the tap on the door.
    void runTo(double seconds) { h().run(tapped_ + seconds - h().now()); }
    double tapped_ = 0;
};

TEST_P(FridgeSteps, OneTapCoolsWithTheSameTimingsInEveryStep) {
    const FridgeStep& step = GetParam();
    start(step.scene);
    if (step.fruit) openWithFruit(h(), step.scene, step.fruit);
    h().run(1.2);
    ASSERT_NE(sprite(step.item), nullptr);
    EXPECT_FALSE(sprite("gfx/SceneMenu1Step4/Termo.png")->isVisible());
    const size_t m = mark();
    h().tap(kAway);  // not the door: nothing
    EXPECT_TRUE(eventsSince(m).empty());

    h().tap(kDoor);
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    tapped_ = timeOf(m, "sfx/klek");
    EXPECT_TRUE(sprite("gfx/SceneMenu1Step4/LemariEsPintu2.png")->isVisible());  // shut
    EXPECT_FALSE(sprite("gfx/SceneMenu1Step4/Petunjuk.png")->isVisible());
    h().tap(kDoor);  // fading: nothing
    h().tap(kAway);
    if (step.tapFreezes) {
        tapOn(button("gfx/Button/ButtonMenu1.png"));
        h().keyBack();
    }
    runTo(1.2);
    h().tap(kDoor);  // shut: nothing
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    EXPECT_EQ(count(m, "feedback_are_you_sure"), 0);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());

    runTo(4.95);
    EXPECT_EQ(count(m, "sfx/bel.ogg"), 0);
    runTo(5.05);
    EXPECT_EQ(count(m, "sfx/bel.ogg"), 1);
    runTo(5.45);
    EXPECT_TRUE(sprite("gfx/SceneMenu1Step4/LemariEsPintu2.png")->isVisible());
    EXPECT_EQ(count(m, "sfx/blink"), 0);

    runTo(5.55);  // open, with the sparkle
    EXPECT_FALSE(sprite("gfx/SceneMenu1Step4/LemariEsPintu2.png")->isVisible());
    EXPECT_EQ(count(m, "sfx/klek"), 2);
    EXPECT_EQ(count(m, "sfx/blink"), 1);
    const Rect front = sprite("gfx/SceneMenu1Step4/LemariEsDepan.png")->boundingBox();
    int ice = 0;
    for (Sprite* s : layerSprites("gfx/SceneMenu1Step4/IcePartikel.png")) {
        ++ice;
        const Vec2 p = s->position();  // inside the front's box shrunk by 50
        EXPECT_GE(p.x, front.origin.x + 50);
        EXPECT_LE(p.x, front.origin.x + front.size.width - 50);
        EXPECT_GE(p.y, front.origin.y + 50);
        EXPECT_LE(p.y, front.origin.y + front.size.height - 50);
        EXPECT_EQ(s->localZOrder(), 1);
    }
    EXPECT_EQ(ice, 10);
    h().tap(kDoor);  // open again: still nothing
    EXPECT_EQ(count(m, "sfx/klek"), 2);

    runTo(7.45);
    EXPECT_FALSE(saw(m, std::string("scene ") + step.next));
    EXPECT_EQ(h().trace().lastScene(), step.scene);
    runTo(7.55);
    EXPECT_TRUE(saw(m, std::string("scene ") + step.next));
}

INSTANTIATE_TEST_SUITE_P(EveryFreezingStep, FridgeSteps, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<FridgeStep>& i) {
                             return std::string(i.param.scene);
                         });

}  // namespace
