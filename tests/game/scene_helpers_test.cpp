// The shared helpers of the recipe steps, each against its rules: the drag and its miss
// policies, a rigid group, the squash, the knife over guide marks in turn or pieces in any
// order, the level mask and picture stages.

#include <cmath>

#include "engine/actions.h"
#include "game_test.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/gestures/drag_group.h"
#include "scenes/common/gestures/knife.h"
#include "scenes/common/pictures/level_mask.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"

namespace {

using namespace engine;

// The expected hits below are worked out from this size: a banana's box reaches 130 to each side
// of its position and 40 up and down, so a picture of another size would change which drops hit.
constexpr const char* kBanana = "gfx/SceneMenu1Step1/PisangUtuh.png";  // 260 × 80
constexpr const char* kMark = "gfx/SceneMenu1Step1/PetunjukGarisBantu.png";
constexpr const char* kKnife = "gfx/SceneMenu1Step1/Pisau.png";

/// A scene to put pictures on: a step whose own pictures stay out of the way.
class Helpers : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step4");
        h().run(0.1);
    }
    // The layer holds the picture and the caller gets a plain pointer to it, to be used until the
    // test removes the picture from its parent. Tests that loop over cases remove theirs at the
    // end of a round, so that the next round starts without leftovers.
    Sprite* picture(const char* file, Vec2 at, int z = 5) {
        auto* s = layer()->addChild(Sprite::create(file), z);
        s->setPosition(at);
        return s;
    }
};

TEST_F(Helpers, ADragMissesByItsPolicyAndSquashesOnlyWhenAsked) {
    constexpr Vec2 kHome{800, 200}, kAway{500, 500}, kRest{900, 100};
    struct Case {
        const char* name;
        Miss miss;
        bool squash;
        Vec2 atOnce;     // just after the release
        Vec2 afterward;  // 0.6 s later
    };
    // The two places tell the policies apart. With no frame run after the release, a glide has not
    // yet left kAway while a snap or a jump is already done. Only the later look shows the glide's
    // end.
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
        // The three depths differ on purpose: the item starts at 5, is held at 9 and lands at 3 on
        // a miss, so the checks can tell the rule's value from a mere return to the old depth.
        DragRules rules{.item = item, .shadow = shadow, .zWhileHeld = 9, .zOnMiss = 3, .miss = c.miss};
        rules.glideSeconds = 0.5;
        rules.restingPlace = kRest;
        if (c.squash) rules.squash = SquashRules{};
        Drag drag(rules);
        // The touch is 100 right of the centre, still within the half width of 130. The item is
        // later expected exactly at kAway, so its centre goes to the finger and the grip's offset
        // is not kept.
        ASSERT_TRUE(drag.take(kHome + Vec2(100, 0)));
        EXPECT_FALSE(shadow->isVisible());
        EXPECT_EQ(item->localZOrder(), 9);
        drag.follow(kAway);
        // A miss by 40 units: the item at x 500 spans 370 to 630, and the target at x 200 ends at
        // 330.
        EXPECT_EQ(drag.release(kAway, {{target}}), -1);
        EXPECT_FALSE(drag.held());
        EXPECT_EQ(item->position(), c.atOnce);
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_EQ(item->localZOrder(), 3);
        EXPECT_FLOAT_EQ(item->scaleX(), c.squash ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(shadow->scaleY(), c.squash ? 0.8f : 1.0f);
        // Long enough for both the 0.5 s glide and the spring back to end, so the values after it
        // can be compared exactly.
        h().run(0.8);  // the squash springs back in 0.75 s
        EXPECT_EQ(item->position(), c.afterward);
        EXPECT_FLOAT_EQ(item->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(shadow->scaleY(), 1.0f);
        for (Sprite* s : {item, shadow, target}) s->removeFromParent();
    }
}

TEST_F(Helpers, ADragTakesOnlyAVisibleStillItemAndJudgesTargetsInOrder) {
    Sprite* item = picture(kBanana, {800, 200});
    Drag drag({.item = item});
    EXPECT_FALSE(drag.take({100, 100}));  // away from it
    item->setVisible(false);
    EXPECT_FALSE(drag.take({800, 200}));
    item->setVisible(true);
    // A move by nothing: the item stays at the same place for its second, so the refusal below can
    // come only from the running action and not from a touch beside it.
    item->runAction(MoveBy::create(1, {0, 0}));
    EXPECT_FALSE(drag.take({800, 200}));  // moving
    h().run(1.1);
    EXPECT_EQ(drag.release({0, 0}, {}), -1);  // nothing held: nothing happens

    // Their boxes share y 360 to 440; the first spans x 270 to 530 and the second 320 to 580. The
    // cases below are placed against these edges.
    Sprite* first = picture(kBanana, {400, 400});
    Sprite* second = picture(kBanana, {450, 400});
    struct Case {
        const char* name;
        Vec2 letGoAt;
        // The array behind each list lives as long as kCases, because it is written inside that
        // array's own braces. A Case built from a list made elsewhere could be left pointing at an
        // array that is gone.
        std::initializer_list<DropTarget> targets;
        int hit;
    };
    // The result is the index in the list as given, so with second listed before first, 0 means
    // second. Dropped at x 700 the item begins at 570, which overlaps second by 10 and misses
    // first. At (460, 450) the item's box still overlaps first, but the touch point is above 440,
    // so judging by touch gives −1. For IsTouches the right edge, x 530, is already outside.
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
        // Put back by hand, since the next round takes the item at this point again.
        item->setPosition({800, 200});
    }

    FillOrder cavities(3);  // filled 0, 1, 2 whichever cavity is hit
    EXPECT_EQ(cavities.next(), 0);
    EXPECT_EQ(cavities.next(), 1);
    EXPECT_EQ(cavities.next(), 2);
    EXPECT_TRUE(cavities.full());
    EXPECT_EQ(cavities.next(), -1);
}

