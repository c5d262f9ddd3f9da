// Actions on nodes of a running scene, stepped by the director at 60 frames a second.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/clipping.h"
#include "engine/easing.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

// Runs actions on nodes of a live scene and checks positions, opacity and call-backs on exact
// frames. `drive` moves the director on by whole frames, and call-backs note drive.frame() to show
// when they ran. An action's first step is its time zero and reads the start values, so waits are
// written 1 + n: one frame to begin, then n frames for n/60 of a second. `layer` belongs to the
// running scene, which is what lets actions on its nodes advance; `node` is one plain child of it
// for the tests to use.
class Actions : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runNewScene();
        node = layer->addChild(Node::create());
    }
    /// Frames until `n` runs no action, counting from its first step (frame 0).
    int framesUntilIdle(Node* n, int limit = 2000) {
        for (int f = 0; f < limit; ++f) {
            drive.frames(1);
            if (n->numberOfRunningActions() == 0) return f;
        }
        ADD_FAILURE() << "still running after " << limit << " frames";
        return -1;
    }
    Layer* layer = nullptr;
    Node* node = nullptr;
};

TEST_F(Actions, DurationEndsOnTheRoundedFrame) {
    struct Case {
        double seconds;
        int frame;
    };
    // Seconds times 60, rounded to the nearest frame with halves up: 0.005 is 0.3 and ends on
    // frame 0, 0.105 is 6.3 and ends on 6, 0.11 is 6.6 and ends on 7, 0.125 is 7.5 and ends on 8.
    const Case cases[] = {{0, 0},    {0.005, 0}, {0.01, 1}, {0.1, 6}, {0.105, 6},
                          {0.11, 7}, {0.125, 8}, {0.5, 30}, {1.3, 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        node->runAction(DelayTime::create(c.seconds));
        EXPECT_EQ(framesUntilIdle(node), c.frame);
    }
}

TEST_F(Actions, OneStepSixtyStepsAndUnevenStepsAgree) {
    // Three ways to spend one second. The single step has to carry its unused half second from the
    // move into the jump; sixty times 1/60 need not add up to exactly 1, yet the ends must be
    // exact.
    const std::vector<std::vector<double>> splits = {
        {1.0}, std::vector<double>(60, 1.0 / 60), {0.3, 0.05, 0.65}};
    for (const auto& split : splits) {
        SCOPED_TRACE(split.size());
        auto* n = layer->addChild(Node::create());
        n->runAction(MoveTo::create(1.0, {100, 0}));
        auto* j = layer->addChild(Node::create());
        j->runAction(Sequence::create({MoveBy::create(0.5, {10, 0}), JumpBy::create(0.5, {0, 20}, 30, 2)}));
        director.actionManager().update(0);  // the first step reads start values
        for (double dt : split) director.actionManager().update(dt);
        EXPECT_EQ(n->position(), Vec2(100, 0));
        EXPECT_EQ(j->position(), Vec2(10, 20));
        EXPECT_EQ(n->numberOfRunningActions(), 0);
        EXPECT_EQ(j->numberOfRunningActions(), 0);
    }
}

TEST_F(Actions, SequenceCallBacksFireAtTheirCumulativeTimes) {
    std::vector<unsigned long> at;
    auto mark = [&] { return CallFunc::create([&] { at.push_back(drive.frame()); }); };
    const unsigned long start = drive.frame() + 1;
    node->runAction(Sequence::create({DelayTime::create(0.5), mark(), DelayTime::create(2.4), mark(),
                                      DelayTime::create(0.6), mark(), DelayTime::create(1.2), mark()}));
    drive.seconds(5);
    // The delays add up to 0.5, 2.9, 3.5 and 4.7 seconds, times 60; the call-backs take no time of
    // their own.
    const std::vector<unsigned long> expected = {start + 30, start + 174, start + 210, start + 282};
    EXPECT_EQ(at, expected);
}

TEST_F(Actions, LongSequenceDoesNotDrift) {
    std::vector<Ref<Action>> parts;
    std::vector<unsigned long> at;
    for (int i = 0; i < 100; ++i) {
        parts.push_back(DelayTime::create(0.1));
        parts.push_back(CallFunc::create([&] { at.push_back(drive.frame()); }));
    }
    const unsigned long start = drive.frame() + 1;
    node->runAction(Sequence::create(parts));
    drive.seconds(11);
    ASSERT_EQ(at.size(), 100u);
    // 0.1 has no exact binary value, so a hundred ends kept as a running sum could slip a frame;
    // the last call-back must still fall on frame 600.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(at[i], start + 6 * (i + 1)) << "call-back " << i;
}

TEST_F(Actions, ActionStartedByACallBackTakesItsFirstStepInThatFrame) {
    // `early` is stepped before `late` in every frame; an action `late` starts on it in a
    // call-back must still count from that frame.
    auto* early = layer->addChild(Node::create());
    // Gives `early` a running action first, so it already has its place ahead of `late` in the
    // stepping order.
    early->runAction(RepeatForever::create(RotateBy::create(1, 1)));
    auto* late = layer->addChild(Node::create());
    unsigned long startedIn = 0, endedIn = 0;
    drive.frames(1);
    late->runAction(Sequence::create(
        {DelayTime::create(0.1), CallFunc::create([&] {
             startedIn = drive.frame();
             early->runAction(Sequence::create(
                 {DelayTime::create(0.5), CallFunc::create([&] { endedIn = drive.frame(); })}));
         })}));
    drive.seconds(1);
    // Half a second is 30 frames; 31 would mean the new action waited for the next frame to take
    // its first step.
    EXPECT_EQ(endedIn, startedIn + 30);
}

TEST_F(Actions, InstantsAtTheStartFireOnTheFirstStepInOrder) {
    std::string log;
    node->runAction(Sequence::create({CallFunc::create([&] { log += "a"; }), DelayTime::create(0),
                                      CallFunc::create([&] { log += "b"; })}));
    EXPECT_EQ(log, "");  // not inside runAction
    drive.frames(1);
    EXPECT_EQ(log, "ab");
}

TEST_F(Actions, RelativeMovesStackAndSetsDuringAMoveSurvive) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 50}));
    drive.frames(31);                                     // half way
    // Both moves are half done, so the node goes from (50, 25) to (50, 1025). They add their
    // remaining 50 and 25 to whatever is there; a move that wrote positions from its start would
    // wipe out the set.
    node->setPosition(node->position() + Vec2(0, 1000));  // a drag or a set while moving
    drive.seconds(1);
    EXPECT_EQ(node->position(), Vec2(100, 1050));
}

