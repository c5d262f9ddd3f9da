// The screen's frame is drawn from a list with everything hidden cut away: pictures under later
// opaque ones, the clear under an opaque background, clipping groups that show nothing, stencil
// masks kept from the frame before, labels kept until their text changes, turned or scaled pictures
// and clipping groups kept while they look the same, tiles in which nothing changed; the fade to
// black folded into the colours drawn (within 2 levels of covering the frame afterwards). Each case checks
// that the frame is exactly the picture of the whole tree drawn plainly, one node after another, over black.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/actions.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/host/renderer.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

constexpr int kW = 1136, kH = 640;

Ref<Texture> solid(int w, int h, uint32_t px) {
    return Texture::create(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, px));
}

/// A picture with some of everything: opaque and see-through pixels, several colours.
Ref<Texture> patterned(int w, int h, bool opaque) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = opaque ? 255 : ((x + y) % 3 == 0 ? 0 : 255 - (x * 7 + y * 3) % 200);
            const uint32_t r = a * ((x * 13) % 256) / 255, g = a * ((y * 29) % 256) / 255, b = a / 2;
            px[static_cast<size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return Texture::create(w, h, std::move(px));
}

Sprite* add(Node* parent, Ref<Texture> t, Vec2 pos, int z = 0) {
    auto* s = parent->addChild(Sprite::createWithTexture(std::move(t)), z);
    s->setAnchorPoint({0, 0});
    s->setPosition(pos);
    return s;
}

/// Opaque but for a see-through border `edge` pixels wide.
Ref<Texture> framed(int w, int h, int edge) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= edge && y >= edge && x < w - edge && y < h - edge;
            px[static_cast<size_t>(y) * w + x] =
                inside ? 0xFF000000u | (x * 3 << 16) | (y * 5 & 255) : 0x40202020u;
        }
    return Texture::create(w, h, std::move(px));
}

class RendererFrame : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runNewScene();
        drive.frames(1);
    }
    /// The frame against the whole scene drawn plainly over black; the count of pixels that differ.
    long differences() {
        const std::vector<uint32_t> frame = renderer.renderFrame(director);
        std::vector<uint32_t> plain;
        EXPECT_TRUE(renderer.renderTree(*director.runningScene(), kW, kH, plain));
        return offPixels(plain, frame);
    }
    /// The pixels of `frame` that differ from `plain`, a tree drawn over black.
    static long offPixels(const std::vector<uint32_t>& plain, const std::vector<uint32_t>& frame) {
        long off = 0;
        for (size_t i = 0; i < plain.size(); ++i) off += (plain[i] | 0xFF000000u) != frame[i];
        return off;
    }
    uint32_t at(int x, int y) {
        return renderer.renderFrame(director)[static_cast<size_t>(kH - 1 - y) * kW + x];
    }
    SoftwareRenderer renderer;
    Layer* layer = nullptr;
};

