// What every recipe step shares through its frame: the leave popup over a frozen phase, the
// popup sent back before it has gone, a bowl held when it opens, and each pour with its own sound.

#include "engine/director.h"
#include "game_test.h"
#include "helper_scene.h"
#include "scenes/common/frame/step_frame.h"
#include "order_player.h"

namespace {

using namespace engine;

constexpr Vec2 kBowl{821, 181}, kMilk{1020, 297}, kJar{300, 200}, kMenu{68, 576}, kNo{487, 128};

using StepFrameTest = GameTest;
using StepFrameOnItsOwn = HelperScene;

/// How much of `n`'s box lies inside the visible area, in square units.
float seenArea(const Node* n) {
    const auto& d = Director::instance();
    const Size sz = n->contentSize();
    const Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({sz.width, sz.height});
    const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const Vec2 lo = d.visibleOrigin(), hi = lo + Vec2(d.visibleSize().width, d.visibleSize().height);
    const float w = std::min(box.maxX(), hi.x) - std::max(box.minX(), lo.x);
    const float h = std::min(box.maxY(), hi.y) - std::max(box.minY(), lo.y);
    return w > 0 && h > 0 ? w * h : 0;
}

TEST_F(StepFrameTest, ThePopupWaitsOutOfSightOnEveryScreenAndComesWholeIntoTheBand) {
    for (Size screen : {Size{1136, 640}, Size{1024, 768}, Size{768, 1024}, Size{1, 16384}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + "x" + std::to_string(static_cast<int>(screen.height)));
        start("SceneMenu7Step1", screen);
        h().run(1);
        auto* panel = sprite("gfx/SceneNotifikasi/Panel.png");
        auto* yes = button("gfx/Button/ButtonOk1.png");
        auto* no = button("gfx/Button/ButtonClose1.png");
        for (const Node* n : {static_cast<const Node*>(panel), static_cast<const Node*>(yes),
                              static_cast<const Node*>(no)})
            EXPECT_EQ(seenArea(n), 0) << "parked in sight";
        // The highest a finger can reach above where Yes waits presses nothing.
        size_t m = mark();
        h().tap({centreOf(yes).x, Director::instance().visibleSize().height - 2});
        h().run(0.1);
        EXPECT_FALSE(saw(m, "sfx/touch.ogg"));
        h().keyBack();
        h().run(1.1);
        const float offset = onScreen({0, 0}).y;
        EXPECT_EQ(panel->position(), Vec2(567, 269 + offset));
        EXPECT_EQ(no->position(), Vec2(487, 128 + offset));
        h().tap(centreOf(no));
        h().run(1.1);
        for (const Node* n : {static_cast<const Node*>(panel), static_cast<const Node*>(yes),
                              static_cast<const Node*>(no)})
            EXPECT_EQ(seenArea(n), 0) << "put away in sight";
        EXPECT_EQ(Director::instance().runningScene()->name(), "SceneMenu7Step1");
    }
}

TEST_F(StepFrameTest, ATouchOnACurtainPressesNothingThatWaitsBehindIt) {
    // On a screen taller than 4:3 the title's exit panel waits behind the top curtain.
    start("SceneMenu", {768, 1024});
    h().run(2.1);
    auto* review = button("gfx/Button/ButtonReview1.png");
    ASSERT_GT(seenArea(review), 0);
    size_t m = mark();
    h().tap(centreOf(review));
    h().run(0.1);
    EXPECT_FALSE(saw(m, "bridge showRate"));
    EXPECT_FALSE(saw(m, "sfx/touch.ogg"));
}

TEST_F(StepFrameTest, BackRightAfterNoBringsThePanelWholeBackInEveryStep) {
    for (const char* step : {"SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3", "SceneMenu1Step4",
                             "SceneMenu4Step1", "SceneMenu4Step2"}) {
        SCOPED_TRACE(step);
        start(step);
        h().run(1);
        h().tap(kMenu);
        h().run(1.1);
        h().tap(kNo);
        h().run(0.2);  // the panel is on its way up
        h().keyBack();
        h().run(1.5);
        EXPECT_EQ(sprite("gfx/SceneNotifikasi/Panel.png")->position(), Vec2(567, 269));
        EXPECT_EQ(button("gfx/Button/ButtonClose1.png")->position(), kNo);
        EXPECT_EQ(button("gfx/Button/ButtonOk1.png")->position(), Vec2(651, 128));
    }
}

class BowlUnderThePopup : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step2");
        h().run(1);
    }
    Sprite* milk() const { return sprite("gfx/SceneMenu1Step2/SusuBotolDepan.png"); }
    Sprite* bowl() const { return sprite("gfx/SceneMenu1Step2/MangkokPisangBelakang.png"); }
    /// The bowl held, the popup raised by back, the finger then lifted over the jar.
    void dropTheBowlUnderThePopup() {
        h().down(kBowl);
        h().move(kBowl + Vec2(-100, 0));
        h().run(0.1);
        h().keyBack();
        h().run(0.1);
        h().move(kJar);
        h().up(kJar);
        h().run(0.1);
    }
    /// Whether the milk follows a finger put on it (then let go away from the jar).
    bool milkFollows() {
        h().down(kMilk);
        h().move({600, 500});
        h().run(0.1);
        const bool followed = milk()->position() == Vec2(600, 500);
        h().up({600, 500});
        h().run(0.1);
        return followed;
    }
};

