// The desktop sound backend on SDL's dummy audio driver: a short sound's end reaches the game
// on the main thread, a stopped one never ends, and ids keep to their own sounds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio.h"
#include "engine/files.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "test_support.h"

namespace {

using namespace engine;

class SdlAudio : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto b = SdlAudioBackend::open(error);
        if (!b) GTEST_SKIP() << "no dummy audio device: " << error;
        AudioPlayer::instance().setBackend(std::move(b));
        writeOgg("sfx/short.ogg", 44100, 1, 4410);  // 0.1 s
    }
    void TearDown() override {
        AudioPlayer::instance().end();
        EngineTest::TearDown();
    }
    /// Calls the frame's call-back phase until `done` or 3 s of wall time.
    template <class F>
    bool pump(F done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            AudioPlayer::instance().deliverFinished(1.0 / 60);
        }
        return done();
    }
};

TEST_F(SdlAudio, AShortSoundEndsOnTheMainThreadAndAStoppedOneNever) {
    auto& player = AudioPlayer::instance();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id endedOn;
    int stoppedEnds = 0;
    const int played = player.play("sfx/short.ogg");
    const int stopped = player.play("sfx/short.ogg");
    ASSERT_GT(played, 0);
    ASSERT_GT(stopped, played);
    EXPECT_NEAR(player.duration(played), 0.1, 1e-6);
    player.setFinishCallback(played, [&](int) { endedOn = std::this_thread::get_id(); });
    player.setFinishCallback(stopped, [&](int) { ++stoppedEnds; });
    player.stop(stopped);
    ASSERT_TRUE(pump([&] { return endedOn != std::thread::id(); }));
    EXPECT_EQ(endedOn, mainThread);
    pump([] { return false; });  // a while longer: nothing more arrives
    EXPECT_EQ(stoppedEnds, 0);
    EXPECT_TRUE(player.activeIds().empty());
}

TEST_F(SdlAudio, LoopsPlayOnAndPausedSoundsHold) {
    auto& player = AudioPlayer::instance();
    int ends = 0;
    const int loop = player.play("sfx/short.ogg", true);
    const int paused = player.play("sfx/short.ogg");
    player.setFinishCallback(loop, [&](int) { ++ends; });
    player.setFinishCallback(paused, [&](int) { ++ends; });
    player.pause(paused);
    pump([] { return false; });
    EXPECT_EQ(ends, 0);
    player.resume(paused);
    EXPECT_TRUE(pump([&] { return ends == 1; }));
    EXPECT_TRUE(player.isActive(loop));
    EXPECT_EQ(player.play("sfx/missing.ogg"), -1);
}

}  // namespace
