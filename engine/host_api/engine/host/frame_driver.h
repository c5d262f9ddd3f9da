#pragma once
// Drives the director frame by frame at 60 Hz with touches and keys at design coordinates.
// Tests and the headless host use it; every event takes effect at the start of the next frame.

#include "engine/director.h"

namespace engine {

class FrameDriver {
public:
    explicit FrameDriver(Director& d = Director::instance()) : d_(d) {}
    /// Runs n frames.
    void frames(int n);
    /// Runs round(seconds × 60) frames.
    void seconds(double s);
    void down(Vec2 p) {
        d_.queueTouch(TouchPhase::Began, p);
        frames(1);
    }
    void move(Vec2 p) {
        d_.queueTouch(TouchPhase::Moved, p);
        frames(1);
    }
    void up(Vec2 p) {
        d_.queueTouch(TouchPhase::Ended, p);
        frames(1);
    }
    void tap(Vec2 p) {
        down(p);
        up(p);
    }
    /// Down at `from`, a move every frame along the line for `seconds`, up at `to`.
    void drag(Vec2 from, Vec2 to, double seconds = 0.5);
    void key(KeyCode k) {
        d_.queueKey(k, true);
        d_.queueKey(k, false);
        frames(1);
    }
    unsigned long frame() const { return d_.frameCount(); }

private:
    Director& d_;
};

}  // namespace engine
