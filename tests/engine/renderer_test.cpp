// The software renderer on small fixtures, checked with pixel probes.

#include <gtest/gtest.h>

#include <png.h>

#include <cstring>

#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/files.h"
#include "engine/host/renderer.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

// Pixels are 0xAARRGGBB with colour already multiplied by alpha; opaque values like these read the
// same either way.
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;

// Every pixel gets px exactly as given, so a translucent px must already be premultiplied, as in
// 0x80404040.
Ref<Texture> solidTexture(int w, int h, uint32_t px) {
    return Texture::create(w, h, std::vector<uint32_t>(w * h, px));
}

class Renderer : public testsupport::EngineTest {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
    }
    // Fills px, which at() then reads, so a probe means nothing before the first render. A failed
    // ASSERT_TRUE here leaves only this helper, not the test that called it. Row 0 of px is the
    // top of the picture, so at(0, 0) reads index 63 × 64.
    void render() { ASSERT_TRUE(renderer.renderTree(*root, kW, kH, px)); }
    /// The pixel covering the design-unit square whose bottom-left corner is (x, y).
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(kH - 1 - y) * kW + x]; }
    // The default anchor is the bottom-left corner, so pos is where that corner lands. The root
    // holds the sprite; the returned pointer is only for further setup.
    Sprite* add(Ref<Texture> t, Vec2 pos, Vec2 anchor = {0, 0}, int z = 0) {
        auto* s = root->addChild(Sprite::createWithTexture(std::move(t)), z);
        s->setAnchorPoint(anchor);
        s->setPosition(pos);
        return s;
    }
    SoftwareRenderer renderer;
    Ref<Node> root;
    std::vector<uint32_t> px;
};

TEST_F(Renderer, RotatedAndScaledSpriteLandsWhereItsTransformSays) {
    // 4 × 2 picture: left half red, right half blue.
    std::vector<uint32_t> pic = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
    // Scaled by 4 the picture is 16 × 8. Turned about its bottom-left corner at (20, 40), it
    // covers x 20 to 28 and y 24 to 40: red from y 32 up, blue below.
    auto* s = add(Texture::create(4, 2, pic), {20, 40});
    s->setScale(4);
    s->setRotation(90);  // clockwise: the picture's x axis now points down
    render();
    EXPECT_EQ(at(24, 35), kRed);   // first 8 units below the anchor
    EXPECT_EQ(at(24, 27), kBlue);  // the next 8
    EXPECT_EQ(at(24, 45), 0u);     // nothing above the anchor
    EXPECT_EQ(at(15, 35), 0u);     // nor left of it
}

TEST_F(Renderer, UnscaledSpritesAreExactCopiesAtWholePixels) {
    std::vector<uint32_t> pic = {kRed, kGreen, kBlue, kWhite};
    // Snapping puts the corner at (10, 10), so the four texels fill x and y 10 to 11 with no
    // blending, and the colours can be compared exactly.
    add(Texture::create(2, 2, pic), {10.5f, 10.5f}, {0.5f, 0.5f});  // corner at (9.5, 9.5): snapped
    render();
    EXPECT_EQ(at(10, 10), kBlue);  // bottom-left texel (the picture's lower row)
    EXPECT_EQ(at(11, 11), kGreen);
    EXPECT_EQ(at(10, 11), kRed);
}

TEST_F(Renderer, OpacityColourAndFlips) {
    // 16 × 8: white on the left half, grey on the right; drawn twice as large.
    std::vector<uint32_t> pic(16 * 8);
    // At scale 2 the probe (8, 8) falls on column 4, in the white half. White at opacity 128
    // tinted red gives alpha 128 and premultiplied red 128, with no green or blue.
    for (int i = 0; i < 16 * 8; ++i) pic[i] = i % 16 < 8 ? kWhite : 0xFF808080u;
    auto* s = add(Texture::create(16, 8, pic), {0, 0});
    s->setScale(2);
    s->setOpacity(128);
    s->setColor({255, 0, 0});
    render();
    const uint32_t p = at(8, 8);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 128, 1);
    EXPECT_EQ(p & 0xFFFF, 0u);
    // Flipped, the same probe shows column 11, which is grey: 128 × 128 / 255 is about 64. The
    // tolerance allows for rounding in the two multiplications.
    s->setFlipX(true);  // the grey half now on the left
    render();
    EXPECT_NEAR(static_cast<int>((at(8, 8) >> 16) & 255), 64, 2);
}