TEST_F(BowlUnderThePopup, TheBowlIsNotPouredAndNothingIsTakenOrRaisedAgainUnderThePopup) {
    const size_t m = mark();
    dropTheBowlUnderThePopup();
    EXPECT_EQ(bowl()->position(), kBowl);  // back where it was taken
    h().run(4);
    h().tap(kMenu);
    h().keyBack();
    h().run(0.2);
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 1);  // not raised a second time
    EXPECT_EQ(count(m, "sfx/jatuh"), 0);                  // no banana fell
    EXPECT_FALSE(milkFollows());                          // nothing taken under the popup
}

TEST_F(BowlUnderThePopup, NoLeavesTheStepLiveAtOnceAndTheBowlPoursWhenDroppedAgain) {
    dropTheBowlUnderThePopup();
    h().run(1);
    h().tap(kNo);
    h().run(0.2);
    EXPECT_TRUE(milkFollows());  // no pour holds the scene
    const size_t m = mark();
    h().drag(kBowl, kJar, 0.3);
    h().run(2);
    EXPECT_GT(count(m, "sfx/jatuh"), 0);
}

TEST_F(GameTest, MilkThenTheBowlWithinASecondEachPourPlaysItsOwnSound) {
    start("SceneMenu1Step2");
    h().run(1);
    size_t m = mark();
    h().drag(kMilk, kJar, 0.3);
    h().run(0.3);
    h().drag(kBowl, kJar, 0.3);  // before the milk tips
    h().run(4);
    EXPECT_EQ(count(m, "sfx/tuang_air"), 1);  // the milk pours with its pouring sound
    EXPECT_EQ(count(m, "sfx/jatuh"), 0);      // the slices fall under the milk, unseen and unheard
}

TEST_F(GameTest, TheLoopsThatRunUnderTheQuestionPlayAgainAfterNoAndOnlyThen) {
    // The pasta boiling in its pot and the blender of the popsicles: each loop pauses as the
    // question opens, stays paused through a trip to the background, and plays on after No.
    struct Case {
        const char* scene;
        const char* loop;
        void (*play)(GameSession&);
    };
    const Case cases[] = {
        {"SceneMenu6Step1", "sfx/mendidih", [](GameSession& s) { orders::boxIntoThePot(s), s.run(2); }},
        {"SceneMenu7Step1", "sfx/mixer",
         [](GameSession& s) { orders::popsicles::intoTheBlender(s), s.run(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        h().run(4);
        c.play(h());
        int loop = -1;
        for (const auto& e : eventsSince(0))
            if (e.find(std::string(c.loop) + ".ogg 1") != std::string::npos)
                loop = std::stoi(e.substr(std::string("sound play ").size()));
        ASSERT_GT(loop, 0) << "the loop never started";
        const std::string id = std::to_string(loop);
        size_t m = mark();
        h().keyBack();
        h().run(2);
        h().background();
        h().run(1);
        h().foreground();
        h().run(2);
        EXPECT_TRUE(saw(m, "sound pause " + id));
        EXPECT_FALSE(saw(m, "sound resume " + id)) << "heard under the question";
        m = mark();
        h().tap(kNo);
        h().run(0.5);
        EXPECT_TRUE(saw(m, "sound resume " + id));
        EXPECT_FALSE(saw(m, "sound stop " + id));
    }
}

TEST_F(StepFrameOnItsOwn, TheFreezeFlagHoldsWhileTheStepOrThePopupHoldsIt) {
    struct Case {
        const char* name;
        const char* events;  // f freeze, u unfreeze, m menu button, n No
        bool frozen;
        bool popupOpen;
    };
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

}  // namespace
