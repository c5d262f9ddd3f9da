/*
 * Moves a pile rigidly by working out each member's offset from the reference afresh at every
 * move, so only the drag start is stored. take() must come before putBack(), which returns the
 * pile to that start. Member pointers must not be null.
 */
#include "scenes/common/gestures/drag_group.h"

#include <algorithm>

using engine::Node;
using engine::Rect;
using engine::Vec2;

void DragGroup::take() {
    if (Node* r = reference()) start_ = r->position();
}

// Needs a non-empty group. With the reference at (100, 50) and a member at (120, 40), point (300,
// 200) gives (320, 190).
Vec2 DragGroup::placeFor(const Node& member, Vec2 point) const {
    return point + (member.position() - reference()->position());
}

void DragGroup::moveReferenceTo(Vec2 point) const {
    Node* r = reference();
    if (!r) return;
    // Every offset is read before the reference moves.
    std::vector<Vec2> places;
    places.reserve(members_.size());
    for (Node* m : members_) places.push_back(placeFor(*m, point));
    for (size_t i = 0; i < members_.size(); ++i) members_[i]->setPosition(places[i]);
}

void DragGroup::follow(Vec2 touch) const {
    moveReferenceTo(touch);
}

void DragGroup::putBack() const {
    moveReferenceTo(start_);
}

Rect DragGroup::bounds() const {
    // The first visible member seeds the edges, so the initial zeros never stretch the box; with
    // none visible they give an empty box at the origin.
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Node* m : members_) {
        if (!m->isVisible()) continue;
        const Rect b = m->boundingBox();
        minX = any ? std::min(minX, b.minX()) : b.minX();
        minY = any ? std::min(minY, b.minY()) : b.minY();
        maxX = any ? std::max(maxX, b.maxX()) : b.maxX();
        maxY = any ? std::max(maxY, b.maxY()) : b.maxY();
        any = true;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
