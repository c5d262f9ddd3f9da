// The node tree: boxes, spaces, draw order, and sprites' pictures.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/color_layer.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

// Checks the geometry of nodes, the order of children, and how sprites take, share and replace
// their pictures. No scene is run and no frame is driven here, so boxes, spaces and order must be
// right when asked for straight after a setter. Y grows upwards, rotation is in degrees clockwise,
// and a child's position counts from the bottom-left corner of its parent's box. Tests that need
// valid pictures write them into the asset folder first, since sprites load them by path.
class NodeTest : public testsupport::EngineTest {};

// Compares the lower-left corner and the size with a small tolerance, because turned boxes come
// from float arithmetic and seldom land on whole numbers.
void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(NodeTest, BoundingBoxUnderAnchorScaleAndRotation) {
    // The anchor is the point that sits at the position and about which the node scales and turns.
    // Squashed to 120 × 32 about its centre, the box starts at 200 - 60 = 140 and 100 - 16 = 84.
    // Turned 90 degrees about its corner, the right end (100, 0) goes to (0, -100) and the top (0,
    // 40) to (40, 0), so the box spans 200..240 by 0..100.
    struct Case {
        const char* name;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // A 100 × 40 picture at (200, 100).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 80, 100, 40}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 40}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {100, 60, 100, 40}},
        {"squashed", {0.5f, 0.5f}, 1.2f, 0.8f, 0, {140, 84, 120, 32}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {180, 50, 40, 100}},
        {"turned about its corner", {0, 0}, 1, 1, 90, {200, 0, 40, 100}},
        {"scale 0", {0.5f, 0.5f}, 0, 0, 0, {200, 100, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Sprite::createEmpty();
        n->setContentSize({100, 40});
        n->setPosition({200, 100});
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.sx);
        n->setScaleY(c.sy);
        n->setRotation(c.rotation);
        n->setVisible(false);  // hidden pictures keep their boxes
        expectRect(n->boundingBox(), c.expected);
    }
}

TEST_F(NodeTest, RotationIsClockwise) {
    auto n = Node::create();
    n->setRotation(90);
    // Without a parent, world space shows the node's own turn alone: (0, 10) must land on (10, 0).
    // A turn the other way would give (-10, 0).
    const Vec2 up = n->convertToWorldSpace({0, 10});
    EXPECT_NEAR(up.x, 10, 1e-4);  // "up" turns to the right
    EXPECT_NEAR(up.y, 0, 1e-4);
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTripThroughParents) {
    auto parent = Sprite::createEmpty();
    parent->setContentSize({200, 100});
    parent->setPosition({500, 300});
    parent->setRotation(30);
    parent->setScale(1.5f);
    auto* child = parent->addChild(Sprite::createEmpty());
    child->setContentSize({20, 20});
    child->setPosition({40, 60});  // in the parent's space, from its bottom-left corner
    // Goes through the child's transform and then the parent's turn and scale; the way back has to
    // undo them in reverse order.
    const Vec2 world = child->convertToWorldSpace({3, 4});
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);
    // The child's centre is at (40, 60) of the parent's space.
    const Vec2 inParent = parent->convertToNodeSpace(child->convertToWorldSpace({10, 10}));
    EXPECT_NEAR(inParent.x, 40, 1e-3);
    EXPECT_NEAR(inParent.y, 60, 1e-3);

    // Scale 0 squeezes everything to one point and has no inverse. The conversion must still
    // return, with a point outside the child's box, so that a hit test on it fails.
    parent->setScale(0);
    const Vec2 none = child->convertToNodeSpace({500, 300});
    EXPECT_FALSE(Rect(0, 0, 20, 20).containsPoint(none));
}