TEST_F(RendererFrame, CuttingHiddenPicturesAndTheClearChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Node*)> build;
    };
    const Case cases[] = {
        {"an opaque background over the whole frame, pictures over it",
         [](Node* l) {
             add(l, patterned(kW, kH, true), {0, 0});
             add(l, patterned(300, 200, false), {100.5f, 50.25f})->setRotation(17);
             add(l, patterned(64, 64, false), {500, 300})->setOpacity(128);
         }},
        {"an opaque picture hiding one wholly and one in part",
         [](Node* l) {
             add(l, patterned(200, 200, false), {100, 100});
             add(l, patterned(200, 200, false), {250, 150})->setScale(1.3f);
             add(l, patterned(260, 260, true), {80, 80});
             add(l, patterned(40, 40, false), {150, 150});  // over the opaque one again
         }},
        {"opaque pictures that do not hide: faded, tinted, additive, turned, cut",
         [](Node* l) {
             add(l, patterned(400, 300, false), {0, 0});
             add(l, patterned(120, 120, true), {10, 10})->setOpacity(200);
             add(l, patterned(120, 120, true), {140, 10})->setColor({255, 128, 0});
             add(l, patterned(120, 120, true), {10, 140})->setAdditive(true);
             add(l, patterned(120, 120, true), {200, 150})->setRotation(5);
             auto* clip = l->addChild(ClippingRect::create({0, 0, 50, 50}));
             clip->setPosition({300, 20});
             add(clip, patterned(120, 120, true), {-20, -20});
             add(l, patterned(80, 80, false), {320, 30});
         }},
        {"a picture with see-through edges hiding what lies under its middle",
         [](Node* l) {
             add(l, patterned(kW, kH, true), {0, 0});
             add(l, patterned(300, 200, false), {200, 200})->setScale(1.2f);
             add(l, framed(260, 180, 7), {180, 190});
             add(l, framed(50, 50, 5), {300, 300})->setOpacity(254);  // faded: hides nothing
         }},
        {"opaque colour layers and a clipping group under an opaque picture",
         [](Node* l) {
             l->addChild(ColorLayer::create({20, 40, 60, 255}, {kW, kH}));
             auto stencil = Sprite::createWithTexture(patterned(100, 100, false));
             stencil->setAnchorPoint({0, 0});
             auto* g = l->addChild(ClippingGroup::create(stencil));
             g->setPosition({200, 200});
             g->setAlphaThreshold(0.05f);
             g->addChild(ColorLayer::create({0, 255, 0, 255}, {150, 150}));
             add(l, patterned(60, 60, true), {230, 230});
             auto* half = l->addChild(ColorLayer::create({200, 0, 0, 255}, {300, 100}));
             half->setPosition({600, 0});
             add(l, patterned(100, 100, false), {650, 20}, -1);  // behind the layer, by z
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        c.build(layer);
        EXPECT_EQ(differences(), 0);
    }
}

TEST_F(RendererFrame, WholePixelPicturesAreCopiedAndOpaqueTexturesKnowIt) {
    EXPECT_TRUE(solid(4, 4, 0xFF123456)->isOpaque());
    EXPECT_FALSE(solid(4, 4, 0xFE123456)->isOpaque());
    std::vector<uint32_t> one(16, 0xFF112233);
    one[5] = 0x00000000;
    EXPECT_FALSE(Texture::create(4, 4, one)->isOpaque());
    EXPECT_FALSE(Texture::create(0, 0, {})->isOpaque());
    const Texture::Area inner = framed(40, 30, 4)->opaqueArea();
    EXPECT_EQ(std::vector<int>({inner.x, inner.y, inner.w, inner.h}), std::vector<int>({4, 4, 32, 22}));
    EXPECT_EQ(patterned(9, 9, false)->opaqueArea().w, 0);  // its centre is see-through

    auto* a = add(layer, patterned(50, 40, true), {10.5f, 20.4f});  // snapped to (11, 20)
    auto* b = add(layer, patterned(50, 40, false), {100, 20});
    b->setOpacity(90);
    (void)a;
    EXPECT_EQ(differences(), 0);
    EXPECT_EQ(at(11, 20), patterned(50, 40, true)->pixels()[39 * 50]);  // its bottom-left pixel
    EXPECT_EQ(at(10, 20), 0xFF000000u);

    // A picture of one colour is filled with it: the same as blending each of its pixels.
    EXPECT_TRUE(solid(3, 3, 0x80402010)->isUniform());
    EXPECT_FALSE(patterned(3, 3, false)->isUniform());
    layer->removeAllChildren();
    layer->addChild(ColorLayer::create({200, 100, 50, 255}, {kW, kH}));
    auto* dimmer = add(layer, solid(64, 64, 0x80402010), {100, 100});
    struct Case {
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {{255, {255, 255, 255}}, {128, {255, 255, 255}}, {200, {255, 0, 128}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.opacity));
        dimmer->setOpacity(c.opacity);
        dimmer->setColor(c.tint);
        auto mul = [](uint32_t a, uint32_t b) { return (a * b + 127) / 255; };
        const uint32_t a = mul(0x80, c.opacity), r = mul(0x40, mul(c.tint.r, c.opacity)),
                       g = mul(0x20, mul(c.tint.g, c.opacity)), b = mul(0x10, mul(c.tint.b, c.opacity));
        const uint32_t want = 0xFF000000u | (r + mul(200, 255 - a)) << 16 | (g + mul(100, 255 - a)) << 8 |
                              (b + mul(50, 255 - a));
        const uint32_t got = at(120, 120);
        for (int sh = 0; sh < 32; sh += 8)
            EXPECT_NEAR(static_cast<int>(got >> sh & 255), static_cast<int>(want >> sh & 255), 1) << sh;
    }
}

TEST_F(RendererFrame, ClippingGroupsFollowTheirStencilAndSkipWhatShowsNothing) {
    auto stencil = Sprite::createWithTexture(solid(40, 40, 0xFFFFFFFF));
    stencil->setAnchorPoint({0, 0});
    auto* g = layer->addChild(ClippingGroup::create(stencil));
    g->setPosition({100, 100});
    auto* content = g->addChild(ColorLayer::create({0, 0, 255, 255}, {300, 300}));
    content->setPosition({-100, -100});
    EXPECT_EQ(at(110, 110), 0xFF0000FFu);
    // The stencil moves: its mask, kept from the frame before, must follow.
    stencil->setPosition({60, 0});
    EXPECT_EQ(at(110, 110), 0xFF000000u);
    EXPECT_EQ(at(170, 110), 0xFF0000FFu);
    stencil->setFrame(solid(10, 10, 0xFFFFFFFF), {0, 0, 10, 10});  // a new picture, smaller
    EXPECT_EQ(at(175, 105), 0xFF000000u);
    EXPECT_EQ(at(165, 105), 0xFF0000FFu);
    // Content hidden: nothing drawn, inverted or not; shown again, back as it was.
    struct Case {
        bool inverted, contentShown;
        uint32_t inside, outside;
    };
    const Case cases[] = {{false, false, 0xFF000000u, 0xFF000000u},
                          {true, false, 0xFF000000u, 0xFF000000u},
                          {true, true, 0xFF000000u, 0xFF0000FFu},
                          {false, true, 0xFF0000FFu, 0xFF000000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inverted ? "inverted" : "normal") +
                     (c.contentShown ? ", shown" : ", hidden"));
        g->setInverted(c.inverted);
        content->setVisible(c.contentShown);
        EXPECT_EQ(at(165, 105), c.inside);
        EXPECT_EQ(at(250, 250), c.outside);
        EXPECT_EQ(differences(), 0);
    }
}

