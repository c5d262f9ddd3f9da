// The launch as the trace shows it: splash, loading, title menu, each at its moment.

#include <algorithm>

#include "game_test.h"

namespace {

class Launch : public GameTest {};

TEST_F(Launch, FirstEightSecondsOnTheSplashLoadingAndTitleTimeline) {
    start();
    h().run(8);
    std::vector<std::string> lines;
    for (const auto& l : h().trace().lines())
        if (l.find(" sound end ") == std::string::npos) lines.push_back(l);  // lengths are the pack's
    const std::vector<std::string> expected = {
        "0.000 bridge logEvent SceneSplash",
        "0.000 bridge hideBanner",
        "0.000 scene SceneSplash",
        "0.500 sound play 1 sfx/quosa_tagline.ogg 0",
        "4.700 bridge logEvent SceneLoading",
        "4.700 bridge hideBanner",
        "4.700 scene SceneLoading",
        "5.350 bridge logEvent SceneMenu",
        "5.350 bridge hideBanner",
        "5.350 sound play 2 sfx/title.ogg 0",
        "5.350 scene SceneMenu",
        "7.400 sound play 3 sfx/title_sub1.ogg 0",
        "7.400 sound play 4 sfx/theme.ogg 1",
    };
    EXPECT_EQ(lines, expected);  // and no interstitial on the first opening
}

TEST_F(Launch, SplashIgnoresTouchesAndKeysAndKeepsItsLastLogoFrame) {
    start();
    h().run(1);
    h().tap({568, 360});
    h().keyBack();
    h().run(2);  // 3 s: the 2.7 s animation is over
    auto* logo = static_cast<engine::Sprite*>(find([](engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s && s->file() == "gfx/SceneSplash/AnimasiQuosa.png";
    }));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->textureRect(), engine::Rect(720, 240, 240, 240));
    EXPECT_EQ(h().trace().lastScene(), "SceneSplash");
    ASSERT_TRUE(h().runUntilScene("SceneLoading", 2));
}

TEST_F(Launch, LoadingIconReachesTheEndAsTheBarFills) {
    start("SceneLoading");
    auto* icon = sprite("gfx/SceneLoading/LoadingIcon.png");
    ASSERT_NE(icon, nullptr);
    h().run(0.5 + 1 / 60.0);  // the frame at 0.5 s (the first frame is at 0)
    EXPECT_EQ(icon->position().x, 770);
    h().tap({566, 98});
    h().keyBack();
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.2));
}

TEST_F(Launch, TripsToTheBackgroundDelayTheTimelineByExactlyTheTimeAway) {
    struct Case {
        const char* name;
        std::vector<double> away;  // seconds spent in the background, one trip each, from 1 s on
    };
    const Case cases[] = {{"no trip", {}},
                          {"one instant trip", {0}},
                          {"one trip of 0.5 s", {0.5}},
                          {"three instant trips", {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        h().run(1);
        double total = 0;
        for (double away : c.away) {
            h().background();
            h().run(away);
            h().foreground();
            h().frame();
            total += away;
        }
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
        const auto& lines = h().trace().lines();
        const auto told = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.ends_with(" scene SceneMenu"); });
        ASSERT_NE(told, lines.end());
        EXPECT_NEAR(std::stod(*told), 5.35 + total, 1e-6);  // the title menu, on the splash's timeline
    }
}

}  // namespace
