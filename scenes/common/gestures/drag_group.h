#pragma once
// Several pictures dragged as one rigid group: a pile of cut pieces, fruit pieces lifted out of
// their bowl. One member, the reference (the last in the order given), sits under the finger;
// every other member keeps its offset from it.

#include <vector>

#include "engine/node.h"

class DragGroup {
public:
    DragGroup() = default;
    explicit DragGroup(std::vector<engine::Node*> members) : members_(std::move(members)) {}

    /// Keeps the reference's position as the drag start.
    void take();
    /// Each member at touch + (member − reference).
    void follow(engine::Vec2 touch) const;
    /// Each member at the drag start + (member − reference), at once: the arrangement is kept.
    void putBack() const;
    /// Where `member` goes when the reference goes to `point`.
    engine::Vec2 placeFor(const engine::Node& member, engine::Vec2 point) const;

    /// The smallest box holding the bounding box of every visible member: the pile as seen.
    engine::Rect bounds() const;

    engine::Vec2 start() const { return start_; }
    engine::Node* reference() const { return members_.empty() ? nullptr : members_.back(); }
    engine::Node* first() const { return members_.empty() ? nullptr : members_.front(); }
    const std::vector<engine::Node*>& members() const { return members_; }

private:
    void moveReferenceTo(engine::Vec2 point) const;

    std::vector<engine::Node*> members_;
    engine::Vec2 start_;
};
