/*
 * Runs callbacks for nodes once a frame or each time an interval has passed. schedule() replaces
 * the owner's timer of the same key, and update() walks the list and calls what is due.
 * Unscheduling during an update only marks a timer dead; the list is swept when the walk ends.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

void Scheduler::schedule(Node* owner, const std::string& key, std::function<void(float)> fn, double interval,
                         bool engineTimer) {
    unschedule(owner, key);
    timers_.push_back(std::make_unique<Timer>(
        Timer{owner, key, std::move(fn), quantizeDuration(interval), 0, engineTimer}));
}

void Scheduler::unschedule(Node* owner, const std::string& key) {
    for (auto& t : timers_)
        if (t->owner == owner && t->key == key) t->dead = true;
    if (!updating_) std::erase_if(timers_, [](auto& t) { return t->dead; });
}

void Scheduler::unscheduleAll(Node* owner) {
    for (auto& t : timers_)
        if (t->owner == owner) t->dead = true;
    if (!updating_) std::erase_if(timers_, [](auto& t) { return t->dead; });
}

void Scheduler::update(double dt) {
    updating_ = true;
    // An index and a fresh size() are needed: a callback may append timers, which can move the
    // vector's storage, and the new ones are reached in this same pass.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->owner->isPaused() || !t->owner->isRunning()) continue;
        if (!t->engine && t->owner->scene()->isLeaving()) continue;
        double step = dt;
        if (t->first) {  // the first frame after the timer starts advances no time
            t->first = false;
            step = 0;
        }
        if (t->interval <= 0) {
            Ref<Node> keep(t->owner);
            // A copy, so that a callback which calls clear() does not destroy the function it is
            // running in.
            auto fn = t->fn;
            fn(static_cast<float>(step));
            continue;
        }
        t->elapsed += step;
        if (t->elapsed < t->interval - kTimeEpsilon) continue;
        const double fired = t->elapsed;
        // With a stored interval of 0.5 and frames of 0.2, a new timer fires at 0.6 on its fourth
        // frame and keeps 0.1.
        t->elapsed -= t->interval;  // at most once a frame; the rest waits for the next
        Ref<Node> keep(t->owner);
        auto fn = t->fn;
        fn(static_cast<float>(fired));
    }
    updating_ = false;
    std::erase_if(timers_, [](auto& t) { return t->dead; });
}

void Scheduler::startPending() {
    // These timers give up their free first frame, so the next update counts in full.
    for (auto& t : timers_)
        if (!t->dead && t->first && t->interval > 0 && !t->owner->isPaused() && t->owner->isRunning())
            t->first = false;
}

void Scheduler::clear() {
    timers_.clear();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

}  // namespace engine
