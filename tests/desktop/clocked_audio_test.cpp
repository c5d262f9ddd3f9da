// The web page's sound: the game's clock ends every sound on the headless host's frame whether
// or not the page may be heard, a held page's short sounds stay unheard while its loops are heard
// from the moment the audio starts, and the device's own reports never reach the game.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/audio.h"
#include "platform/web/clocked_audio_backend.h"
#include "test_support.h"

namespace {

using namespace engine;

/// What the page's audio device is asked to do, and an end it reports when told to.
struct Device : AudioBackend {
    std::vector<std::string> calls;
    std::vector<int> reports;  ///< ends the device reports at its next collection
    bool start(int id, const std::string& file, bool loop, float) override {
        calls.push_back("start " + std::to_string(id) + (loop ? " loop " : " ") +
                        file.substr(file.rfind('/') + 1));
        return true;
    }
    void pause(int id) override { calls.push_back("pause " + std::to_string(id)); }
    void resume(int id) override { calls.push_back("resume " + std::to_string(id)); }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
    void setVolume(int, float) override {}
    double duration(const std::string&) override { return -1; }
    void collectFinished(double, std::vector<int>& out) override {
        out.insert(out.end(), reports.begin(), reports.end());
        reports.clear();
    }
};

class ClockedAudio : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene();
        writeOgg("sfx/half.ogg", 44100, 1, 22050);  // 0.5 s: 30 frames
        writeOgg("sfx/loop.ogg", 44100, 1, 4410);
        headlessEnd = endsAfter(player.play("sfx/half.ogg"), 120);  // on the engine's silent backend
        ASSERT_NE(headlessEnd, 0);
        auto d = std::make_unique<Device>();
        device = d.get();
        player.setBackend(std::make_unique<ClockedAudioBackend>(std::move(d), [this] { return running; }));
    }
    /// The frame on which `id` ends, counted from now; 0 when not within `frames`.
    int endsAfter(int id, int frames) {
        for (int i = 1; i <= frames; ++i) {
            drive.frames(1);
            if (!player.isActive(id)) return i;
        }
        return 0;
    }
    AudioPlayer& player = AudioPlayer::instance();
    Device* device = nullptr;
    bool running = false;
    int headlessEnd = 0;  ///< frames from a half-second sound's start to its end, headless
};

TEST_F(ClockedAudio, ASoundEndsOnTheHeadlessFrameHeardOrNot) {
    for (const bool heard : {false, true}) {
        SCOPED_TRACE(heard ? "the page heard" : "the page held");
        running = heard;
        device->calls.clear();
        const int id = player.play("sfx/half.ogg");
        // The device's own report of its end (late or early) is no end for the game.
        device->reports.push_back(id);
        EXPECT_EQ(endsAfter(id, 120), headlessEnd);
        EXPECT_EQ(device->calls, heard ? std::vector<std::string>{"start " + std::to_string(id) + " half.ogg"}
                                       : std::vector<std::string>{});
    }
}

TEST_F(ClockedAudio, WhenTheAudioStartsTheHeldLoopsAreHeardAndTheShortSoundsAreNot) {
    const int shortOne = player.play("sfx/half.ogg");
    const int music = player.play("sfx/loop.ogg", true);
    const int paused = player.play("sfx/loop.ogg", true);
    player.pause(paused);  // the game in the background, say
    drive.frames(5);
    EXPECT_TRUE(device->calls.empty());
    running = true;
    drive.frames(1);
    const std::string m = std::to_string(music), p = std::to_string(paused);
    EXPECT_EQ(device->calls, (std::vector<std::string>{"start " + m + " loop loop.ogg",
                                                       "start " + p + " loop loop.ogg", "pause " + p}));
    EXPECT_EQ(endsAfter(shortOne, 120), headlessEnd - 6);  // still on the clock from its start
    device->calls.clear();
    player.resume(paused);
    player.stop(music);
    EXPECT_EQ(device->calls, (std::vector<std::string>{"resume " + p, "stop " + m}));
}

TEST_F(ClockedAudio, AHeardSoundPlaysItsLastMomentsOutUnlessTheAudioHasStoppedMeanwhile) {
    for (const bool stillRunning : {true, false}) {
        SCOPED_TRACE(stillRunning ? "the audio still runs" : "the audio has stopped");
        running = true;
        const int id = player.play("sfx/half.ogg");
        drive.frames(10);
        running = stillRunning;
        device->calls.clear();
        ASSERT_NE(endsAfter(id, 60), 0);
        EXPECT_EQ(device->calls, stillRunning ? std::vector<std::string>{}
                                              : std::vector<std::string>{"stop " + std::to_string(id)});
    }
}

}  // namespace
