// Recipe 1, step 5: the wrong things a child does while decorating and during the finish, each
// a fault once seen in play — a second category press while the panel slides, a long scroll in
// the syrup row, two taps on the photo, a 4:3 screen under the confetti, Next during the
// opening voice lines.

#include <algorithm>
#include <cstdio>

#include "engine/director.h"
#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kSprinkles{1040, 365}, kSyrup{95, 167}, kNext{1070, 580}, kPhoto{480, 160}, kOk{655, 160};

class DecoratingFaults : public GameTest {
protected:
    void open(Size screen = {1136, 640}) {
        start("SceneMenu1Step5", screen);
        h().run(0.6);
    }
    const Node* panel() const { return sprite("gfx/SceneMenu1Step5/PanelHiasan.png"); }
};

TEST_F(DecoratingFaults, ACategoryPressWhileThePanelSlidesIsIgnored) {
    open();
    Button* fruit = button("gfx/Button/ButtonBuah1.png");
    Button* sprinkles = button("gfx/Button/ButtonSpringkle1.png");
    const Vec2 fruitHome = fruit->position();
    const size_t m = mark();
    h().tap(kSprinkles);
    h().run(0.1);
    tapOn(fruit);  // still sliding out, still under the finger
    h().run(0.6);
    EXPECT_EQ(count(m, "sfx/touch.ogg"), 1);
    EXPECT_EQ(panel()->position(), Vec2(568, 78));  // one row up, not two
    EXPECT_EQ(sprite("gfx/SceneMenu4Step3/Buah1.png")->position().y, -240);
    // One choice later the category buttons are back where they rest.
    h().tap({205, 60});
    h().run(0.6);
    EXPECT_EQ(fruit->position(), fruitHome);
    EXPECT_EQ(sprinkles->position(), Vec2(1040, 365));
    EXPECT_EQ(panel()->position(), Vec2(568, -222));
    // A press while the panel goes down again is ignored too.
    h().tap(kSprinkles);
    h().run(0.6);
    h().tap({205, 60});
    h().run(0.2);
    const size_t n = mark();
    tapOn(button("gfx/Button/ButtonSaos1.png"));  // sliding back in
    h().run(0.6);
    EXPECT_EQ(count(n, "sfx/touch.ogg"), 0);
    EXPECT_EQ(panel()->position(), Vec2(568, -222));
}

TEST_F(DecoratingFaults, TheSyrupRowSnapsBackLikeTheOthers) {
    open();
    h().tap(kSyrup);
    h().run(0.6);
    const Sprite* first = sprite("gfx/SceneMenu1Step5/Saus1.png");
    const Sprite* last = sprite("gfx/SceneMenu1Step5/Saus7.png");
    h().drag({600, 60}, {-700, 60}, 0.4);  // far to the left
    h().run(0.3);
    EXPECT_FLOAT_EQ(last->position().x, 1040);
    h().drag({100, 60}, {1100, 60}, 0.4);  // and far to the right
    h().drag({100, 60}, {1100, 60}, 0.4);
    h().run(0.3);
    EXPECT_FLOAT_EQ(first->position().x, 227.5f);  // "None" back at 90
}

TEST_F(DecoratingFaults, ThePhotoAndOkStopTakingTouchesOncePressed) {
    const struct {
        const char* name;
        Vec2 second;  // pressed 0.2 s after the photo
    } kCases[] = {{"the photo twice", kPhoto}, {"the photo, then OK", kOk}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        h().tap(kNext);
        h().run(6.2);  // the buttons have grown in
        const size_t m = mark();
        h().tap(kPhoto);
        h().run(0.2);
        h().tap(c.second);
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 4));
        EXPECT_EQ(count(m, "file data/data/com.quosa.velmira/imageforphotolib.png"), 1);
        EXPECT_EQ(count(m, "bridge copyScreenShot"), 1);
        EXPECT_EQ(count(m, "bridge showCloseAdsMust"), 1);
        const auto events = eventsSince(m);
        const auto file =
            std::find_if(events.begin(), events.end(), [](auto& e) { return e.rfind("file ", 0) == 0; });
        const auto leave = std::find(events.begin(), events.end(), "scene SceneRequest");
        EXPECT_LT(file - events.begin(), leave - events.begin());  // the picture is taken before leaving
    }
}

TEST_F(DecoratingFaults, ConfettiStaysInsideTheBandOnATallScreen) {
    open({1024, 768});  // 1136 × 852 design units: 106 above and below the band are curtain
    auto& r = h().renderer();
    auto strips = [&] {
        const auto& px = r.renderFrame(Director::instance());
        const int w = r.frameWidth(), hgt = r.frameHeight();
        std::vector<uint32_t> out(px.begin(), px.begin() + 106 * w);             // the top curtain
        out.insert(out.end(), px.end() - 106 * static_cast<long>(w), px.end());  // the bottom one
        EXPECT_EQ(hgt, 852);
        return out;
    };
    const auto before = strips();
    const size_t m = mark();
    h().tap(kNext + Vec2(0, 106));
    h().frame();
    ASSERT_EQ(count(m, "sfx/applause"), 1);  // Next was pressed
    for (double t : {0.5, 1.5, 2.5, 3.5, 4.5, 5.5}) {
        h().run(t < 1 ? t : 1);
        SCOPED_TRACE(t);
        EXPECT_TRUE(strips() == before);
    }
}

TEST_F(DecoratingFaults, NextStopsTheOpeningVoiceLines) {
    const char* kLines[] = {"sfx/general_time_to_decorate", "sfx/menu1_step6.", "sfx/menu1_step6add"};
    // Next before the first line: none of them is spoken.
    open();
    size_t m = mark();
    h().tap(kNext);
    h().run(8);
    for (const char* line : kLines) EXPECT_EQ(count(m, line), 0) << line;
    // Next while the first line is spoken: it stops, and the others never start.
    open();
    h().run(0.55);  // 1.15 s
    m = mark();
    int id = -1;
    for (const auto& e : eventsSince(0))
        if (e.find("sfx/general_time_to_decorate") != std::string::npos)
            std::sscanf(e.c_str(), "sound play %d", &id);
    ASSERT_GE(id, 0);
    h().tap(kNext);
    h().run(8);
    EXPECT_TRUE(saw(m, "sound stop " + std::to_string(id)));
    for (const char* line : kLines) EXPECT_EQ(count(m, line), 0) << line;
}

}  // namespace