TEST_F(NodeTest, RectEdgesCountAsInside) {
    const Rect r(10, 10, 20, 20);
    // The rectangle spans 10..30 on both axes, and both ends belong to it. Neighbours that share
    // an edge therefore both contain its points, and touching at one corner counts as
    // intersecting.
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 30}));
    EXPECT_FALSE(r.containsPoint({30.01f, 30}));
    EXPECT_TRUE(r.intersectsRect({30, 30, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({30.5f, 10, 5, 5}));
}

TEST_F(NodeTest, EqualZKeepsArrivalAndAChangedZGoesAfterItsEquals) {
    auto parent = Node::create();
    auto* a = parent->addChild(Node::create(), 0);
    auto* b = parent->addChild(Node::create(), 0);
    auto* c = parent->addChild(Node::create(), -1);
    // Reads the children afresh at each call, so every check sees the order of that moment.
    auto order = [&] {
        std::vector<Node*> v;
        for (auto& n : parent->children()) v.push_back(n.get());
        return v;
    };
    EXPECT_EQ(order(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(1);
    a->setLocalZOrder(0);  // "z 1 then back to 0" puts it after b
    EXPECT_EQ(order(), (std::vector<Node*>{c, b, a}));
    // Code that sets the same z again and again thus does not reshuffle equal siblings.
    b->setLocalZOrder(0);  // the same value changes nothing
    EXPECT_EQ(order(), (std::vector<Node*>{c, b, a}));
}

TEST_F(NodeTest, ColorLayerIsPlacedByItsCornerAndScalesAboutItsCentre) {
    auto layer = ColorLayer::create({255, 255, 255, 0});
    EXPECT_EQ(layer->contentSize(), Size(1136, 640));
    expectRect(layer->boundingBox(), {0, 0, 1136, 640});
    layer->setScale(0.5f);
    // The centre stays at (568, 320) while the size halves to 568 × 320, so the corner moves to
    // 568 - 284 = 284 and 320 - 160 = 160. Moving the layer by -100 then shifts the box from 160
    // to 60.
    expectRect(layer->boundingBox(), {284, 160, 568, 320});
    layer->setPosition({0, -100});
    expectRect(layer->boundingBox(), {284, 60, 568, 320});
}

TEST_F(NodeTest, SpritePicturesFromFilesCellsAndCopies) {
    writePng("gfx/a.png", 120, 80);
    writePng("gfx/b.png", 30, 50);
    auto s = Sprite::create("gfx/a.png");
    EXPECT_EQ(s->contentSize(), Size(120, 80));
    EXPECT_EQ(s->file(), "gfx/a.png");
    // The rectangle gives corner, then size: a 60 × 40 window into the 120 × 80 picture. The
    // sprite takes the window's size though the texture is the whole sheet.
    auto cell = Sprite::createWithSheetCell("gfx/a.png", {60, 0, 60, 40});
    EXPECT_EQ(cell->contentSize(), Size(60, 40));
    EXPECT_EQ(cell->texture(), s->texture());  // one texture per path

    auto copy = Sprite::createCopyOf(*s);
    s->initWithFile("gfx/b.png");
    EXPECT_EQ(copy->contentSize(), Size(120, 80));  // the copy keeps what it copied
    EXPECT_EQ(copy->file(), "gfx/a.png");
}

TEST_F(NodeTest, ReinitialisingKeepsTheNodeAndResetsAnchorAndFlips) {
    writePng("gfx/a.png", 120, 80);
    writePng("gfx/b.png", 30, 50);
    auto parent = Node::create();
    // Z order 4 and tag 77, like the values set below, differ from the defaults, so a reset of one
    // of them would show.
    auto* s = parent->addChild(Sprite::create("gfx/a.png"), 4, 77);
    auto* kid = s->addChild(Node::create());
    s->setPosition({10, 20});
    s->setScale(2);
    s->setRotation(15);
    s->setOpacity(90);
    s->setColor({1, 2, 3});
    s->setName("wafer");
    s->setVisible(false);
    s->setAnchorPoint({1, 1});
    s->setFlipX(true);
    s->setFlipY(true);
    // Only the picture, its size, the anchor and the flips may change here; the place in the tree,
    // the children and the other settings must survive.
    ASSERT_TRUE(s->initWithFile("gfx/b.png"));
    EXPECT_EQ(s->parent(), parent.get());
    EXPECT_EQ(s->contentSize(), Size(30, 50));
    EXPECT_EQ(s->position(), Vec2(10, 20));
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->rotation(), 15);
    EXPECT_EQ(s->opacity(), 90);
    EXPECT_EQ(s->color(), (Color3B{1, 2, 3}));
    EXPECT_EQ(s->name(), "wafer");
    EXPECT_EQ(s->tag(), 77);
    EXPECT_EQ(s->localZOrder(), 4);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->children().front().get(), kid);
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->isFlipX() || s->isFlipY());

    EXPECT_FALSE(s->initWithFile("gfx/missing.png"));  // keeps the old picture
    EXPECT_EQ(s->contentSize(), Size(30, 50));
}

TEST_F(NodeTest, MissingOrBrokenImagesGiveEmptySpritesAndOneWarningEach) {
    std::filesystem::create_directories(assetDir() / "gfx");
    // The lengths are given because the bytes contain zeros, at which a plain literal would be
    // cut. The PNG stops after its 8-byte signature, a 4-byte length and the chunk name, 16 in
    // all; the JPEG stops inside its first segment.
    const std::pair<const char*, std::string> broken[] = {
        {"gfx/empty.png", ""},
        {"gfx/garbage.png", "this is not an image"},
        {"gfx/truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"gfx/truncated.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)},
    };
    for (auto& [path, bytes] : broken) {
        std::FILE* f = std::fopen((assetDir() / path).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    testing::internal::CaptureStderr();
    // The second round asks for the same paths again: a failure already reported must stay quiet,
    // so ten attempts give five lines.
    for (int round = 0; round < 2; ++round) {
        for (const char* path :
             {"gfx/none.png", "gfx/empty.png", "gfx/garbage.png", "gfx/truncated.png", "gfx/truncated.jpg"}) {
            SCOPED_TRACE(path);
            auto s = Sprite::create(path);
            EXPECT_EQ(s->contentSize(), Size(0, 0));
            EXPECT_EQ(s->texture(), nullptr);
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Counts line ends in all of the captured output, so each warning must be exactly one line and
    // nothing else may be printed.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 5) << err;
    EXPECT_NE(err.find("gfx/truncated.jpg"), std::string::npos);
}

}  // namespace
