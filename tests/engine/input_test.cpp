// Touches reach the front-most listener that claims them; buttons claim only what they can
// really press; keys reach every listener of the running scene.

#include <gtest/gtest.h>

#include "engine/button.h"
#include "test_support.h"

namespace {

using namespace engine;

/// A layer that logs its touch events under a name and claims as told.
class LogLayer : public Layer {
public:
    // The log is borrowed and must outlive the layer. Name, log and claim are set before the layer
    // starts listening, so a touch cannot find them unset.
    static Ref<LogLayer> create(std::string name, std::string* log, bool claims = true) {
        Ref<LogLayer> l(new LogLayer);
        l->init();
        l->name_ = std::move(name);
        l->log_ = log;
        l->claims_ = claims;
        l->listenToTouches();
        return l;
    }
    // Logs before answering, so a touch that this layer declines still shows up in the log.
    bool onTouchBegan(Touch&) override {
        *log_ += name_ + ".began ";
        return claims_;
    }
    void onTouchMoved(Touch&) override { *log_ += name_ + ".moved "; }
    void onTouchEnded(Touch&) override { *log_ += name_ + ".ended "; }
    // The x position is cut to a whole number to keep the expected text exact: 30.0 is logged as
    // "cancelled@30".
    void onTouchCancelled(Touch& t) override {
        *log_ += name_ + ".cancelled@" + std::to_string(static_cast<int>(t.location.x)) + " ";
    }

private:
    std::string name_;
    std::string* log_ = nullptr;
    bool claims_ = true;
};

// Sets up a running scene with one claiming layer at the back. Layers and buttons all append to
// the same string, so a single comparison checks who was told, in what order, and that nobody else
// was.
class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePng("gfx/b.png", 100, 60);
        writePng("gfx/b_on.png", 100, 60);
        scene = Scene::create();
        layer = scene->addChild(LogLayer::create("layer", &log), 0, 1);
        director.runWithScene(scene);
        drive.frames(1);
    }
    // The button's call-back writes its name and an exclamation mark into the fixture's log, so a
    // press of "ok" reads "ok! ".
    ImageButton* addButton(ButtonGroup* group, Vec2 pos, const std::string& name) {
        auto* b = group->addChild(
            ImageButton::create("gfx/b.png", "gfx/b_on.png", [this, name](Button*) { log += name + "! "; }));
        b->setPosition(pos);
        return b;
    }
    ButtonGroup* addGroup(int z) { return layer->addChild(ButtonGroup::create(), z); }

    std::string log;
    // This reference keeps the first scene, and with it the layer pointer below, alive after the
    // director has moved on to another scene.
    Ref<Scene> scene;
    LogLayer* layer = nullptr;
};

TEST_F(InputTest, ClaimerAloneGetsMovedAndEnded) {
    auto* front = layer->addChild(LogLayer::create("front", &log, false), 5);
    auto* back = layer->addChild(LogLayer::create("back", &log, true), 1);
    (void)front, (void)back;
    // Two sixtieths of a second make two frames of movement, hence the two moved entries expected
    // below.
    drive.drag({10, 10}, {20, 20}, 2.0 / 60);
    // front declines, back claims and swallows: the layer (behind both) never hears it.
    EXPECT_EQ(log, "front.began back.began back.moved back.moved back.ended ");
}

// Both buttons sit at the same point, so only the z order of their groups decides which one is
// pressed. The layer claims every touch it hears, yet it never appears in the log, which shows
// that the groups are asked first.
TEST_F(InputTest, ButtonGroupsComeBeforeTheirLayerAndHigherGroupsFirst) {
    auto* results = addGroup(2);
    auto* popup = addGroup(3);
    addButton(results, {568, 300}, "ok");
    addButton(popup, {568, 300}, "yes");
    drive.tap({568, 300});
    EXPECT_EQ(log, "yes! ");
    popup->setVisible(false);  // a hidden group lets the touch reach the next one
    drive.tap({568, 300});
    EXPECT_EQ(log, "yes! ok! ");
}