TEST_F(Renderer, AdditivePicturesAddUp) {
    // Each channel is summed: alpha 0x80 + 0x80 would be 0x100 and is held at 0xFF, while colour
    // 0x40 + 0x40 gives 0x80.
    for (int i = 0; i < 2; ++i) add(solidTexture(8, 8, 0x80404040), {0, 0})->setAdditive(true);
    render();
    EXPECT_EQ(at(4, 4), 0xFF808080u);  // alpha saturates, colour doubles
}

TEST_F(Renderer, EqualZDrawsInArrivalOrderAndNegativeZGoesBehindTheParent) {
    // Red and blue cover the same square, so the probe at (4, 4) tells which was drawn last.
    add(solidTexture(8, 8, kRed), {0, 0});
    add(solidTexture(8, 8, kBlue), {0, 0});
    auto* parent = add(solidTexture(8, 8, kGreen), {20, 0});
    // The white child starts at its parent's corner and covers x 20 to 36, y 0 to 16. (24, 4) lies
    // in both pictures, (30, 12) only in the child.
    auto* behind = parent->addChild(Sprite::createWithTexture(solidTexture(16, 16, kWhite)), -1);
    behind->setAnchorPoint({0, 0});
    render();
    EXPECT_EQ(at(4, 4), kBlue);
    EXPECT_EQ(at(24, 4), kGreen);  // over its own child at z −1
    EXPECT_EQ(at(30, 12), kWhite);
    // The order changes after a first render, so the second has to pick up the new z values
    // instead of repeating the order already drawn.
    root->children()[0]->setLocalZOrder(1);
    root->children().back()->setLocalZOrder(0);
    render();
    EXPECT_EQ(at(4, 4), kRed);
}

TEST_F(Renderer, ClippingGroupShowsContentOnlyOverTheStencilsOpaquePart) {
    // Stencil: left half opaque, right half at alpha 5 (below 0.05 × 255).
    std::vector<uint32_t> pic(32 * 16);
    // The threshold of 0.05 set below comes to 12.75 out of 255, so alpha 5 fails it and alpha 255
    // passes.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pic[y * 32 + x] = x < 16 ? 0xFF000000u : 0x05000000u;
    auto stencil = Sprite::createWithTexture(Texture::create(32, 16, pic));
    stencil->setAnchorPoint({0, 0});
    // The stencil belongs to the group without being added as a child. The test keeps its own
    // reference so that it can show and hide it between renders.
    auto* group = root->addChild(ClippingGroup::create(stencil));
    group->setPosition({8, 8});
    group->setAlphaThreshold(0.05f);
    // The offset cancels the group's position, so the content covers 0 to 48 both ways and lies
    // under all three probes. A zero there can only come from clipping.
    auto* content = group->addChild(ColorLayer::create({0, 255, 0, 255}, {48, 48}));
    content->setPosition({-8, -8});
    struct Case {
        const char* name;
        bool inverted, stencilHidden;
        uint32_t left, right, outside;
    };
    // The stencil covers x 8 to 40 and y 8 to 24, so the probes hit its opaque half, its faint
    // half and the space above it. A hidden stencil counts as empty: nothing shows normally,
    // everything when inverted.
    const Case cases[] = {{"normal", false, false, kGreen, 0, 0},
                          {"inverted", true, false, 0, kGreen, kGreen},
                          {"hidden stencil", false, true, 0, 0, 0},
                          {"inverted, hidden stencil", true, true, kGreen, kGreen, kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->setInverted(c.inverted);
        stencil->setVisible(!c.stencilHidden);
        render();
        EXPECT_EQ(at(12, 12), c.left);
        EXPECT_EQ(at(32, 12), c.right);
        EXPECT_EQ(at(12, 30), c.outside);
    }
    // Without an alpha test the whole stencil rectangle counts.
    group->setInverted(false);
    // The last case left the stencil hidden, and a hidden one would let nothing through here.
    stencil->setVisible(true);
    group->setAlphaThreshold(1);
    render();
    EXPECT_EQ(at(32, 12), kGreen);
}

TEST_F(Renderer, NestedClippingGroupsIntersect) {
    // The outer stencil is a 30-wide column and the inner one a 30-high row, so only their shared
    // 30 × 30 corner may show. (40, 10) passes the inner one alone, (10, 40) the outer one alone.
    auto outerStencil = ColorLayer::create({255, 255, 255, 255}, {30, 64});
    auto* outer = root->addChild(ClippingGroup::create(outerStencil));
    auto innerStencil = ColorLayer::create({255, 255, 255, 255}, {64, 30});
    auto* inner = outer->addChild(ClippingGroup::create(innerStencil));
    inner->addChild(ColorLayer::create({0, 0, 255, 255}, {64, 64}));
    render();
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(40, 10), 0u);
    EXPECT_EQ(at(10, 40), 0u);
}

