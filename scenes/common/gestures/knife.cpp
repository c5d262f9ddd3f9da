/*
 * Runs a knife drag: take() starts the hold, follow() moves the knife and may cut, and release()
 * ends the hold with a cut, a miss or the knife left lying. The count of cuts and the per-mark
 * flags advance together. In turn, the count is also the index of the current mark; in any order,
 * the flags tell which marks remain.
 */
#include "scenes/common/gestures/knife.h"

#include <algorithm>

#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/visible_band.h"

using namespace engine;

Sprite* KnifeOverMarks::currentMark() const {
    // The done() test keeps the index in range: after three cuts of three marks there is no
    // current mark.
    return rules_.order == Order::InTurn && !done() ? rules_.marks[cuts_] : nullptr;
}

void KnifeOverMarks::restart() {
    cuts_ = 0;
    std::fill(isCut_.begin(), isCut_.end(), false);
}

bool KnifeOverMarks::take(Vec2 touch) {
    Sprite* k = rules_.knife;
    if (!k || !k->boundingBox().containsPoint(touch) || k->numberOfRunningActions() != 0) return false;
    if (rules_.canTake && !rules_.canTake()) return false;
    held_ = true;
    if (rules_.onTake) rules_.onTake();
    if (Sprite* mark = currentMark()) mark->setVisible(true);
    return true;
}

bool KnifeOverMarks::knifeCuts(const Sprite& mark) const {
    return rules_.cuts ? rules_.cuts(*rules_.knife, mark)
                       : rules_.knife->boundingBox().intersectsRect(mark.boundingBox());
}

int KnifeOverMarks::markUnderKnife() const {
    if (rules_.order == Order::InTurn) {
        const Sprite* mark = currentMark();
        return mark && knifeCuts(*mark) ? cuts_ : -1;
    }
    for (size_t i = 0; i < rules_.marks.size(); ++i)
        if (!isCut_[i] && knifeCuts(*rules_.marks[i])) return static_cast<int>(i);
    return -1;
}

void KnifeOverMarks::cut(int index) {
    // Count and flag change before the hook runs, so a restart() called from onCut is not
    // overwritten. With three marks in turn, the first cut passes index 0 while cutsMade() is
    // already 1.
    ++cuts_;
    isCut_[static_cast<size_t>(index)] = true;
    if (rules_.onCut) rules_.onCut(index);
}

void KnifeOverMarks::follow(Vec2 touch) {
    if (!held_) return;
    rules_.knife->setPosition(touch);
    if (rules_.judged != Judged::WhileMoving) return;
    // One move makes at most one cut, even when the knife lies over several marks.
    if (const int mark = markUnderKnife(); mark >= 0) cut(mark);
}

void KnifeOverMarks::miss() {
    if (rules_.onMiss)
        rules_.onMiss();
    else
        keepInBand(*rules_.knife);  // it lies where it was let go, in sight
}

void KnifeOverMarks::release() {
    if (!held_) return;
    held_ = false;
    if (LostTouch::ending()) {  // a lost touch: the knife goes back uncut, wherever it lay
        miss();
        return;
    }
    if (rules_.judged == Judged::OnRelease) {
        if (const int mark = markUnderKnife(); mark >= 0)
            cut(mark);
        else
            miss();
        return;
    }
    // Judged while moving: a knife let go away from the marks it may still cut misses. Its box
    // over one of them leaves it lying there.
    if (overUncutMark())
        keepInBand(*rules_.knife);
    else
        miss();
}

// Compares plain boxes even when the step supplies its own cuts test, so a knife that test rejects
// can still rest over a mark without a miss. In turn, once every mark is cut, the answer is false.
bool KnifeOverMarks::overUncutMark() const {
    const Rect box = rules_.knife->boundingBox();
    if (rules_.order == Order::InTurn) {
        const Sprite* mark = currentMark();
        return mark && box.intersectsRect(mark->boundingBox());
    }
    for (size_t i = 0; i < rules_.marks.size(); ++i)
        if (!isCut_[i] && box.intersectsRect(rules_.marks[i]->boundingBox())) return true;
    return false;
}
