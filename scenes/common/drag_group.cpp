/*
 * Moves several nodes as one by shifting them with the last member. follow and putBack both go
 * through moveReferenceTo, and putBack relies on the start_ that take stored.
 */
#include "scenes/common/drag_group.h"

using engine::Node;
using engine::Vec2;

void DragGroup::take() {
    if (Node* r = reference()) start_ = r->position();
}

// Needs a group with members. With the reference at (100, 100) and a member at (130, 90), point
// (200, 200) gives (230, 190).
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
