#pragma once
// What a step asks of a picture before it lets a finger take it or judges a drop: at rest,
// under the finger, over its target. Points and boxes are in the picture's parent's space.

#include "engine/node.h"

/// No action runs on `n`: it is not on its way anywhere.
inline bool idle(const engine::Node* n) {
    return n->numberOfRunningActions() == 0;
}

/// `p` lies in `n`'s box.
inline bool holds(const engine::Node* n, engine::Vec2 p) {
    return n->boundingBox().containsPoint(p);
}

/// `p` (in `item`'s parent's space) lies on `part`, a picture of `item` that a finger takes it
/// by (a pot by its front, tongs by their grip).
inline bool holdsInside(const engine::Node* item, const engine::Node* part, engine::Vec2 p) {
    return part->boundingBox().containsPoint(item->convertToNodeSpace(p));
}

/// The boxes of `a` and `b` meet.
inline bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}
