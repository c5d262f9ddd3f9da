// The title menu and the settings, played through touches, keys and the clock.

#include "engine/director.h"
#include "game_test.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

// Launches, touches and the event trace come from GameTest; this adds only the lookup of the
// switch that several tests share.
class Front : public GameTest {
protected:
    // Returns the first toggle found in the running scene, or null if it has none. It is looked up
    // anew at each use because a new launch or scene builds other nodes.
    ToggleButton* musicToggle() const {
        return static_cast<ToggleButton*>(
            find([](Node* n) { return dynamic_cast<ToggleButton*>(n) != nullptr; }));
    }
};

// Follows the switch through three stages: turned off, read back by a second launch, and turned on
// again there.
TEST_F(Front, MusicSwitchIsStoredSurvivesARestartAndDrivesTheTheme) {
    startAtTitle();
    h().run(2.1);
    // Read while the theme is playing, because the stop event checked below names the sound by
    // this id.
    const int theme = TarveloAudio::BGMID;
    ASSERT_GT(theme, 0);
    size_t m = mark();
    tapOn(musicToggle());
    EXPECT_TRUE(saw(m, "store MUSIC false"));
    EXPECT_TRUE(saw(m, "sound stop " + std::to_string(theme)));
    EXPECT_FALSE(TarveloAudio::isBackgroundMusicPlaying());

    start();  // a new launch with the same data folder
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
    m = mark();
    h().run(3);
    // Index 1 is the off state, which the second launch can only have taken from the stored
    // setting.
    EXPECT_EQ(musicToggle()->selectedIndex(), 1);
    EXPECT_EQ(count(m, "sfx/theme.ogg"), 0);  // no scene starts music while it is off
    m = mark();
    tapOn(musicToggle());
    EXPECT_TRUE(saw(m, "store MUSIC true"));
    // The sound count and the theme count work together: two sounds in all, one of them the theme,
    // leave just one for the touch.
    EXPECT_EQ(count(m, "sound play"), 2);  // the touch, and the theme at once
    EXPECT_EQ(count(m, "sfx/theme.ogg 1"), 1);
}

// The panel waits at y 960, above the 640-unit-high band, and drops to 320, its middle. While it
// is open the menu's own controls are disabled, which the music switch stands for here.
TEST_F(Front, ExitPanelOpensOnceReviewsClosesAndExits) {
    startAtTitle();
    h().run(1.5);
    auto* dimmer = sprite("gfx/BackgroundTransparan.png");
    auto* panel = sprite("gfx/SceneExit/Panel.png");
    EXPECT_FALSE(dimmer->isVisible());
    EXPECT_EQ(panel->position().y, 960);
    size_t m = mark();
    h().keyBack();
    h().run(0.6);
    EXPECT_TRUE(dimmer->isVisible());
    EXPECT_EQ(panel->position().y, 320);
    EXPECT_FALSE(musicToggle()->isEnabled());
    h().keyBack();  // already open: nothing more
    h().run(0.1);
    // Counted from before the first press of back, so a second opening would make it 2.
    EXPECT_EQ(count(m, "sfx/moveDown.ogg"), 1);

    m = mark();
    tapOn(button("gfx/Button/ButtonReview1.png"));
    EXPECT_TRUE(saw(m, "bridge showRate"));
    EXPECT_TRUE(dimmer->isVisible());

    tapOn(button("gfx/Button/ButtonClose1B.png"));
    // The dimmer goes and the switch works again at once, while the panel still needs its 0.6 s to
    // travel back to 960.
    EXPECT_FALSE(dimmer->isVisible());
    EXPECT_TRUE(musicToggle()->isEnabled());
    h().run(0.6);
    EXPECT_EQ(panel->position().y, 960);

    h().keyBack();
    h().run(0.6);
    m = mark();
    tapOn(button("gfx/Button/ButtonExit1.png"));
    EXPECT_TRUE(h().ended());
    // Nothing may be traced after the exit, so it has to be the last event and not just one of
    // them.
    EXPECT_EQ(eventsSince(m).back(), "exit");
}