TEST_F(RendererFrame, AKeptGroupsMaskIsNotTakenForAnotherPlace) {
    // A group kept as a picture tests its stencil on a layer of its own, whose corner is not the
    // frame's. Moved by exactly that corner, its content asks for a mask over the same layer box
    // in other frame pixels: it must not get the one kept from the layer.
    std::vector<uint32_t> px(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) px[static_cast<size_t>(y) * 200 + x] = x < 100 ? 0xFFFFFFFFu : 0u;
    auto stencil = Sprite::createWithTexture(Texture::create(200, 200, std::move(px)));
    stencil->setAnchorPoint({0, 0});
    stencil->setPosition({100, 340});  // frame pixels 100..300, the left half opaque
    auto* g = layer->addChild(ClippingGroup::create(stencil));
    g->setAlphaThreshold(0.05f);
    auto* content = g->addChild(ColorLayer::create({255, 0, 0, 255}, {40, 40}));
    content->setPosition({240, 360});  // over the clear half: nothing shows
    for (int f = 0; f < 3; ++f) {      // drawn, then kept as a picture
        drive.frames(1);
        renderer.renderFrame(director);
    }
    content->setPosition({141, 459});  // 99 pixels left and up: over the opaque half
    drive.frames(1);
    EXPECT_EQ(at(160, 479), 0xFFFF0000u);
    EXPECT_EQ(differences(), 0);
}

