// Image files, particle emitters, clipping groups, progress displays and render targets.

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/clipping.h"
#include "engine/host/frame_renderer.h"
#include "engine/host/image_file.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/random.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

// Fixture for the node tests: each one starts with a freshly run scene whose layer is kept in
// `layer`, adds nodes there and moves time forward through `drive`. The base SetUp runs first,
// since the scene is started on what it prepares.
class NodeKinds : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runNewScene();
    }
    Layer* layer = nullptr;
};

TEST_F(NodeKinds, PngRoundTripKeepsPremultipliedPixels) {
    // Premultiplied 0xAARRGGBB, as the renderer holds them.
    const std::vector<uint32_t> px = {0xFF102030, 0x80400000, 0x01010101, 0x00000000, 0x80808080, 0xFFFFFFFF};
    // PNG stores straight alpha, so premultiplied pixels must survive a division and a
    // multiplication. Red 0x40 at alpha 0x80 is 64 * 255 / 128, about 128 when straight, and 128 *
    // 128 / 255 rounds back to 64.
    DecodedImage in{3, 2, px}, out;
    std::vector<uint8_t> png;
    std::string error;
    // Every compression setting keeps the pixels; a level out of range is held to 0..9.
    const PngSettings settings[] = {{}, {0, 0x08}, {9, 0xF8}, {6, 0x80}, {-4, 0x10}, {42, 0x40}};
    for (const PngSettings& s : settings) {
        SCOPED_TRACE("level " + std::to_string(s.level) + ", filters " + std::to_string(s.filters));
        ASSERT_TRUE(encodePng(in, png, error, s)) << error;
        ASSERT_TRUE(decodeImageMemory(png, out, error)) << error;
        EXPECT_EQ(out.width, 3);
        EXPECT_EQ(out.height, 2);
        EXPECT_EQ(out.pixels, px);
    }
    EXPECT_FALSE(encodePng(DecodedImage{}, png, error));  // nothing to encode: a failure, said
    EXPECT_FALSE(error.empty());
    // A 4 by 4 picture needs 16 pixels and this one holds 2, so encoding must refuse it rather
    // than read past the end.
    EXPECT_FALSE(encodePng(DecodedImage{4, 4, {1, 2}}, png, error));  // fewer pixels than its size
}

TEST_F(NodeKinds, JpegDecodesOpaque) {
    std::filesystem::create_directories(assetDir() / "gfx");
    ASSERT_TRUE(testsupport::encodeJpeg((assetDir() / "gfx/bg.jpg").string(), 64, 32, 0xC08040));
    auto s = Sprite::create("gfx/bg.jpg");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size(64, 32));
    // Row 5, column 5 of a picture 64 wide: index 325.
    const uint32_t p = s->texture()->pixels()[5 * 64 + 5];
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy, hence the tolerance of 3. Red and blue differ widely, so swapped channels
    // would fail here.
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0xC0, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x40, 3);
}

TEST_F(NodeKinds, ParticlesAreDeterministicAndLeaveTheSharedGeneratorAlone) {
    auto run = [&] {
        // Both generators are seeded before the emitter exists, so the two runs start from the
        // same state.
        Random::shared().seed(9);
        ParticleEmitter::seedAll(5);
        auto* e = layer->addChild(ParticleEmitter::createPreset(ParticlePreset::Fireworks));
        e->setPosition({100, 100});
        drive.seconds(0.5);
        std::vector<float> xs;
        for (auto& p : e->particles()) xs.push_back(p.world().x);
        // Taken off again so that the second run starts with the same empty layer.
        e->removeFromParent();
        return std::make_pair(xs, Random::shared().next());
    };
    const auto a = run(), b = run();
    EXPECT_FALSE(a.first.empty());
    EXPECT_EQ(a.first, b.first);
    Random::shared().seed(9);
    // After the same seed this is the very first draw. Had the emitter used the shared generator,
    // the value saved by the run would be a later one.
    EXPECT_EQ(a.second, Random::shared().next());  // no draw was taken from the game's stream
}

TEST_F(NodeKinds, CapacityLimitsLiveParticlesAndAFinishedEmitterRemovesItself) {
    // Held by a Ref because the emitter takes itself off the layer during the loop, which still
    // asks for its parent afterwards.
    Ref<ParticleEmitter> e = ParticleEmitter::createPreset(ParticlePreset::Fireworks);
    layer->addChild(e);
    EXPECT_NEAR(e->emissionRate(), 1500 / 3.5, 1e-3);
    e->setDuration(0.1);
    e->setTotalParticles(50);
    e->config().life = 0.05f;
    e->config().lifeVar = 0;
    e->setAutoRemoveOnFinish(true);
    size_t most = 0;
    for (int f = 0; f < 30 && e->parent(); ++f) {
        most = std::max(most, e->particles().size());
        drive.frames(1);
    }
    // Without this lower bound the capacity check would also pass for an emitter that never
    // emitted.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 50u);
    EXPECT_TRUE(layer->children().empty());  // gone by itself

    // An endless emitter with rate 0 emits nothing until its rate is raised.
    auto* mist = layer->addChild(ParticleEmitter::createPreset(ParticlePreset::Fireworks));
    mist->setEmissionRate(0);
    drive.seconds(0.5);
    EXPECT_TRUE(mist->particles().empty());
    mist->setEmissionRate(1500);
    // 1500 a second for 0.1 seconds is about 150 particles; asking for more than 100 leaves room
    // for frame steps.
    drive.seconds(0.1);
    EXPECT_GT(mist->particles().size(), 100u);
}

