// The finish of every final step, started from a Next button or from the step's own timeline,
// with the values of three different steps: when each thing happens, what moves, what is kept.

#include "scenes/finish/finish_sequence.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "game_test.h"
#include "scenes/finish/dish_layer.h"

namespace {

using namespace engine;

using Menu = FinishSequence::Menu;
using Cloth = FinishSequence::Tablecloth;

// One row gives both the values handed to finish.build and the results expected from them. The
// cloth field has no effect where tablecloth is false: build then passes a null tablecloth, and
// the checks on it are skipped.
struct FinishCase {
    const char* name;
    const char* scene;
    bool nextButton;  // else the step's timeline starts it, 1.5 s on
    Menu menu;
    bool tablecloth;
    Cloth cloth;
    float dishScale;
    // Compared directly with the dish layer's position once the finish has started, so this is
    // where the layer ends up, {0, -125} being 125 units lower.
    Vec2 dishMove;
    int confettiZ;
};

const FinishCase kCases[] = {
    {"recipe 1: Next, the menu out at the finish, the tablecloth hidden",
     "SceneMenu1Step5",
     true,
     Menu::SlidesAtFinish,
     true,
     Cloth::Hidden,
     1,
     {0, 0},
     10},
    {"recipe 4: Next, the menu out at Next, the tablecloth and the dish shrunk and lowered",
     "SceneMenu4Step3",
     true,
     Menu::SlidesAtNext,
     true,
     Cloth::ScaledAndLowered,
     0.75f,
     {0, -125},
     1},
    {"recipe 5: from the timeline, no tablecloth, the plate shrunk and moved",
     "SceneMenu5Step2",
     false,
     Menu::SlidesAtFinish,
     false,
     Cloth::Hidden,
     0.65f,
     {-50, -150},
     1},
};

class FinishSequenceTest : public GameTest {
protected:
    // Runs once per case, so it first drops the previous case's sequence and frame and zeroes the
    // counters; a count left over would spoil the checks for exactly 1. The node pointers set here
    // belong to the tree of the scene just started and must not be used after the next start.
    void build(const FinishCase& c) {
        finish = FinishSequence{};
        frame = StepFrame{};
        nexts = finishes = closings = 0;
        start(c.scene);
        // layer() looks in the running scene, so the scene has to be up before anything is added
        // to it.
        h().run(0.1);
        root = layer()->addChild(Layer::create(), 10);
        frame.begin(*root, c.scene);  // the frame of the last step it stands in
        auto* group = root->addChild(ButtonGroup::create(), 2);
        background = root->addChild(Sprite::create("gfx/BG/BG11.jpg"));
        background->setPosition({568, 320});
        tablecloth = c.tablecloth ? root->addChild(Sprite::create("gfx/BG/BG12Taplak2.png")) : nullptr;
        if (tablecloth) tablecloth->setPosition({568, 185});
        // The cast of nodes is built before finish.build, which takes them as plain pointers; next
        // and tablecloth may be null there.
        dish = DishLayer::add(*root);
        // The step's own closing: its frame closes (a last step's: the closing advertisement).
        const auto playClosing = [this] {
            frame.close();
            ++closings;
        };
        // The same closure goes to the frame and to the finish, so closings counts the way out
        // whichever of the two takes it.
        frame.build(*root, *background, playClosing);
        frame.popup.park();
        menu = frame.popup.menuButton;
        // Null for a step started by its timeline; the test checks the button's slide only when
        // there is one.
        next = c.nextButton ? group->addChild(ImageButton::create("gfx/Button/ButtonNext1.png",
                                                                  "gfx/Button/ButtonNext2.png"))
                            : nullptr;
        if (next) next->setPosition({1070, 580});
        // The scale and the drop of the tablecloth are given for all cases, but only the
        // ScaledAndLowered one is checked against them: from y 185, lowered by 90, it must stand
        // at 95.
        finish.build({.layer = root,
                      .frame = &frame,
                      .background = background,
                      .finishBackground = "gfx/BG/BGFinish1.jpg",
                      .nextButton = next,
                      .menu = c.menu,
                      .tablecloth = tablecloth,
                      .tableclothAtFinish = c.cloth,
                      .tableclothScale = 0.75f,
                      .tableclothDrop = 90,
                      .dish = dish,
                      .dishScale = c.dishScale,
                      .dishMove = c.dishMove,
                      .confettiZ = c.confettiZ,
                      .onNext = [this] { ++nexts; },
                      .onFinish = [this] { ++finishes; },
                      .playClosing = playClosing},
                     *group);
        finish.hide();
    }