// Goes through each link, then leaves the settings twice, once with back and once with the Close
// button.
TEST_F(Front, SettingsLinksEachMakeOneShellCallAndBackOrCloseReturn) {
    startAtTitle();
    h().run(1.1);
    tapOn(button("gfx/Button/ButtonSettingOn.png"));
    ASSERT_TRUE(h().runUntilScene("SceneSetting", 1));
    h().run(1.6);  // the fade and the drop-in
    struct Link {
        const char* image;
        const char* call;
    };
    const Link links[] = {{"gfx/Button/ButtonRate1.png", "bridge showRate"},
                          {"gfx/Button/ButtonMore1.png", "bridge showMore"},
                          {"gfx/Button/ButtonMail1.png", "bridge showMail"},
                          {"gfx/Button/ButtonFacebook1.png", "bridge showFacebook"},
                          {"gfx/Button/ButtonTwet1.png", "bridge showTwitter"}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.image);
        const size_t m = mark();
        tapOn(button(l.image));
        // The exact size matters: a link that made its call twice, or played another sound, would
        // still pass the check for the call alone.
        EXPECT_EQ(eventsSince(m).size(), 2u);  // the touch sound and the call
        EXPECT_TRUE(saw(m, l.call));
        EXPECT_EQ(h().trace().lastScene(), "SceneSetting");
    }
    h().keyBack();
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
    h().run(1.6);
    tapOn(button("gfx/Button/ButtonSettingOn.png"));
    ASSERT_TRUE(h().runUntilScene("SceneSetting", 1));
    h().run(1.6);
    tapOn(button("gfx/Button/ButtonClose1B.png"));
    h().keyBack();  // frozen by the closing: nothing more
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
    h().run(1);
    // Counted over the whole launch: the first arrival, the return by back and the return by
    // Close. A second return from the extra press of back would make it 4.
    EXPECT_EQ(count(0, "scene SceneMenu"), 3);
}

// Every button that takes the child out of the game, on the phone's shell and on a computer's,
// which opens no links: shown and making its call, or not shown and a press where it would be
// doing nothing at all. Around them Close, Settings and Exit keep working on both.
TEST_F(Front, LinkButtonsAreShownOnlyWhereTheShellOpensLinks) {
    struct Link {
        const char* image;
        const char* call;
    };
    const Link title = {"gfx/Button/ButtonMoreAppsOn.png", "bridge showMore"};
    const Link review = {"gfx/Button/ButtonReview1.png", "bridge showRate"};
    const Link settings[] = {{"gfx/Button/ButtonRate1.png", "bridge showRate"},
                             {"gfx/Button/ButtonMore1.png", "bridge showMore"},
                             {"gfx/Button/ButtonMail1.png", "bridge showMail"},
                             {"gfx/Button/ButtonFacebook1.png", "bridge showFacebook"},
                             {"gfx/Button/ButtonTwet1.png", "bridge showTwitter"}};
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the phone's shell" : "a computer's shell");
        // Looks the button up by its picture whether it is shown or not, so a hidden one is tapped
        // at the place where it would be. An assertion that fails in here leaves only this lambda,
        // and the test goes on with the next press.
        const auto press = [&](const Link& l) {
            SCOPED_TRACE(l.image);
            Button* b = button(l.image);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isVisible(), opens);
            const size_t m = mark();
            tapOn(b);
            h().run(0.1);
            EXPECT_EQ(count(m, "sound play"), opens ? 1 : 0);  // the touch sound
            EXPECT_EQ(count(m, "bridge "), opens ? 1 : 0);
            EXPECT_EQ(saw(m, l.call), opens);
        };
        // Must be set before the launch, because start() copies it into the session's
        // configuration.
        shellOpensLinks = opens;
        startAtTitle();
        h().run(1.5);
        press(title);
        EXPECT_EQ(sprite("gfx/SceneMenu/Icon1.png")->isVisible(), opens);  // the icons More Apps shows

        h().keyBack();
        h().run(0.6);
        // The review button sits on the exit panel, so back has to open the panel and the panel
        // has to arrive before the press.
        press(review);
        auto* dimmer = sprite("gfx/BackgroundTransparan.png");
        EXPECT_TRUE(dimmer->isVisible());  // the panel stays
        tapOn(button("gfx/Button/ButtonClose1B.png"));
        EXPECT_FALSE(dimmer->isVisible());
        h().run(0.6);

        tapOn(button("gfx/Button/ButtonSettingOn.png"));
        ASSERT_TRUE(h().runUntilScene("SceneSetting", 1));
        h().run(1.6);  // the fade and the drop-in
        for (const Link& l : settings) press(l);
        EXPECT_EQ(h().trace().lastScene(), "SceneSetting");
        tapOn(button("gfx/Button/ButtonClose1B.png"));
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
        h().run(1.6);

        h().keyBack();
        h().run(0.6);
        tapOn(button("gfx/Button/ButtonExit1.png"));
        EXPECT_TRUE(h().ended());
    }
}

