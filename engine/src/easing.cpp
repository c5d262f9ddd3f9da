/*
 * Bends the progress of another action along a curve. Ease takes the inner action's duration, maps
 * its own progress through one of the easing functions and passes the result to the inner action's
 * update. Starting or stopping the Ease does the same to the inner action. Some curves leave the
 * range 0 to 1 on the way, so the inner action must accept such values.
 */
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

double backIn(double t) {
    const double s = kBackOvershoot;
    // At t = 0.5 this is (1 - s) / 8, which is below 0 whenever s is greater than 1.
    return t * t * ((s + 1) * t - s);
}

double backOut(double t) {
    const double s = kBackOvershoot;
    // This is backIn turned round: the result equals 1 - backIn(1 - t), so it can pass 1 before
    // settling.
    const double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

double elasticOut(double t, double p) {
    // The wave has not fully died out at t = 1, where up to 2^-10, about 0.001, is left, so the
    // ends are set outright.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * 2 * std::numbers::pi / p) + 1;
}

double bounceOut(double t) {
    // Four parabolas that meet at 1. The first reaches 1 at t = 1 / 2.75; the second dips to 0.75
    // at t = 1.5 / 2.75, and the later dips are shallower.
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

double sineInOut(double t) {
    return -0.5 * (std::cos(std::numbers::pi * t) - 1);
}

}  // namespace easing

Ref<Ease> Ease::create(EaseKind kind, Ref<Action> inner, double period) {
    return Ref<Ease>(new Ease(kind, std::move(inner), period));
}

Ease::Ease(EaseKind kind, Ref<Action> inner, double period)
    : ActionInterval(inner->duration(), Exact{}), kind_(kind), inner_(std::move(inner)), period_(period) {}

void Ease::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    attach(*inner_, true);
}

void Ease::update(double t) {
    // A kind with no case below keeps this value and runs linearly.
    double f = t;
    switch (kind_) {
        case EaseKind::BackIn:
            f = easing::backIn(t);
            break;
        case EaseKind::BackOut:
            f = easing::backOut(t);
            break;
        case EaseKind::ElasticOut:
            f = easing::elasticOut(t, period_);
            break;
        case EaseKind::BounceOut:
            f = easing::bounceOut(t);
            break;
        case EaseKind::SineInOut:
            f = easing::sineInOut(t);
            break;
    }
    if (t >= 1.0) f = 1.0;  // every curve ends exactly on 1
    inner_->update(f);
}

void Ease::stop() {
    if (!stopped_ && inUse(*inner_)) inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
