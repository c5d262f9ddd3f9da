// The drag: its miss policies and the squash, what it takes and how it judges targets.

#include "engine/actions.h"
#include "helper_scene.h"
#include "scenes/common/gestures/drag.h"

namespace {

using namespace engine;

// Drives a drag by hand through take, follow and release, and checks what each call answers and
// where it leaves the item. The first test lets go away from the target under every miss policy in
// its table, looking once before the clock moves and once after the glide and the squash have
// ended. The second covers refused takes, then how release picks a target, and ends with the order
// in which cavities fill.
constexpr const char* kBanana = "gfx/SceneMenu1Step1/PisangUtuh.png";  // 260 × 80
using DragTest = HelperScene;

TEST_F(DragTest, ADragMissesByItsPolicyAndSquashesOnlyWhenAsked) {
    constexpr Vec2 kHome{800, 200}, kAway{500, 500}, kRest{900, 100};
    struct Case {
        const char* name;
        Miss miss;
        bool squash;
        Vec2 atOnce;     // just after the release
        Vec2 afterward;  // 0.6 s later
    };
    const Case kCases[] = {
        {"snap back", Miss::SnapBack, false, kHome, kHome},
        {"glide back", Miss::GlideBack, false, kAway, kHome},
        {"jump to its resting place", Miss::JumpTo, true, kRest, kRest},
        {"stay", Miss::Stay, true, kAway, kAway},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* item = picture(kBanana, kHome);
        Sprite* shadow = picture(kBanana, kHome + Vec2(0, -20), 4);
        Sprite* target = picture(kBanana, {200, 500});
        DragRules rules{.item = item, .shadow = shadow, .zWhileHeld = 9, .zOnMiss = 3, .miss = c.miss};
        rules.glideSeconds = 0.5;
        rules.restingPlace = kRest;
        if (c.squash) rules.squash = SquashRules{};
        Drag drag(rules);
        // Taken 100 right of its centre, still inside the 260 wide box. The later position checks
        // expect the item exactly at the finger, so this offset must not survive the follow.
        ASSERT_TRUE(drag.take(kHome + Vec2(100, 0)));
        EXPECT_FALSE(shadow->isVisible());
        EXPECT_EQ(item->localZOrder(), 9);
        drag.follow(kAway);
        // At (500, 500) the item spans x 370..630 and the target at (200, 500) ends at x 330, so
        // the boxes are 40 apart and the release is a miss.
        EXPECT_EQ(drag.release(kAway, {{target}}), -1);
        EXPECT_FALSE(drag.held());
        // No frame has run since the release, so a glide still shows the item where it was let go,
        // while a snap or a jump has already happened.
        EXPECT_EQ(item->position(), c.atOnce);
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_EQ(item->localZOrder(), 3);
        EXPECT_FLOAT_EQ(item->scaleX(), c.squash ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(shadow->scaleY(), c.squash ? 0.8f : 1.0f);
        h().run(0.8);  // the squash springs back in 0.75 s
        EXPECT_EQ(item->position(), c.afterward);
        EXPECT_FLOAT_EQ(item->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(shadow->scaleY(), 1.0f);
        for (Sprite* s : {item, shadow, target}) s->removeFromParent();
    }
}

TEST_F(DragTest, ADragTakesOnlyAVisibleStillItemAndJudgesTargetsInOrder) {
    Sprite* item = picture(kBanana, {800, 200});
    Drag drag({.item = item});
    EXPECT_FALSE(drag.take({100, 100}));  // away from it
    item->setVisible(false);
    EXPECT_FALSE(drag.take({800, 200}));
    item->setVisible(true);
    // A move by nothing keeps the item in place for 1 s, so the refusal comes from the running
    // action and not from a changed position.
    item->runAction(MoveBy::create(1, {0, 0}));
    EXPECT_FALSE(drag.take({800, 200}));  // moving
    h().run(1.1);
    EXPECT_EQ(drag.release({0, 0}, {}), -1);  // nothing held: nothing happens

    Sprite* first = picture(kBanana, {400, 400});
    Sprite* second = picture(kBanana, {450, 400});
    struct Case {
        const char* name;
        Vec2 letGoAt;
        std::initializer_list<DropTarget> targets;
        int hit;
    };
    // The hit is an index into the case's own list. Let go at x 700 the item spans 570..830: it
    // clears the first box, which ends at 530, and overlaps the second, which ends at 580.
    const Case kCases[] = {
        {"boxes: both hit, the first in order wins", {420, 400}, {{second}, {first}}, 0},
        {"boxes: only the second", {700, 400}, {{first}, {second}}, 1},
        {"touch point in the box", {460, 430}, {{first, DropTarget::Judge::Touch}}, 0},
        {"touch point outside the box", {460, 450}, {{first, DropTarget::Judge::Touch}}, -1},
        {"isTouches inside", {529, 439}, {{first, DropTarget::Judge::IsTouches}}, 0},
        {"isTouches on the edge", {530, 439}, {{first, DropTarget::Judge::IsTouches}}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drag.take({800, 200}));
        drag.follow(c.letGoAt);
        EXPECT_EQ(drag.release(c.letGoAt, c.targets), c.hit);
        // The next case takes the item at (800, 200) again, so it has to stand there whatever the
        // release did with it.
        item->setPosition({800, 200});
    }

    FillOrder cavities(3);  // filled 0, 1, 2 whichever cavity is hit
    EXPECT_EQ(cavities.next(), 0);
    EXPECT_EQ(cavities.next(), 1);
    EXPECT_EQ(cavities.next(), 2);
    EXPECT_TRUE(cavities.full());
    EXPECT_EQ(cavities.next(), -1);
}

}  // namespace
