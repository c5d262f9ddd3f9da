#pragma once
// A recipe's decorating rules: the panel picture, its rows of choices, and a few named
// behaviours, each with its one rule: the panel's mode, which row a touch picks, what "None"
// does to its row, how a sprinkle lands, and how a piece enters, drops and misses. Every
// behaviour defaults to the common one; a step writes its rules as one value that reads as a
// sentence (SceneMenu2Step5::decoratingRules):
//
//   .piece = {.entry = PieceEntry::popsAtHome(),
//             .drop = PieceDrop::overTargetNearHome({-75, -5, 150, 155}),
//             .miss = PieceMiss::squashesBack({.scaleX = 0.8f, .scaleY = 1.2f})}

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/sprite.h"
#include "scenes/finish/icon_row_panel.h"
#include "scenes/common/gestures/squash.h"

/// What a tap on a choice does.
enum class Choice {
    Arm,      ///< later touches on a sprinkle target drop this picture ("None" keeps the armed one)
    Piece,    ///< a new piece appears at the piece home and can be dragged onto the dish
    Picture,  ///< the one picture of this kind is shown with this choice; "None" hides it
    Call,     ///< the scene's own rule (`DecoratingRow::call`, given the icon index)
};

/// A category button that raises its row; it rests at `pos` and slides in by `slide`.
struct CategoryButton {
    const char* normal = nullptr;  ///< none: the row has no button of its own
    const char* pressed = nullptr;
    engine::Vec2 pos;  ///< design position
    float slide = 0;   ///< +200 comes in from the left, −200 from the right
    double seconds = 0.5;
};

struct DecoratingRow {
    IconRow icons;
    Choice choice = Choice::Arm;
    std::string piecePattern;  ///< what the choice puts on the dish ("%d": the picture's number)
    std::function<void(int icon)> call = {};
    CategoryButton button = {};
};

/// How the panel comes up, and where it goes while a finger decorates.
enum class PanelMode {
    /// A category button raises its row (the others wait below); a choice lowers it again.
    CategoryButtons,
    /// No category buttons: the one row slides up into view with back-out easing when the step
    /// opens (and down the same way at Next); it is active until a choice is made and again once
    /// a touch begins on the panel, and scrolls with a drag anywhere on the screen; a finger
    /// sprinkling on the dish sends the panel down out of its way until it lifts.
    OneRowAlwaysUp,
};

/// Which icon a touch that begins in the open panel picks when icons of more than one row
/// lie under it (the rows searched in their order).
enum class RowHit {
    EarlierRowWins,
    LaterRowWins,
};

/// What a tap on "None" does to its row (its choice is the Choice's "None" rule).
enum class NoneTap {
    ClosesRow,     ///< the row goes down as after any other choice
    KeepsRowOpen,  ///< only the sound plays; the row stays up
};

/// How an armed choice lands where a finger touches a sprinkle target.
class Sprinkling {
public:
    /// One sprinkle, into the decoration clip, where a touch begins.
    static Sprinkling onePerTouch() { return Sprinkling(false, -1); }
    /// With the row that is always up: a trail into the decoration clip, one sprinkle where the
    /// finger comes down and one more at `kTrailStep` from every later finger position; choices
    /// from `firstTopping` on are toppings instead, one per touch, unclipped, at `kToppingZ` of
    /// the piece parent (level with the clip, under whatever stands in front of it).
    static Sprinkling trailWithToppingsFrom(int firstTopping) { return Sprinkling(true, firstTopping); }

    static constexpr engine::Vec2 kTrailStep{5, 5};
    static constexpr int kToppingZ = 0;

    bool trails() const { return trails_; }
    bool isTopping(int choice) const { return firstTopping_ >= 0 && choice >= firstTopping_; }

private:
    Sprinkling(bool trails, int firstTopping) : trails_(trails), firstTopping_(firstTopping) {}
    bool trails_;
    int firstTopping_;
};

