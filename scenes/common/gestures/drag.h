#pragma once
// Dragging one item: take it (only when visible and not moving), let it follow the finger, and
// on release judge it against drop targets in a fixed order. On a miss the item snaps back,
// glides back, jumps to a resting place or stays (kept in the visible band), with the squash if
// the step wants it. A step holds one Drag per draggable item and keeps its own handlers; what a
// hit does is the step's.

#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/node.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/squash.h"

/// The icon hit test: whole-number position and half content size, scale, rotation and anchor
/// ignored: x − hw < px < x + hw and y − hh < py < y + hh.
bool isTouches(const engine::Node& node, engine::Vec2 point);

/// One place an item may be dropped, and how a release is judged against it.
struct DropTarget {
    enum class Judge {
        Boxes,      ///< the item's bounding box intersects the target's
        Touch,      ///< the release point lies in the target's bounding box
        IsTouches,  ///< the release point passes isTouches on the target
    };
    const engine::Node* node = nullptr;
    Judge judge = Judge::Boxes;
};

/// What an item released away from every target does.
enum class Miss {
    SnapBack,   ///< straight back to where the drag began, at once
    GlideBack,  ///< back to where the drag began by a move of `glideSeconds`
    JumpTo,     ///< at once to `restingPlace`, wherever the drag began
    Stay,       ///< stays where it was let go, brought back into the visible band (visible_band.h)
};

struct DragRules {
    engine::Node* item = nullptr;
    engine::Node* shadow = nullptr;  ///< hidden while held, shown again on a miss
    std::optional<int> zWhileHeld;   ///< the item's z from the take on
    std::optional<int> zOnMiss;      ///< the item's z after a miss
    Miss miss = Miss::SnapBack;
    double glideSeconds = 0.5;
    engine::Vec2 restingPlace;  ///< for Miss::JumpTo, on screen (offset included)
    /// The squash on a miss, of the item and its shadow; none when empty.
    std::optional<SquashRules> squash;
    /// Where a touch takes the item; its bounding box when empty.
    std::function<bool(engine::Vec2)> grabs;
    /// The part a finger takes the item by when `grabs` names one (a pot by its front, a node
    /// that moves with the item): after Miss::Stay its centre is kept in the band too.
    const engine::Node* grip = nullptr;
    /// Taken even while it runs an action (a lid still sliding in).
    bool takesWhileMoving = false;
};

class Drag {
public:
    Drag() = default;
    explicit Drag(DragRules rules) : rules_(std::move(rules)) {}

    /// Takes the item when the touch grabs it, it is visible and it runs no action (unless the
    /// rules say otherwise).
    bool take(engine::Vec2 touch);
    bool held() const { return held_; }
    /// The held item takes the touch position.
    void follow(engine::Vec2 touch) const;
    /// Ends a hold: the index of the first target hit, in the order given (the item is left
    /// where it was let go, for the step's own sequence), or −1 after the miss policy ran.
    /// Without a hold, −1 and nothing happens. While a lost touch is ended every target is
    /// missed, and Miss::Stay snaps back (LostTouch).
    int release(engine::Vec2 touch, std::initializer_list<DropTarget> targets);
    /// Ends a hold without judging it: the item stays where it is (the step takes it away).
    void letGo() { held_ = false; }
    /// Where the item was when it was taken.
    engine::Vec2 start() const { return start_; }
    engine::Node* item() const { return rules_.item; }

private:
    bool hits(const DropTarget& t, engine::Vec2 touch) const;
    void miss();

    DragRules rules_;
    bool held_ = false;
    engine::Vec2 start_;
};

/// Several targets filled in a fixed order, whichever one an item was dropped on.
class FillOrder {
public:
    explicit FillOrder(int slots) : slots_(slots) {}
    /// The next slot to fill, and counts it; −1 once every slot is full.
    int next() { return filled_ < slots_ ? filled_++ : -1; }
    int filled() const { return filled_; }
    bool full() const { return filled_ >= slots_; }

private:
    int slots_;
    int filled_ = 0;
};
