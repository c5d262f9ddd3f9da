#pragma once
// Timed changes of a node. Durations are kept in whole frames of 1/60 s: an action of d seconds
// completes on frame round(d × 60) after it starts. An action's first step after it starts
// reads its start values and advances no time.

#include "engine/ref.h"

namespace engine {

class Node;

constexpr double kFrameRate = 60.0;
constexpr double kTimeEpsilon = 1e-9;
/// A duration rounded to whole frames.
double quantizeDuration(double seconds);

class Action : public RefCounted {
public:
    /// A fresh, unstarted copy (a running action asked to run again runs a copy).
    virtual Ref<Action> clone() const = 0;
    /// Reads start values from `target`. Called when the action first steps.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after its last step; never steps again afterwards.
    virtual void stop();
    /// Advances by dt seconds at the top level (dt of the first step is ignored).
    virtual void step(double dt) = 0;
    /// Sets the state for the eased fraction t (0..1, may overshoot for some easings).
    virtual void update(double t) = 0;
    virtual bool isDone() const = 0;
    virtual double duration() const { return 0; }

    Node* target() const { return target_; }
    bool isStarted() const { return started_; }
    bool isStopped() const { return stopped_; }

protected:
    friend class Node;
    /// Attached to a node or to a composite, not yet stopped.
    static bool inUse(const Action& a) { return a.attached_ && !a.stopped_; }
    static void attach(Action& a, bool v) { a.attached_ = v; }

    Node* target_ = nullptr;
    bool started_ = false, stopped_ = false, attached_ = false;
};

/// Happens at once, in zero time.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

/// Lasts a whole number of frames.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double seconds) : duration_(quantizeDuration(seconds)) {}
    /// For composites whose duration comes from their parts (already in whole frames).
    struct Exact {};
    ActionInterval(double seconds, Exact) : duration_(seconds) {}
    double duration_;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace engine