TEST_F(Helpers, AKnifeCutsItsMarksInOrderWhileMovingOrWhenLetGo) {
    struct Case {
        const char* name;
        KnifeOverMarks::Judged judged;
        int cutsWhileMoving;  // after passing over mark 0
        int cutsAfterRelease;
        int misses;  // at the end; judged while moving, a release away from the next mark misses
    };
    // While moving, the cut falls during the first stroke, and letting go there is away from mark
    // 1, the next in turn: one miss, and the second stroke adds another. On release, the first
    // letting go is itself the cut, so only the second stroke misses.
    const Case kCases[] = {
        {"judged while moving", KnifeOverMarks::Judged::WhileMoving, 1, 1, 2},
        {"judged on release", KnifeOverMarks::Judged::OnRelease, 0, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* knife = picture(kKnife, {900, 100});
        std::vector<Sprite*> marks = {picture(kMark, {300, 400}), picture(kMark, {600, 400})};
        // Hidden first, so that seeing mark 0 after the take proves that the take showed it.
        for (Sprite* m : marks) m->setVisible(false);
        std::vector<int> cut;
        int misses = 0;
        bool allowed = false;
        KnifeOverMarks k({.knife = knife,
                          .marks = marks,
                          .judged = c.judged,
                          .canTake = [&] { return allowed; },
                          .onCut = [&](int i) { cut.push_back(i); },
                          .onMiss = [&] { ++misses; }});
        EXPECT_FALSE(k.take({900, 100}));  // the step does not allow it yet
        allowed = true;
        EXPECT_FALSE(k.take({100, 100}));  // not on the knife
        ASSERT_TRUE(k.take({900, 100}));
        EXPECT_TRUE(marks[0]->isVisible());  // the current mark shows
        k.follow({600, 400});                // over the second mark: not the current one
        EXPECT_TRUE(cut.empty());
        k.follow({300, 400});
        EXPECT_EQ(static_cast<int>(cut.size()), c.cutsWhileMoving);
        k.release();
        EXPECT_EQ(static_cast<int>(cut.size()), c.cutsAfterRelease);
        EXPECT_EQ(cut.front(), 0);
        EXPECT_EQ(k.cutsMade(), 1);
        EXPECT_EQ(k.currentMark(), marks[1]);
        // The knife is taken where the last stroke let it go, not at its starting place; no frame
        // has run in between.
        ASSERT_TRUE(k.take({300, 400}));
        k.follow({100, 600});  // away from every mark
        k.release();
        EXPECT_EQ(misses, c.misses);
        EXPECT_EQ(k.cutsMade(), 1);
        k.restart();
        EXPECT_EQ(k.currentMark(), marks[0]);
        knife->removeFromParent();
        for (Sprite* m : marks) m->removeFromParent();
    }
}

TEST_F(Helpers, AKnifeCutsMarksInAnyOrderEachOnceTheFirstGivenFirst) {
    struct Case {
        const char* name;
        KnifeOverMarks::Judged judged;
        int misses;  // judged while moving, a release misses over no uncut mark, even after a cut
    };
    // Four strokes are counted. On release, only the third finds no uncut mark. While moving, the
    // first stroke cuts mark 0 and is let go over mark 1, still uncut, so it does not miss; the
    // second cuts mark 1 and then has none left under it, the third finds none, and the fourth
    // cuts the last mark: three misses.
    const Case kCases[] = {
        {"judged on release", KnifeOverMarks::Judged::OnRelease, 1},
        {"judged while moving", KnifeOverMarks::Judged::WhileMoving, 3},
    };
    constexpr Vec2 kOverFirstTwo{315, 400}, kOverLast{600, 400};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* knife = picture(kKnife, {900, 100});  // 56 wide: over marks 0 and 1 at once
        std::vector<Sprite*> marks = {picture(kMark, {300, 400}), picture(kMark, {330, 400}),
                                      picture(kMark, {600, 400})};
        for (Sprite* m : marks) m->setVisible(false);
        std::vector<int> cut;
        int misses = 0;
        KnifeOverMarks k({.knife = knife,
                          .marks = marks,
                          .order = KnifeOverMarks::Order::Any,
                          .judged = c.judged,
                          .onCut = [&](int i) { cut.push_back(i); },
                          .onMiss = [&] { ++misses; }});
        // Takes the knife wherever the previous stroke left it. A failed ASSERT here leaves only
        // the lambda, and the test goes on to its next check.
        const auto stroke = [&](Vec2 to) {
            ASSERT_TRUE(k.take(knife->position()));
            k.follow(to);
            k.release();
        };
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0}));  // the first given of the two under it
        EXPECT_EQ(k.currentMark(), nullptr);
        for (Sprite* m : marks) EXPECT_FALSE(m->isVisible());  // none waits its turn to show
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0, 1}));  // a mark is cut once
        stroke(kOverFirstTwo);
        EXPECT_EQ(cut, std::vector<int>({0, 1}));
        stroke(kOverLast);
        EXPECT_EQ(cut, std::vector<int>({0, 1, 2}));
        EXPECT_TRUE(k.done());
        EXPECT_EQ(misses, c.misses);
        // The misses are compared before this, as the stroke that follows may add one. cutsMade
        // starts again from 0, while the test's own list keeps the earlier cuts.
        k.restart();  // every mark uncut again
        stroke(kOverLast);
        EXPECT_EQ(cut, std::vector<int>({0, 1, 2, 2}));
        EXPECT_EQ(k.cutsMade(), 1);
        knife->removeFromParent();
        for (Sprite* m : marks) m->removeFromParent();
    }
}

