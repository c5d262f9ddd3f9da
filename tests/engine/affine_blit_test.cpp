// The affine bilinear blit: every path this processor runs against a plain reference written
// out pixel by pixel, on random pictures, transforms, shades and both blends.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/affine_blit.h"

namespace {

using namespace engine;

// Channel 0 is the lowest byte, so 0 to 3 are blue, green, red and alpha: channel(0x80402010, 1)
// is 0x20.
uint32_t channel(uint32_t p, int c) {
    return (p >> (8 * c)) & 255;
}

/// The blit's rule, one pixel at a time in floating point: the four source pixels around the
/// mapped centre less a half (held to 1/65536 pixel), weights cut to 1/128, transparent outside;
/// shade; over or add. The blit steps its coordinates along a row, so a coordinate a hair from a
/// weight step may take the neighbouring weight: up to 2 levels on each axis, and rarely so.
void reference(const std::vector<uint32_t>& pic, int w, int h, const Affine& toSource,
               std::vector<uint32_t>& dst, int dw, int dh, blit::Shade shade, blit::Blend blend) {
    // The bounds are tested before the index is formed, so a negative coordinate never turns into
    // a huge size_t.
    auto texel = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0u : pic[static_cast<size_t>(y) * w + x];
    };
    const double mul[4] = {shade.b / 255.0, shade.g / 255.0, shade.r / 255.0, shade.a / 255.0};
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Pixels are sampled at their centres. Under the identity x = 3 gives 3.5 - 0.5 = 3
            // exactly, a fraction of 0, and so one source pixel unmixed.
            const double cx = x + 0.5, cy = y + 0.5;
            // Coordinates held to 1/65536 of a pixel, as the blit holds them.
            const double u =
                std::round((toSource.a * cx + toSource.c * cy + toSource.tx - 0.5) * 65536) / 65536;
            const double v =
                std::round((toSource.b * cx + toSource.d * cy + toSource.ty - 0.5) * 65536) / 65536;
            // floor keeps the fraction positive left of the picture too: -0.25 gives x0 = -1 and
            // fx = 0.75, where a cast alone would give 0.
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            // Cut down, not rounded, so a weight is at most 127/128: a fraction of 0.3 is 38.4
            // steps and becomes 38/128.
            const double fx = std::floor((u - x0) * 128) / 128, fy = std::floor((v - y0) * 128) / 128;
            double s[4];
            for (int c = 0; c < 4; ++c)
                s[c] = ((1 - fx) * (1 - fy) * channel(texel(x0, y0), c) +
                        fx * (1 - fy) * channel(texel(x0 + 1, y0), c) +
                        (1 - fx) * fy * channel(texel(x0, y0 + 1), c) +
                        fx * fy * channel(texel(x0 + 1, y0 + 1), c)) *
                       mul[c];
            uint32_t& d = dst[static_cast<size_t>(y) * dw + x];
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // The source is premultiplied, so "over" adds it whole and fades just the target:
                // s = 50 with alpha 128 on 200 gives 50 + 200 · 127/255 = 149.6, stored as 150.
                // "Add" ignores the alpha and stops at 255.
                const double dc = channel(d, c);
                const double r =
                    blend == blit::Blend::Add ? std::min(255.0, dc + s[c]) : s[c] + dc * (1 - s[3] / 255);
                out |= static_cast<uint32_t>(std::lround(std::clamp(r, 0.0, 255.0))) << (8 * c);
            }
            d = out;
        }
}

