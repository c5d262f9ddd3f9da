// Every sound effect of the built pack, decoded as the player hears it: it ends in a fade (no
// click when it stops by itself), and one the game loops joins its end to its start.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/manifest.h"

namespace {

/// The last (and first) 5 ms: what a listener hears as a click when it ends on a step.
constexpr double kEdgeSeconds = 0.005;
/// The loudest the edges may be: −40 dBFS, 1 % of full scale, far under the music and the
/// voices, so that a sound stopping there is heard as silence.
constexpr double kEdgeLimitDb = -40;
/// The greatest step across a loop's seam (last sample to first), as a fraction of full scale.
constexpr double kSeamLimit = 0.01;

/// The effects the game plays looping.
const std::set<std::string> kLooped = {"sfx/kocok_telur.ogg", "sfx/mendidih.ogg", "sfx/mixer.ogg",
                                       "sfx/selai.ogg", "sfx/spread.ogg"};

/// The file's samples (the first channel), or none when it does not decode.
std::vector<float> decode(const std::string& file) {
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_fopen(file.c_str(), &vf) != 0) return out;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

double peakDb(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

}  // namespace

TEST(SoundTails, EveryEffectFadesOutAndEveryLoopJoinsItsStart) {
    int effects = 0;
    for (const assets::Entry& e : assets::builtInManifest()) {
        if (e.kind != assets::Entry::Sound || e.sound == "voice" || e.sound.rfind("music:", 0) == 0) continue;
        SCOPED_TRACE(e.path + " (" + e.sound + ")");
        ++effects;
        const std::vector<float> s = decode(std::string(VELMIRA_TEST_ASSETS) + "/" + e.path);
        ASSERT_GT(s.size(), 1000u);
        const size_t edge = static_cast<size_t>(kEdgeSeconds * 44100);
        const double tail = peakDb(s, s.size() - edge, s.size());
        EXPECT_LE(tail, kEdgeLimitDb) << "the last 5 ms peak at " << tail << " dBFS";
        if (!kLooped.count(e.path)) continue;
        const double head = peakDb(s, 0, edge);
        EXPECT_LE(head, kEdgeLimitDb) << "the first 5 ms peak at " << head << " dBFS";
        EXPECT_LE(std::abs(s.front() - s.back()), kSeamLimit)
            << "the seam steps from " << s.back() << " to " << s.front();
    }
    EXPECT_GT(effects, 30);  // the manifest's effects were all found
}