/// Where a new piece appears, how it grows in from scale 0, and the stack it lives in. While
/// dragged a piece stands `kLifted` above its resting z, over what stands just in front of it.
class PieceEntry {
public:
    static constexpr int kLifted = 2;

    /// At the piece home, growing over 0.5 s with back-out easing, at z 1 of the piece parent.
    static PieceEntry popsAtHome() { return PieceEntry(false, {}); }
    /// `besideHome` from the piece home, springing in over 0.75 s with elastic-out easing, at
    /// z 0 of the decoration clip: it shows only over the dish, like the sprinkles.
    static PieceEntry springsIntoClip(engine::Vec2 besideHome) { return PieceEntry(true, besideHome); }

    bool intoClip() const { return intoClip_; }
    engine::Vec2 besideHome() const { return besideHome_; }
    int restZ() const { return intoClip_ ? 0 : 1; }
    int heldZ() const { return restZ() + kLifted; }
    /// The growth from scale 0 to 1.
    engine::Ref<engine::Action> growth() const;

private:
    PieceEntry(bool intoClip, engine::Vec2 besideHome) : intoClip_(intoClip), besideHome_(besideHome) {}
    bool intoClip_;
    engine::Vec2 besideHome_;
};

/// A node as a drop judges it: its bounding box and its position, in world space.
struct DropPlace {
    engine::Rect box;
    engine::Vec2 at;
};

/// Where a dragged piece may be let go and stay, judged against each drop target in order.
class PieceDrop {
public:
    /// Its bounding box meets the target's.
    static PieceDrop overTarget() { return PieceDrop(Kind::OverTarget, {}); }
    /// Its bounding box meets the target's and its position lies strictly inside `window`, given
    /// as offsets from the piece home.
    static PieceDrop overTargetNearHome(engine::Rect window) {
        return PieceDrop(Kind::OverTargetNearHome, window);
    }
    /// The touch lies in the target's bounding box and the piece's position strictly inside
    /// `window`, given as offsets from that target.
    static PieceDrop touchOnTargetNearIt(engine::Rect window) {
        return PieceDrop(Kind::TouchOnTargetNearIt, window);
    }

    bool accepts(const DropPlace& piece, engine::Vec2 touch, const DropPlace& target,
                 engine::Vec2 home) const;

private:
    enum class Kind { OverTarget, OverTargetNearHome, TouchOnTargetNearIt };
    PieceDrop(Kind kind, engine::Rect window) : kind_(kind), window_(window) {}
    Kind kind_;
    engine::Rect window_;
};

/// What a piece let go anywhere else does: it jumps back to the piece home, and then ...
class PieceMiss {
public:
    /// ... stays lifted, at its held z, in front.
    static PieceMiss staysLifted() { return PieceMiss(false, {}); }
    /// ... goes back to its resting z and lands with `squash`.
    static PieceMiss squashesBack(SquashRules squash) { return PieceMiss(true, squash); }

    /// The landing at the home, once the piece stands there.
    void land(engine::Sprite& piece, const PieceEntry& entry) const;

private:
    PieceMiss(bool squashes, SquashRules squash) : squashes_(squashes), squash_(squash) {}
    bool squashes_;
    SquashRules squash_;
};

/// How a piece is made, held and dropped.
struct PieceRules {
    PieceEntry entry = PieceEntry::popsAtHome();
    PieceDrop drop = PieceDrop::overTarget();
    PieceMiss miss = PieceMiss::staysLifted();
};

struct DecoratingRules {
    std::string panelImage;
    engine::Vec2 panelPos = {568, 78};
    std::vector<DecoratingRow> rows;  ///< one to four, in the order a touch searches them
    PanelMode panel = PanelMode::CategoryButtons;
    RowHit rowHit = RowHit::EarlierRowWins;
    NoneTap none = NoneTap::ClosesRow;
    Sprinkling sprinkling = Sprinkling::onePerTouch();
    PieceRules piece = {};
};