TEST_F(Helpers, ALevelMaskStartsEmptyAndItsContentRisesIntoTheStencil) {
    LevelMask mask;
    mask.build(*layer(), 5);
    auto content = Sprite::create("gfx/SceneMenu1Step3/GelasAdonan.png");
    content->setPosition({257, 176});
    Sprite* drink = mask.add(content);
    ASSERT_EQ(mask.stencil()->children().size(), 1u);
    const Node* copy = mask.stencil()->children().front().get();
    EXPECT_EQ(copy->position(), Vec2(257, 176));  // the stencil holds it at rest
    EXPECT_FLOAT_EQ(mask.group()->alphaThreshold(), 0.05f);
    // Only the content goes down, 176 − 300 = −124. The stencil's copy is a separate node and must
    // stay at rest, or the opening would sink along with the drink.
    mask.lower(300);
    EXPECT_EQ(drink->position(), Vec2(257, -124));
    EXPECT_EQ(copy->position(), Vec2(257, 176));
    drink->runAction(Sequence::create({DelayTime::create(1), mask.rise(2)}));
    struct Step {
        double after;
        float y;
    };
    // The times add up: at 1 s the delay ends, at 2 s the rise is half done (−124 + 150 = 26), and
    // at 3.1 s it is over. The tolerance of 3 covers about one frame of a rise of 150 units a
    // second.
    for (const Step& s : {Step{1, -124}, Step{1, 26}, Step{1.1, 176}}) {
        h().run(s.after);
        EXPECT_NEAR(drink->position().y, s.y, 3) << "after " << h().now();
    }
    EXPECT_EQ(drink->position(), Vec2(257, 176));
}