    FinishSequence finish;
    StepFrame frame;
    // Raised by the callbacks given to finish.build, so a test can tell that a step was taken and
    // that it was not taken twice.
    int nexts = 0, finishes = 0, closings = 0;
    Layer* root = nullptr;
    Sprite* background = nullptr;
    Sprite* tablecloth = nullptr;
    ColorLayer* dish = nullptr;
    ImageButton* menu = nullptr;
    ImageButton* next = nullptr;
};

// One clock runs through each case, and every run() adds to the time since the finish began. The
// checks between them therefore depend on their order, and changing one duration shifts all the
// later ones.
TEST_F(FinishSequenceTest, FromANextButtonOrFromATimeline) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        build(c);
        // Taken before the finish starts and kept until the photo, so each sound count up to there
        // covers the whole sequence and also catches a sound played twice.
        size_t m = mark();
        if (c.nextButton) {
            frame.freeze();  // Next does nothing while the step is frozen
            finish.ButtonNextCallback();
            h().run(0.6);
            EXPECT_EQ(count(m, "sfx/touch"), 0);
            EXPECT_EQ(background->file(), "gfx/BG/BG11.jpg");
            frame.unfreeze();
            finish.ButtonNextCallback();
            // Two presses have been made by now, so a count of 1 shows that the frozen one never
            // reached onNext.
            EXPECT_EQ(nexts, 1);
        } else {
            // The delay is 1.5 s: after 1.4 s nothing may have happened, and the 0.15 s run below
            // brings the clock to 1.55 s, just past it.
            finish.run(1.5);
            h().run(1.4);
            EXPECT_EQ(finishes, 0);  // not yet
            EXPECT_FALSE(frame.frozen());
        }
        h().run(c.nextButton ? 0.05 : 0.15);  // the finish has started
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(frame.frozen());
        EXPECT_EQ(background->file(), "gfx/BG/BGFinish1.jpg");
        EXPECT_EQ(count(m, "sfx/applause"), 1);
        EXPECT_FLOAT_EQ(dish->scaleX(), c.dishScale);
        EXPECT_EQ(dish->position(), c.dishMove);
        if (c.tablecloth && c.cloth == Cloth::Hidden) {
            EXPECT_FALSE(tablecloth->isVisible());
        }
        if (c.tablecloth && c.cloth == Cloth::ScaledAndLowered) {
            EXPECT_TRUE(tablecloth->isVisible());
            EXPECT_FLOAT_EQ(tablecloth->scaleX(), 0.75f);
            EXPECT_EQ(tablecloth->position(), Vec2(568, 95));
        }
        // An assertion that stops the test, since the next lines read through the pointer.
        ASSERT_NE(finish.confetti, nullptr);
        EXPECT_EQ(finish.confetti->localZOrder(), c.confettiZ);
        EXPECT_EQ(finish.confetti->children().size(), 75u);
        h().run(0.6);
        // From x 68 the button goes 200 to the left, to -132. Whichever moment the slide began, it
        // must be over by now and must not have been made a second time.
        EXPECT_EQ(menu->position(), Vec2(68 - 200, 576));  // out, once, at Next or at the finish
        if (next) {
            EXPECT_EQ(next->position(), Vec2(1070 + 200, 580));
        }
        EXPECT_FALSE(finish.dimmer->isVisible());
        h().run(2.5);  // 3.1 s after the finish
        EXPECT_EQ(count(m, "sfx/general_ready_to_serve"), 1);
        h().run(2);  // 5.1 s: the results
        EXPECT_TRUE(finish.dimmer->isVisible());
        EXPECT_EQ(count(m, "sfx/result_"), 1);
        h().run(1.6);  // the praise has been spoken
        EXPECT_EQ(count(m, "sfx/feedback_you_did_it"), 1);
        // The results end the dish: even with the step live again, back asks nothing.
        frame.unfreeze();
        frame.popup.onKeyPressed(kKeyBack);
        EXPECT_FALSE(frame.popup.isOpen());
        EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
        // The photo, then the flash, the picture, the shell and the way out.
        m = mark();
        // The mark was renewed just before, so the file and bridge counts below belong to the
        // photo alone. Both buttons must be off at once, before any time passes, or a second press
        // could start another way out.
        finish.ButtonFotoCallback();
        EXPECT_FALSE(finish.photoButton->isEnabled());
        EXPECT_FALSE(finish.okButton->isEnabled());
        h().run(2.1);
        EXPECT_EQ(count(m, "file data/data/com.quosa.velmira/imageforphotolib.png"), 1);
        EXPECT_EQ(count(m, "bridge copyScreenShot"), 1);
        EXPECT_EQ(count(m, "bridge showCloseAdsMust"), 1);
        // Still 1 after the whole photo sequence: the closing is played once, at its end.
        EXPECT_EQ(closings, 1);
        EXPECT_EQ(frame.nextScene(), 0);
    }
}

// Uses the case without a Next button. The closing must have been played as soon as the callback
// returns, with no run() between them.
TEST_F(FinishSequenceTest, OkLeavesAtOnceAndOnlyOnce) {
    build(kCases[2]);
    finish.run();
    h().run(6.2);
    const size_t m = mark();
    finish.ButtonOkCallback();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(finish.photoButton->isEnabled());
    EXPECT_EQ(count(m, "bridge showCloseAdsMust"), 1);
    h().run(2);
    // Two more seconds pass without a single file event, so leaving by OK writes no photo.
    EXPECT_EQ(count(m, "file "), 0);
}

}  // namespace
