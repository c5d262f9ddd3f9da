// Scene changes, the fade and its input block, the frame loop and the visible area.

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "test_support.h"

namespace {

using namespace engine;

class DirectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director.setSceneObserver([this](Scene& s) { told.push_back(&s); });
    }
    std::vector<Scene*> told;
};

/// A layer that counts the touches and keys it hears.
class CountingLayer : public Layer {
public:
    static Ref<CountingLayer> create() {
        Ref<CountingLayer> l(new CountingLayer);
        l->init();
        l->listenToTouches();
        l->listenToKeys();
        return l;
    }
    bool onTouchBegan(Touch&) override {
        ++touches;
        return true;
    }
    void onKeyPressed(KeyCode k) override { keys.push_back(k); }
    int touches = 0;
    std::vector<KeyCode> keys;
};

Ref<Scene> sceneWith(CountingLayer** out) {
    auto s = Scene::create();
    auto l = CountingLayer::create();
    *out = l.get();
    s->addChild(l, 0, 1);
    return s;
}

TEST_F(DirectorTest, ReplacementWaitsForTheEndOfTheFrame) {
    runNewScene();
    Scene* first = director.runningScene();
    auto next = makeScene();
    bool ranAfter = false;
    first->runAction(CallFunc::create([&] {
        director.replaceScene(next);
        ranAfter = director.runningScene() == first;  // the caller's code goes on in the old scene
    }));
    drive.frames(1);
    EXPECT_TRUE(ranAfter);
    EXPECT_EQ(director.runningScene(), next.get());
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], next.get());
}

TEST_F(DirectorTest, FadeTimingInputBlockAndRelease) {
    CountingLayer* oldLayer;
    director.runWithScene(sceneWith(&oldLayer));
    Ref<Scene> oldScene(director.runningScene());  // held here so its counts can be read after it leaves
    drive.frames(1);
    const long nodesBefore = Node::liveCount();

    CountingLayer* newLayer;
    auto incoming = sceneWith(&newLayer);
    bool enteredActionRan = false;
    incoming->runAction(
        Sequence::create({DelayTime::create(0.25), CallFunc::create([&] { enteredActionRan = true; })}));
    director.replaceSceneWithFade(incoming);
    incoming = nullptr;
    drive.frames(1);  // the request is applied after this frame
    EXPECT_TRUE(director.isTransitionRunning());

    // 30 frames of fade from the end of the asking frame, during which nothing hears input.
    for (int f = 0; f < 30; ++f) {
        EXPECT_FALSE(director.isInputOpen()) << "frame " << f;
        director.queueTouch(TouchPhase::Began, {500, 300});
        director.queueTouch(TouchPhase::Ended, {500, 300});
        director.queueKey(kKeyBack, true);
        director.queueKey(kKeyBack, false);
        drive.frames(1);
    }
    EXPECT_EQ(oldLayer->touches + newLayer->touches, 0);
    oldScene = nullptr;
    EXPECT_TRUE(enteredActionRan);  // the new scene ran from the start of the fade
    EXPECT_FALSE(director.isTransitionRunning());
    EXPECT_TRUE(director.isInputOpen());
    drive.tap({500, 300});
    drive.key(kKeyBack);  // the release dropped during the fade left no key held down
    EXPECT_EQ(newLayer->touches, 1);
    EXPECT_EQ(newLayer->keys, std::vector<KeyCode>{kKeyBack});
    // The old scene and its layer are gone; the new one has as many nodes.
    EXPECT_EQ(Node::liveCount(), nodesBefore);
}

TEST_F(DirectorTest, NewSceneTimeStartsAtTheEndOfTheAskingFrame) {
    runNewScene();
    unsigned long askedIn = 0, firedAt = 0;
    auto next = makeScene();
    next->runAction(
        Sequence::create({DelayTime::create(0.65), CallFunc::create([&] { firedAt = drive.frame(); })}));
    director.runningScene()->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                                             askedIn = drive.frame();
                                                             director.replaceScene(next);
                                                         })}));
    drive.seconds(2);
    EXPECT_EQ(firedAt, askedIn + 39);  // 0.65 s after the frame that asked
}

