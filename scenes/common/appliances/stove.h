#pragma once
// The stove a step cooks on: a two-state power toggle with a hint beside it that blinks while a
// press is wanted, a thermometer whose pointer shows the heat, and the heat timeline (the
// pointer travels while the dish cooks, then the stove asks for the next press). The first
// accepted press switches it on, the next one off; a pot's stove also boils (a looping sound and
// bubbles) while it is on. The scene's roster fills the sprites, the scene's
// ButtonPowerCallback asks acceptPress() first and then does its own part of each press.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/sprite.h"

class Stove {
public:
    static constexpr const char* kPowerOff = "gfx/Button/ButtonPower1.png";
    static constexpr const char* kPowerOn = "gfx/Button/ButtonPower2.png";
    static constexpr const char* kClick = "sfx/klek";
    static constexpr double kBlinkSeconds = 1;  ///< the hint blinks twice in this time
    static constexpr int kBlinks = 2;

    /// The heat timeline of one cooking.
    struct Heat {
        float rise;                   ///< the pointer's travel to the right
        double seconds;               ///< over this time
        double readyAfter;            ///< from the start until `ready` (it may come before the pointer stops)
        std::function<void()> ready;  ///< the step's call-back that offers the next press
        std::function<void()> atTop;  ///< when the pointer stops (the grill's bell); may be empty
    };

    // Filled by the scene's roster (hint, thermometer, pointer) and by addPower / addBubbles.
    engine::Sprite* hint = nullptr;
    engine::Sprite* thermometer = nullptr;
    engine::Sprite* pointer = nullptr;
    engine::ToggleButton* power = nullptr;
    std::vector<engine::Sprite*> bubbles;  ///< shown while the stove is on

    /// Adds the power toggle (off, then on; each state one picture) to `group` at a design
    /// position; each press calls `onPress`.
    void addPower(engine::ButtonGroup& group, engine::Vec2 pos, int offset, std::function<void()> onPress);
    /// A pot's stove: `sound` loops while the stove is on, and one hidden bubble is added to
    /// `parent` per design position, each playing the sheet's cells for ever.
    void addBubbles(engine::Node& parent, const std::string& sheet, const engine::SheetGrid& grid,
                    double delayPerFrame, std::initializer_list<engine::Vec2> positions, int offset, int z);
    void setBoilingSound(std::string sound) { boilingSound_ = std::move(sound); }

    // The toggle and its hint.
    /// Enables the toggle; the hint shows and blinks twice a second for ever.
    void offerPress();
    /// Disables the toggle; the hint stops and hides.
    void withdrawPress();
    /// The hint waits `delay`, blinks `times` over `seconds`, then hides; the toggle is untouched.
    void blinkHintOnce(double delay, double seconds, int times);
    bool hintBlinking() const;

    /// Judges a press of the toggle. False while the scene is frozen: the toggle's picture is
    /// put back, so that it keeps showing whether the stove is on.
    bool acceptPress(bool frozen);
    /// The switch's sound.
    static void click();
    bool isOn() const { return on_; }
    /// Withdraws the press, starts the boiling sound and shows the bubbles.
    void switchOn();
    /// Withdraws the press, stops the boiling sound and hides the bubbles.
    void switchOff();
    int boilingSoundId() const { return boilingId_; }

    // The thermometer.
    /// Runs the heat timeline on the pointer.
    void heat(Heat h);
    /// One small step of warmth (stirring): the pointer moves `dx` over `seconds`, adding to
    /// the steps still running.
    void nudge(float dx, double seconds);
    /// The pointer's x as moved so far.
    float reading() const;

private:
    std::string boilingSound_;
    int boilingId_ = -1;
    bool on_ = false;
};
