// The audio manager's bookkeeping: which ids it holds after each call.

#include <filesystem>
#include <map>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "game_test.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/tarvelo_audio.h"

namespace {

// Compares the effect ids and the one music id that TarveloAudio holds with what was asked of it,
// and with the sound lines in the trace. The fixture starts a scene in a running game and stops
// its effects, so cases begin with an empty list. The ids are static state, so calls within a case
// build on each other. Trace checks take a mark first, then act, then look only at the lines
// written since.
class AudioManager : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneSetting");  // any quiet scene; its drop-in sound is stopped below
        TarveloAudio::stopAllEffects();
        onlyNamedFiles = false;  // these cases play names no scene uses, on purpose
    }
};

TEST_F(AudioManager, IdsHeldAfterEachCall) {
    struct Step {
        const char* call;
        void (*run)();
        std::vector<int> effects;
        // The id of the music held, or -1 for none.
        int bgm;
    };
    // Ids count on from the settings' drop-in sound (1).
    const Step steps[] = {
        {"effect", [] { TarveloAudio::playEffect("sfx/touch"); }, {2}, -1},
        {"looping effect", [] { TarveloAudio::playEffect("sfx/touch", true); }, {2, 3}, -1},
        {"music", [] { TarveloAudio::playBackgroundMusic("sfx/theme", true); }, {2, 3}, 4},
        {"second music ignored", [] { TarveloAudio::playBackgroundMusic("sfx/gameplay", true); }, {2, 3}, 4},
        {"stop one effect", [] { TarveloAudio::stopEffect(2); }, {3}, 4},
        {"unplayable effect", [] { TarveloAudio::playEffect("sfx/nothing"); }, {3, -1}, 4},
        {"stop all effects", [] { TarveloAudio::stopAllEffects(); }, {}, 4},
        {"stop all again", [] { TarveloAudio::stopAllEffects(); }, {}, 4},
        {"main theme keeps what plays", [] { TarveloAudio::playMainTheme(); }, {}, 4},
        {"game theme replaces it",
         [] { TarveloAudio::playGameTheme(); },
         {},
         6},  // 5 went to the failed play
        {"stop music", [] { TarveloAudio::stopBackgroundMusic(); }, {}, -1},
        {"numbered game theme", [] { TarveloAudio::playGameTheme(2); }, {}, 7},
    };
    // The steps share state and must keep their order. Effects take ids 2 and 3 and the music 4;
    // the ignored second music takes none. The play that fails uses up 5 and leaves -1 in the list
    // until all effects are stopped, so the two game themes get 6 and 7.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.call);
        s.run();
        EXPECT_EQ(TarveloAudio::EffectsID, s.effects);
        EXPECT_EQ(TarveloAudio::BGMID, s.bgm);
    }
    // The table compares only the ids held; this asks the player itself whether the last one is
    // really in play.
    EXPECT_TRUE(engine::AudioPlayer::instance().isActive(7));
}

TEST_F(AudioManager, AnEffectThatEndsLeavesTheListAndIsNotPausedLater) {
    const int id = TarveloAudio::playEffect("sfx/touch");
    // The effect can end only while frames run, and half a second is enough for this one.
    h().run(0.5);
    EXPECT_TRUE(TarveloAudio::EffectsID.empty());
    const size_t m = mark();
    TarveloAudio::pauseAllEffects();
    EXPECT_FALSE(saw(m, "sound pause " + std::to_string(id)));
}

TEST_F(AudioManager, MusicOffStartsNoThemeButEffectsStillPlay) {
    TarveloAudio::setMusicEnabled(false);
    TarveloAudio::playMainTheme();
    TarveloAudio::playGameTheme();
    // Both themes were asked for and neither left an id.
    EXPECT_EQ(TarveloAudio::BGMID, -1);
    EXPECT_GT(TarveloAudio::playEffect("sfx/touch"), 0);
    TarveloAudio::setMusicEnabled(true);  // on again: still silent until someone starts a track
    EXPECT_EQ(TarveloAudio::BGMID, -1);
}

TEST_F(AudioManager, VoiceFolderFollowsTheLanguage) {
    const size_t m = mark();
    TarveloAudio::playVoice("sfx/touch");
    // The language's folder goes in between: "sfx/touch" is played as "sfx/voices_id/touch.ogg",
    // and that must be the first event after the mark.
    EXPECT_NE(eventsSince(m).front().find("sfx/voices_id/touch.ogg"), std::string::npos);
}

