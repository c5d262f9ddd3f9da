// The audio player on the headless backend: lengths read from the files, ends on the right
// frame, ids never reused, and stopped sounds never call back.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio.h"
#include "test_support.h"

namespace {

using namespace engine;

// Plays small generated Ogg files through the player and checks ids, lengths and finish call-backs
// against the frame count and the backend's trace. Each test writes its files into the asset
// directory, plays them by relative name, then drives frames by hand, because call-backs are
// expected from frames. The player is one shared instance, so the tests compare ids with each
// other or with zero rather than expect a particular positive number.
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
    // Frames divided by rate gives the seconds, whatever the channel count: 22050 / 44100 is 0.5
    // s, 15435 stereo frames at 22050 are 0.7 s, and a single frame at 8000 is 0.000125 s.
    const Case cases[] = {{44100, 1, 22050}, {22050, 2, 15435}, {48000, 2, 48000 * 3}, {8000, 1, 1}};
    for (const auto& c : cases) {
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
    // One counter serves all three sounds, so its total alone shows how many of them finished.
    for (int id : {loop, stopped, paused}) player.setFinishCallback(id, [&](int) { ++calls; });
    player.stop(stopped);
    player.pause(paused);
    drive.seconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(player.isActive(loop));
    EXPECT_TRUE(player.isActive(paused));
    player.resume(paused);
    // 0.2 s is twice the file's length, so the resumed sound must end here while the loop carries
    // on.
    drive.seconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(player.activeIds(), std::vector<int>{loop});
}

TEST_F(AudioTest, IdsAreNeverReusedAndUnplayableFilesGiveMinusOne) {
    writeOgg("sfx/a.ogg", 44100, 1, 441);
    // An ofstream does not create missing folders, so the folder has to exist before the broken
    // file is written.
    std::filesystem::create_directories(assetDir() / "sfx");
    std::ofstream(assetDir() / "sfx/broken.ogg") << "OggS but not really";
    const int a = player.play("sfx/a.ogg");
    player.stop(a);
    const int b = player.play("sfx/a.ogg");
    EXPECT_GT(b, a);
    EXPECT_EQ(player.play("sfx/missing.ogg"), -1);
    EXPECT_EQ(player.play("sfx/broken.ogg"), -1);
    // A refused file still leaves a trace line, with -1 in place of an id.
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
    // No frame runs inside this loop, so no sound can end and free its place; the comparison adds
    // 1 for each play that got an id.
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
    drive.frames(2);
    // The file lasts 10 s and only three frames run, so nothing but this call can end it.
    backend->finishNow(id);
    drive.frames(1);
    EXPECT_EQ(ended, 1);
}

}  // namespace
