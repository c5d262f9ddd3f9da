// The stamp mask, drawn by the software renderer and checked with pixel probes: stamps reveal
// a normal mask's content and hide an inverted one's; showing it whole ignores the stamps.

#include <gtest/gtest.h>

#include <vector>

#include "engine/color_layer.h"
#include "engine/host/renderer.h"
#include "engine/render_target.h"
#include "scenes/common/pictures/stamp_mask.h"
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

TEST_F(StampMaskTest, ALongRubDrawnIntoOnePictureRevealsExactlyTheSamePixels) {
    // The same 150 strokes, kept as 150 pictures (no renderer to draw them into one) and drawn
    // into one every few dozen strokes; at threshold 0 and 0.05, normal and inverted.
    struct Case {
        const char* name;
        StampMask::Look look;
    };
    const Case cases[] = {
        {"opaque stamps, normal", {{"gfx/stamp.png", 0.5f, {-10, 0}}}},
        {"faint stamps at 0", {{"gfx/faint.png", 0.7f, {3, -4}}, false, 0}},
        {"faint stamps at 0.05, inverted", {{"gfx/faint.png", 1.0f, {0, 0}}, true}},
    };
    auto rub = [&](const StampMask::Look& look) {
        build(look);
        for (int i = 0; i < 150; ++i)
            mask.stamp(
                {static_cast<float>((i * 37) % 190) + 0.3f, static_cast<float>((i * 53) % 170) + 0.6f});
        EXPECT_TRUE(renderer.renderTree(*root, kW, kH, px));
        return px;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTarget::setRenderer(nullptr);
        const std::vector<uint32_t> loose = rub(c.look);
        EXPECT_EQ(mask.holder()->children().size(), 150u);
        RenderTarget::setRenderer(&renderer);
        const std::vector<uint32_t> baked = rub(c.look);
        RenderTarget::setRenderer(nullptr);
        EXPECT_LE(mask.holder()->children().size(), static_cast<size_t>(StampMask::kLooseStamps) + 1);
        EXPECT_EQ(mask.stampCount(), 150);
        EXPECT_EQ(loose, baked);
    }
}

TEST_F(StampMaskTest, AMissingStampPictureRevealsNothingAndDoesNotFail) {
    build({{"gfx/none.png", 1, {0, 0}}});
    mask.stamp({50, 50});
    EXPECT_EQ(mask.stampCount(), 1);
    EXPECT_EQ(at(50, 50), 0u);
}

}  // namespace
