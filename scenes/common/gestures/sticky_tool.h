#pragma once
// A tool taken up once that stays in the hand across touches until its stage is done (a whisk,
// a spatula): every later move, wherever the finger went down, is one more step of the work.
// Steps are counted as whole numbers, so a stage ends exactly on the move its count names.

#include <optional>

#include "engine/geometry.h"

class StickyTool {
public:
    /// Moves count only inside `band` (on screen); everywhere when empty.
    explicit StickyTool(std::optional<engine::Rect> band = std::nullopt) : band_(band) {}

    void take() { held_ = true; }
    /// The stage's work is done: later moves count nothing until it is taken again.
    void putDown() { held_ = false; }
    bool held() const { return held_; }

    /// One step for a move at `touch` while held and inside the band; true when it counted.
    bool step(engine::Vec2 touch) {
        if (!held_ || (band_ && !band_->containsPoint(touch))) return false;
        ++steps_;
        return true;
    }
    int steps() const { return steps_; }
    /// The count jumps (a machine does the stage's work at once).
    void setSteps(int n) { steps_ = n; }

private:
    std::optional<engine::Rect> band_;
    bool held_ = false;
    int steps_ = 0;
};
