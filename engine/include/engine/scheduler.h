#pragma once
// Interval call-backs owned by nodes. A timer first fires `interval` seconds after its node's
// scene starts running, then every interval; at most once per frame, the remainder kept.
// Game timers stop firing once their scene is leaving; engine timers (particles) do not. The
// timers of a held node (Node::pauseSubtree) neither fire nor count time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void schedule(Node* owner, const std::string& key, std::function<void(float)> fn, double interval,
                  bool engineTimer = false);
    void unschedule(Node* owner, const std::string& key);
    void unscheduleAll(Node* owner);
    void update(double dt);
    /// Timers of running nodes that have not ticked yet start counting now.
    void startPending();
    void clear();
    size_t timerCount() const;

private:
    struct Timer {
        Node* owner;
        std::string key;
        std::function<void(float)> fn;
        double interval, elapsed = 0;
        bool engine, first = true, dead = false;
    };
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