TEST_F(Actions, MoveToEndsExactlyOnItsTargetWhateverElseMoves) {
    node->setPosition({0.1f, 0.3f});
    // An overshooting ease from a start that floats cannot hold exactly: adding up parts could
    // miss the target by a rounding error, and the comparison is exact.
    node->runAction(easeBackOut(MoveTo::create(0.45, {568, 400.7f})));
    drive.seconds(1);
    EXPECT_EQ(node->position(), Vec2(568, 400.7f));

    // A relative move beside it, or a second move-to started half way (a panel sent back
    // before it arrived): the move-to that ends last decides where the node rests.
    node->runAction(MoveTo::create(1, {0, 0}));
    node->runAction(MoveBy::create(0.5, {0, -75}));
    drive.seconds(2);
    EXPECT_EQ(node->position(), Vec2(0, 0));

    node->runAction(easeBackOut(MoveTo::create(1, {567, 1069})));
    drive.frames(12);
    // Starts 12 frames after the first and so also ends 12 frames after it, which makes 269 the
    // resting height.
    node->runAction(easeBackOut(MoveTo::create(1, {567, 269})));
    drive.seconds(2);
    EXPECT_EQ(node->position(), Vec2(567, 269));
}

TEST_F(Actions, MoveByOnANodeMovesAtOnceFromWhereItIs) {
    node->setPosition({10, 20});
    node->moveBy({5, -30});
    EXPECT_EQ(node->position(), Vec2(15, -10));
}

