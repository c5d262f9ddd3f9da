// Pictures placed where they show that then belong to another picture.

#include "helper_scene.h"
#include "scenes/common/pictures/child_sprites.h"

namespace {

using namespace engine;

using ChildSpritesTest = HelperScene;

TEST_F(ChildSpritesTest, AttachedPicturesStayWhereTheyShowAndThenMoveWithTheirParent) {
    auto* parent = layer()->addChild(Sprite::create("gfx/SceneMenu3Step1/GulaSendok.png"), 5);  // 200 × 50
    parent->setPosition({793, 429});
    ChildSprites children;
    // The picture is named by the place where it shows, (729, 425) on the layer, although its
    // parent stands at (793, 429).
    auto* sugar = children.add(parent, "gfx/SceneMenu3Step1/Gula.png", {729, 425});
    EXPECT_EQ(sugar->parent(), nullptr);  // waits for attach
    children.attach();
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(sugar->parent(), parent);
    // Once attached, position() is relative to the parent, so the picture's middle is converted
    // back to world space for the comparison.
    EXPECT_EQ(
        sugar->convertToWorldSpace(Vec2(sugar->contentSize().width / 2, sugar->contentSize().height / 2)),
        Vec2(729, 425));
    parent->moveBy({100, -50});
    // The sugar is never moved itself: 729 + 100 = 829 and 425 − 50 = 375 come from the parent
    // alone.
    EXPECT_EQ(parent->convertToWorldSpace(sugar->position()), Vec2(829, 375));
}

}  // namespace
