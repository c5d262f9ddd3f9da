// The affine bilinear blit: every path this processor runs against a plain reference written
// out pixel by pixel, on random pictures, transforms, shades and both blends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "affine_blit_cases.h"
#include "render/affine_blit.h"

namespace {

using namespace engine;
using blit_cases::channel;

// One generator runs through all the rounds, so each case depends on the draws before it. Adding
// or dropping a draw changes every later case, and the ARM checker's first 40 rounds start from
// the same seed to get these same cases.
TEST(AffineBlit, EveryPathMatchesThePlainReferenceOnRandomTransforms) {
    std::mt19937 rng(blit_cases::kAffineSeed);
    // Scalar has to stay first: its turn fills `scalar`, and the paths after it are compared with
    // those bytes. A path placed ahead of it would be compared with an empty vector.
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    // `usePath` changes a choice that outlasts the loop, so the path in use on entry is kept here
    // and put back at the end.
    const blit::Path chosen = blit::activePath();
    constexpr int kDW = blit_cases::AffineCase::kWidth, kDH = blit_cases::AffineCase::kHeight;
    for (int round = 0; round < 40; ++round) {
        blit_cases::AffineCase k;
        ASSERT_TRUE(blit_cases::affineCase(rng, round, k));
        std::vector<uint32_t> bordered;
        const blit::Source src = blit::padded(k.pic.data(), k.w, k.h, k.w, bordered);
        std::vector<uint32_t> expected = k.background;
        blit_cases::reference(k.pic, k.w, k.h, k.toSource, expected, kDW, kDH, k.shade, k.blend);
        std::vector<uint32_t> scalar;
        for (blit::Path path : paths) {
            // A refused path is one this processor cannot run. It is passed over and does not
            // count as a failure.
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> got = k.background;
            blit::drawAffine(src, k.toSource, {got.data(), kDW, 0, 0, kDW, kDH}, k.shade, k.blend);
            if (path == blit::Path::Scalar) scalar = got;
            EXPECT_EQ(got, scalar) << "every path gives the scalar path's bytes";
            const blit_cases::Difference d = blit_cases::difference(got, expected);
            // The reference works in floating point, so a path may differ from it a little even
            // where all paths agree. A target of 67 × 53 has 3551 pixels, or 14204 channels, of
            // which 14204 / 200 = 71 may be more than one level off, and none more than 4.
            EXPECT_LE(d.worst, blit_cases::kWorstLevels);
            EXPECT_LE(d.beyondOne, blit_cases::allowedBeyondOne(got.size()));
        }
    }
    blit::usePath(chosen);
}

// Each case is drawn twice into the same box, and only the blend and the starting contents differ.
// Equal results show that Replace lets nothing of the old target through, even where the picture
// is partly transparent or does not reach.
TEST(AffineBlit, ReplacingWritesWhatOverWritesOntoTransparentWhateverTheTargetHeld) {
    std::mt19937 rng(blit_cases::kAffineSeed + 1);
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    const blit::Path chosen = blit::activePath();
    constexpr int kDW = blit_cases::AffineCase::kWidth, kDH = blit_cases::AffineCase::kHeight;
    for (int round = 0; round < 24; ++round) {
        blit_cases::AffineCase k;
        ASSERT_TRUE(blit_cases::affineCase(rng, round, k));
        // Both draws below name their own blend, so an Add case is left out here. The skip comes
        // after the case is drawn, which keeps the generator in step for the next round.
        if (k.blend == blit::Blend::Add) continue;
        std::vector<uint32_t> bordered;
        const blit::Source src = blit::padded(k.pic.data(), k.w, k.h, k.w, bordered);
        for (blit::Path path : paths) {
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> over(k.background.size(), 0), replaced = k.background;
            // The far edges are exclusive: columns 3 to 61 and rows 2 to 51 are drawn. The row
            // length stays the full `kDW`, and the pixel pointer stays null until each draw points
            // its copy `t` at a buffer of its own.
            const blit::Target box{nullptr, kDW, 3, 2, kDW - 5, kDH - 1};  // a box inside the target
            blit::Target t = box;
            t.pixels = over.data();
            blit::drawAffine(src, k.toSource, t, k.shade, blit::Blend::Over);
            t.pixels = replaced.data();
            blit::drawAffine(src, k.toSource, t, k.shade, blit::Blend::Replace);
            for (int y = 0; y < kDH; ++y)
                for (int x = 0; x < kDW; ++x) {
                    const size_t i = static_cast<size_t>(y) * kDW + x;
                    const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                    // Outside the box the background must survive untouched, so a path that writes
                    // whole vectors past the end of a row is caught here as well.
                    ASSERT_EQ(replaced[i], in ? over[i] : k.background[i]) << "pixel " << x << ", " << y;
                }
        }
    }
    blit::usePath(chosen);
}

// The picture and the target have the same size, so the reference runs with the identity transform
// while `drawRows` takes the unpadded picture directly. No coordinates are stepped between pixels,
// which is why one level is allowed here and not the affine limits.
TEST(AffineBlit, WholePixelRowsMatchTheReferenceOnEveryPath) {
    std::mt19937 rng(blit_cases::kRowSeed);
    const blit::Path paths[] = {blit::Path::Scalar, blit::Path::Sse2, blit::Path::Avx2, blit::Path::Neon};
    const blit::Path chosen = blit::activePath();
    for (int round = 0; round < 24; ++round) {
        const blit_cases::RowCase k = blit_cases::rowCase(rng, round);
        std::vector<uint32_t> expected = k.background;
        blit_cases::reference(k.pic, k.w, k.h, Affine{}, expected, k.w, k.h, k.shade, k.blend);
        std::vector<uint32_t> scalar;
        for (blit::Path path : paths) {
            if (!blit::usePath(path)) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", " + blit::pathName(path));
            std::vector<uint32_t> got = k.background;
            blit::drawRows(k.pic.data(), k.w, got.data(), k.w, k.w, k.h, k.shade, k.blend, k.opaque);
            if (path == blit::Path::Scalar) scalar = got;
            EXPECT_EQ(got, scalar) << "every path gives the scalar path's bytes";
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

// The transform leads from target to source, so a translation by -1, -1 puts the picture one pixel
// right and down. Target pixel 1, 1 is index 6 of `dst` and must equal `pic[0]`.
TEST(AffineBlit, AWholePixelIdentityCopiesThePictureExactly) {
    const std::vector<uint32_t> pic = {0xFFFF0000u, 0x80004000u, 0x00000000u,
                                       0xFF0000FFu, 0x40404040u, 0xFF00FF00u};
    std::vector<uint32_t> bordered;
    const blit::Source src = blit::padded(pic.data(), 3, 2, 3, bordered);
    // At 5 × 4 the target leaves a ring of one pixel round the 3 × 2 picture, so any spill past
    // the picture's edge shows up as a value other than 0. Over onto zeros adds nothing, so
    // half-transparent pixels must come through exactly too.
    std::vector<uint32_t> dst(5 * 4, 0);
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
        // Widths run from 1 to 37, so many rows do not divide into whole vectors and their
        // leftover pixels are tested too.
        const int w = 1 + static_cast<int>(rng() % 37), h = 1 + static_cast<int>(rng() % 5);
        // The first two rounds pin the extremes, fully opaque and fully transparent, which random
        // draws might miss.
        const uint32_t a = round == 0 ? 255 : round == 1 ? 0 : rng() % 256;
        uint32_t colour = a << 24;
        // A premultiplied channel may not exceed its alpha, hence the remainder by `a + 1`. With
        // alpha 0 that is a remainder by 1, which gives 0 and never divides by zero.
        for (int c = 0; c < 3; ++c) colour |= (rng() % (a + 1)) << (8 * c);
        std::vector<uint32_t> background(static_cast<size_t>(w) * h);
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
                    // Both sides are whole numbers, so a tolerance of 0.5 asks for equality. A
                    // channel of 64 at alpha 128 over 200 gives 64 + 200 * 127 / 255 = 163.6, so
                    // 164 is wanted. An exact half cannot occur, because 255 is odd.
                    ASSERT_NEAR(channel(got[i], c), std::min(255.0, std::round(want)), 0.5) << "pixel " << i;
                }
        }
    }
    blit::usePath(chosen);
}

}  // namespace
