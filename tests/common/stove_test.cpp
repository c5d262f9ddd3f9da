// The stove, pressed through its button group as a finger would: presses go on then off, a
// press while the scene is frozen changes nothing (not even the toggle's picture), the hint
// blinks exactly while a press is wanted, and the heat timeline keeps each cooking's times.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/button.h"
#include "scenes/common/appliances/stove.h"
#include "services/tarvelo_audio.h"
#include "test_support.h"

namespace {

using namespace engine;

// Both the toggle's place and the point the tests tap, so moving it moves the two together.
constexpr Vec2 kPower{450, 100};

class StoveTest : public testsupport::EngineTest {
protected:
    // The pictures and sounds are written before anything loads them by name. The toggle is left
    // disabled, so a tap reaches the call-back only after offerPress() or setEnabled(true).
    void SetUp() override {
        EngineTest::SetUp();
        TarveloAudio::resetForLaunch();
        writePng(Stove::kPowerOff, 80, 80);
        writePng(Stove::kPowerOn, 80, 80);
        writePng("gfx/hint.png", 40, 40);
        writePng("gfx/pointer.png", 10, 30);
        writePng("gfx/bubbles.png", 164, 110);
        writeOgg("sfx/klek.ogg", 22050, 1, 2205);
        writeOgg("sfx/mendidih.ogg", 22050, 1, 22050);
        layer = runNewScene();
        auto* group = layer->addChild(ButtonGroup::create(), 1);
        stove.addPower(*group, kPower, 0, [this] { ButtonPowerCallback(); });
        stove.hint = layer->addChild(Sprite::create("gfx/hint.png"));
        stove.hint->setPosition({520, 106});
        stove.hint->setVisible(false);
        stove.pointer = layer->addChild(Sprite::create("gfx/pointer.png"));
        stove.pointer->setPosition({135, 61});
        stove.power->setEnabled(false);
        drive.frames(1);
    }
    /// What a step does with a press: refused while frozen, a click, then on or off.
    void ButtonPowerCallback() {
        // Counted before the refusal, so a test can tell a press that was delivered and refused
        // from one that never arrived.
        ++presses;
        // Leaving here keeps a refused press from clicking or switching; the branch below goes by
        // isOn(), not by the toggle's picture.
        if (!stove.acceptPress(frozen)) return;
        Stove::click();
        if (!stove.isOn())
            stove.switchOn();
        else
            stove.switchOff();
    }
    // Counts log lines that contain the text, so totals add up over a whole test and a line
    // holding it twice counts once.
    int count(const std::string& part) const {
        return static_cast<int>(
            std::count_if(audio.lines.begin(), audio.lines.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    Layer* layer = nullptr;
    Stove stove;
    bool frozen = false;
    int presses = 0;
};

TEST_F(StoveTest, PressesGoOnThenOffAndAFrozenPressChangesNothing) {
    stove.setBoilingSound("sfx/mendidih");
    // Four cells of 82 by 55 in two columns fill exactly the 164 by 110 picture written in SetUp.
    stove.addBubbles(*layer, "gfx/bubbles.png", {.cell = {82, 55}, .columns = 2, .count = 4}, 0.2,
                     {{212, 328}, {274, 303}}, 0, 2);
    struct Step {
        const char* name;
        bool offer, frozen;
        int presses;  // call-backs so far
        bool on, enabled, hintBlinking, bubbles;
        int picture;  // the toggle's state: 0 off, 1 on
        int clicks, boils, stops;
    };
    // The rows run in order on one stove, each starting from the state the last one left, so they
    // can't be reordered. Of the 4 presses delivered by the end, 2 were frozen, which leaves 2
    // clicks: one on, one off.
    const Step steps[] = {
        {"disabled at first: the press passes by", false, false, 0, false, false, false, false, 0, 0, 0, 0},
        {"offered, but the scene is frozen", true, true, 1, false, true, true, false, 0, 0, 0, 0},
        {"offered and live: on", true, false, 2, true, false, false, true, 1, 1, 1, 0},
        {"on, and disabled while it cooks", false, false, 2, true, false, false, true, 1, 1, 1, 0},
        {"offered again, frozen", true, true, 3, true, true, true, true, 1, 1, 1, 0},
        {"offered again, live: off", true, false, 4, false, false, false, false, 0, 2, 1, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.offer) stove.offerPress();
        // Set before the tap, because the call-back reads it while the tap is being handled.
        frozen = s.frozen;
        drive.tap(kPower);
        EXPECT_EQ(presses, s.presses);
        EXPECT_EQ(stove.isOn(), s.on);
        EXPECT_EQ(stove.power->isEnabled(), s.enabled);
        EXPECT_EQ(stove.hintBlinking(), s.hintBlinking);
        // A blinking hint may be shown or hidden on any given frame, so its visibility is only
        // certain once the blinking has stopped.
        if (!s.hintBlinking) {
            EXPECT_FALSE(stove.hint->isVisible());
        }
        EXPECT_EQ(stove.power->selectedIndex(), s.picture);
        for (auto* b : stove.bubbles) EXPECT_EQ(b->isVisible(), s.bubbles);
        EXPECT_EQ(count("sfx/klek.ogg"), s.clicks);
        EXPECT_EQ(count("sfx/mendidih.ogg 1"), s.boils);
        EXPECT_EQ(stove.boilingSoundId() != -1, s.on);
        EXPECT_EQ(count("stop "), s.stops);
    }
}

TEST_F(StoveTest, TheHintBlinksTwiceASecondWhileAPressIsWantedOrAGivenNumberOfTimesThenHides) {
    stove.offerPress();
    std::vector<bool> shown;
    // 120 frames are 2 s, or eight stretches of 15 frames alternately hidden and shown. Eight
    // stretches have 7 borders between them, hence 7 changes and not 8.
    for (int f = 0; f < 120; ++f) {
        drive.frames(1);
        shown.push_back(stove.hint->isVisible());
    }
    // Hidden for the first quarter of each half second, shown for the second: 4 changes a second.
    const auto changes = std::inner_product(shown.begin() + 1, shown.end(), shown.begin(), 0, std::plus<>(),
                                            [](bool a, bool b) { return a != b ? 1 : 0; });
    EXPECT_EQ(changes, 7);
    EXPECT_TRUE(stove.hintBlinking());
    stove.withdrawPress();
    // No frame is run after withdrawPress(), so the hint has to be hidden by the call itself.
    EXPECT_FALSE(stove.hint->isVisible());

    // Once: waits 1 s, blinks 10 times in 5 s, hides; the toggle is left as it was.
    stove.power->setEnabled(true);
    stove.blinkHintOnce(1, 5, 10);
    drive.seconds(1);
    EXPECT_FALSE(stove.hint->isVisible());
    // Now 3.5 s in, the middle of the blinking that lasts from 1 s to 6 s; the next 2.6 s end at
    // 6.1 s, just past it.
    drive.seconds(2.5);
    EXPECT_TRUE(stove.hintBlinking());
    drive.seconds(2.6);
    EXPECT_FALSE(stove.hintBlinking());
    EXPECT_FALSE(stove.hint->isVisible());
    EXPECT_TRUE(stove.power->isEnabled());
}

TEST_F(StoveTest, TheHeatTimelineKeepsEachCookingsTimes) {
    struct Case {
        const char* name;
        float rise;
        // Both times count from the call to heat(), not from the pointer's stop: the grill stops
        // at 4.5 s and is ready at 5 s, while pasta is ready at 2.5 s and stops at 3 s.
        double seconds, readyAfter;
        bool bell;
    };
    const Case cases[] = {
        {"pies in the mould: ready as the pointer stops", 200, 4, 4, false},
        {"pasta: ready half a second before it stops", 185, 3, 2.5, false},
        {"grill: a bell at the top, ready half a second later", 240, 4.5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the pointer at the end of its rise, and the final reading is
        // measured from 135.
        stove.pointer->setPosition({135, 61});
        int ready = 0, bells = 0;
        double readyAt = -1, bellAt = -1;
        const unsigned long start = drive.frame();
        auto seconds = [&] { return static_cast<double>(drive.frame() - start) / 60.0; };
        stove.heat({c.rise, c.seconds, c.readyAfter,
                    [&] {
                        ++ready;
                        readyAt = seconds();
                    },
                    c.bell ? std::function<void()>([&] {
                        ++bells;
                        bellAt = seconds();
                    })
                           : nullptr});
        // Longer than either moment, so both call-backs fire while the locals they capture by
        // reference still exist; the extra second would also expose a second firing.
        drive.seconds(c.seconds + c.readyAfter + 1);
        EXPECT_EQ(ready, 1);
        // Call-backs fire on whole frames, so a frame and a half of slack is allowed.
        EXPECT_NEAR(readyAt, c.readyAfter, 1.5 / 60);
        EXPECT_EQ(bells, c.bell ? 1 : 0);
        if (c.bell) {
            EXPECT_NEAR(bellAt, c.seconds, 1.5 / 60);
        }
        EXPECT_FLOAT_EQ(stove.reading(), 135 + c.rise);
    }
}

TEST_F(StoveTest, StirringNudgesThePointerStepByStep) {
    // One nudge a frame, each 0.25 over 0.5 s: they add up, none is lost to another.
    for (int i = 0; i < 380; ++i) {
        // Each nudge lasts 30 frames and a new one starts every frame, so many overlap. Together
        // they are worth 380 × 0.25 = 95, which takes the pointer from 135 to 230.
        stove.nudge(0.25f, 0.5);
        drive.frames(1);
        // The pointer may lag behind the nudges given so far but must not run ahead of them; the
        // small margin is for float rounding.
        EXPECT_LE(stove.reading(), 135 + 0.25f * (i + 1) + 1e-3f);
    }
    // Outlasts the 0.5 s of the last nudge, so the whole sum has arrived.
    drive.seconds(1);
    EXPECT_NEAR(stove.reading(), 230, 1e-3);
}

}  // namespace