TEST_F(DirectorTest, AKeyThatChangesTheSceneIsNotHeldDownAfterwards) {
    struct Leaving : Layer {
        Ref<Scene> next;
        void onKeyPressed(KeyCode) override { Director::instance().replaceSceneWithFade(next); }
    };
    Ref<Leaving> first(new Leaving);
    first->listenToKeys();
    CountingLayer* second;
    first->next = sceneWith(&second);
    auto s = Scene::create();
    s->addChild(first);
    director.runWithScene(s);
    drive.key(kKeyBack);  // pressed and released in one frame: the release finds input closed
    drive.seconds(1);
    drive.key(kKeyBack);
    EXPECT_EQ(second->keys, std::vector<KeyCode>{kKeyBack});
}

TEST_F(DirectorTest, FadeCoversWithBlackAtItsMiddle) {
    runNewScene();
    Scene* first = director.runningScene();
    director.replaceSceneWithFade(makeScene());
    drive.frames(1);
    drive.frames(12);  // 0.2 s into the fade: the old scene, 80 % black
    EXPECT_EQ(director.sceneToDraw(), first);
    EXPECT_NEAR(director.fadeCover(), 0.8, 1e-9);
    drive.frames(8);  // 1/3 s: the new scene, two thirds black
    EXPECT_NE(director.sceneToDraw(), first);
    EXPECT_NEAR(director.fadeCover(), 2.0 / 3, 1e-9);
}

TEST_F(DirectorTest, LeavingSceneStopsCallBacksAndTimersButKeepsAnimating) {
    Layer* layer = runNewScene();
    auto* panel = layer->addChild(Node::create());
    int late = 0, ticks = 0;
    panel->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([&] { ++late; })}));
    panel->runAction(MoveBy::create(0.4, {100, 0}));
    layer->schedule(
        "tick", [&](float) { ++ticks; }, 0.1f);
    drive.frames(1);
    director.replaceSceneWithFade(makeScene());
    drive.frames(1);  // the fade starts after this frame
    drive.frames(20);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_GT(panel->position().x, 30);  // the panel goes on sliding under the fade
}

TEST_F(DirectorTest, LaterAndEmptyRequestsAreIgnored) {
    runNewScene();
    auto a = makeScene(), b = makeScene();
    director.replaceScene(nullptr);
    director.replaceSceneWithFade(a);
    director.replaceScene(b);  // the same frame
    drive.frames(1);
    EXPECT_EQ(director.runningScene(), a.get());
    director.replaceScene(b);  // during the fade
    drive.seconds(1);
    EXPECT_EQ(director.runningScene(), a.get());
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(DirectorTest, ReplacedSceneAndEverythingUnderItIsReleased) {
    const long nodesAtStart = Node::liveCount();
    Layer* layer = runNewScene();
    for (int i = 0; i < 20; ++i) {
        auto* n = layer->addChild(Node::create());
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.1, {1, 0}),
                              CallFunc::create([keep = Ref<Node>(n)] { keep->setRotation(1); })})));
        n->schedule(
            "t", [](float) {}, 0.5f);
    }
    drive.seconds(1);
    director.replaceScene(Scene::create());
    drive.frames(1);
    EXPECT_EQ(Node::liveCount(), nodesAtStart + 1);  // only the new, empty scene
    EXPECT_EQ(director.actionManager().nodeCount(), 0u);
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndResumesWithoutCatchingUp) {
    CountingLayer* layer;
    director.runWithScene(sceneWith(&layer));
    auto* n = layer->addChild(Node::create());
    n->runAction(MoveBy::create(1, {60, 0}));
    drive.frames(1 + 30);
    director.stopAnimation();
    director.queueTouch(TouchPhase::Began, {1, 1});
    director.mainLoop(5.0);  // a long time in the background
    EXPECT_EQ(n->position().x, 30);
    EXPECT_EQ(layer->touches, 0);
    director.startAnimation();
    drive.frames(1);  // the first frame after resuming advances one frame like any other
    EXPECT_EQ(n->position().x, 31);
    drive.frames(1);
    EXPECT_EQ(n->position().x, 32);
}

