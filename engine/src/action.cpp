/*
 * Turns frame times into progress passed to update(): an instant sends 1 once, an interval sends
 * elapsed time over duration, and startWithTarget() rewinds either.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

namespace engine {

double quantizeDuration(double seconds) {
    // Negated so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    return std::round(seconds * kFrameRate) / kFrameRate;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    started_ = true;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    if (done_) return;
    done_ = true;
    update(1);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(double dt) {
    // The first step ignores dt and sends 0, or 1 when the duration is 0.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    // Snaps to exactly 1 within the tolerance isDone() uses, so the last update lands on the end
    // value.
    update(t >= 1.0 - kTimeEpsilon / std::max(duration_, 1e-3) ? 1.0 : t);
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ >= duration_ - kTimeEpsilon;
}

}  // namespace engine
