#include "scenes/common/knife.h"

#include "scenes/common/lost_touch.h"
#include "scenes/common/visible_band.h"

using namespace engine;

bool KnifeOverMarks::take(Vec2 touch) {
    Sprite* k = rules_.knife;
    if (!k || !k->boundingBox().containsPoint(touch) || k->numberOfRunningActions() != 0) return false;
    if (rules_.canTake && !rules_.canTake()) return false;
    held_ = true;
    if (rules_.onTake) rules_.onTake();
    if (Sprite* mark = currentMark()) mark->setVisible(true);
    return true;
}

bool KnifeOverMarks::cutsCurrent() const {
    const Sprite* mark = currentMark();
    if (!mark) return false;
    return rules_.cuts ? rules_.cuts(*rules_.knife, *mark)
                       : rules_.knife->boundingBox().intersectsRect(mark->boundingBox());
}

void KnifeOverMarks::cut() {
    const int index = cuts_++;
    if (rules_.onCut) rules_.onCut(index);
}

void KnifeOverMarks::follow(Vec2 touch) {
    if (!held_) return;
    rules_.knife->setPosition(touch);
    if (rules_.judged == Judged::WhileMoving && cutsCurrent()) cut();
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
        if (cutsCurrent())
            cut();
        else
            miss();
        return;
    }
    // Judged while moving: a knife let go away from its mark misses. Its box over the mark
    // leaves it lying there.
    const Sprite* mark = currentMark();
    if (mark && rules_.knife->boundingBox().intersectsRect(mark->boundingBox()))
        keepInBand(*rules_.knife);
    else
        miss();
}