TEST_F(AudioManager, ARecipeStartStopsOnlyTheTrackThatPlays) {
    struct Case {
        const char* name;
        bool music;
        int stops;  // "sound stop" lines at the step's opening
    };
    const Case cases[] = {{"music on, the main theme playing", true, 1},
                          {"music off, nothing playing", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Any music from the case before is stopped ahead of the mark, so that this stop is not
        // counted as the scene's own.
        TarveloAudio::stopBackgroundMusic();
        TarveloAudio::setMusicEnabled(c.music);
        TarveloAudio::playMainTheme();
        const size_t m = mark();
        engine::Director::instance().replaceScene(createScene("SceneMenu1Step1"));
        h().frame();
        EXPECT_EQ(count(m, "sound stop"), c.stops);
        EXPECT_EQ(count(m, "sound stop -1"), 0);  // nothing held, nothing stopped, nothing traced
        // With music on, the scene's own track follows the stopped theme; with music off it must
        // not be started at all.
        EXPECT_EQ(count(m, "sfx/gameplay.ogg"), c.music ? 1 : 0);
    }
}

// Notes the volume every sound reaches the device at.
class VolumeDevice : public engine::HeadlessAudioBackend {
public:
    // Only a reference is kept, so the map must outlive every start made through this device.
    explicit VolumeDevice(std::map<std::string, float>& heard) : heard_(heard) {}
    bool start(int id, const std::string& file, bool loop, float volume) override {
        // The bare file name is the key, so results compare alike whichever pack folder the sound
        // came from. A second start of the same name replaces the first volume.
        heard_[std::filesystem::path(file).filename().string()] = volume;
        return HeadlessAudioBackend::start(id, file, loop, volume);
    }

private:
    std::map<std::string, float>& heard_;
};

TEST_F(AudioManager, ASpokenLineIsOneThePackListsAndPlaysAtTheVoicesVolume) {
    struct Case {
        const char* what;
        engine::AudioMix mix;
        bool withList;  ///< the pack's sfx/voices.txt is there
        std::map<std::string, float> heard;
    };
    // The numbers are the music, effects and voices volumes in percent, then whether voices are
    // on: 20, 50 and 80 reach the device as 0.2, 0.5 and 0.8. Without the list sfx/title counts as
    // an effect, so it plays at 0.5 even with voices off.
    const Case cases[] = {
        {"each channel at its volume",
         {20, 50, 80, true},
         true,
         {{"title.ogg", 0.8f}, {"touch.ogg", 0.5f}, {"theme.ogg", 0.2f}}},
        {"voices off: the spoken line is not heard",
         {100, 100, 100, false},
         true,
         {{"touch.ogg", 1.0f}, {"theme.ogg", 1.0f}}},
        {"a pack that lists none: every effect is an effect",
         {20, 50, 80, false},
         false,
         {{"title.ogg", 0.5f}, {"touch.ogg", 0.5f}, {"theme.ogg", 0.2f}}},
    };
    namespace fs = std::filesystem;
    // This pack gets the three sounds but no voices.txt.
    const fs::path bare = dataDir / "bare-pack";
    fs::create_directories(bare / "sfx");
    for (const char* f : {"sfx/title.ogg", "sfx/touch.ogg", "sfx/theme.ogg"})
        fs::copy_file(fs::path(VELMIRA_TEST_ASSETS) / f, bare / f);
    const std::string packRoot = engine::Assets::root();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Assets::setRoot(c.withList ? packRoot : bare.string());
        // Each case has its own map and device, so a sound heard earlier cannot stand in for one
        // that is missing now.
        std::map<std::string, float> heard;
        engine::AudioPlayer::instance().setBackend(std::make_unique<VolumeDevice>(heard));
        engine::AudioPlayer::instance().setMix(c.mix);
        TarveloAudio::resetForLaunch();
        const int voice = TarveloAudio::playEffect("sfx/title");
        TarveloAudio::playEffect("sfx/touch");
        TarveloAudio::playBackgroundMusic("sfx/theme", true);
        EXPECT_EQ(heard, c.heard);
        EXPECT_GT(voice, 0);  // heard or not, it has its id and its end
        // Anything from 0.6 to 1.8 seconds passes. The point is that a voice that is switched off
        // still reports a real length and not zero.
        EXPECT_NEAR(TarveloAudio::getDuration(voice), 1.2, 0.6);
    }
    // The asset root and the mix belong to the whole process, so both are put back for the tests
    // that follow.
    engine::Assets::setRoot(packRoot);
    engine::AudioPlayer::instance().setMix({});
}

}  // namespace
