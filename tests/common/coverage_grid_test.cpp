// The coverage grid: which point a stroke marks, and when a rubbing is done.

#include <gtest/gtest.h>

#include "scenes/common/pictures/coverage_grid.h"

namespace {

using engine::Vec2;

TEST(CoverageGrid, PointsRunRowByRowFromTheBottomLeft) {
    EXPECT_EQ(CoverageGrid::point(0), Vec2(87, 127));
    EXPECT_EQ(CoverageGrid::point(24), Vec2(927, 127));  // 87 + 35 × 24
    EXPECT_EQ(CoverageGrid::point(25), Vec2(87, 162));
    EXPECT_EQ(CoverageGrid::point(374), Vec2(927, 617));  // 127 + 35 × 14
}

TEST(CoverageGrid, AStrokeMarksTheLastPointWithinFiftyInXAndY) {
    struct Case {
        const char* name;
        Vec2 touch;
        int marked;  // index, −1 for none
    };
    // Reach is 50 each way, edges included: a touch sees up to three columns and three rows,
    // and the scan from the end finds the highest row first, then the rightmost column in it.
    const Case cases[] = {
        {"first point exactly", {87, 127}, 26},  // rows 0-1, columns 0-1: (1, 1)
        {"50 below and left of the first point", {37, 77}, 0},
        {"just beyond reach of every point", {36.5f, 77}, -1},
        {"between points", {140, 180}, 52},                   // x 90..190: c 1-2; y 130..230: r 1-2
        {"50 right of a column reaches it", {137, 177}, 52},  // c 2 at 157, r 2 at 197
        {"top right corner", {927, 617}, 374},
        {"beyond the top right", {978, 668}, -1},
        {"far away", {1100, 40}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageGrid grid(50);
        EXPECT_EQ(grid.stroke(c.touch), c.marked);
        EXPECT_EQ(grid.covered(), c.marked < 0 ? 0 : 1);
        EXPECT_EQ(grid.uncovered(), CoverageGrid::kPoints - grid.covered());
        if (c.marked >= 0) {
            EXPECT_TRUE(grid.isCovered(c.marked));
        }
    }
}

TEST(CoverageGrid, RubbingOneSpotMarksOnePointAgainAndAgain) {
    CoverageGrid grid(3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(grid.stroke({400, 300}), 160);  // r 4-6, c 8-10: (6, 10)
    EXPECT_EQ(grid.covered(), 1);
    EXPECT_EQ(grid.uncovered(), 374);
    EXPECT_FALSE(grid.done());
}

TEST(CoverageGrid, DoneAtTheStepsOwnCountOfDistinctPoints) {
    struct Case {
        const char* name;
        int needed;
        int uncoveredWhenDone;
    };
    const Case cases[] = {
        {"butter brushed into the mould", 50, 325},
        {"rice spread on the seaweed", 75, 300},
        {"meat beaten flat", 3, 372},
        {"soy sauce brushed on the meat", 40, 335},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoverageGrid grid(c.needed);
        // A finger moving along the rows, 40 left of and below point i: the last point it reaches is i.
        int strokes = 0;
        for (int i = 0; i < CoverageGrid::kPoints && !grid.done(); ++i) {
            const Vec2 p = CoverageGrid::point(i);
            EXPECT_EQ(grid.stroke({p.x - 40, p.y - 40}), i);
            ++strokes;
            EXPECT_EQ(grid.done(), grid.covered() >= c.needed);
        }
        EXPECT_TRUE(grid.done());
        EXPECT_EQ(strokes, c.needed);
        EXPECT_EQ(grid.uncovered(), c.uncoveredWhenDone);
    }
}

}  // namespace
