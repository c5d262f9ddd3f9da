// The level mask: a liquid that starts empty and rises into its container's shape.

#include "engine/actions.h"
#include "helper_scene.h"
#include "scenes/common/pictures/level_mask.h"

namespace {

using namespace engine;

using LevelMaskTest = HelperScene;

// Builds a mask, adds a picture, lowers it and lets it rise, checking that the stencil's copy
// stays at rest while the drawn picture moves through it.
TEST_F(LevelMaskTest, ALevelMaskStartsEmptyAndItsContentRisesIntoTheStencil) {
    LevelMask mask;
    mask.build(*layer(), 5);
    auto content = Sprite::create("gfx/SceneMenu1Step3/GelasAdonan.png");
    content->setPosition({257, 176});
    Sprite* drink = mask.add(content);
    ASSERT_EQ(mask.stencil()->children().size(), 1u);
    const Node* copy = mask.stencil()->children().front().get();
    EXPECT_EQ(copy->position(), Vec2(257, 176));  // the stencil holds it at rest
    EXPECT_FLOAT_EQ(mask.group()->alphaThreshold(), 0.05f);
    mask.lower(300);
    EXPECT_EQ(drink->position(), Vec2(257, -124));
    EXPECT_EQ(copy->position(), Vec2(257, 176));
    drink->runAction(Sequence::create({DelayTime::create(1), mask.rise(2)}));
    struct Step {
        double after;
        float y;
    };
    // Lowered by 300, the picture starts at 176 - 300 = -124. After the 1 s delay it climbs 150 a
    // second, so it is at 26 halfway; the tolerance of 3 allows 0.02 s of frame rounding.
    for (const Step& s : {Step{1, -124}, Step{1, 26}, Step{1.1, 176}}) {
        h().run(s.after);
        EXPECT_NEAR(drink->position().y, s.y, 3) << "after " << h().now();
    }
    EXPECT_EQ(drink->position(), Vec2(257, 176));
}

}  // namespace
