// The sticky tool: whole steps counted while it is held and inside its band.

#include "scenes/common/gestures/sticky_tool.h"
#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(StickyTool, CountsWholeStepsWhileHeldAndInsideItsBand) {
    struct Case {
        const char* name;
        std::optional<Rect> band;
        std::vector<Vec2> moves;
        int steps;
    };
    const Rect band{100, 100, 200, 50};
    for (const Case& c : {Case{"everywhere", std::nullopt, {{0, 0}, {2000, 900}, {150, 120}}, 3},
                          Case{"inside the band only", band, {{0, 0}, {150, 120}, {299, 149}, {301, 120}}, 2},
                          Case{"nothing outside", band, {{50, 50}, {150, 200}}, 0}}) {
        SCOPED_TRACE(c.name);
        StickyTool tool(c.band);
        EXPECT_FALSE(tool.step({150, 120}));  // not taken yet
        tool.take();
        for (Vec2 m : c.moves) tool.step(m);
        EXPECT_EQ(tool.steps(), c.steps);
        tool.putDown();
        EXPECT_FALSE(tool.step({150, 120}));
        EXPECT_EQ(tool.steps(), c.steps);
    }
    StickyTool machine;
    machine.setSteps(350);  // a machine's mixing sets the count at once
    machine.take();
    machine.step({});
    EXPECT_EQ(machine.steps(), 351);
}

}  // namespace
