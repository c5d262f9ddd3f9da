// The stamp mask, drawn by the software renderer and checked with pixel probes: stamps reveal
// a normal mask's content and hide an inverted one's; showing it whole ignores the stamps.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/color_layer.h"
#include "engine/host/renderer.h"
#include "engine/render_target.h"
#include "scenes/common/stamp_mask.h"
#include "test_support.h"

namespace {

using namespace engine;

constexpr uint32_t kGreen = 0xFF00FF00;
constexpr int kW = 200, kH = 200;

class StampMaskTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePng("gfx/stamp.png", 40, 40, 0xFF000000);  // opaque
        writePng("gfx/faint.png", 40, 40, 0x08000000);  // alpha 8: below 0.05 × 255
    }
    /// A mask over a green square the size of the canvas, under a fresh root.
    StampMask& build(const StampMask::Look& look) {
        root = Node::create();
        mask.attach(*root, look);
        mask.group()->addChild(ColorLayer::create({0, 255, 0, 255}, {kW, kH}));
        return mask;
    }
    /// The pixel covering the unit square whose bottom-left corner is (x, y).
    uint32_t at(int x, int y) {
        EXPECT_TRUE(renderer.renderTree(*root, kW, kH, px));
        return px[static_cast<size_t>(kH - 1 - y) * kW + x];
    }
    SoftwareRenderer renderer;
    Ref<Node> root;
    StampMask mask;
    std::vector<uint32_t> px;
};

TEST_F(StampMaskTest, StampsRevealANormalMaskAndHideAnInvertedOne) {
    // A 40 × 40 picture at half scale, centred 10 left of the touch at (50, 50): it covers
    // x 30..50, y 40..60. (55, 50) would lie under it at full scale.
    const StampMask::Stamp stamp{"gfx/stamp.png", 0.5f, {-10, 0}};
    struct Case {
        const char* name;
        StampMask::Look look;
        bool stamped, wholeAtEnd;
        uint32_t under, beside, away;  // at (40, 50), (55, 50), (150, 150)
    };
    const Case cases[] = {
        {"normal, nothing stamped", {stamp}, false, false, 0, 0, 0},
        {"normal, one stamp reveals only under it", {stamp}, true, false, kGreen, 0, 0},
        {"inverted, nothing stamped", {stamp, true}, false, false, kGreen, kGreen, kGreen},
        {"inverted, one stamp hides only under it", {stamp, true}, true, false, 0, kGreen, kGreen},
        {"normal, shown whole at the end", {stamp}, true, true, kGreen, kGreen, kGreen},
        {"inverted, shown whole at the end", {stamp, true}, true, true, kGreen, kGreen, kGreen},
        {"a faint stamp counts for nothing at 0.05",
         {{"gfx/faint.png", 0.5f, {-10, 0}}},
         true,
         false,
         0,
         0,
         0},
        {"a faint stamp counts at threshold 0",
         {{"gfx/faint.png", 0.5f, {-10, 0}}, false, 0},
         true,
         false,
         kGreen,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.look);
        if (c.stamped) {
            Sprite* s = mask.stamp({50, 50});
            EXPECT_EQ(s->parent(), mask.holder());
            EXPECT_EQ(s->position(), Vec2(40, 50));
        }
        if (c.wholeAtEnd) mask.showWhole();
        EXPECT_EQ(at(40, 50), c.under);
        EXPECT_EQ(at(55, 50), c.beside);
        EXPECT_EQ(at(150, 150), c.away);
    }
}

TEST_F(StampMaskTest, StrokesAddUpAndLaterStampsTakeANewPicture) {
    build({{"gfx/stamp.png", 1, {0, 0}}});
    mask.stamp({20, 20});
    mask.stamp({100, 100});
    writePng("gfx/wide.png", 80, 20, 0xFF000000);
    mask.setStampFile("gfx/wide.png");
    mask.stamp({160, 160});  // x 120..200, y 150..170
    EXPECT_EQ(mask.stampCount(), 3);
    EXPECT_EQ(at(20, 20), kGreen);
    EXPECT_EQ(at(100, 100), kGreen);
    EXPECT_EQ(at(125, 160), kGreen);
    EXPECT_EQ(at(160, 175), 0u);  // a 40-unit square would have covered it
    EXPECT_EQ(at(60, 60), 0u);
}

TEST_F(StampMaskTest, AMissingStampPictureRevealsNothingAndDoesNotFail) {
    build({{"gfx/none.png", 1, {0, 0}}});
    mask.stamp({50, 50});
    EXPECT_EQ(mask.stampCount(), 1);
    EXPECT_EQ(at(50, 50), 0u);
}

TEST_F(StampMaskTest, ManyStampsDrawnIntoOnePictureShowTheSamePixels) {
    // Faint stamps only count where several overlap: the flattened picture must keep their sum.
    struct Case {
        const char* name;
        StampMask::Look look;
    };
    const Case cases[] = {
        {"normal at 0.05", {{"gfx/stamp.png", 0.5f, {-10, 0}}}},
        {"inverted at 0.05", {{"gfx/stamp.png", 0.5f, {-10, 0}}, true}},
        {"faint stamps adding up, at 0.05", {{"gfx/faint.png", 1, {0, 0}}}},
        {"faint stamps at 0", {{"gfx/faint.png", 1, {0, 0}}, false, 0}},
    };
    FrameRenderer* before = RenderTarget::renderer();
    RenderTarget::setRenderer(&renderer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pictures[2];
        for (int flattenAt : {0, 8}) {
            StampMask::Look look = c.look;
            look.flattenAt = flattenAt;
            build(look);
            for (int i = 0; i < 50; ++i)  // a wandering stroke, off the whole-unit grid
                mask.stamp({30.0f + 2.7f * static_cast<float>(i), 40.0f + 1.3f * static_cast<float>(i % 17)});
            EXPECT_EQ(mask.stampCount(), 50);
            EXPECT_LE(static_cast<int>(mask.holder()->children().size()), flattenAt ? 8 : 50);
            ASSERT_TRUE(renderer.renderTree(*root, kW, kH, pictures[flattenAt ? 1 : 0]));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        EXPECT_NE(std::count(pictures[0].begin(), pictures[0].end(), kGreen), 0);
    }
    RenderTarget::setRenderer(before);
}

}  // namespace
