/*
 * Turns a row of values into one flat list of actions, appended strictly in playing order and then
 * wrapped in a Sequence. The small lambdas in tip() append call-backs and choose between relative
 * and absolute turns. spoonTip() fills such a row from the spoon constants, and leavesWithSpoon()
 * derives the bowl's wait from the same constants, so the two stay in step when a value changes.
 */
#include "scenes/common/gestures/tip.h"

#include <utility>

using namespace engine;

namespace {

// A spoon's tip.
constexpr float kSpoonTilt = -5;
constexpr double kSpoonMove = 0.5, kSpoonTurn = 0.2, kSpoonHold = 0.5, kSpoonHome = 0.5;
constexpr Vec2 kSpoonAway{600, 0};
constexpr double kSpoonAwaySeconds = 0.5;

}  // namespace

Ref<Action> tip(const Tip& row) {
    std::vector<Ref<Action>> steps;
    const auto call = [&steps](const Tip::Calls& calls) {
        for (const auto& fn : calls) steps.push_back(CallFunc::create(fn));
    };
    // A relative turn adds to the angle the vessel has; an absolute one ignores `by`, so `untilt`
    // has no effect when `toAngle` is set.
    const auto turn = [&row](double seconds, float by, float to) -> Ref<Action> {
        if (row.toAngle) return RotateTo::create(seconds, to);
        return RotateBy::create(seconds, by);
    };
    Ref<Action> way = row.hop > 0 ? Ref<Action>(JumpTo::create(row.move, row.over, row.hop, 1))
                                  : Ref<Action>(MoveTo::create(row.move, row.over));
    // Run together, both parts last `move` seconds and `turn` times only the tilt back.
    if (row.together) {
        steps.push_back(Spawn::create({std::move(way), turn(row.move, row.tilt, row.tilt)}));
    } else {
        steps.push_back(std::move(way));
        steps.push_back(turn(row.turn, row.tilt, row.tilt));
    }
    call(row.tipped);
    // `holding` wins over `hold`: when it has actions, the still delay is left out.
    if (!row.holding.empty())
        steps.insert(steps.end(), row.holding.begin(), row.holding.end());
    else if (row.hold > 0)
        steps.push_back(DelayTime::create(row.hold));
    call(row.ending);
    // Without `untilt` a relative tilt of -5 is undone by +5; another `untilt` leaves the vessel
    // turned by the difference.
    steps.push_back(turn(row.turn, row.untilt.value_or(-row.tilt), 0));
    call(row.upright);
    if (row.home) {
        steps.push_back(MoveTo::create(row.homeSeconds, *row.home));
        call(row.atHome);
    }
    // A zero offset also skips the `gone` call-backs, just as a missing `home` skips `atHome`.
    if (row.away != Vec2{}) {
        steps.push_back(MoveBy::create(row.awaySeconds, row.away));
        call(row.gone);
    }
    return Sequence::create(std::move(steps));
}

Tip spoonTip(Vec2 over, Vec2 bowl, std::function<void()> sound) {
    return {.over = over,
            .tilt = kSpoonTilt,
            .move = kSpoonMove,
            .turn = kSpoonTurn,
            .hold = kSpoonHold,
            .home = bowl,
            .homeSeconds = kSpoonHome,
            .away = kSpoonAway,
            .awaySeconds = kSpoonAwaySeconds,
            .tipped = {std::move(sound)}};
}

Ref<Action> leavesWithSpoon() {
    // The spoon's way over, tilt, hold, tilt back and way home, in the order its sequence runs them.
    constexpr double kBack = kSpoonMove + kSpoonTurn + kSpoonHold + kSpoonTurn + kSpoonHome;
    // The wait is 0.5 + 0.2 + 0.5 + 0.2 + 0.5 = 1.9 s; the same offset and duration then keep bowl
    // and spoon together.
    return Sequence::create({DelayTime::create(kBack), MoveBy::create(kSpoonAwaySeconds, kSpoonAway)});
}