TEST_F(DirectorTest, VisibleAreaFollowsTheScreenShapeAndAlwaysHoldsTheWholeBand) {
    struct Case {
        Size screen;
        Size visible;
        float originX;
        int offset;  // int((h − 640) / 2), truncated toward zero
    };
    const Case cases[] = {
        {{1136, 640}, {1136, 640}, 0, 0},
        {{1024, 768}, {1136, 852}, 0, 106},
        {{2048, 1536}, {1136, 852}, 0, 106},
        {{1280, 800}, {1136, 710}, 0, 35},
        {{1920, 1080}, {1136, 639}, 0, 0},  // 16:9 keeps the fixed width, half a unit off each edge
        {{1366, 768}, {1138, 640}, -1, 0},  // a hair wider than 16:9: one whole unit each side
        {{2340, 1080}, {1386, 640}, -125, 0},
        {{2400, 1080}, {1422, 640}, -143, 0},
        {{2560, 1080}, {1516, 640}, -190, 0},
        {{1080, 1440}, {1136, 1514.6667f}, 0, 437},  // 3:4, the narrowest shape shown whole
        {{400, 900}, {1136, 1514.6667f}, 0, 437},    // narrower: shown as 3:4, with bars
        {{1, 16384}, {1136, 1514.6667f}, 0, 437},
        {{4000, 1000}, {1536, 640}, -200, 0},  // beyond 12:5: shown as 12:5, with bars
        {{16384, 1}, {1536, 640}, -200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        director.setFrameSize(c.screen);
        EXPECT_EQ(director.visibleSize().width, c.visible.width);
        EXPECT_NEAR(director.visibleSize().height, c.visible.height, 1e-3);
        EXPECT_EQ(director.visibleOrigin(), Vec2(c.originX, 0));
        EXPECT_EQ(static_cast<int>((director.visibleSize().height - 640) * 0.5f), c.offset);
    }
    // A size that is no shape changes nothing.
    director.setFrameSize({2340, 1080});
    director.setFrameSize({0, 500});
    EXPECT_EQ(director.visibleSize(), Size(1386, 640));
}

TEST_F(DirectorTest, TimerFirstFiresOneIntervalAfterTheSceneStarts) {
    Layer* layer = runNewScene();
    std::vector<unsigned long> at;
    layer->schedule(
        "icon", [&](float) { at.push_back(drive.frame()); }, 1.0f);
    const unsigned long start = drive.frame() + 1;
    drive.seconds(3.1);
    EXPECT_EQ(at, (std::vector<unsigned long>{start + 60, start + 120, start + 180}));
    layer->unschedule("icon");
    drive.seconds(2);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(DirectorTest, EndStopsEverything) {
    runNewScene();
    director.end();
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.runningScene(), nullptr);
    drive.frames(3);
    EXPECT_EQ(drive.frame(), 0u);
}

TEST_F(DirectorTest, EndingTheProcessWithScenesStillRunningIsClean) {
    // exit() from a library (Xlib when the display goes away) runs the statics' destructors with
    // the director's scenes alive: the scenes must go before the scheduler and the actions they
    // unregister from. Every node has a timer and an action, so that a freed one is touched.
    EXPECT_EXIT(
        {
            Layer* layer = runNewScene();
            auto next = makeScene();
            for (int i = 0; i < 200; ++i) {
                auto n = Node::create();
                n->schedule(
                    "tick", [](float) {}, 0.5f);
                n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
                (i % 2 ? static_cast<Node*>(layer) : next->children().front().get())->addChild(n);
            }
            director.replaceSceneWithFade(next);
            drive.frames(10);  // half way through the fade: two scenes alive
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
