#pragma once
// Easing curves as pure functions on [0, 1], and the action that applies one to another action.

#include "engine/action.h"

namespace engine {

namespace easing {
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;
double backIn(double t);
double backOut(double t);
double elasticOut(double t, double period = kElasticPeriod);
double bounceOut(double t);
double sineInOut(double t);
}  // namespace easing

enum class EaseKind { BackIn, BackOut, ElasticOut, BounceOut, SineInOut };

/// Runs `inner` over the same time with its fraction bent by the curve.
class Ease : public ActionInterval {
public:
    static Ref<Ease> create(EaseKind kind, Ref<Action> inner, double period = easing::kElasticPeriod);
    Ref<Action> clone() const override { return create(kind_, inner_->clone(), period_); }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    Ease(EaseKind kind, Ref<Action> inner, double period);
    EaseKind kind_;
    Ref<Action> inner_;
    double period_;
};

inline Ref<Ease> easeBackIn(Ref<Action> a) {
    return Ease::create(EaseKind::BackIn, std::move(a));
}
inline Ref<Ease> easeBackOut(Ref<Action> a) {
    return Ease::create(EaseKind::BackOut, std::move(a));
}
inline Ref<Ease> easeElasticOut(Ref<Action> a, double period = easing::kElasticPeriod) {
    return Ease::create(EaseKind::ElasticOut, std::move(a), period);
}
inline Ref<Ease> easeBounceOut(Ref<Action> a) {
    return Ease::create(EaseKind::BounceOut, std::move(a));
}
inline Ref<Ease> easeSineInOut(Ref<Action> a) {
    return Ease::create(EaseKind::SineInOut, std::move(a));
}

}  // namespace engine
