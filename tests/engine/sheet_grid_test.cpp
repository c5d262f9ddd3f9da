// Frame animations cut from a sheet by cell size and count: which cells, in which order, and
// what a missing sheet gives.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

class SheetGridTest : public testsupport::EngineTest {};

TEST_F(SheetGridTest, CellsRunAlongEachRowThenDownTheSheet) {
    // Large enough for every grid below: three cells of 200 across need 600, two of 236 down need
    // 472.
    writePng("gfx/sheet.png", 600, 472);
    struct Case {
        const char* name;
        SheetGrid grid;
        std::vector<Vec2> origins;  // the cells' top-left corners, in order
    };
    const Case cases[] = {
        {"six in rows of three (a pouring stream)",
         {.cell = {200, 200}, .columns = 3, .count = 6},
         {{0, 0}, {200, 0}, {400, 0}, {0, 200}, {200, 200}, {400, 200}}},
        {"four in rows of two (boiling bubbles)",
         {.cell = {82, 55}, .columns = 2, .count = 4},
         {{0, 0}, {82, 0}, {0, 55}, {82, 55}}},
        {"two side by side (a blinking button)",
         {.cell = {60, 60}, .columns = 2, .count = 2},
         {{0, 0}, {60, 0}}},
        {"three after the first (the running mixer skips the still cell)",
         {.cell = {236, 236}, .columns = 2, .count = 3, .first = 1},
         {{236, 0}, {0, 236}, {236, 236}}},
        {"no columns given: one cell a row", {.cell = {10, 20}, .columns = 0, .count = 2}, {{0, 0}, {0, 20}}},
    };
    // A frame's place comes from first + i, split by columns into row and column. In the mixer
    // case frame 1 is cell 2, so row 1, column 0: (0, 236). Zero columns works as one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto anim = Animation::fromSheet("gfx/sheet.png", c.grid, 0.1);
        // This must stop the test on a mismatch, as the loop indexes both lists by the same i.
        ASSERT_EQ(anim->frames().size(), c.origins.size());
        for (size_t i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(anim->frames()[i].cell, Rect(c.origins[i], c.grid.cell)) << "frame " << i;
            EXPECT_EQ(c.grid.at(static_cast<int>(i)), anim->frames()[i].cell);
        }
        EXPECT_EQ(anim->delayPerFrame(), 0.1);
    }
}

TEST_F(SheetGridTest, SpriteShowsTheGridsCellsInTurnAndAMissingSheetLeavesItEmpty) {
    writePng("gfx/bubbles.png", 164, 110);
    Layer* layer = runNewScene();
    // Both sprites start without a picture, so whatever they show later comes from the animation.
    auto* bubble = layer->addChild(Sprite::createEmpty());
    auto* lost = layer->addChild(Sprite::createEmpty());
    const SheetGrid grid{.cell = {82, 55}, .columns = 2, .count = 4};
    bubble->runAction(
        RepeatForever::create(Animate::create(Animation::fromSheet("gfx/bubbles.png", grid, 0.2))));
    lost->runAction(RepeatForever::create(Animate::create(Animation::fromSheet("gfx/none.png", grid, 0.2))));
    // 0.2 s a cell: cells 0, 1, 2, 3, then cell 0 again at 0.8 s.
    const std::vector<Vec2> expected = {{0, 0}, {82, 0}, {0, 55}, {82, 55}, {0, 0}};
    // One frame starts the actions and shows cell 0. The checks then fall just after each change
    // of cell, not on the boundary itself.
    drive.frames(1);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bubble->textureRect(), Rect(expected[i], grid.cell));
        // Twelve frames of 1/60 s make the 0.2 s that one cell lasts.
        drive.frames(12);
    }
    // The lost sprite ran its endless action through all the same frames, so a missing sheet must
    // neither stop the run nor give the sprite a size.
    EXPECT_EQ(lost->texture(), nullptr);
    EXPECT_EQ(lost->contentSize(), Size(0, 0));
}

}  // namespace
