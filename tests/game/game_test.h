#pragma once
// Scene tests drive the real game through the headless host: touches at design coordinates,
// keys and the virtual clock; they look at what a child would see and hear (scenes, sounds,
// positions, visibility) and at what the shell is told.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/sprite.h"
#include "platform/common/game_session.h"
#include "temp_folder.h"

/// The languages of the test pack but English, in its order ("es", "fr", …).
std::vector<std::string> otherPackLanguages();

class GameTest : public ::testing::Test {
protected:
    void TearDown() override;

    /// A fresh launch (the statics start again) sharing this test's data folder.
    void start(const std::string& firstScene = {}, engine::Size screen = {1136, 640}, uint32_t seed = 1);
    /// From launch to the title menu being told to run (5.35 s on the splash's timeline).
    void startAtTitle(uint32_t seed = 1);
    /// From the next start on, the game reads a copy of the pack (its files linked, in this
    /// test's data folder) in which `file` is a plain picture of `size`.
    void replacePicture(const std::string& file, engine::Size size);
    /// From the next start on, the game reads a copy of the pack (its files linked, in this
    /// test's data folder); its folder, in which a test may remove or replace files.
    std::filesystem::path copyPack();

    GameSession& h() { return *host_; }
    /// The running scene's layer (tag 1).
    engine::Node* layer() const;
    /// The first node of the running scene that satisfies `pred`, searched in draw order.
    engine::Node* find(const std::function<bool(engine::Node*)>& pred) const;
    engine::Sprite* sprite(const std::string& file) const;
    /// Every sprite of the running layer's own children showing `file`, in draw order.
    std::vector<engine::Sprite*> layerSprites(const std::string& file) const;
    /// The button whose normal picture is `file`.
    engine::Button* button(const std::string& file) const;
    /// Where a child would put a finger to touch `n`: the centre of its picture, on screen.
    static engine::Vec2 centreOf(const engine::Node* n);
    /// Where on screen a point of the 1136 × 640 band is: its design point with the vertical
    /// offset added, and moved right by the margin a screen wider than the band shows.
    static engine::Vec2 onScreen(engine::Vec2 design);
    void tapOn(const engine::Node* n) { h().tap(centreOf(n)); }

    /// Trace lines written from `from` on, without their time stamps.
    std::vector<std::string> eventsSince(size_t from) const;
    size_t mark() const { return host_->trace().lines().size(); }
    bool saw(size_t from, const std::string& event) const;
    /// How many trace events since `from` contain `part`.
    int count(size_t from, const std::string& part) const;
    /// Every scene the director was told to run, in order.
    std::vector<std::string> scenes() const;
    /// The customer's plate in the hub: dish `dish`'s picture, shown on the layer; none if no
    /// customer is served it.
    const engine::Sprite* servedPlate(int dish) const;
    /// Frames of the virtual clock since launch.
    long frameNow() const;
    /// The trace's "sound play" lines so far, with their time stamps.
    std::vector<std::string> soundsPlayed() const;

    /// This test's data folder (settings, the photo, a copied pack), gone when the test is.
    const TempFolder dataFolder{"game"};
    const std::filesystem::path& dataDir = dataFolder.path();
    /// Checked at the end: every file asked for is one the pack's manifest names.
    bool onlyNamedFiles = true;
    /// From the next start on, the shell's answer to whether links open: the phone's yes, or a
    /// computer's no.
    bool shellOpensLinks = true;
    /// From the next start on, whether the steps' hint hand shows (the parent's setting).
    bool hints = true;
    /// From the next start on, the language asked for (GameSession::Config::language); empty:
    /// English.
    std::string language;

private:
    std::unique_ptr<GameSession> host_;
    std::filesystem::path assets_ = VELMIRA_TEST_ASSETS;
};