// Two separate limits: the title ignores touches until its entrance is over, and the character
// ignores them for two seconds after it has spoken.
TEST_F(Front, TitleReplaysOnlyWhenReadyAndTheCharacterRestsTwoSeconds) {
    startAtTitle();
    auto* title = sprite("gfx/SceneMenu/Title.png");
    auto* chara = sprite("gfx/SceneMenu/Chara.png");
    h().run(0.5);
    size_t m = mark();
    // A fixed point, since the title is still moving here; later taps use its centre once it has
    // come to rest.
    h().tap({608, 470});  // on the title during its swoop
    EXPECT_EQ(count(m, "sfx/title.ogg"), 0);
    h().run(6);  // past 5.95 s: ready again whichever sub-title played
    m = mark();
    h().tap(centreOf(title));
    h().run(0.2);
    EXPECT_EQ(count(m, "sfx/title.ogg"), 1);
    EXPECT_GT(title->scaleX(), 1.0f);  // the pulse towards 1.2

    m = mark();
    h().tap(centreOf(chara));
    h().run(1.0);
    h().tap(centreOf(chara));
    EXPECT_EQ(count(m, "sfx/chara_menu"), 1);
    // The second tap came 1.0 s after the first and was ignored. With 1.1 s more the third comes
    // about 2.1 s after the first, so it is heard only if the ignored tap did not start the rest
    // again.
    h().run(1.1);
    h().tap(centreOf(chara));
    EXPECT_EQ(count(m, "sfx/chara_menu"), 2);
}

TEST_F(Front, IconCyclesEverySecond) {
    startAtTitle();
    // Found by the picture it starts with. The same sprite changes its file each second, so the
    // pointer is kept and a later search for Icon3 could miss it.
    auto* icon = sprite("gfx/SceneMenu/Icon3.png");
    ASSERT_NE(icon, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        h().run(1);
        seen.push_back(icon->file());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"gfx/SceneMenu/Icon1.png", "gfx/SceneMenu/Icon2.png",
                                              "gfx/SceneMenu/Icon3.png", "gfx/SceneMenu/Icon1.png"}));
}

// The launch itself is opening 1 and each return from the settings is the next. Of openings 2 to 5
// the second and the fifth ask for the advertisement, three apart.
TEST_F(Front, InterstitialEveryThirdOpeningFromTheSecond) {
    startAtTitle();
    std::vector<int> asked;
    for (int opening = 2; opening <= 5; ++opening) {
        h().run(1.1);
        tapOn(button("gfx/Button/ButtonSettingOn.png"));
        ASSERT_TRUE(h().runUntilScene("SceneSetting", 1));
        h().run(0.6);
        // Marked before back is pressed, so the request is caught even if it is made while the
        // menu is being opened.
        const size_t m = mark();
        h().keyBack();
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
        if (saw(m, "bridge showInterstitial")) asked.push_back(opening);
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 5}));
}

TEST_F(Front, PlayAndBannerLeaveForTheHub) {
    startAtTitle();
    h().run(2.1);
    const size_t m = mark();
    tapOn(button("gfx/Button/ButtonPlay1.png"));
    EXPECT_TRUE(saw(m, "bridge showBanner"));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    EXPECT_TRUE(TarveloAudio::isBackgroundMusicPlaying());  // the theme plays on
}