TEST_F(RendererFrame, PicturesThatStayTheSameAreKeptAndGiveTheSameBytes) {
    add(layer, patterned(kW, kH, true), {0, 0});
    auto* turned = add(layer, patterned(120, 90, false), {100.3f, 80.6f});
    turned->setRotation(75);
    auto* scaled = add(layer, patterned(200, 100, false), {400, 100});
    scaled->setScale(0.8f);
    scaled->setOpacity(200);
    auto* glow = add(layer, patterned(90, 90, false), {650, 120});
    glow->setRotation(20);
    glow->setAdditive(true);
    glow->setColor({255, 200, 100});
    // An inverted group over the whole frame with two stamps, its content overlapping itself.
    auto holder = Node::create();
    auto* g = layer->addChild(ClippingGroup::create(holder));
    g->setInverted(true);
    g->setAlphaThreshold(0.05f);
    for (Vec2 p : {Vec2{820, 300}, Vec2{880, 330}}) add(holder.get(), patterned(60, 60, false), p);
    add(g, patterned(300, 250, false), {760, 250})->setRotation(10);
    add(g, patterned(200, 200, false), {800, 280});
    add(layer, patterned(150, 150, true), {150, 100});  // hides part of the turned picture
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        drive.frames(1);
        EXPECT_EQ(differences(), 0);
        EXPECT_EQ(differences(), 0);  // drawn twice in one frame
    }
    turned->setRotation(76);  // a kept picture changes: drawn anew
    add(holder.get(), patterned(60, 60, false), {840, 400});
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("after the change, frame " + std::to_string(f));
        drive.frames(1);
        EXPECT_EQ(differences(), 0);
    }
}

TEST_F(RendererFrame, PicturesSettlingTogetherAreKeptOverFramesInBuffersUsedBefore) {
    // Eight large turned and scaled pictures settle at once: more than one frame builds of kept
    // pictures, so they are kept over several frames, each into memory another picture (or an
    // earlier look) held. Whatever it held, every frame is the plain drawing.
    add(layer, patterned(kW, kH, true), {0, 0});
    std::vector<Sprite*> moving;
    for (int i = 0; i < 8; ++i) {
        auto* s = add(layer, patterned(260 + 10 * i, 200, i % 2 == 0), {60.0f + 130 * i, 90.0f + 40 * (i % 3)});
        s->setRotation(i % 3 == 0 ? 0.0f : 15.0f * i);
        s->setScale(0.7f + 0.05f * i);
        if (i == 5) s->setOpacity(160), s->setColor({255, 120, 90});
        if (i == 6) s->setAdditive(true);
        moving.push_back(s);
    }
    moving[7]->setPosition({1000.5f, -60.25f});  // partly off the frame
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f < 3 || f == 7)  // changing, then still; once more, then still again
            for (Sprite* s : moving) s->setRotation(s->rotation() + 3.5f);
        drive.frames(1);
        EXPECT_EQ(differences(), 0);
    }
}

