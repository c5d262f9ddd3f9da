/*
 * Steps the director's main loop by hand in fixed frame intervals, turning seconds into frames at
 * 60 per second and a drag into touches with one frame after each.
 */
#include "engine/host/frame_driver.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameDriver::frames(int n) {
    for (int i = 0; i < n; ++i) d_.mainLoop(Director::kFrameInterval);
}

void FrameDriver::seconds(double s) {
    frames(static_cast<int>(std::lround(s * 60.0)));
}

void FrameDriver::drag(Vec2 from, Vec2 to, double seconds) {
    d_.queueTouch(TouchPhase::Began, from);
    frames(1);
    // 0.5 seconds gives 30 moves; the minimum of one makes even an instant drag reach its end
    // point.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / steps;
        d_.queueTouch(TouchPhase::Moved, from + (to - from) * f);
        frames(1);
    }
    d_.queueTouch(TouchPhase::Ended, to);
    frames(1);
}

}  // namespace engine
