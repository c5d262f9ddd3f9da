#pragma once
// A touch a step loses before the finger lifts: the leave popup opens under a drag, or the app
// goes to the background. The step's own lift handler runs at once, judged as a lift away from
// every target: a held item goes back by its miss rule, a rub or a pour ends as on a lift, and
// nothing is dropped. The finger still down does nothing more until it is lifted (the engine
// has dropped the touch).
//
// Every release test of the shared helpers (Drag, KnifeOverMarks, DecoratingPanel) answers
// "missed" while a lost touch is ended; a step that judges a release itself passes its answer
// through landed().

#include <functional>

#include "engine/input.h"
#include "engine/scene.h"

class LostTouch {
public:
    /// Runs `lift` (the step's lift handler) as a lift away from every target.
    static void end(const std::function<void()>& lift);
    /// True while a lost touch is being ended.
    static bool ending() { return ending_; }

private:
    static bool ending_;
};

/// A step's own release test: `hit`, except while a lost touch is being ended.
inline bool landed(bool hit) {
    return hit && !LostTouch::ending();
}

/// The touch listener of a recipe step: the layer's three handlers, and a lost touch (the
/// engine's cancel) ended through the layer's onTouchEnded as a lift away from every target.
engine::TouchListener stepTouches(engine::Layer& layer);

/// The leave popup is opening: the touch the scene holds, if any, is lost (ended as above).
void loseHeldTouch();