// Each background event pauses the theme again, but one foreground event resumes it once: two in
// the background give two pauses and one resume. With the music off there is neither.
TEST_F(Front, BackgroundAndForegroundPauseWhatPlays) {
    struct Case {
        const char* name;
        bool musicOn;
        int backgrounds;
        bool resumes;
    };
    const Case cases[] = {{"music playing", true, 1, true},
                          {"music stopped", false, 1, false},
                          {"twice in the background", true, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAtTitle();
        h().run(2.1);
        if (!c.musicOn) tapOn(musicToggle());
        const int theme = TarveloAudio::BGMID;
        size_t m = mark();
        for (int i = 0; i < c.backgrounds; ++i) h().background();
        EXPECT_EQ(h().app().musicPaused(), c.musicOn);
        EXPECT_EQ(count(m, "sound pause " + std::to_string(theme)), c.musicOn ? c.backgrounds : 0);
        // Matched by the start of the file name, because any of the cycling icons may be showing
        // at this moment.
        auto* icon = static_cast<Sprite*>(find([](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->file().rfind("gfx/SceneMenu/Icon", 0) == 0;
        }));
        ASSERT_NE(icon, nullptr);
        const std::string before = icon->file();
        h().run(3);  // the frame loop sleeps: no timer, no action
        EXPECT_EQ(icon->file(), before);
        m = mark();
        h().foreground();
        EXPECT_FALSE(h().app().musicPaused());
        EXPECT_EQ(count(m, "sound resume " + std::to_string(theme)), c.resumes ? 1 : 0);
        // The switch is stored in the data folder, which all the cases of this test share; left
        // off, the next case would launch without music.
        if (!c.musicOn) {  // put the switch back for the next case's fresh launch
            h().run(0.1);
            tapOn(musicToggle());
        }
    }
}

// The band is 1136 by 640 design units. At 1024x768 the width fills the screen and the height
// becomes 1136 * 768 / 1024 = 852, so the band is raised by (852 - 640) / 2 = 106. At 2340x1080
// the height fills it and about 125 units show on each side.
TEST_F(Front, TheBandStaysWholeAndTheCurtainsCoverWhatLiesBeyondIt) {
    struct Case {
        Size screen;
        int offset;
        float margin;  // visible units each side of the band on a wider screen
    };
    const Case cases[] = {
        {{1024, 768}, 106, 0}, {{1080, 1440}, 437, 0}, {{1920, 1080}, 0, 0}, {{2340, 1080}, 0, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        start("SceneMenu", c.screen);
        auto* bg = sprite("gfx/BG/BGMenu.jpg");
        EXPECT_EQ(bg->position(), Vec2(568, 320.0f + c.offset));
        // The curtains touch the band's edges, covering whatever the screen shows beyond it:
        // above and below it, and on a wider screen left and right of it, as high as the screen.
        std::vector<Rect> curtains;
        // Kept in the order of the layer's children, on which the indices below rely: top, bottom,
        // left, right.
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/FG.png")
                curtains.push_back(s->boundingBox());
        // Stops the test on a wrong count, before the indices below could reach past the end.
        ASSERT_EQ(curtains.size(), c.margin > 0 ? 4u : 2u);
        EXPECT_NEAR(curtains[0].minY(), 640.0f + c.offset, 1e-3);
        EXPECT_NEAR(curtains[1].maxY(), 0.0f + c.offset, 1e-3);
        EXPECT_GE(curtains[0].maxY(), Director::instance().visibleSize().height - 1e-3f);
        EXPECT_LE(curtains[1].minY(), 1e-3f);
        if (c.margin > 0) {
            EXPECT_EQ(curtains[2].maxX(), 0);
            EXPECT_LE(curtains[2].minX(), -c.margin);
            EXPECT_EQ(curtains[3].minX(), 1136);
            EXPECT_GE(curtains[3].maxX(), 1136 + c.margin);
            for (const Rect& side : {curtains[2], curtains[3]}) {
                EXPECT_NEAR(side.minY(), 0, 1e-3);
                EXPECT_NEAR(side.maxY(), 640, 1e-3);
            }
        }
        EXPECT_EQ(button("gfx/Button/ButtonPlay1.png")->position(), Vec2(614, 115.0f + c.offset));
        // A tap where the child sees Play plays.
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        EXPECT_TRUE(h().runUntilScene("SceneRequest", 1));
    }
}

}  // namespace
