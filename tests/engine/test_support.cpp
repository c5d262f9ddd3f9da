/*
 * Puts the engine's shared objects into a known state around each test and makes the small scenes,
 * pictures and sounds that tests work on. SetUp points the asset root at the test's own folder,
 * and writePng and writeOgg put their files there, returning the same relative path they were
 * given. encodeOgg and encodeJpeg take a full path and need no fixture.
 */
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/files.h"
#include "engine/host/image_file.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "ogg_writer.h"

namespace testsupport {

using namespace engine;

void AudioLog::onPlay(int id, const std::string& file, bool loop) {
    lines.push_back("play " + std::to_string(id) + " " + file + " " + (loop ? "1" : "0"));
}

void EngineTest::SetUp() {
    director.reset();
    auto b = std::make_unique<HeadlessAudioBackend>();
    // Ownership moves to the player on the next line, so this plain pointer is kept for tests to
    // look at the backend and must not be deleted.
    backend = b.get();
    AudioPlayer::instance().setBackend(std::move(b));
    AudioPlayer::instance().reset();
    AudioPlayer::instance().setMix({});
    AudioPlayer::instance().setObserver(&audio);
    // A fixed seed makes the shared random numbers the same in every run.
    Random::shared().seed(1);
    Assets::setRoot(dir_.path().string());
    TextureCache::instance().clear();
}

void EngineTest::TearDown() {
    director.reset();
    // The log is a member of the fixture and the player outlives it, so the player must let go of
    // it. Doing so before the reset also keeps the reset out of the log.
    AudioPlayer::instance().setObserver(nullptr);
    AudioPlayer::instance().reset();
    TextureCache::instance().clear();
}

Ref<Scene> EngineTest::makeScene(Layer** layer) {
    auto scene = Scene::create();
    auto l = Layer::create();
    if (layer) *layer = l.get();
    scene->addChild(l, 0, 1);
    return scene;
}

Layer* EngineTest::runNewScene() {
    Layer* layer = nullptr;
    director.runWithScene(makeScene(&layer));
    return layer;
}

std::string EngineTest::writePng(const std::string& assetPath, int w, int h, uint32_t argb) {
    DecodedImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)};
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_TRUE(encodePng(img, png, error)) << error;
    EXPECT_TRUE(writeFileAtomically((dir_.path() / assetPath).string(), png, error)) << error;
    return assetPath;
}

std::string EngineTest::writeOgg(const std::string& assetPath, int rate, int channels, long frames) {
    const auto path = dir_.path() / assetPath;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(encodeOgg(path.string(), rate, channels, frames));
    return assetPath;
}

bool encodeOgg(const std::string& path, int rate, int channels, long frames) {
    std::mt19937 noise(3);
    // Every call draws the next number, whatever the channel or frame, so channels differ from
    // each other while the fixed seed repeats the whole file.
    std::uniform_real_distribution<float> sample(-0.3f, 0.3f);
    return assets::writeOgg(
        path, rate, channels, frames, [&](int, long) { return sample(noise); }, 0.1f);
}

}  // namespace testsupport

#include <jpeglib.h>

namespace testsupport {

bool encodeJpeg(const std::string& path, int w, int h, uint32_t rgb) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // One row serves for the whole picture, as every line is the same: 0x336699 becomes the bytes
    // 0x33, 0x66, 0x99 over and over.
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = static_cast<JSAMPLE>(rgb >> 16);
        row[x * 3 + 1] = static_cast<JSAMPLE>(rgb >> 8);
        row[x * 3 + 2] = static_cast<JSAMPLE>(rgb);
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Buffered bytes may reach the disk only now, so a full disk can first show in this result.
    return std::fclose(f) == 0;
}

}  // namespace testsupport