TEST_F(Actions, JumpAndBezierFollowTheirPaths) {
    node->runAction(JumpBy::create(1, {100, 0}, 40, 2));
    drive.frames(1 + 15);  // t = 1/4: first hop at its top
    EXPECT_NEAR(node->position().x, 25, 1e-3);
    EXPECT_NEAR(node->position().y, 40, 1e-3);
    drive.frames(15);  // t = 1/2: between hops
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    drive.seconds(1);
    EXPECT_EQ(node->position(), Vec2(100, 0));

    auto* dip = layer->addChild(Node::create());
    dip->runAction(JumpTo::create(1, {10, 10}, -50, 1));
    drive.frames(1 + 30);
    EXPECT_NEAR(dip->position().y, 5 - 50, 1e-3);  // a negative height dips
    drive.seconds(1);
    EXPECT_EQ(dip->position(), Vec2(10, 10));

    auto* b = layer->addChild(Node::create());
    b->setPosition({568, 400});
    // The points are offsets from the start. At t = 1/2 the x offsets -170 and 170 cancel; in y,
    // 0.375 × -100 plus 0.125 × -100 gives -50.
    b->runAction(BezierBy::create(1, {-170, -50}, {170, -50}, {0, -100}));
    drive.frames(1 + 30);
    EXPECT_NEAR(b->position().x, 568, 1e-3);
    EXPECT_NEAR(b->position().y, 400 - 50, 1e-3);  // 0.375·(c1 + c2) + 0.125·end
    drive.seconds(1);
    EXPECT_NEAR(b->position().y, 300, 1e-3);
}

TEST_F(Actions, RotateToTakesTheShortWay) {
    struct Case {
        float from, to, end;
    };
    // Whole turns are dropped from the start, then the node turns at most 180 either way: 350 to
    // 10 turns +20 and ends at 370, -30 to 180 turns -150 and ends at -180, 720 counts as 0 and
    // ends at 90. The end is not brought back into 0 to 360.
    const Case cases[] = {{0, 270, -90}, {0, 180, 180}, {350, 10, 370}, {-30, 180, -180}, {720, 90, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        node->setRotation(c.from);
        node->runAction(RotateTo::create(0.5, c.to));
        drive.seconds(1);
        EXPECT_FLOAT_EQ(node->rotation(), c.end);
    }
}

TEST_F(Actions, StartValuesAreReadWhenEachStepStarts) {
    node->runAction(
        Sequence::create({ScaleTo::create(0.5, 2), RotateTo::create(0.5, 90), FadeOut::create(0.5)}));
    node->setOpacity(100);  // before the fade starts: the fade goes from 100
    // 30 frames for the scale, 30 for the turn and 15 for half the fade: 100 is down to 50. A fade
    // that read its start in runAction would miss the set above.
    drive.frames(1 + 30 + 30 + 15);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->opacity(), 50);
}

TEST_F(Actions, BlinkRestoresTheVisibilityItStartedFrom) {
    node->setVisible(false);
    node->runAction(Blink::create(1, 2));  // slices of 0.5 s: hidden, then shown
    drive.frames(1 + 10);
    EXPECT_FALSE(node->isVisible());
    drive.frames(10);
    EXPECT_TRUE(node->isVisible());  // a hidden node blinks visibly
    // A stop in a shown slice must still hide the node, as hidden is how it began.
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());

    auto* shown = layer->addChild(Node::create());
    // Inside an endless repeat the stop has to reach the inner blink, or the node would stay
    // hidden.
    shown->runAction(RepeatForever::create(Blink::create(1, 2)));
    drive.frames(1 + 5);
    EXPECT_FALSE(shown->isVisible());
    shown->stopAllActions();
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(Actions, RepeatRereadsStartValuesAndForeverNeverEnds) {
    // Three turns of 30 frames; the zero-length scale at the end of each turn adds no frame, so
    // the run is unfinished on frame 89 and done on 90.
    node->runAction(Repeat::create(Sequence::create({RotateBy::create(0.5, 90), ScaleTo::create(0, 1)}), 3));
    drive.frames(1 + 89);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    drive.frames(1);
    EXPECT_FLOAT_EQ(node->rotation(), 270);  // each turn starts where the last one ended
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    int calls = 0;
    auto* f = layer->addChild(Node::create());
    f->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++calls; })})));
    drive.frames(1 + 150);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(f->numberOfRunningActions(), 1);
}