TEST_F(RendererFrame, TheFadeDarkensEveryColourAsACoverWould) {
    // Folded into the colours drawn the fade is within two levels of a cover drawn afterwards;
    // a frame with an additive picture, which saturates, is covered afterwards (exact).
    for (const bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "with an additive picture" : "without");
        layer = runNewScene();
        add(layer, patterned(kW, kH, true), {0, 0});
        add(layer, patterned(300, 200, false), {100.5f, 50.25f})->setRotation(17);
        auto* glow = add(layer, patterned(90, 90, false), {650, 120});
        glow->setAdditive(additive);
        glow->setScale(1.4f);
        add(layer, patterned(120, 80, true), {400, 300})->setColor({255, 128, 0});
        add(layer, framed(200, 150, 3), {850, 60});  // opaque inside a see-through edge
        auto* dimmer = layer->addChild(ColorLayer::create({20, 40, 200, 120}, {300, 200}));
        dimmer->setPosition({700, 350});
        auto stencil = Sprite::createWithTexture(patterned(100, 100, false));
        stencil->setAnchorPoint({0, 0});
        auto* g = layer->addChild(ClippingGroup::create(stencil));
        g->setPosition({200, 400});
        g->setAlphaThreshold(0.05f);
        add(g, patterned(150, 150, false), {-20, -20});
        drive.frames(2);  // the turned and scaled pictures kept
        const std::vector<uint32_t> clear = renderer.renderFrame(director);

        director.replaceSceneWithFade(makeScene());
        for (int f = 0; f < 15; f += 3) {
            SCOPED_TRACE("frame " + std::to_string(f));
            drive.frames(3);
            const double cover = director.fadeCover();
            ASSERT_GT(cover, 0);
            const uint32_t keep = 255 - (static_cast<uint32_t>(std::lround(cover * 65535)) >> 8);
            const auto& frame = renderer.renderFrame(director);
            int worst = 0;
            for (size_t i = 0; i < frame.size(); ++i)
                for (int sh = 0; sh < 24; sh += 8) {
                    const int want = static_cast<int>(((clear[i] >> sh & 255) * keep + 127) / 255);
                    worst = std::max(worst, std::abs(static_cast<int>(frame[i] >> sh & 255) - want));
                }
            EXPECT_LE(worst, additive ? 0 : 2);
        }
        drive.frames(30);  // the fade is over
    }
}

TEST_F(RendererFrame, AClippingGroupDrawsOnlyWhereItsContentCanShow) {
    // Content lowered out of its stencil shows nothing; particles, which have no box of their
    // own, still show through it.
    auto stencil = Sprite::createWithTexture(solid(200, 200, 0xFFFFFFFF));
    stencil->setAnchorPoint({0, 0});
    auto* g = layer->addChild(ClippingGroup::create(stencil));
    g->setPosition({400, 200});
    auto* liquid = g->addChild(ColorLayer::create({0, 0, 255, 255}, {200, 200}));
    liquid->setPosition({0, -300});
    auto* sparks = g->addChild(ParticleEmitter::createPreset(ParticlePreset::Fireworks));
    sparks->setPosition({100, 100});
    drive.frames(20);
    long lit = 0;
    const auto& frame = renderer.renderFrame(director);
    for (int y = 200; y < 400; ++y)
        for (int x = 400; x < 600; ++x)
            lit += (frame[static_cast<size_t>(kH - 1 - y) * kW + x] & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 0);
    EXPECT_EQ(at(500, 250), 0xFF000000u);
    EXPECT_EQ(differences(), 0);
    liquid->setPosition({0, -100});  // risen halfway
    EXPECT_EQ(at(500, 210), 0xFF0000FFu);
    EXPECT_EQ(differences(), 0);
}

TEST_F(RendererFrame, GroupsInsideGroupsAndWedgesInsideThemDrawAsTheyWould) {
    // Every level of nesting takes a scratch layer of its own, made as it is first needed.
    auto holder = Node::create();
    auto* outer = layer->addChild(ClippingGroup::create(holder));
    outer->setInverted(true);
    add(holder.get(), patterned(80, 80, false), {300, 300});
    add(outer, patterned(400, 300, true), {200, 200});
    auto inner = Sprite::createWithTexture(solid(120, 120, 0xFFFFFFFF));
    inner->setAnchorPoint({0, 0});
    auto* g = outer->addChild(ClippingGroup::create(inner));
    g->setPosition({260, 260});
    add(g, patterned(200, 200, false), {-30, -30})->setRotation(8);
    auto* ring = g->addChild(
        ProgressDisplay::create(Sprite::createWithTexture(patterned(60, 60, false)), ProgressType::Radial));
    ring->setPosition({60, 60});
    ring->setPercentage(70);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // A renderer that has made no layer yet makes them all in the middle of this one tree.
        SoftwareRenderer fresh;
        std::vector<uint32_t> plain;
        ASSERT_TRUE(fresh.renderTree(*director.runningScene(), kW, kH, plain));
        EXPECT_EQ(offPixels(plain, renderer.renderFrame(director)), 0);
        EXPECT_EQ(differences(), 0);
        drive.frames(1);
    }
}

