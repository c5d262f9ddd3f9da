#include "test_support.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/files.h"
#include "engine/image_file.h"
#include "engine/random.h"
#include "engine/texture.h"

namespace testsupport {

using namespace engine;

void AudioLog::onPlay(int id, const std::string& file, bool loop) {
    lines.push_back("play " + std::to_string(id) + " " + file + " " + (loop ? "1" : "0"));
}

void EngineTest::SetUp() {
    director.reset();
    auto b = std::make_unique<HeadlessAudioBackend>();
    backend = b.get();
    AudioPlayer::instance().setBackend(std::move(b));
    AudioPlayer::instance().reset();
    AudioPlayer::instance().setObserver(&audio);
    Random::shared().seed(1);
    char tmpl[] = "/tmp/velmira-test-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    Assets::setRoot(dir_.string());
    TextureCache::instance().clear();
}

void EngineTest::TearDown() {
    director.reset();
    AudioPlayer::instance().setObserver(nullptr);
    AudioPlayer::instance().reset();
    TextureCache::instance().clear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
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
    EXPECT_TRUE(writeFileAtomically((dir_ / assetPath).string(), png, error)) << error;
    return assetPath;
}

std::string EngineTest::writeOgg(const std::string& assetPath, int rate, int channels, long frames) {
    const auto path = dir_ / assetPath;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(encodeOgg(path.string(), rate, channels, frames));
    return assetPath;
}

bool encodeOgg(const std::string& path, int rate, int channels, long frames) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    std::mt19937 noise(3);
    std::uniform_real_distribution<float> sample(-0.3f, 0.3f);
    long left = frames;
    bool eos = false;
    while (!eos) {
        const long n = std::min(left, 1024L);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < channels; ++c)
                for (long i = 0; i < n; ++i) buf[c][i] = sample(noise);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            left -= n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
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
    return std::fclose(f) == 0;
}

}  // namespace testsupport