TEST(AffineBlit, EveryPathMatchesThePlainReferenceOnRandomTransforms) {
    std::mt19937 rng(2112);
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // Scalar must stay first: its picture is kept in `scalar` and the later paths are compared
    // with it.
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    // usePath() changes a choice shared by the whole program, so the one in force is kept here and
    // put back at the end for the tests that follow.
    const blit::Path chosen = blit::activePath();
    constexpr int kDW = 67, kDH = 53;
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + static_cast<int>(rng() % 37), h = 1 + static_cast<int>(rng() % 29);
        std::vector<uint32_t> pic(static_cast<size_t>(w) * h);
        for (auto& p : pic) {  // premultiplied: no colour above its alpha
            const uint32_t a = rng() % 4 == 0 ? 255 : rng() % 256;
            p = a << 24;
            for (int c = 0; c < 3; ++c) p |= (a ? rng() % (a + 1) : 0) << (8 * c);
        }
        const double angle = real(0, 2 * 3.14159265), scale = real(0.3, 3);
        const Affine toTarget = Affine::translation(real(0, kDW), real(0, kDH)) *
                                Affine{std::cos(angle) * scale,
                                       std::sin(angle) * scale,
                                       -std::sin(angle) * scale,
                                       std::cos(angle) * scale * real(0.5, 1.5),
                                       0,
                                       0} *
                                Affine::translation(-w / 2.0, -h / 2.0);
        Affine toSource;
        // The blit goes through target pixels and asks where each comes from, so it needs the
        // inverse of the placing transform; without one the round has nothing to compare.
        ASSERT_TRUE(toTarget.invert(toSource));
        const uint8_t a = static_cast<uint8_t>(rng() % 4 == 0 ? 255 : rng() % 256);
        blit::Shade shade = round % 3 == 0 ? blit::Shade{}
                                           : blit::Shade{static_cast<uint8_t>(rng() % (a + 1)),
                                                         static_cast<uint8_t>(rng() % (a + 1)),
                                                         static_cast<uint8_t>(rng() % (a + 1)), a};
        // The blend alternates while the plain shade comes every third round, so any six rounds in
        // a row pair both kinds of shade with both blends.
        const blit::Blend blend = round % 2 ? blit::Blend::Add : blit::Blend::Over;
        std::vector<uint32_t> background(static_cast<size_t>(kDW) * kDH);
        // Clear pixels show the drawn colour by itself, opaque ones how much of the background is
        // let through.
        for (auto& p : background) p = rng() % 2 ? 0xFF000000u | (rng() & 0xFFFFFF) : 0u;

        std::vector<uint32_t> bordered;
        // `bordered` is the storage handed to padded() and has to outlive the draws made from
        // `src`.
        const blit::Source src = blit::padded(pic.data(), w, h, w, bordered);
        std::vector<uint32_t> expected = background;
        reference(pic, w, h, toSource, expected, kDW, kDH, shade, blend);
        std::vector<uint32_t> scalar;
        for (blit::Path path : paths) {
            // False means this processor cannot run the path, which is then passed over.
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> got = background;
            blit::drawAffine(src, toSource, {got.data(), kDW, 0, 0, kDW, kDH}, shade, blend);
            if (path == blit::Path::Scalar) scalar = got;
            // Stricter than the tolerance below: paths may stray a little from the reference, but
            // not from one another.
            EXPECT_EQ(got, scalar) << "every path gives the scalar path's bytes";
            int worst = 0, beyondOne = 0;
            for (size_t i = 0; i < got.size(); ++i)
                for (int c = 0; c < 4; ++c) {
                    const int d = std::abs(static_cast<int>(channel(got[i], c)) -
                                           static_cast<int>(channel(expected[i], c)));
                    worst = std::max(worst, d), beyondOne += d > 1;
                }
            EXPECT_LE(worst, 4);
            // For 67 × 53 = 3551 pixels this allows 14204 / 200 = 71 channels.
            EXPECT_LE(beyondOne, static_cast<int>(got.size() * 4 / 200));  // under 0.5 % of channels
        }
    }
    blit::usePath(chosen);
}

