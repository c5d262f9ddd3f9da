#pragma once
// The actions the game runs on nodes. "By" actions are relative and stack: concurrent moves add
// up, and a position set while a move runs is kept. "To" actions read their start when they
// start and end exactly on their target.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// ---- Instant ----

class Show : public ActionInstant {
public:
    static Ref<Show> create() { return Ref<Show>(new Show); }
    Ref<Action> clone() const override { return create(); }
    void update(double) override;
};

class Hide : public ActionInstant {
public:
    static Ref<Hide> create() { return Ref<Hide>(new Hide); }
    Ref<Action> clone() const override { return create(); }
    void update(double) override;
};

/// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Ref<Place> create(Vec2 p) { return Ref<Place>(new Place(p)); }
    Ref<Action> clone() const override { return create(p_); }
    void update(double) override;

private:
    explicit Place(Vec2 p) : p_(p) {}
    Vec2 p_;
};

/// Removes the node from its parent (which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create() { return Ref<RemoveSelf>(new RemoveSelf); }
    Ref<Action> clone() const override { return create(); }
    void update(double) override;
};

/// Runs game code. Skipped while the node's scene is leaving.
class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn) {
        return Ref<CallFunc>(new CallFunc(std::move(fn)));
    }
    Ref<Action> clone() const override { return create(fn_); }
    void update(double) override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

/// Sets a sprite's vertical flip at once.
class FlipY : public ActionInstant {
public:
    static Ref<FlipY> create(bool flipped) { return Ref<FlipY>(new FlipY(flipped)); }
    Ref<Action> clone() const override { return create(flipped_); }
    void update(double) override;

private:
    explicit FlipY(bool f) : flipped_(f) {}
    bool flipped_;
};

// ---- Interval ----

class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(double seconds) { return Ref<DelayTime>(new DelayTime(seconds)); }
    Ref<Action> clone() const override { return create(duration_); }
    void update(double) override {}

private:
    explicit DelayTime(double s) : ActionInterval(s) {}
};

class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(double seconds, Vec2 delta) { return Ref<MoveBy>(new MoveBy(seconds, delta)); }
    Ref<Action> clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(double s, Vec2 d) : ActionInterval(s), delta_(d) {}
    /// The position for fraction t before stacked offsets.
    virtual Vec2 offsetAt(double t) const;
    Vec2 delta_;
    double startX_ = 0, startY_ = 0, prevX_ = 0, prevY_ = 0, firstX_ = 0, firstY_ = 0;
    bool exactEnd_ = false;
    Vec2 end_;
};

/// Moves from where the node is when it starts to an absolute place, and ends exactly there:
/// whatever else moves the node meanwhile (another move, a set) is overwritten, not added.
class MoveTo : public ActionInterval {
public:
    static Ref<MoveTo> create(double seconds, Vec2 target) {
        return Ref<MoveTo>(new MoveTo(seconds, target));
    }
    Ref<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    MoveTo(double s, Vec2 to) : ActionInterval(s), to_(to) {}
    Vec2 from_, to_;
};

/// Moves by delta while hopping `jumps` times `height` high (a negative height dips).
class JumpBy : public MoveBy {
public:
    static Ref<JumpBy> create(double seconds, Vec2 delta, float height, int jumps) {
        return Ref<JumpBy>(new JumpBy(seconds, delta, height, jumps));
    }
    Ref<Action> clone() const override { return create(duration_, delta_, height_, jumps_); }

protected:
    JumpBy(double s, Vec2 d, float h, int n) : MoveBy(s, d), height_(h), jumps_(n) {}
    Vec2 offsetAt(double t) const override;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static Ref<JumpTo> create(double seconds, Vec2 target, float height, int jumps = 1) {
        return Ref<JumpTo>(new JumpTo(seconds, target, height, jumps));
    }
    Ref<Action> clone() const override { return create(duration_, to_, height_, jumps_); }
    void startWithTarget(Node* target) override;

private:
    JumpTo(double s, Vec2 to, float h, int n) : JumpBy(s, {}, h, n), to_(to) {}
    Vec2 to_;
};

/// Cubic Bézier path relative to the start: controls c1, c2 and end point, all relative.
class BezierBy : public MoveBy {
public:
    static Ref<BezierBy> create(double seconds, Vec2 c1, Vec2 c2, Vec2 end) {
        return Ref<BezierBy>(new BezierBy(seconds, c1, c2, end));
    }
    Ref<Action> clone() const override { return create(duration_, c1_, c2_, delta_); }

private:
    BezierBy(double s, Vec2 c1, Vec2 c2, Vec2 e) : MoveBy(s, e), c1_(c1), c2_(c2) {}
    Vec2 offsetAt(double t) const override;
    Vec2 c1_, c2_;
};

