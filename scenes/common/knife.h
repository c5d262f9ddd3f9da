#pragma once
// A knife dragged over guide marks that are cut one after the other, in order. The drag is the
// same in every cutting step; what counts as a cut, when it is judged (while the knife moves
// or when it is let go) and what a cut does are the step's own, given as hooks.

#include <functional>
#include <vector>

#include "engine/sprite.h"

class KnifeOverMarks {
public:
    enum class Judged { WhileMoving, OnRelease };

    struct Rules {
        engine::Sprite* knife = nullptr;
        std::vector<engine::Sprite*> marks;  ///< cut in this order
        Judged judged = Judged::OnRelease;
        /// Whether the knife cuts `mark` where it is now; the boxes overlapping when empty.
        std::function<bool(const engine::Sprite& knife, const engine::Sprite& mark)> cuts;
        /// Further conditions of the step for taking the knife (a tag, an ingredient shown).
        std::function<bool()> canTake;
        /// The step's change of the knife when taken (a rotation, another picture).
        std::function<void()> onTake;
        /// A cut of mark `index` (0 first); the count of cuts made already includes it.
        std::function<void(int index)> onCut;
        /// The knife let go without a cut (on release: judged against the current mark). Without
        /// it the knife lies where it was let go, brought back into the visible band.
        std::function<void()> onMiss;
    };

    KnifeOverMarks() = default;
    explicit KnifeOverMarks(Rules rules) : rules_(std::move(rules)) {}

    /// Takes the knife when the touch lies in its box, it runs no action and the step allows
    /// it; shows the current mark.
    bool take(engine::Vec2 touch);
    bool held() const { return held_; }
    /// The held knife takes the touch position; judged while moving, a cut may follow.
    void follow(engine::Vec2 touch);
    /// Ends a hold; judged on release, a cut or a miss follows; otherwise a miss when the knife
    /// no longer lies over the current mark, and it stays when it does (kept in the visible
    /// band). A lost touch is always a miss (LostTouch).
    void release();
    /// Drops the hold without judging (the step's last cut puts the knife away).
    void letGo() { held_ = false; }

    int cutsMade() const { return cuts_; }
    /// Starts again from the first mark (the next banana, the next ingredient).
    void restart() { cuts_ = 0; }
    bool done() const { return cuts_ >= static_cast<int>(rules_.marks.size()); }
    engine::Sprite* currentMark() const { return done() ? nullptr : rules_.marks[cuts_]; }
    engine::Sprite* knife() const { return rules_.knife; }

private:
    bool cutsCurrent() const;
    void cut();
    void miss();

    Rules rules_;
    bool held_ = false;
    int cuts_ = 0;
};
