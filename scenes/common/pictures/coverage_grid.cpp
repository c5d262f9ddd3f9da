/*
 * Maps touches to points of a fixed grid and counts each point once, however often it is stroked.
 */
#include "scenes/common/pictures/coverage_grid.h"

#include <cmath>

using engine::Vec2;

CoverageGrid::CoverageGrid(int coveredNeeded) : needed_(coveredNeeded) {}

Vec2 CoverageGrid::point(int i) {
    return {kLeft + kSpacing * static_cast<float>(i % kColumns),
            kBottom + kSpacing * static_cast<float>(i / kColumns)};
}

int CoverageGrid::stroke(Vec2 touch) {
    // A touch at (87, 127) reaches points 0, 1, 25 and 26; 26 is met first and ends the scan.
    for (int i = kPoints - 1; i >= 0; --i) {
        const Vec2 p = point(i);
        if (std::fabs(p.x - touch.x) > kReach || std::fabs(p.y - touch.y) > kReach) continue;
        if (!marks_[i]) {
            marks_[i] = true;
            ++covered_;
        }
        return i;
    }
    return -1;
}
