/*
 * Ends a touch by running the step's lift handler under a static flag that release tests read
 * through ending().
 */
#include "scenes/common/frame/lost_touch.h"

#include "engine/director.h"

bool LostTouch::ending_ = false;

void LostTouch::end(const std::function<void()>& lift) {
    // The previous value is put back afterwards, so a nested end() does not clear the flag for the
    // outer one.
    const bool outer = ending_;
    ending_ = true;
    lift();
    ending_ = outer;
}

engine::TouchListener stepTouches(engine::Layer& layer) {
    engine::TouchListener l;
    l.began = [&layer](engine::Touch& t) { return layer.onTouchBegan(t); };
    l.moved = [&layer](engine::Touch& t) { layer.onTouchMoved(t); };
    l.ended = [&layer](engine::Touch& t) { layer.onTouchEnded(t); };
    l.cancelled = [&layer](engine::Touch& t) { LostTouch::end([&] { layer.onTouchEnded(t); }); };
    l.swallow = true;
    return l;
}

void loseHeldTouch() {
    engine::Director::instance().input().cancelActiveTouch();
}
