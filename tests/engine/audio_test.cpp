// The audio player on the headless backend: lengths read from the files, ends on the right
// frame, ids never reused, and stopped sounds never call back.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/audio.h"
#include "test_support.h"

namespace {

using namespace engine;

// The player is a single shared instance, yet tests here compare whole traces that begin with id
// 1. Each test therefore has to start from a fresh scene with numbering and trace begun anew.
class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
    }
    AudioPlayer& player = AudioPlayer::instance();
};

TEST_F(AudioTest, LengthComesFromTheFile) {
    struct Case {
        int rate, channels;
        long frames;
    };
    // A frame holds one sample for each channel, so the channel count must not change the length:
    // 15435 frames at 22050 Hz last 0.7 s in stereo as well. The last case is a single frame,
    // 0.000125 s.
    const Case cases[] = {{44100, 1, 22050}, {22050, 2, 15435}, {48000, 2, 48000 * 3}, {8000, 1, 1}};
    for (const auto& c : cases) {
        // The rate and the frame count go into the name so that each case reads a file of its own.
        const std::string name = "sfx/t" + std::to_string(c.rate) + "_" + std::to_string(c.frames) + ".ogg";
        SCOPED_TRACE(name);
        writeOgg(name, c.rate, c.channels, c.frames);
        EXPECT_NEAR(oggDurationSeconds((assetDir() / name).string()), static_cast<double>(c.frames) / c.rate,
                    1e-9);
    }
}

TEST_F(AudioTest, ASoundEndsOnTheFrameItsLengthHasPassed) {
    writeOgg("sfx/half.ogg", 44100, 1, 22050);  // 0.5 s: 30 frames
    std::vector<unsigned long> endedAt;
    const int id = player.play("sfx/half.ogg");
    ASSERT_GT(id, 0);
    EXPECT_NEAR(player.duration(id), 0.5, 1e-9);
    player.setFinishCallback(id, [&](int) { endedAt.push_back(drive.frame()); });
    const unsigned long started = drive.frame() + 1;  // it starts with the next frame
    // A full second runs well past the end, so a callback that fired twice would leave a second
    // entry in `endedAt` and fail the comparison below.
    drive.seconds(1);
    EXPECT_EQ(endedAt, std::vector<unsigned long>{started + 30});
    EXPECT_FALSE(player.isActive(id));
    EXPECT_EQ(audio.lines.back(), "end " + std::to_string(id));
}

TEST_F(AudioTest, LoopsNeverEndStopsNeverCallBackPausesHold) {
    writeOgg("sfx/short.ogg", 44100, 1, 4410);  // 0.1 s
    int calls = 0;
    const int loop = player.play("sfx/short.ogg", true);
    const int stopped = player.play("sfx/short.ogg");
    const int paused = player.play("sfx/short.ogg");
    // All three share one counter, so the counts below also show that the loop and the stopped
    // sound stay silent.
    for (int id : {loop, stopped, paused}) player.setFinishCallback(id, [&](int) { ++calls; });
    player.stop(stopped);
    player.pause(paused);
    // One second is ten times the sound's length: a loop that ended, a stop that called back or a
    // pause that kept counting would each raise `calls`.
    drive.seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(player.isActive(loop));
    EXPECT_TRUE(player.isActive(paused));
    player.resume(paused);
    // The paused sound has at most its 0.1 s left to play, so 0.2 s is enough for it to end, and
    // it alone makes the single call.
    drive.seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(player.activeIds(), std::vector<int>{loop});
}

