#pragma once
// How much of a surface a rubbing gesture has reached: 375 points in 15 rows of 25, 35 apart,
// from (87, 127) to (927, 617). Each stroke marks one point at most, the last point in the list
// lying within 50 of the finger in x and in y (covered already or not), so rubbing one spot
// never finishes: the finger has to travel. The points are compared with the touch point as it
// arrives, without the vertical offset.

#include <array>

#include "engine/geometry.h"

class CoverageGrid {
public:
    static constexpr int kColumns = 25, kRows = 15, kPoints = kColumns * kRows;
    static constexpr float kLeft = 87, kBottom = 127, kSpacing = 35;
    static constexpr float kReach = 50;  ///< |dx| and |dy| up to this, edges included

    /// Done once `coveredNeeded` distinct points are covered.
    explicit CoverageGrid(int coveredNeeded);

    /// Point i, stored row by row from the bottom row: column i % 25, row i / 25.
    static engine::Vec2 point(int i);

    /// Scans from the last point towards the first and marks the first one within reach of
    /// `touch`; returns its index, or −1 when no point is within reach.
    int stroke(engine::Vec2 touch);

    int uncovered() const { return kPoints - covered_; }
    int covered() const { return covered_; }
    bool isCovered(int i) const { return i >= 0 && i < kPoints && marks_[i]; }
    bool done() const { return covered_ >= needed_; }

private:
    std::array<bool, kPoints> marks_{};
    int covered_ = 0;
    int needed_;
};
