#pragma once
// A knife dragged over marks that are each cut once: guide lines one after the other, in order,
// or pieces in any order. The drag is the same in every cutting step; what counts as a cut,
// when it is judged (while the knife moves or when it is let go) and what a cut does are the
// step's own, given as hooks.

#include <functional>
#include <vector>

#include "engine/sprite.h"

class KnifeOverMarks {
public:
    enum class Judged { WhileMoving, OnRelease };
    enum class Order {
        InTurn,  ///< one after the other: only the current mark is cut; it shows when the knife is taken
        Any,     ///< any order: the first mark, in the order given, that the knife cuts and is still uncut
    };

    struct Rules {
        engine::Sprite* knife = nullptr;
        std::vector<engine::Sprite*> marks;
        Order order = Order::InTurn;
        Judged judged = Judged::OnRelease;
        /// Whether the knife cuts `mark` where it is now; the boxes overlapping when empty.
        std::function<bool(const engine::Sprite& knife, const engine::Sprite& mark)> cuts;
        /// Further conditions of the step for taking the knife (a tag, an ingredient shown).
        std::function<bool()> canTake;
        /// The step's change of the knife when taken (a rotation, another picture).
        std::function<void()> onTake;
        /// A cut of mark `index` (0 first, in the order given); the count of cuts made already
        /// includes it.
        std::function<void(int index)> onCut;
        /// The knife let go without a cut (on release: judged against the current mark). Without
        /// it the knife lies where it was let go, brought back into the visible band.
        std::function<void()> onMiss;
    };

    KnifeOverMarks() = default;
    explicit KnifeOverMarks(Rules rules) : rules_(std::move(rules)), isCut_(rules_.marks.size(), false) {}

    /// Takes the knife when the touch lies in its box, it runs no action and the step allows
    /// it; shows the current mark (in turn).
    bool take(engine::Vec2 touch);
    bool held() const { return held_; }
    /// The held knife takes the touch position; judged while moving, a cut may follow.
    void follow(engine::Vec2 touch);
    /// Ends a hold; judged on release, a cut or a miss follows; otherwise a miss when the knife
    /// no longer lies over a mark it may still cut, and it stays when it does (kept in the
    /// visible band). A lost touch is always a miss (LostTouch).
    void release();
    /// Drops the hold without judging (the step's last cut puts the knife away).
    void letGo() { held_ = false; }

    int cutsMade() const { return cuts_; }
    /// Starts again with every mark uncut (the next banana, the next ingredient).
    void restart();
    bool done() const { return cuts_ >= static_cast<int>(rules_.marks.size()); }
    /// The mark whose turn it is; none in any order, or once every mark is cut.
    engine::Sprite* currentMark() const;
    engine::Sprite* knife() const { return rules_.knife; }

private:
    bool knifeCuts(const engine::Sprite& mark) const;
    /// The index of the mark the knife cuts where it lies now; −1 for none.
    int markUnderKnife() const;
    /// The knife's box overlaps a mark it may still cut (the current one, in turn).
    bool overUncutMark() const;
    void cut(int index);
    void miss();

    Rules rules_;
    bool held_ = false;
    int cuts_ = 0;
    std::vector<bool> isCut_;  ///< which marks are cut, by index
};