TEST_F(RendererFrame, LabelsKeepTheirPictureUntilTheirTextChanges) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
    auto* l = layer->addChild(Label::create("I", font, 40, {200, 60}));
    l->setPosition({300, 300});
    auto ink = [&] {
        const auto& f = renderer.renderFrame(director);
        long n = 0;
        for (uint32_t p : f) n += (p & 0xFFFFFF) != 0;
        return n;
    };
    const long narrow = ink();
    EXPECT_GT(narrow, 0);
    EXPECT_EQ(ink(), narrow);
    l->setText("WWW");
    const long wide = ink();
    EXPECT_GT(wide, narrow * 3);
    l->setText("I");
    EXPECT_EQ(ink(), narrow);
    EXPECT_EQ(differences(), 0);
}

TEST_F(RendererFrame, OnlyWhatChangedIsDrawnAgainAndTheFrameStaysWhole) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    add(layer, patterned(kW, kH, true), {0, 0});
    auto* mover = add(layer, patterned(40, 30, false), {100, 100});
    mover->runAction(MoveBy::create(1, {300, 120}));
    auto* turner = add(layer, patterned(60, 60, false), {700, 300});
    turner->runAction(RotateBy::create(1, 90));
    auto* fader = add(layer, patterned(50, 50, true), {900, 500});
    fader->runAction(FadeOut::create(0.5));
    auto stencil = Sprite::createWithTexture(solid(80, 80, 0xFFFFFFFF));
    stencil->setAnchorPoint({0, 0});
    auto* group = layer->addChild(ClippingGroup::create(stencil));
    group->setPosition({500, 50});
    auto* inside = add(group, patterned(30, 30, false), {0, 0});
    inside->runAction(MoveBy::create(1, {60, 60}));
    auto* sparks = layer->addChild(ParticleEmitter::createPreset(ParticlePreset::Fireworks));
    sparks->setPosition({300, 450});
    sparks->setDuration(0.3);
    Label* label = nullptr;
    if (std::filesystem::exists(font)) label = layer->addChild(Label::create("1", font, 30, {80, 40}));
    if (label) label->setPosition({1000, 100});

    SoftwareRenderer changes;
    ASSERT_EQ(changes.renderChanges(director).size(), 1u);  // at first: the whole frame
    for (int f = 0; f < 70; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        drive.frames(1);
        if (label && f % 20 == 0) label->setText(std::to_string(f));
        if (f == 40) mover->setVisible(false);
        changes.renderChanges(director);
        ASSERT_EQ(changes.frame(), renderer.renderFrame(director));
    }
    drive.frames(90);  // every action and particle over: nothing moves any more
    changes.renderChanges(director);
    EXPECT_TRUE(changes.renderChanges(director).empty());
    EXPECT_TRUE(changes.renderChanges(director).empty());
    turner->setRotation(turner->rotation() + 3);  // a little change: a few tiles only
    long drawn = 0;
    for (const auto& r : changes.renderChanges(director)) drawn += static_cast<long>(r.w) * r.h;
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, 4L * 64 * 64);
    EXPECT_EQ(changes.frame(), renderer.renderFrame(director));
    director.setFrameSize({1024, 768});  // a new shape: the whole frame again
    const auto& whole = changes.renderChanges(director);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w * whole[0].h, static_cast<int>(changes.frame().size()));
}

}  // namespace
