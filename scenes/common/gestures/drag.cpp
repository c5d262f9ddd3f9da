/*
 * Carries one item through a drag: a take that passes its checks records the starting place, moves
 * put the item at the finger, and the release tests the targets in turn or applies the miss rule.
 * The held flag ties these together, so a move or release without a successful take changes
 * nothing. Touches and item positions are compared directly, so both must be in the same
 * coordinates.
 */
#include "scenes/common/gestures/drag.h"

#include "engine/actions.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/visible_band.h"

using namespace engine;

// The casts drop fractions and both edges are excluded: at x 100.7 with width 41, the centre
// counts as 100 and the half width as 20, so whole x values 81 to 119 pass.
bool isTouches(const Node& node, Vec2 point) {
    const int px = static_cast<int>(point.x), py = static_cast<int>(point.y);
    const int x = static_cast<int>(node.position().x), y = static_cast<int>(node.position().y);
    const int hw = static_cast<int>(node.contentSize().width) / 2;
    const int hh = static_cast<int>(node.contentSize().height) / 2;
    return x - hw < px && px < x + hw && y - hh < py && py < y + hh;
}

bool Drag::take(Vec2 touch) {
    Node* item = rules_.item;
    if (!item || !item->isVisible()) return false;
    if (!rules_.takesWhileMoving && item->numberOfRunningActions() != 0) return false;
    const bool grabbed = rules_.grabs ? rules_.grabs(touch) : item->boundingBox().containsPoint(touch);
    if (!grabbed) return false;
    held_ = true;
    start_ = item->position();
    if (rules_.shadow) rules_.shadow->setVisible(false);
    if (rules_.zWhileHeld) item->setLocalZOrder(*rules_.zWhileHeld);
    return true;
}

void Drag::follow(Vec2 touch) const {
    if (held_) rules_.item->setPosition(touch);
}

bool Drag::hits(const DropTarget& t, Vec2 touch) const {
    switch (t.judge) {
        case DropTarget::Judge::Boxes:
            // Judges the item where the last follow() left it; release() does not move it to the
            // final touch.
            return rules_.item->boundingBox().intersectsRect(t.node->boundingBox());
        case DropTarget::Judge::Touch:
            return t.node->boundingBox().containsPoint(touch);
        case DropTarget::Judge::IsTouches:
            return isTouches(*t.node, touch);
    }
    return false;
}

int Drag::release(Vec2 touch, std::initializer_list<DropTarget> targets) {
    if (!held_) return -1;
    held_ = false;
    int i = 0;
    for (const DropTarget& t : targets) {
        if (t.node && landed(hits(t, touch))) return i;
        // Null targets are counted too, so indices match the caller's list: with {null, A}, a hit
        // on A returns 1.
        ++i;
    }
    miss();
    return -1;
}

void Drag::miss() {
    Node* item = rules_.item;
    // A lost touch leaves an item that stays where it is let go where its drag began instead:
    // where the finger was may lie over its target.
    const Miss rule = rules_.miss == Miss::Stay && LostTouch::ending() ? Miss::SnapBack : rules_.miss;
    switch (rule) {
        case Miss::SnapBack:
            item->setPosition(start_);
            break;
        case Miss::GlideBack:
            // The glide is a running action, so take() refuses the item until it ends unless
            // takesWhileMoving is set.
            item->runAction(MoveTo::create(rules_.glideSeconds, start_));
            break;
        case Miss::JumpTo:
            item->setPosition(rules_.restingPlace);
            break;
        case Miss::Stay:
            keepInBand(*item, rules_.grip);
            break;
    }
    if (rules_.shadow) rules_.shadow->setVisible(true);
    if (rules_.zOnMiss) item->setLocalZOrder(*rules_.zOnMiss);
    if (rules_.squash) {
        ::squash(*item, *rules_.squash);
        if (rules_.shadow) ::squash(*rules_.shadow, *rules_.squash);
    }
}