TEST_F(Helpers, PictureStagesChangeTheSamePictureOnATimelineOfWaits) {
    Sprite* drink = picture("gfx/SceneMenu1Step3/1.png", {812, 225});
    drink->setRotation(7);
    // The entry's index is the stage number, so entry 2 holds for 2.png. Shifts count from the
    // place where the picture was attached, not from the stage before: 812 − 32 = 780. The
    // rotation is set, not added, so the 7 degrees are gone at stage 2.
    PictureStages stages("gfx/SceneMenu1Step3/%d.png", {{}, {}, {{-22, 0}}, {{-32, 0}, -10}});
    stages.attach(drink);
    layer()->runAction(Sequence::create(afterEachWait({0.5, 0.25, 0.25}, [&] { stages.next(); })));
    struct Step {
        double after;
        int number;
        Vec2 at;
        float rotation;
    };
    // The changes come at 0.5, 0.75 and 1 s, and the looks at 0.4, 0.6, 0.85 and 1.1 s, clear of
    // them. The third change finds no further stage and leaves the picture as it is.
    const Step kSteps[] = {
        {0.4, 1, {812, 225}, 7},
        {0.2, 2, {790, 225}, 0},
        {0.25, 3, {780, 225}, -10},
        {0.25, 3, {780, 225}, -10},  // the last stage stays
    };
    for (const Step& s : kSteps) {
        h().run(s.after);
        SCOPED_TRACE(h().now());
        EXPECT_EQ(stages.number(), s.number);
        EXPECT_EQ(drink->file(), "gfx/SceneMenu1Step3/" + std::to_string(s.number) + ".png");
        EXPECT_EQ(drink->position(), s.at);
        EXPECT_FLOAT_EQ(drink->rotation(), s.rotation);
    }
}

TEST_F(Helpers, TheFreezeFlagHoldsWhileTheStepOrThePopupHoldsIt) {
    struct Case {
        const char* name;
        const char* events;  // f freeze, u unfreeze, m menu button, n No
        bool frozen;
        bool popupOpen;
    };
    // The step's hold and the popup's count separately. In "mfu" the step lets go but the popup is
    // still open, so the flag stays; in "mfn" the popup closes and the step's own hold keeps it
    // until a "u".
    const Case kCases[] = {
        {"the popup raised and put away", "mn", false, false},
        {"the menu does nothing in a frozen phase", "fm", true, false},
        {"a timeline never unfreezes under the popup", "mfu", true, true},
        {"No leaves a frozen phase frozen", "mfn", true, false},
        {"... until its own timeline ends it", "mfnu", false, false},
        {"a frozen phase on its own", "fu", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto layerRef = Layer::create();
        Layer* l = layer()->addChild(layerRef, 5);
        Sprite* background = picture("gfx/BG/BG14.jpg", {568, 320}, 0);
        StepFrame frame;
        frame.begin(*l, "SceneMenu1Step4");
        frame.build(*l, *background, [] {});
        frame.open();
        frame.opened();
        // No frame runs between the events, so each must take effect at once for the next to meet
        // the right state.
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'f') frame.freeze();
            if (*e == 'u') frame.unfreeze();
            if (*e == 'm') frame.popup.ButtonMenuCallback();
            if (*e == 'n') frame.popup.ButtonNoCallback();
        }
        EXPECT_EQ(frame.frozen(), c.frozen);
        EXPECT_EQ(frame.popup.isOpen(), c.popupOpen);
        l->removeFromParent();
        background->removeFromParent();
    }
}

TEST_F(Helpers, AGroupHangsFromItsLastMemberAndComesBackWhole) {
    struct Case {
        const char* name;
        std::vector<Vec2> places;
        Vec2 touch;
    };
    const Case cases[] = {
        {"one picture", {{300, 300}}, {700, 400}},
        {"a pile", {{225, 225}, {325, 225}, {273, 201}, {225, 175}, {325, 175}}, {941, 170}},
        {"a row", {{100, 100}, {200, 100}, {300, 100}}, {50, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> members;
        for (Vec2 p : c.places) members.push_back(picture(kMark, p));
        DragGroup group(members);
        group.take();
        EXPECT_EQ(group.start(), c.places.back());
        // A stop on the way: the places checked after the second follow must come from the latest
        // touch alone, with nothing added up from this one.
        group.follow(c.touch - Vec2(30, 30));
        group.follow(c.touch);
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i]->position(), c.touch + (c.places[i] - c.places.back())) << i;
        // The offset alone, as the group's place is given as (0, 0). For the pile it is (225, 225)
        // − (325, 175) = (−100, 50), which puts the first member at (841, 220) under the touch at
        // (941, 170).
        EXPECT_EQ(group.placeFor(*group.first(), {0, 0}), c.places.front() - c.places.back());
        group.putBack();
        for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i]->position(), c.places[i]) << i;
        for (Node* m : members) m->removeFromParent();
    }
}

}  // namespace
