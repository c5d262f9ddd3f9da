#pragma once
// A clean engine for every test: a fresh director on a 1136 × 640 screen, a silent audio
// player that records every call, a temporary asset folder and a frame driver.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host/frame_driver.h"
#include "engine/scene.h"
#include "temp_folder.h"

namespace testsupport {

/// Every audio call and natural end, as lines like "play 1 sfx/a.ogg 0".
class AudioLog : public engine::AudioObserver {
public:
    void onPlay(int id, const std::string& file, bool loop) override;
    void onStop(int id) override { lines.push_back("stop " + std::to_string(id)); }
    void onPause(int id) override { lines.push_back("pause " + std::to_string(id)); }
    void onResume(int id) override { lines.push_back("resume " + std::to_string(id)); }
    void onEnd(int id) override { lines.push_back("end " + std::to_string(id)); }
    std::vector<std::string> lines;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new scene with one layer (tag 1), run as the first scene.
    engine::Layer* runNewScene();
    /// A scene with one layer, not yet run.
    static engine::Ref<engine::Scene> makeScene(engine::Layer** layer = nullptr);

    /// Writes a solid PNG of that size under the asset folder and returns its asset path.
    std::string writePng(const std::string& assetPath, int w, int h, uint32_t argb = 0xFF336699);
    /// Writes an OGG Vorbis file of `frames` sample frames.
    std::string writeOgg(const std::string& assetPath, int rate, int channels, long frames);
    std::filesystem::path assetDir() const { return dir_.path(); }

    engine::Director& director = engine::Director::instance();
    engine::FrameDriver drive;
    AudioLog audio;
    engine::HeadlessAudioBackend* backend = nullptr;

private:
    const TempFolder dir_{"test"};
};

/// Writes an OGG Vorbis file of silence-free noise at `path`.
bool encodeOgg(const std::string& path, int rate, int channels, long frames);

}  // namespace testsupport

namespace testsupport {
/// Writes a baseline JPEG of one colour (0xRRGGBB) at `path`.
bool encodeJpeg(const std::string& path, int w, int h, uint32_t rgb);
}  // namespace testsupport