TEST_F(AudioTest, IdsAreNeverReusedAndUnplayableFilesGiveMinusOne) {
    writeOgg("sfx/a.ogg", 44100, 1, 441);
    std::filesystem::create_directories(assetDir() / "sfx");
    // The file exists and opens with the marker of an Ogg page, but no valid page follows, so it
    // must be refused for its contents and not for being absent.
    std::ofstream(assetDir() / "sfx/broken.ogg") << "OggS but not really";
    const int a = player.play("sfx/a.ogg");
    player.stop(a);
    const int b = player.play("sfx/a.ogg");
    // The first sound is already stopped, so its number would be free to take again. A larger one
    // shows that it is not.
    EXPECT_GT(b, a);
    EXPECT_EQ(player.play("sfx/missing.ogg"), -1);
    EXPECT_EQ(player.play("sfx/broken.ogg"), -1);
    // A refused sound is still traced, with -1 where the id would stand.
    EXPECT_EQ(audio.lines.back(), "play -1 sfx/broken.ogg 0");
    for (int id : {-1, 9999}) {  // unknown ids are ignored
        player.stop(id);
        player.pause(id);
        player.resume(id);
    }
    EXPECT_EQ(player.duration(-1), -1);
}

TEST_F(AudioTest, ManyAtOnceUpToCapacity) {
    writeOgg("sfx/kluk.ogg", 44100, 1, 4410);
    int played = 0;
    // No frame passes inside the loop, so no sound can end and make room. The sum counts the plays
    // that gave a positive id, and it can match the capacity only if that is 70 or less.
    for (int i = 0; i < 70; ++i) played += player.play("sfx/kluk.ogg") > 0;
    EXPECT_EQ(played, backend->capacity());
    player.stopAll();
    EXPECT_TRUE(player.activeIds().empty());
    EXPECT_GT(player.play("sfx/kluk.ogg"), 0);
}

TEST_F(AudioTest, FinishNowEndsAtTheNextFrame) {
    writeOgg("sfx/long.ogg", 8000, 1, 8000 * 10);
    int ended = 0;
    const int id = player.play("sfx/long.ogg");
    player.setFinishCallback(id, [&](int) { ++ended; });
    // A sound starts with the frame after `play`, so two frames make sure it is under way. Left
    // alone it would last 10 s, far beyond this test.
    drive.frames(2);
    // The call goes to the backend and not to the player, which learns of the end and calls back
    // during the next frame.
    backend->finishNow(id);
    drive.frames(1);
    EXPECT_EQ(ended, 1);
}

// A device that notes the volume each sound is started and set at; it times sounds as the
// headless backend does.
class VolumeDevice : public HeadlessAudioBackend {
public:
    explicit VolumeDevice(std::map<int, std::vector<float>>& heard) : heard_(heard) {}
    // The first entry for an id is its starting volume, and each later one comes from `setVolume`.
    // The base class is still called, because it does the timing.
    bool start(int id, const std::string& file, bool loop, float volume) override {
        heard_[id].push_back(volume);
        return HeadlessAudioBackend::start(id, file, loop, volume);
    }
    void setVolume(int id, float volume) override { heard_[id].push_back(volume); }

private:
    // The map belongs to the test, since the device itself is handed over to the player and the
    // notes are read from outside it.
    std::map<int, std::vector<float>>& heard_;
};