class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(double seconds, float s) { return create(seconds, s, s); }
    static Ref<ScaleTo> create(double seconds, float sx, float sy) {
        return Ref<ScaleTo>(new ScaleTo(seconds, sx, sy));
    }
    Ref<Action> clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    ScaleTo(double s, float x, float y) : ActionInterval(s), endX_(x), endY_(y) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(double seconds, float degrees) {
        return Ref<RotateBy>(new RotateBy(seconds, degrees));
    }
    Ref<Action> clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RotateBy(double s, float d) : ActionInterval(s), delta_(d) {}
    float delta_, start_ = 0;
};

/// Turns the short way round (a half turn goes clockwise).
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(double seconds, float degrees) {
        return Ref<RotateTo>(new RotateTo(seconds, degrees));
    }
    Ref<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RotateTo(double s, float to) : ActionInterval(s), to_(to) {}
    float to_, start_ = 0, diff_ = 0;
};

/// Opacity from its value at start to a target byte.
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(double seconds, uint8_t to) { return Ref<FadeTo>(new FadeTo(seconds, to)); }
    Ref<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(double s, uint8_t to) : ActionInterval(s), to_(to) {}
    uint8_t to_, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(double seconds) { return Ref<FadeIn>(new FadeIn(seconds)); }
    Ref<Action> clone() const override { return create(duration_); }

private:
    explicit FadeIn(double s) : FadeTo(s, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(double seconds) { return Ref<FadeOut>(new FadeOut(seconds)); }
    Ref<Action> clone() const override { return create(duration_); }

private:
    explicit FadeOut(double s) : FadeTo(s, 0) {}
};

/// Blinks `times` times: hidden in the first half of each slice, shown in the second. When it
/// ends or is stopped the node gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Ref<Blink> create(double seconds, int times) { return Ref<Blink>(new Blink(seconds, times)); }
    Ref<Action> clone() const override { return create(duration_, times_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Blink(double s, int n) : ActionInterval(s), times_(n) {}
    int times_;
    bool original_ = true;
};

/// A progress display's percentage from its value at start (ProgressTo) or from a fixed value.
class ProgressFromTo : public ActionInterval {
public:
    static Ref<ProgressFromTo> create(double seconds, float from, float to) {
        return Ref<ProgressFromTo>(new ProgressFromTo(seconds, from, to, false));
    }
    Ref<Action> clone() const override {
        return Ref<Action>(new ProgressFromTo(duration_, from_, to_, fromCurrent_));
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ProgressFromTo(double s, float from, float to, bool fromCurrent)
        : ActionInterval(s), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    float from_, to_;
    bool fromCurrent_;
    float start_ = 0;
};

class ProgressTo : public ProgressFromTo {
public:
    static Ref<ProgressTo> create(double seconds, float to) {
        return Ref<ProgressTo>(new ProgressTo(seconds, to));
    }
    Ref<Action> clone() const override { return create(duration_, to_); }

private:
    ProgressTo(double s, float to) : ProgressFromTo(s, 0, to, true) {}
};

// ---- Composites ----

/// Runs its parts one after another on one clock: its duration is the sum of theirs, and time
/// left over at the end of a part passes to the next. Instants fire in order at their time.
class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::initializer_list<Ref<Action>> parts) {
        return create(std::vector(parts));
    }
    static Ref<Sequence> create(std::vector<Ref<Action>> parts);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Sequence(std::vector<Ref<Action>> parts, double total);
    std::vector<Ref<Action>> parts_;
    std::vector<double> starts_;
    size_t next_ = 0;  // first part not yet finished
};

/// Runs its parts together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::initializer_list<Ref<Action>> parts) { return create(std::vector(parts)); }
    static Ref<Spawn> create(std::vector<Ref<Action>> parts);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Spawn(std::vector<Ref<Action>> parts, double total);
    std::vector<Ref<Action>> parts_;
    std::vector<bool> finished_;
};

/// Runs its inner action `times` times, restarting it (start values read again) each time.
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(Ref<Action> inner, int times);
    Ref<Action> clone() const override { return create(inner_->clone(), times_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Repeat(Ref<Action> inner, int times);
    Ref<Action> inner_;
    int times_, done_ = 0;
};

/// Runs its inner action again and again; never finishes, so it counts as running.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<Action> inner) {
        return Ref<RepeatForever>(new RepeatForever(std::move(inner)));
    }
    Ref<Action> clone() const override { return create(inner_->clone()); }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(double) override {}
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(Ref<Action> inner) : inner_(std::move(inner)) {}
    Ref<Action> inner_;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace engine
