#pragma once
// The hand that shows a child what to do: once a step has taken input and no finger has touched
// it (or stayed down) for kIdleSeconds, a pointing hand shows the step's next gesture over and
// over: it glides from the thing to take to where it goes, taps a button, or rubs over the area
// to cover. The first touch anywhere puts it away and the next idle spell brings it back, with the
// gesture the step names then. It never shows while the step is frozen (its opening, a running
// pour, the leave question, the closing and the finish).
//
// It only draws: it claims no touch, plays no sound, draws no random number and changes nothing
// of the step, so a run plays out the same with it on or off. Switched off (a parent's setting),
// attach() adds nothing at all.
//
// The step owns one HintHand and gives attach() a call-back naming its next gesture from its own
// state, in the layer's coordinates (frame_.at, the positions of its pictures, centre()).

#include <functional>
#include <variant>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/step_frame.h"

namespace hint {
/// From the thing to take to where it goes.
struct Glide {
    engine::Vec2 from, to;
};
/// A button or a thing to tap.
struct Tap {
    engine::Vec2 at;
};
/// To and fro over an area to cover, from its middle.
struct Rub {
    engine::Rect area;
};
/// The part of `area` a tool at `tool` rubs over: `fraction` of its size, around the tool and
/// inside the area, so that the rub begins with the finger on the tool.
engine::Rect around(engine::Vec2 tool, const engine::Rect& area, float fraction = 0.7f);
/// Nothing to show (monostate): the step waits on its own.
using Gesture = std::variant<std::monostate, Glide, Tap, Rub>;
/// The thing stands in the band, neither parked off the edge nor sent away.
bool onStage(const engine::Node& n);
/// On stage and still: a thing a finger can take now (not sliding in, tipping or leaving).
bool ready(const engine::Node& n);
}  // namespace hint

class HintHand {
public:
    using Next = std::function<hint::Gesture()>;

    static constexpr const char* kPicture = "gfx/Hint/Hand.png";
    /// Seconds of taking input with no touch before the hand shows.
    static constexpr double kIdleSeconds = 5;
    /// Above every picture of the step and its curtains, under the leave question.
    static constexpr int kLevel = StepFrame::kQuestionLevel - 1;

    /// The parent's switch for every step from the next attach() on (default on).
    static void setEnabled(bool on);

    /// Puts the hand (hidden) over `layer`; `next` is asked for the gesture each time it shows.
    void attach(engine::Layer& layer, StepFrame& frame, Next next);
    /// Puts the hand away at once and starts a new idle spell (a touch, the leave question).
    void hide();

    bool showing() const;
    /// The gesture being shown (monostate while hidden).
    const hint::Gesture& shown() const { return shown_; }
    /// The centre of `n`'s picture in `layer`'s coordinates, wherever it hangs.
    static engine::Vec2 centre(const engine::Node& n, const engine::Node& layer);

private:
    void tick(float dt);
    void pose(double t);

    engine::Sprite* sprite_ = nullptr;
    StepFrame* frame_ = nullptr;
    Next next_;
    double idle_ = 0, cycle_ = 0;
    hint::Gesture shown_;
};
