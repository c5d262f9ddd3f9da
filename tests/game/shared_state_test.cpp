// The shared statics and helpers, and the leave-confirmation popup on a recipe step.

#include <map>

#include "engine/director.h"
#include "engine/random.h"
#include "game_test.h"
#include "services/custom_var.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

class SharedState : public GameTest {};

TEST_F(SharedState, RandomIntegersAreUniformAndInRange) {
    Random::shared().seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) ++seen[GlobalVar::getRandom(1, 2)];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 10000, 300);
    EXPECT_EQ(GlobalVar::getRandom(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = GlobalVar::getRandom(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
    }
    GlobalVar::getRandom(INT32_MIN, INT32_MAX);  // the full range takes one draw
}

TEST_F(SharedState, PositioningHelpers) {
    auto parent = Sprite::createEmpty();
    parent->setContentSize({200, 100});
    parent->setPosition({500, 300});
    auto child = Sprite::createEmpty();
    child->setPosition({500, 300});  // on the parent's centre
    CustomVar::addChildToParent(parent.get(), child.get());
    EXPECT_EQ(child->position(), Vec2(100, 50));

    auto s = Sprite::createEmpty();
    s->setContentSize({40, 20});
    s->setPosition({100, 100});
    const Rect before = s->boundingBox();
    GlobalVar::setAnchor(s.get(), {1, 1});
    EXPECT_EQ(s->boundingBox(), before);  // not moved on screen
    EXPECT_EQ(s->position(), Vec2(120, 110));

    auto c = Sprite::createEmpty();
    c->setPosition({10, -20});
    GlobalVar::addChildFromParent(c.get(), parent.get());
    EXPECT_EQ(c->parent(), parent.get());
    EXPECT_EQ(c->position(), Vec2(110, 30));
}

TEST_F(SharedState, InterstitialPacing) {
    start("SceneSetting");
    GlobalVar::interstitialCounter = 0;
    std::vector<int> asked;
    for (int request = 1; request <= 8; ++request) {
        const size_t m = mark();
        GlobalVar::jniShowInterstitialAds();
        if (saw(m, "bridge showInterstitial")) asked.push_back(request);
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 5, 8}));
}

TEST_F(SharedState, LeavePopupAsksThenNoGoesOnAndYesFreesTheSeat) {
    start("SceneMenu1Step1");
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::kursiPelanggan = {true, true, true, false};
    TarveloAudio::playBackgroundMusic("sfx/gameplay", true);
    h().run(0.2);
    auto* dimmer = sprite("gfx/BackgroundTransparan.png");
    auto* panel = sprite("gfx/SceneNotifikasi/Panel.png");
    EXPECT_EQ(panel->position().y, 1069);

    size_t m = mark();
    h().keyBack();
    h().run(1.1);
    EXPECT_TRUE(dimmer->isVisible());
    EXPECT_EQ(panel->position().y, 269);
    EXPECT_TRUE(saw(m, "sound play 3 sfx/feedback_are_you_sure.ogg 0"));
    auto* no = button("gfx/Button/ButtonClose1.png");
    auto* yes = button("gfx/Button/ButtonOk1.png");
    EXPECT_EQ(no->position(), Vec2(487, 128));  // swapped for good when parked
    EXPECT_EQ(yes->position(), Vec2(651, 128));

    m = mark();
    h().keyBack();  // open already: frozen, nothing
    tapOn(button("gfx/Button/ButtonMenu1.png"));
    EXPECT_TRUE(eventsSince(m).empty());

    tapOn(no);
    EXPECT_FALSE(dimmer->isVisible());
    h().run(1.1);
    EXPECT_EQ(panel->position().y, 1069);

    h().keyBack();
    h().run(1.1);
    m = mark();
    tapOn(yes);
    EXPECT_EQ(CustomVar::kursiPelanggan, (std::array<bool, 4>{true, true, false, false}));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    // The gameplay theme (the first sound of this run) gives way to the main theme.
    EXPECT_TRUE(saw(m, "sound stop 1"));
    bool theme = false;
    for (const auto& e : eventsSince(m)) theme |= e.find("sfx/theme.ogg 1") != std::string::npos;
    EXPECT_TRUE(theme);
}

TEST_F(SharedState, APopupRaisedAgainWhileItSlidesAwayEndsInView) {
    // No clears the freeze at once, so the menu button (or back) may raise the panel again
    // while it still slides out; it must end in view, not stop somewhere above.
    struct Case {
        const char* name;
        double after;  // seconds between No and the second raise; 0: back in the very next frame
    };
    const Case cases[] = {{"back in the frame after No", 0},
                          {"the menu button a quarter second after No", 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu1Step1");
        h().run(0.2);
        h().keyBack();
        h().run(1.1);
        auto* panel = sprite("gfx/SceneNotifikasi/Panel.png");
        auto* no = button("gfx/Button/ButtonClose1.png");
        if (c.after > 0) {
            tapOn(no);
            h().run(c.after);
            h().tap({68, 576});
        } else {
            h().down(centreOf(no));
            h().frame();
            h().up(centreOf(no));
            h().keyBack();
        }
        h().run(1.2);
        EXPECT_TRUE(sprite("gfx/BackgroundTransparan.png")->isVisible());
        EXPECT_EQ(panel->position().y, 269);
        EXPECT_EQ(no->position(), Vec2(487, 128));
        EXPECT_EQ(button("gfx/Button/ButtonOk1.png")->position(), Vec2(651, 128));
    }
}

TEST_F(SharedState, HubBackKeyLeavesForTheTitleMenu) {
    start("SceneRequest");
    h().run(0.2);
    h().keyBack();
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
}

}  // namespace