// The device's notes show what would be heard, while the callback frame and the trace show what
// the game is told. Only the first may vary with the mix.
TEST_F(AudioTest, EachChannelPlaysAtItsVolumeAndASilencedOneIsTimedAsThoughHeard) {
    struct Case {
        const char* what;
        AudioMix mix;
        Channel channel;
        float gain;  ///< what the sound's own volume is multiplied by; 0: never reaches the device
    };
    // The mix lists the levels of music, effects and voices in percent, then whether voices are
    // on. Switching voices off silences that channel alone: music at 50 still plays at half.
    const Case cases[] = {
        {"defaults: an effect", {}, Channel::Effects, 1.0f},
        {"defaults: a voice line", {}, Channel::Voices, 1.0f},
        {"defaults: music", {}, Channel::Music, 1.0f},
        {"music at 40: music", {40, 100, 100, true}, Channel::Music, 0.4f},
        {"music at 40: an effect", {40, 100, 100, true}, Channel::Effects, 1.0f},
        {"effects at 25: an effect", {100, 25, 100, true}, Channel::Effects, 0.25f},
        {"effects at 25: a voice line", {100, 25, 100, true}, Channel::Voices, 1.0f},
        {"voices at 50: a voice line", {100, 100, 50, true}, Channel::Voices, 0.5f},
        {"voices off: a voice line", {100, 100, 100, false}, Channel::Voices, 0.0f},
        {"voices off: an effect", {100, 100, 100, false}, Channel::Effects, 1.0f},
        {"voices off at 50: music", {50, 100, 50, false}, Channel::Music, 0.5f},
        {"music at 0: music", {0, 100, 100, true}, Channel::Music, 0.0f},
        {"effects at 0: an effect", {100, 0, 100, true}, Channel::Effects, 0.0f},
        {"above 100 counts as 100", {100, 250, 100, true}, Channel::Effects, 1.0f},
    };
    writeOgg("sfx/half.ogg", 44100, 1, 22050);  // 0.5 s: 30 frames
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, std::vector<float>> heard;
        player.setBackend(std::make_unique<VolumeDevice>(heard));
        // With a new device and a reset player each case counts its ids from 1 again, so one
        // expected trace fits them all.
        player.reset();
        player.setMix(c.mix);
        audio.lines.clear();
        std::vector<unsigned long> endedAt;
        const int id = player.play("sfx/half.ogg", false, 0.8f, c.channel);
        ASSERT_EQ(id, 1);
        player.setFinishCallback(id, [&](int) { endedAt.push_back(drive.frame()); });
        EXPECT_NEAR(player.duration(id), 0.5, 1e-9);
        const unsigned long started = drive.frame() + 1;
        // Half-way it is turned down and paused for 10 frames: it ends 10 frames later.
        drive.frames(15);
        // The channel's gain applies to a later volume as it does to the first: with effects at 25
        // the device is given 0.8 * 0.25 = 0.2 and then 0.5 * 0.25 = 0.125. The change adds no
        // line to the trace.
        player.setVolume(id, 0.5f);
        player.pause(id);
        drive.frames(10);
        player.resume(id);
        drive.seconds(1);
        // 15 frames played, 10 paused and the remaining 15 played make 40.
        EXPECT_EQ(endedAt, std::vector<unsigned long>{started + 40});
        // What is told (and traced) is the same whether it is heard or not.
        EXPECT_EQ(audio.lines,
                  (std::vector<std::string>{"play 1 sfx/half.ogg 0", "pause 1", "resume 1", "end 1"}));
        if (c.gain > 0) {
            // Two entries, the start and the one change, mean that pausing and resuming do not set
            // the volume again.
            ASSERT_EQ(heard[id].size(), 2u);
            EXPECT_FLOAT_EQ(heard[id][0], 0.8f * c.gain);
            EXPECT_FLOAT_EQ(heard[id][1], 0.5f * c.gain);
        } else {
            // A silenced sound never reaches the device, not even at volume 0, yet it ended on
            // time above. The map is asked whether it is empty because `heard[id]` would itself
            // add an entry.
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(AudioTest, HeardAndSilentSoundsEndingOnOneFrameEndInTheOrderTheyStarted) {
    writeOgg("sfx/half.ogg", 44100, 1, 22050);
    player.setMix({100, 100, 100, false});
    // The silent voice starts first and the heard effect second, with the same file and no frame
    // between them, so both fall due on one frame. Ending all the device's sounds ahead of the
    // silent ones would reverse the last two lines of the trace.
    const int voice = player.play("sfx/half.ogg", false, 1.0f, Channel::Voices);
    const int effect = player.play("sfx/half.ogg", false, 1.0f, Channel::Effects);
    drive.seconds(1);
    EXPECT_EQ(audio.lines,
              (std::vector<std::string>{"play 1 sfx/half.ogg 0", "play 2 sfx/half.ogg 0",
                                        "end " + std::to_string(voice), "end " + std::to_string(effect)}));
}

}  // namespace