TEST_F(Renderer, ClippingRectangleCutsItsChildren) {
    // The rectangle is in the node's own units, so after the move it covers 5 to 15 both ways. The
    // child reaches 25, which puts (17, 17) inside the picture but outside the cut.
    auto* clip = root->addChild(ClippingRect::create({0, 0, 10, 10}));
    clip->setPosition({5, 5});
    auto* s = clip->addChild(Sprite::createWithTexture(solidTexture(20, 20, kRed)));
    s->setAnchorPoint({0, 0});
    render();
    EXPECT_EQ(at(8, 8), kRed);
    EXPECT_EQ(at(17, 17), 0u);
    EXPECT_TRUE(s->isVisible());  // cut, not hidden
}

TEST_F(Renderer, BarAndRadialProgressAtThirtyPercent) {
    // The bar lies at y 50 to 56 and the ring at y 0 to 40, so neither can disturb the other's
    // probes.
    auto* bar = root->addChild(ProgressDisplay::create(Sprite::createWithTexture(solidTexture(40, 6, kRed))));
    bar->setAnchorPoint({0, 0});
    bar->setPosition({0, 50});
    bar->setPercentage(30);
    auto* ring = root->addChild(ProgressDisplay::create(
        Sprite::createWithTexture(solidTexture(40, 40, kBlue)), ProgressType::Radial));
    ring->setAnchorPoint({0, 0});
    // 30 % of a turn is 108° clockwise from the top, around the centre (20, 20): past 3 o'clock at
    // 90° but short of 6 o'clock at 180°.
    ring->setPercentage(30);
    render();
    EXPECT_EQ(at(10, 52), kRed);
    EXPECT_EQ(at(13, 52), 0u);     // 30 % of 40 is 12
    EXPECT_EQ(at(22, 35), kBlue);  // just clockwise of 12 o'clock
    EXPECT_EQ(at(35, 21), kBlue);  // 3 o'clock: 25 %
    EXPECT_EQ(at(21, 4), 0u);      // 6 o'clock: 50 %
    EXPECT_EQ(at(4, 21), 0u);      // 9 o'clock
    EXPECT_EQ(at(17, 35), 0u);     // just anticlockwise of 12
}

TEST_F(Renderer, LabelDrawsInsideItsBox) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
    auto* l = root->addChild(Label::create("HI", font, 20, {40, 24}));
    // The label's position is its centre, so the 40 × 24 box spans x 12 to 52 and y 20 to 44, the
    // bounds tested below.
    l->setPosition({32, 32});
    render();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if ((at(x, y) >> 24) == 0) continue;
            const bool in = x >= 12 && x < 52 && y >= 20 && y < 44;
            ++(in ? inside : outside);
        }
    // Without a minimum, a label that drew nothing would pass the check for stray pixels.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // In premultiplied white each colour byte equals alpha, for example 0x80808080. This also
    // holds for an empty pixel, so the probe need not hit a letter.
    EXPECT_EQ(at(32, 32) & 0x00FFFFFF, (at(32, 32) >> 24) * 0x010101u);  // white
}

TEST_F(Renderer, RenderTargetWritesStraightAlphaTopRowFirst) {
    // The one-row picture sits at y 1 and so fills only the upper row of the 4 × 2 target.
    auto* top = add(solidTexture(4, 1, 0x80400000), {0, 1});  // premultiplied half-transparent red
    (void)top;
    RenderTarget::setRenderer(&renderer);
    auto rt = RenderTarget::create(4, 2);
    rt->beginWithClear();
    rt->visit(*root);
    rt->end();
    const std::string path = (assetDir() / "photo.png").string();
    ASSERT_TRUE(rt->saveToFile(path));
    // The renderer is a member of this fixture and dies with the test, so the shared pointer to it
    // must not stay behind.
    RenderTarget::setRenderer(nullptr);
    png_image img;
    // libpng's simplified reader needs a zeroed struct with its version set before the first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    // The format has to be chosen between the two read calls, because PNG_IMAGE_SIZE works out the
    // buffer size from it.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(img.width, 4u);
    EXPECT_EQ(img.height, 2u);
    // Saving divides colour by alpha again: 64 × 255 / 128 is 127.5, stored as 128.
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{128, 0, 0, 128}));
    // A row is 16 bytes, so index 19 is the alpha of the second row's first pixel.
    EXPECT_EQ(rgba[4 * 4 + 3], 0);  // the lower row is empty
}

}  // namespace