TEST_F(Actions, RunningCountCountsOnlyThisNodesUnfinishedActions) {
    auto* child = node->addChild(Node::create());
    child->runAction(DelayTime::create(5));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    node->runAction(DelayTime::create(0.5));
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    drive.frames(1 + 29);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    drive.frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);  // dropped right after its last step
}

TEST_F(Actions, StoppingFromInsideACallBackCancelsTheRest) {
    bool later = false;
    // The call-back stops the sequence it is running in. The third part takes no time and would
    // fall in the same step, so the sequence must notice the stop before going on.
    node->runAction(
        Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { node->stopAllActions(); }),
                          CallFunc::create([&] { later = true; })}));
    node->runAction(MoveBy::create(1, {100, 0}));
    drive.seconds(2);
    EXPECT_FALSE(later);
    EXPECT_LT(node->position().x, 20);
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // A node removing itself stops its own remaining steps; the tree lets it go.
    const long before = Node::liveCount();
    // `before` was read ahead of this node's creation, so equality below means that nothing, its
    // own action included, still holds it.
    auto* gone = layer->addChild(Node::create());
    bool after = false;
    gone->runAction(Sequence::create(
        {DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    drive.seconds(1);
    EXPECT_FALSE(after);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(Actions, ActionsOnANodeOutsideARunningSceneWaitForIt) {
    auto loose = Node::create();
    loose->runAction(FadeIn::create(0.5));
    // Set while the action waits: the fade reads its start on its first step, and this is the
    // opacity it must find.
    loose->setOpacity(0);
    drive.seconds(1);
    EXPECT_EQ(loose->opacity(), 0);
    layer->addChild(loose);
    // 10 of the fade's 30 frames: 255 / 3 = 85. The second spent outside the scene counts for
    // nothing.
    drive.frames(1 + 10);
    EXPECT_EQ(loose->opacity(), 85);
    drive.seconds(1);
    EXPECT_EQ(loose->opacity(), 255);
}

TEST_F(Actions, AHeldSubtreeStandsStillAndGoesOnFromWhereItStood) {
    // Two like trees: a move, a delayed call-back, a timer on a child, a move on a free stencil
    // and a kept child's move. One is held for 120 frames: everything it holds ends exactly 120
    // frames after its twin's, and what it keeps runs with the twin.
    struct Probe {
        Node *root, *stencil, *kept;
        std::vector<unsigned long> ticks, calls;
    };
    // The call-backs capture `p` by reference and stay with the nodes, so each Probe has to stay
    // in place while frames run. Both trees are built in the same frame, which lets their frame
    // numbers be compared directly.
    auto build = [&](Probe& p) {
        p.root = layer->addChild(Node::create());
        auto* group = p.root->addChild(ClippingGroup::create(Node::create()));
        p.stencil = group->stencil();
        p.kept = p.root->addChild(Node::create());
        for (Node* n : {p.root, p.stencil, p.kept}) n->runAction(MoveBy::create(1, {60, 0}));
        group->schedule(
            "tick", [&p, this](float) { p.ticks.push_back(drive.frame()); }, 0.1f);
        p.root->runAction(Sequence::create(
            {DelayTime::create(0.5), CallFunc::create([&p, this] { p.calls.push_back(drive.frame()); })}));
    };
    Probe held, twin;
    build(held);
    build(twin);
    drive.frames(1 + 15);
    const unsigned long pausedAt = drive.frame();
    // The listed child is exempt from the hold. 15 frames in, a move of 60 a second stands at 15.
    held.root->pauseSubtree({held.kept});
    auto* late = held.root->addChild(Node::create());  // added under the hold: held too
    late->runAction(MoveBy::create(0.5, {30, 0}));
    drive.frames(120);
    EXPECT_EQ(held.root->position(), Vec2(15, 0));
    EXPECT_EQ(held.stencil->position(), Vec2(15, 0));
    EXPECT_EQ(late->position(), Vec2(0, 0));
    EXPECT_EQ(held.kept->position(), twin.kept->position());
    EXPECT_TRUE(held.calls.empty());
    held.root->resumeSubtree();
    // The held moves have 45 frames left, the delay 15 and `late` its 1 + 30, so 120 is enough for
    // them to end.
    drive.frames(120);
    EXPECT_EQ(held.root->position(), Vec2(60, 0));
    EXPECT_EQ(held.stencil->position(), Vec2(60, 0));
    EXPECT_EQ(late->position(), Vec2(30, 0));
    ASSERT_EQ(held.calls.size(), 1u);
    EXPECT_EQ(held.calls[0], twin.calls[0] + 120);
    // Ticks up to and including the frame of the hold match the twin's; later ones are 120 frames
    // behind. The twin ran on during the hold, so it has at least as many ticks to index.
    for (size_t i = 0; i < held.ticks.size(); ++i)
        EXPECT_EQ(held.ticks[i], twin.ticks[i] + (twin.ticks[i] > pausedAt ? 120 : 0)) << "tick " << i;

    // A node taken out of a held tree and put elsewhere runs again.
    held.root->pauseSubtree();
    // Keeps the node alive between leaving one parent and joining the next.
    Ref<Node> moved(late);
    late->removeFromParent();
    layer->addChild(moved);
    late->runAction(MoveBy::create(0.5, {30, 0}));
    drive.frames(1 + 30);
    EXPECT_EQ(late->position(), Vec2(60, 0));
}

TEST_F(Actions, FadesGoFromTheCurrentOpacityAndZeroTimeIsInstant) {
    node->setOpacity(150);
    node->runAction(FadeOut::create(0.2));
    drive.frames(1 + 6);
    EXPECT_EQ(node->opacity(), 75);
    drive.seconds(1);
    EXPECT_EQ(node->opacity(), 0);
    node->runAction(FadeIn::create(0));
    drive.frames(1);
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(Actions, AnimationShowsEachFrameAndKeepsTheLast) {
    writePng("gfx/sheet.png", 480, 240);
    auto anim = Animation::create(0.1);
    for (int i = 0; i < 4; ++i) anim->addCell("gfx/sheet.png", Rect(120.0f * i, 0, 120, 60 + 10.0f * i));
    auto* a = layer->addChild(Sprite::createEmpty());
    auto* b = layer->addChild(Sprite::createEmpty());
    a->setAnchorPoint({0, 0});
    a->runAction(Animate::create(anim));
    drive.frames(1);
    EXPECT_EQ(a->textureRect(), Rect(0, 0, 120, 60));
    EXPECT_EQ(a->anchorPoint(), Vec2(0, 0));  // kept
    b->runAction(Animate::create(anim));      // the same frames, its own run
    drive.frames(12);                         // a at 0.2 s
    EXPECT_EQ(a->textureRect().origin.x, 240);
    EXPECT_EQ(a->contentSize(), Size(120, 80));
    // `b` began a frame later and is at 11/60 s, still in the second cell.
    EXPECT_EQ(b->textureRect().origin.x, 120);
    drive.seconds(1);
    EXPECT_EQ(a->textureRect().origin.x, 360);  // the last frame stays
}

TEST_F(Actions, ProgressFromToClampsAndTakesItsFixedStart) {
    auto* bar = layer->addChild(ProgressDisplay::create(Sprite::createEmpty()));
    bar->setPercentage(80);
    // Zero time from 70 to 50: during the delay the bar keeps its 80, and on frame 60 it goes
    // straight to 50. The 70 must not show early.
    bar->runAction(Sequence::create({DelayTime::create(1), ProgressFromTo::create(0, 70, 50)}));
    drive.frames(1 + 59);
    EXPECT_EQ(bar->percentage(), 80);
    drive.frames(1);
    EXPECT_EQ(bar->percentage(), 50);
    bar->runAction(ProgressTo::create(0.5, 150));
    drive.seconds(1);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(Actions, LaterStartedScaleWinsWhileBothRun) {
    node->runAction(easeBackOut(ScaleTo::create(1, 1)));
    // Set after the first action was added but before a step is taken, so both scales start from
    // 0.
    node->setScale(0);
    node->runAction(ScaleTo::create(2, 3));
    drive.frames(1 + 30);
    EXPECT_NEAR(node->scaleX(), 0.75, 1e-5);  // the second: 0 → 3 over 2 s, at 0.5 s
}

}  // namespace