TEST(AffineBlit, WholePixelRowsMatchTheReferenceOnEveryPath) {
    std::mt19937 rng(77);
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    const blit::Path chosen = blit::activePath();
    for (int round = 0; round < 24; ++round) {
        const int w = 1 + static_cast<int>(rng() % 41), h = 1 + static_cast<int>(rng() % 7);
        // Passed on to drawRows() as a promise about the picture, so the alphas below must then
        // really be 255.
        const bool opaque = round % 4 == 0;
        std::vector<uint32_t> pic(static_cast<size_t>(w) * h);
        for (auto& p : pic) {
            const uint32_t a = opaque ? 255 : (rng() % 3 == 0 ? rng() % 2 * 255 : rng() % 256);
            p = a << 24;
            for (int c = 0; c < 3; ++c) p |= (a ? rng() % (a + 1) : 0) << (8 * c);
        }
        const uint8_t a = static_cast<uint8_t>(round % 3 == 0 ? 255 : rng() % 256);
        // Shade, blend and opacity change with periods of 2, 3 and 4 rounds, so their combinations
        // repeat after 12 and the 24 rounds go through them twice.
        const blit::Shade shade = round % 2 ? blit::Shade{}
                                            : blit::Shade{static_cast<uint8_t>(rng() % (a + 1)),
                                                          static_cast<uint8_t>(rng() % (a + 1)),
                                                          static_cast<uint8_t>(rng() % (a + 1)), a};
        const blit::Blend blend = round % 3 == 1 ? blit::Blend::Add : blit::Blend::Over;
        std::vector<uint32_t> background(pic.size());
        for (auto& p : background) p = rng() % 2 ? 0xFF000000u | (rng() & 0xFFFFFF) : 0u;
        std::vector<uint32_t> expected = background;
        // The identity makes both fractions 0, so the reference comes down to shade and blend.
        // With no coordinates to step, the paths are held to one level here.
        reference(pic, w, h, Affine{}, expected, w, h, shade, blend);
        for (blit::Path path : paths) {
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> got = background;
            blit::drawRows(pic.data(), w, got.data(), w, w, h, shade, blend, opaque);
            for (size_t i = 0; i < got.size(); ++i)
                for (int c = 0; c < 4; ++c)
                    ASSERT_LE(std::abs(static_cast<int>(channel(got[i], c)) -
                                       static_cast<int>(channel(expected[i], c))),
                              1)
                        << "pixel " << i;
        }
    }
    blit::usePath(chosen);
}

TEST(AffineBlit, AWholePixelIdentityCopiesThePictureExactly) {
    const std::vector<uint32_t> pic = {0xFFFF0000u, 0x80004000u, 0x00000000u,
                                       0xFF0000FFu, 0x40404040u, 0xFF00FF00u};
    std::vector<uint32_t> bordered;
    const blit::Source src = blit::padded(pic.data(), 3, 2, 3, bordered);
    std::vector<uint32_t> dst(5 * 4, 0);
    // Target pixel (1, 1) reads source pixel (0, 0), so the 3 × 2 picture lands inside a one-pixel
    // margin that must stay 0. Over a clear target with the plain shade the bytes have to come out
    // unchanged, half-clear colours included.
    blit::drawAffine(src, Affine::translation(-1, -1), {dst.data(), 5, 0, 0, 5, 4}, {}, blit::Blend::Over);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool in = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(dst[y * 5 + x], in ? pic[(y - 1) * 3 + (x - 1)] : 0u) << x << "," << y;
        }
}

TEST(AffineBlit, ASolidColourOverRowsMatchesTheReferenceOnEveryPath) {
    std::mt19937 rng(5);
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    const blit::Path chosen = blit::activePath();
    for (int round = 0; round < 16; ++round) {
        const int w = 1 + static_cast<int>(rng() % 37), h = 1 + static_cast<int>(rng() % 5);
        // The first two rounds pin the extremes: alpha 255 replaces the background, while alpha 0
        // makes the whole colour 0 and must leave the background as it was.
        const uint32_t a = round == 0 ? 255 : round == 1 ? 0 : rng() % 256;
        uint32_t colour = a << 24;
        // No channel exceeds the alpha, so the sum checked below is at most a + (255 - a) = 255,
        // whatever the background holds.
        for (int c = 0; c < 3; ++c) colour |= (rng() % (a + 1)) << (8 * c);
        std::vector<uint32_t> background(static_cast<size_t>(w) * h);
        // Half the pixels are any 32 bits at all, colours above their alpha included, since the
        // fill treats each channel by itself.
        for (auto& p : background) p = rng() % 2 ? 0xFF000000u | (rng() & 0xFFFFFF) : rng();
        for (blit::Path path : paths) {
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> got = background;
            blit::fillRows(got.data(), w, w, h, colour);
            for (size_t i = 0; i < got.size(); ++i)
                for (int c = 0; c < 4; ++c) {
                    // Premultiplied "over", rounded to the nearest level.
                    const double want = channel(colour, c) + channel(background[i], c) * (255.0 - a) / 255.0;
                    // Both sides are whole numbers, so a tolerance of 0.5 asks for equality: 100
                    // with alpha 128 on 200 is 100 + 99.6 and must give 200. As 255 is odd, the
                    // quotient never falls exactly on a half, so the nearest level is never in
                    // doubt.
                    ASSERT_NEAR(channel(got[i], c), std::min(255.0, std::round(want)), 0.5) << "pixel " << i;
                }
        }
    }
    blit::usePath(chosen);
}

}  // namespace