TEST_F(NodeKinds, EmittedParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    EmitterConfig c;
    // One particle with no speed and a long life: the particle read at the end is the first one,
    // as no other can take its place after the move.
    c.totalParticles = 1;
    c.life = 10;
    c.speed = 0;
    auto* e = layer->addChild(ParticleEmitter::create(c));
    e->setEmissionRate(60);
    e->setPosition({50, 50});
    drive.frames(3);
    ASSERT_EQ(e->particles().size(), 1u);
    e->setPosition({500, 500});
    drive.frames(3);
    EXPECT_EQ(e->particles()[0].world(), Vec2(50, 50));
}

TEST_F(NodeKinds, StencilsRunTheirActionsWithTheirGroupAndGoWithIt) {
    auto holder = Node::create();
    // The stencil is handed to the group and not added as a child, yet it must enter the scene
    // with it for its actions to run.
    auto* mask = layer->addChild(ClippingGroup::create(holder));
    mask->setAlphaThreshold(0.05f);
    EXPECT_EQ(holder->scene(), director.runningScene());
    holder->runAction(MoveBy::create(0.5, {0, 125}));
    drive.seconds(1);
    EXPECT_EQ(holder->position(), Vec2(0, 125));

    // This action never ends by itself, so the count of zero below can only come from removing the
    // group.
    holder->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    mask->removeFromParent();
    EXPECT_EQ(holder->numberOfRunningActions(), 0);
    EXPECT_EQ(ClippingGroup::create()->alphaThreshold(), 1.0f);  // no alpha test unless asked
}

TEST_F(NodeKinds, ProgressBarRevealsItsLeftPart) {
    writePng("gfx/bar.png", 200, 20);
    auto* bar = layer->addChild(ProgressDisplay::create(Sprite::create("gfx/bar.png")));
    EXPECT_EQ(bar->contentSize(), Size(200, 20));
    EXPECT_EQ(bar->percentage(), 0);
    bar->setPercentage(25);
    // A quarter of 200 is 50, measured from the left edge; the 140 set next is held to 100, the
    // full width.
    EXPECT_EQ(bar->revealedRect(), Rect(0, 0, 50, 20));
    bar->setPercentage(140);
    EXPECT_EQ(bar->revealedRect(), Rect(0, 0, 200, 20));
}

TEST_F(NodeKinds, LabelSizeIsItsBox) {
    // The font file does not exist, so the size has to come from the box given and not from
    // measured text.
    auto l = Label::create("You did it!", "fonts/missing.ttf", 72, {350, 58});
    EXPECT_EQ(l->contentSize(), Size(350, 58));
    EXPECT_EQ(l->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(NodeKinds, RenderTargetSavesWhatTheRendererDrew) {
    struct Solid : FrameRenderer {
        bool renderTree(Node&, int w, int h, std::vector<uint32_t>& px, Vec2) override {
            px.assign(static_cast<size_t>(w) * h, 0x80400000);
            return true;
        }
    } solid;
    auto rt = RenderTarget::create(4, 3);
    const std::string path = (assetDir() / "data/data/x/photo.png").string();
    // The renderer is a static setting shared by all targets, so it is cleared here to test the
    // failure, and again later because `solid` is a local that dies with the test.
    RenderTarget::setRenderer(nullptr);
    EXPECT_FALSE(rt->saveToFile(path));  // nothing can draw: saying so, not writing junk
    RenderTarget::setRenderer(&solid);
    rt->beginWithClear();
    rt->visit(*layer);
    rt->end();
    ASSERT_TRUE(rt->saveToFile(path));
    RenderTarget::setRenderer(nullptr);
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(decodeImageFile(path, img, error)) << error;
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.height, 3);
    EXPECT_EQ(img.pixels[0], 0x80400000u);
}

TEST_F(NodeKinds, RenderTargetDrawsLaterTreesOverEarlierOnes) {
    struct Solid : FrameRenderer {
        std::vector<uint32_t> colours;  // one per tree, in order
        size_t next = 0;
        bool renderTree(Node&, int w, int h, std::vector<uint32_t>& px, Vec2) override {
            // Each call takes the next colour, so a tree must be drawn once per visit; `next` goes
            // back to 0 for every case.
            px.assign(static_cast<size_t>(w) * h, colours[next++]);
            return true;
        }
    } solid;
    // Colours are premultiplied. In the last case the upper tree has alpha 128, so 127/255 of the
    // lower one remains: blue 255 becomes 127 (0x7F), red is 0x80, and alpha is 128 + 127 = 255.
    const struct {
        const char* name;
        std::vector<uint32_t> trees;
        uint32_t picture;
    } kCases[] = {{"none: the clear", {}, 0},
                  {"one, taken as it is", {0xFF336699}, 0xFF336699},
                  {"a clear tree over it", {0xFF336699, 0}, 0xFF336699},
                  {"an opaque tree over it", {0xFF336699, 0xFF00FF00}, 0xFF00FF00},
                  {"half over opaque", {0xFF0000FF, 0x80800000}, 0xFF80007F}};
    RenderTarget::setRenderer(&solid);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        solid.colours = c.trees;
        solid.next = 0;
        auto rt = RenderTarget::create(2, 2);
        rt->beginWithClear();
        // The same layer is visited each time; only the stub's colours tell the trees apart.
        for (size_t i = 0; i < c.trees.size(); ++i) rt->visit(*layer);
        rt->end();
        const std::string path = (assetDir() / "over.png").string();
        ASSERT_TRUE(rt->saveToFile(path));
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(decodeImageFile(path, img, error)) << error;
        EXPECT_EQ(img.pixels, std::vector<uint32_t>(4, c.picture));
    }
    RenderTarget::setRenderer(nullptr);
}

}  // namespace