TEST_F(InputTest, ItemsThatCannotBePressedLetTheTouchThrough) {
    struct Case {
        const char* name;
        void (*make)(ImageButton*);
        bool pressable;
    };
    // A button that cannot be pressed must leave the touch to the layer behind. Opacity 0 is the
    // exception among the invisible ones: the button cannot be seen but still takes the press. In
    // the last case the parent's parent is the holder node, two levels above the button.
    const Case cases[] = {
        {"plain", [](ImageButton*) {}, true},
        {"disabled", [](ImageButton* b) { b->setEnabled(false); }, false},
        {"hidden", [](ImageButton* b) { b->setVisible(false); }, false},
        {"scale 0", [](ImageButton* b) { b->setScale(0); }, false},
        {"transparent", [](ImageButton* b) { b->setOpacity(0); }, true},
        {"hidden parent", [](ImageButton* b) { b->parent()->parent()->setVisible(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* holder = layer->addChild(Node::create(), 1);
        auto* group = holder->addChild(ButtonGroup::create());
        // The change is made after the button has joined its group, because the hidden parent case
        // climbs from the button to the holder.
        c.make(addButton(group, {300, 300}, "b"));
        drive.tap({300, 300});
        EXPECT_EQ(log, c.pressable ? "b! " : "layer.began layer.ended ");
        // Takes this case's button away; a pressable one left here would claim the next case's tap
        // at the same point.
        holder->removeFromParent();
    }
}

TEST_F(InputTest, PressedImageFollowsTheFingerAndReleaseActivatesWhatIsUnderIt) {
    auto* group = addGroup(1);
    auto* a = addButton(group, {200, 300}, "a");
    auto* b = addButton(group, {400, 300}, "b");
    director.queueTouch(TouchPhase::Began, {200, 300});
    // Touches are only queued until a frame runs, so each phase gets its own frame and the pressed
    // state can be read in between.
    drive.frames(1);
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(a->pressedImage()->isVisible());
    director.queueTouch(TouchPhase::Moved, {400, 300});
    drive.frames(1);
    EXPECT_FALSE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    director.queueTouch(TouchPhase::Ended, {400, 300});
    drive.frames(1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(log, "b! ");
    // Lifted away from every item: nothing is activated, and the layer never heard it.
    drive.drag({200, 300}, {800, 100}, 0.1);
    EXPECT_EQ(log, "b! ");
}

TEST_F(InputTest, ToggleSwitchesBeforeItsCallBack) {
    auto* group = addGroup(1);
    int seen = -1;
    auto* t = group->addButton(ToggleButton::create(
        ImageButton::create("gfx/b.png", "gfx/b_on.png"), ImageButton::create("gfx/b_on.png", "gfx/b.png"),
        [&](Button* s) { seen = static_cast<ToggleButton*>(s)->selectedIndex(); }));
    t->setPosition({500, 500});
    auto* toggle = static_cast<ToggleButton*>(t);
    // Starts from the second item so that the tap has to wrap round to 0. A call-back that ran
    // before the switch would still see 1.
    toggle->setSelectedIndex(1);  // no call-back
    EXPECT_EQ(seen, -1);
    drive.tap({500, 500});
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(toggle->item(0)->isVisible());
    EXPECT_FALSE(toggle->item(1)->isVisible());
}

// The group is set to 0 first and the button to 40 afterwards. The button hands its value to both
// of its images, while the plain node in the same group stays at 255, so a group does not pass its
// opacity on to it.
TEST_F(InputTest, OpacityReachesAButtonsImagesOnly) {
    auto* group = addGroup(1);
    auto* b = addButton(group, {300, 300}, "b");
    auto* other = group->addChild(Node::create());
    group->setOpacity(0);
    b->setOpacity(40);
    EXPECT_EQ(b->normalImage()->opacity(), 40);
    EXPECT_EQ(b->pressedImage()->opacity(), 40);
    EXPECT_EQ(other->opacity(), 255);
}

// Finger 1 goes down, moves and lifts while finger 0 is held. None of its phases is logged, and
// finger 0 still gets its end afterwards, so the second finger does not break off the first.
TEST_F(InputTest, OneFingerAtATime) {
    director.queueTouch(TouchPhase::Began, {10, 10}, 0);
    director.queueTouch(TouchPhase::Began, {20, 20}, 1);
    director.queueTouch(TouchPhase::Moved, {25, 25}, 1);
    director.queueTouch(TouchPhase::Ended, {25, 25}, 1);
    director.queueTouch(TouchPhase::Ended, {10, 10}, 0);
    drive.frames(1);
    EXPECT_EQ(log, "layer.began layer.ended ");
}

TEST_F(InputTest, KeysReachOnlyTheRunningSceneAndRepeatsAreDropped) {
    struct KeyLayer : Layer {
        std::vector<KeyCode>* keys;
        void onKeyPressed(KeyCode k) override { keys->push_back(k); }
        // Releases are stored negated, so one list shows presses and releases in their order.
        void onKeyReleased(KeyCode k) override { keys->push_back(-k); }
    };
    std::vector<KeyCode> here, elsewhere;
    Ref<KeyLayer> a(new KeyLayer), b(new KeyLayer);
    a->keys = &here;
    b->keys = &elsewhere;
    a->listenToKeys();
    b->listenToKeys();
    layer->addChild(a);
    auto other = Scene::create();
    // The local reference keeps this scene and its listening layer alive through the frame, so the
    // silence comes from the scene not running and not from the layer being gone.
    other->addChild(b);  // a scene that is not running
    director.queueKey(kKeyBack, true);
    director.queueKey(kKeyBack, true);  // held down: auto-repeat
    director.queueKey(kKeyBack, false);
    drive.frames(1);
    EXPECT_EQ(here, (std::vector<KeyCode>{kKeyBack, -kKeyBack}));
    EXPECT_TRUE(elsewhere.empty());
}

TEST_F(InputTest, TouchDuringASceneChangeIsDropped) {
    director.queueTouch(TouchPhase::Began, {10, 10});
    drive.frames(1);
    // The change is still pending when the finger lifts. The old layer is told neither of an end
    // nor of a cancel, so code that tracks a touch cannot count on a closing event when the scene
    // changes.
    director.replaceScene(Scene::create());
    director.queueTouch(TouchPhase::Ended, {10, 10});
    drive.frames(1);
    EXPECT_EQ(log, "layer.began ");
    // The next finger is followed normally in the new scene (no touch stuck down).
    auto* fresh = director.runningScene()->addChild(LogLayer::create("fresh", &log));
    (void)fresh;
    drive.tap({10, 10});
    EXPECT_EQ(log, "layer.began fresh.began fresh.ended ");
}

// Stopping the loop gives the layer holding a touch a cancel in place of an end. The position is
// the last one delivered: the touch began at 10 and moved to 30, so 30 is logged, and the end at
// 40 queued after the restart is dropped.
TEST_F(InputTest, ALoopStopCancelsTheHeldTouchAtItsLastPlaceAndASceneChangeDoesNot) {
    director.queueTouch(TouchPhase::Began, {10, 10});
    director.queueTouch(TouchPhase::Moved, {30, 10});
    // The touch has to be delivered in a frame before the stop, or no layer would hold it yet.
    drive.frames(1);
    director.stopAnimation();
    director.stopAnimation();  // nothing held any more: told once
    director.startAnimation();
    director.queueTouch(TouchPhase::Ended, {40, 10});  // the lost touch's end never reaches it
    drive.frames(1);
    EXPECT_EQ(log, "layer.began layer.moved layer.cancelled@30 ");

    log.clear();
    director.stopAnimation();  // no touch down: no call
    director.startAnimation();
    // A full tap after the restart shows that the cancelled finger is no longer counted as down,
    // since a second finger would be ignored.
    drive.tap({10, 10});
    EXPECT_EQ(log, "layer.began layer.ended ");
}

}  // namespace
