/*
 * Turns progress into changes on the target node. Interval actions read their start values in
 * startWithTarget() and derive each new value from those and t. Composites drive their parts
 * through startWithTarget(), update() and stop() and never through their step(), so the outermost
 * action alone keeps time. A call-back in a part may stop the whole composite, which is why
 * composites test stopped_ before going on to another part.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace engine {

// ---- Instant ----

void Show::update(double) {
    target_->setVisible(true);
}
void Hide::update(double) {
    target_->setVisible(false);
}
void Place::update(double) {
    target_->setPosition(p_);
}
void RemoveSelf::update(double) {
    target_->removeFromParent();
}

void CallFunc::update(double) {
    const Scene* s = target_ ? target_->scene() : nullptr;
    // A leaving scene silences the call-back, yet a target that is in no scene still fires it.
    if (s && s->isLeaving()) return;
    if (fn_) fn_();
}

void FlipY::update(double) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flipped_);
}

// ---- Moves ----

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Vec2 p = target->position();
    startX_ = prevX_ = firstX_ = p.x;
    startY_ = prevY_ = firstY_ = p.y;
}

Vec2 MoveBy::offsetAt(double t) const {
    return {static_cast<float>(delta_.x * t), static_cast<float>(delta_.y * t)};
}

void MoveBy::update(double t) {
    // Whatever moved the node since our last write (another move, a drag, a set) is kept.
    const Vec2 cur = target_->position();
    // An outside shift moves the start as well. If the start is 100, we last wrote 110 and the
    // node is now at 115, the start becomes 105 and the extra 5 survives.
    startX_ += cur.x - prevX_;
    startY_ += cur.y - prevY_;
    double nx, ny;
    if (exactEnd_ && t == 1.0) {
        // Exactly on the target, plus whatever was stacked on top of this move.
        nx = end_.x + (startX_ - firstX_);
        ny = end_.y + (startY_ - firstY_);
    } else {
        const Vec2 off = offsetAt(t);
        nx = startX_ + off.x;
        ny = startY_ + off.y;
    }
    target_->setPosition({static_cast<float>(nx), static_cast<float>(ny)});
    // Remember what the node really holds, so that our own rounding never counts as a move.
    const Vec2 written = target_->position();
    prevX_ = written.x;
    prevY_ = written.y;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Positions are computed from this point alone, so unlike MoveBy, a shift made by others
    // during the move is overwritten at the next update.
    from_ = target->position();
}

void MoveTo::update(double t) {
    if (t == 1.0) {
        target_->setPosition(to_);
        return;
    }
    target_->setPosition({static_cast<float>(from_.x + (to_.x - from_.x) * t),
                          static_cast<float>(from_.y + (to_.y - from_.y) * t)});
}

Vec2 JumpBy::offsetAt(double t) const {
    // f is the phase within the current jump, and 4f(1 - f) rises from 0 to 1 at f = 0.5 and back.
    // With 2 jumps, t = 0.25 gives f = 0.5, the full height; t = 1 gives f = 0, so just delta_
    // remains.
    const double f = std::fmod(t * jumps_, 1.0);
    const double y = height_ * 4.0 * f * (1.0 - f) + delta_.y * t;
    return {static_cast<float>(delta_.x * t), static_cast<float>(y)};
}

void JumpTo::startWithTarget(Node* target) {
    // The distance is measured afresh at each start, so a repeated jump still ends on to_,
    // wherever the node stands by then.
    delta_ = to_ - target->position();
    end_ = to_;
    exactEnd_ = true;
    MoveBy::startWithTarget(target);
}

Vec2 BezierBy::offsetAt(double t) const {
    const double u = 1.0 - t;
    auto at = [&](double c1, double c2, double e) {
        // A cubic curve whose first point is the start itself, at offset (0, 0), so its term drops
        // out.
        return 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * e;
    };
    return {static_cast<float>(at(c1_.x, c2_.x, delta_.x)), static_cast<float>(at(c1_.y, c2_.y, delta_.y))};
}

// ---- Scale, rotation, opacity, visibility ----

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(double t) {
    if (t == 1.0) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(static_cast<float>(startX_ + (endX_ - startX_) * t));
    target_->setScaleY(static_cast<float>(startY_ + (endY_ - startY_) * t));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(double t) {
    target_->setRotation(static_cast<float>(start_ + delta_ * t));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Takes the short way round: from 350 to 10 the difference is -340, which becomes +20, so the
    // node turns on to 370 rather than back.
    start_ = std::fmod(target->rotation(), 360.0f);
    diff_ = to_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(double t) {
    target_->setRotation(static_cast<float>(start_ + diff_ * t));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(double t) {
    const double v = from_ + (static_cast<double>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    original_ = target->isVisible();
}

void Blink::update(double t) {
    if (stopped_ || times_ <= 0) return;
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5, so t = 0.2 hides the node and t = 0.3 shows it. At t = 1 the remainder is 0 and the
    // node is hidden, so stop() is needed to bring back the original state.
    const double slice = 1.0 / times_;
    const double m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // Restores visibility on the first stop only; a second call must not undo what others have set
    // since.
    if (target_ && !stopped_) target_->setVisible(original_);
    ActionInterval::stop();
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* p = dynamic_cast<ProgressDisplay*>(target);
    // With fromCurrent_ the percentage is read at start, so it continues from whatever the display
    // shows then.
    start_ = fromCurrent_ ? (p ? p->percentage() : 0.0f) : from_;
}

void ProgressFromTo::update(double t) {
    if (auto* p = dynamic_cast<ProgressDisplay*>(target_))
        p->setPercentage(static_cast<float>(start_ + (to_ - start_) * t));
}

// ---- Composites ----

namespace {
std::vector<Ref<Action>> withoutNulls(std::vector<Ref<Action>> v) {
    // Composites dereference their parts unchecked, so null entries are dropped here first.
    std::erase_if(v, [](const Ref<Action>& a) { return !a; });
    return v;
}
std::vector<Ref<Action>> clones(const std::vector<Ref<Action>>& v) {
    std::vector<Ref<Action>> out;
    // Parts hold running state such as start values, so a copy needs parts of its own.
    for (auto& a : v) out.push_back(a->clone());
    return out;
}
}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> parts) {
    parts = withoutNulls(std::move(parts));
    double total = 0;
    for (auto& p : parts) total += p->duration();
    return Ref<Sequence>(new Sequence(std::move(parts), total));
}

Sequence::Sequence(std::vector<Ref<Action>> parts, double total)
    : ActionInterval(total, Exact{}), parts_(std::move(parts)) {
    double at = 0;
    for (auto& p : parts_) {
        // Durations 1, 0 and 2 give starts 0, 1 and 1.
        starts_.push_back(at);
        at += p->duration();
    }
}

Ref<Action> Sequence::clone() const {
    return create(clones(parts_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    // No part is started yet. update() starts each one when its turn comes, so that it reads the
    // values the part before it left behind.
    for (auto& p : parts_) attach(*p, false);
}

void Sequence::update(double t) {
    const double local = t * duration_;
    // One long frame may pass several parts, and each still gets its update(1.0), in order. With
    // durations 1, 0 and 2, a jump to local = 1.5 finishes the first two and gives the third (1.5
    // - 1) / 2 = 0.25.
    while (next_ < parts_.size()) {
        Action* p = parts_[next_].get();
        const double s = starts_[next_], d = p->duration();
        // At t = 1 nothing is held back, so rounding in the start times cannot leave a last part
        // unrun.
        if (t < 1.0 && local < s - kTimeEpsilon) break;
        if (!inUse(*p)) {
            p->startWithTarget(target_);
            attach(*p, true);
            if (stopped_) return;
        }
        if (t >= 1.0 || local >= s + d - kTimeEpsilon) {
            p->update(1.0);
            if (stopped_) return;  // a call-back stopped us: the rest never fires
            p->stop();
            ++next_;
            continue;
        }
        // d is above zero here: a part without duration has already met the end test above.
        p->update((local - s) / d);
        break;
    }
}

void Sequence::stop() {
    // Only the part at next_ can be running: earlier ones were stopped on finishing, later ones
    // have not started.
    if (!stopped_ && next_ < parts_.size() && inUse(*parts_[next_])) parts_[next_]->stop();
    ActionInterval::stop();
}

Ref<Spawn> Spawn::create(std::vector<Ref<Action>> parts) {
    parts = withoutNulls(std::move(parts));
    double total = 0;
    // Parts run side by side, so the longest one sets the duration.
    for (auto& p : parts) total = std::max(total, p->duration());
    return Ref<Spawn>(new Spawn(std::move(parts), total));
}

Spawn::Spawn(std::vector<Ref<Action>> parts, double total)
    : ActionInterval(total, Exact{}), parts_(std::move(parts)), finished_(parts_.size(), false) {}

Ref<Action> Spawn::clone() const {
    return create(clones(parts_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The same object may be started again, for instance by a Repeat, so the marks of the last run
    // are cleared.
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& p : parts_) {
        p->startWithTarget(target);
        attach(*p, true);
    }
}

void Spawn::update(double t) {
    const double local = t * duration_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        Action* p = parts_[i].get();
        const double d = p->duration();
        if (t >= 1.0 || local >= d - kTimeEpsilon) {
            p->update(1.0);
            // The part is not yet marked finished, so a stop() made from its call-back has already
            // reached it.
            if (stopped_) return;
            p->stop();
            finished_[i] = true;
        } else {
            // Each part gets progress on its own scale: with durations 1 and 4, local = 2 finds
            // the first finished and gives the second 0.5.
            p->update(local / d);
            if (stopped_) return;
        }
    }
}

void Spawn::stop() {
    if (!stopped_)
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!finished_[i] && inUse(*parts_[i])) parts_[i]->stop();
    ActionInterval::stop();
}

Ref<Repeat> Repeat::create(Ref<Action> inner, int times) {
    return Ref<Repeat>(new Repeat(std::move(inner), times));
}

Repeat::Repeat(Ref<Action> inner, int times)
    : ActionInterval(inner->duration() * std::max(times, 0), Exact{}),
      inner_(std::move(inner)),
      times_(std::max(times, 0)) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    attach(*inner_, false);
}

void Repeat::update(double t) {
    // Time counted in rounds: an inner of 2 seconds run 3 times lasts 6, so t = 0.5 gives 1.5, one
    // round done and the second halfway. Without duration all rounds run in a single call.
    const double local = duration_ > 0 ? t * duration_ / inner_->duration() : times_;
    while (done_ < times_) {
        if (!inUse(*inner_)) {
            inner_->startWithTarget(target_);  // start values are read again each time
            attach(*inner_, true);
            if (stopped_) return;
        }
        if (t >= 1.0 || local >= done_ + 1 - kTimeEpsilon) {
            inner_->update(1.0);
            if (stopped_) return;
            inner_->stop();
            // Marks the inner action as not in use, so the next round starts it again.
            attach(*inner_, false);
            ++done_;
            continue;
        }
        inner_->update(local - done_);
        break;
    }
}

void Repeat::stop() {
    if (!stopped_ && inUse(*inner_)) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    inner_->startWithTarget(target);
    attach(*inner_, true);
}

void RepeatForever::step(double dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    const double d = inner_->duration();
    if (d <= 0) {  // an instant loop runs once a frame
        inner_->update(1.0);
        if (stopped_) return;
        inner_->stop();
        // Restarted at once, so the inner action is ready for the next frame's update(1.0).
        inner_->startWithTarget(target_);
        return;
    }
    while (elapsed_ >= d - kTimeEpsilon) {
        inner_->update(1.0);
        if (stopped_) return;
        inner_->stop();
        // Subtracting keeps the overshoot, so the loop does not drift. With d = 0.5 and 1.2
        // elapsed, two rounds finish and the remaining 0.2 gives progress 0.4.
        elapsed_ -= d;
        inner_->startWithTarget(target_);
        if (stopped_) return;
    }
    // A round may end up to kTimeEpsilon early, leaving elapsed_ slightly negative; the clamp
    // keeps progress from falling below 0.
    inner_->update(std::max(0.0, elapsed_) / d);
}

void RepeatForever::stop() {
    if (!stopped_ && inUse(*inner_)) inner_->stop();
    Action::stop();
}

}  // namespace engine
