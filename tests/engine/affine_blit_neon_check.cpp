// The affine blit on ARM, cross-built and run under user-mode emulation where no ARM machine is at
// hand: the run-time choice takes NEON, and the NEON path gives the scalar path's bytes and stays
// within the reference's tolerance, on the same random cases as the blit's test on x86 and on
// many more. No test framework is built for ARM, so this is a program of its own: it prints what
// it checked and exits with 1 on the first fault.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "affine_blit_cases.h"
#include "render/affine_blit.h"

namespace {

using namespace engine;

int gFaults = 0;

void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++gFaults;
}

/// Draws with the scalar path and with NEON; true when NEON gave the scalar bytes.
bool sameAsScalar(const std::vector<uint32_t>& start, std::vector<uint32_t>& neon, auto draw) {
    std::vector<uint32_t> scalar = start;
    blit::usePath(blit::Path::Scalar);
    draw(scalar);
    blit::usePath(blit::Path::Neon);
    neon = start;
    draw(neon);
    return neon == scalar;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;  // the first 40 are the x86 test's
    if (blit::activePath() != blit::Path::Neon)
        fail(std::string("the run-time choice is ") + blit::pathName(blit::activePath()) + ", not NEON");
    if (blit::usePath(blit::Path::Sse2) || blit::usePath(blit::Path::Avx2))
        fail("an x86 path is offered on ARM");

    std::mt19937 rng(blit_cases::kAffineSeed);
    constexpr int kDW = blit_cases::AffineCase::kWidth, kDH = blit_cases::AffineCase::kHeight;
    int worst = 0, worstBeyondOne = 0, run = 0;
    long pixels = 0;
    for (int round = 0; round < rounds && gFaults == 0; ++round, ++run) {
        blit_cases::AffineCase k;
        if (!blit_cases::affineCase(rng, round, k)) {
            fail("round " + std::to_string(round) + ": the transform has no inverse");
            break;
        }
        std::vector<uint32_t> bordered;
        const blit::Source src = blit::padded(k.pic.data(), k.w, k.h, k.w, bordered);
        std::vector<uint32_t> expected = k.background, got;
        blit_cases::reference(k.pic, k.w, k.h, k.toSource, expected, kDW, kDH, k.shade, k.blend);
        const bool same = sameAsScalar(k.background, got, [&](std::vector<uint32_t>& dst) {
            blit::drawAffine(src, k.toSource, {dst.data(), kDW, 0, 0, kDW, kDH}, k.shade, k.blend);
        });
        if (!same) fail("round " + std::to_string(round) + ": NEON differs from the scalar path");
        const blit_cases::Difference d = blit_cases::difference(got, expected);
        if (d.worst > blit_cases::kWorstLevels || d.beyondOne > blit_cases::allowedBeyondOne(got.size()))
            fail("round " + std::to_string(round) + ": " + std::to_string(d.worst) +
                 " levels off the reference, " + std::to_string(d.beyondOne) + " channels beyond one");
        worst = std::max(worst, d.worst), worstBeyondOne = std::max(worstBeyondOne, d.beyondOne);
        pixels += static_cast<long>(got.size());
    }

    std::mt19937 rowRng(blit_cases::kRowSeed);
    int rowWorst = 0;
    for (int round = 0; round < 24 && gFaults == 0; ++round) {
        const blit_cases::RowCase k = blit_cases::rowCase(rowRng, round);
        std::vector<uint32_t> expected = k.background, got;
        blit_cases::reference(k.pic, k.w, k.h, Affine{}, expected, k.w, k.h, k.shade, k.blend);
        const bool same = sameAsScalar(k.background, got, [&](std::vector<uint32_t>& dst) {
            blit::drawRows(k.pic.data(), k.w, dst.data(), k.w, k.w, k.h, k.shade, k.blend, k.opaque);
        });
        if (!same) fail("whole-pixel round " + std::to_string(round) + ": NEON differs from the scalar path");
        const int levels = blit_cases::difference(got, expected).worst;
        if (levels > 1)
            fail("whole-pixel round " + std::to_string(round) + ": " + std::to_string(levels) +
                 " levels off");
        rowWorst = std::max(rowWorst, levels);
    }

    if (gFaults) {
        std::fprintf(stderr, "%d fault(s); stopped after %d affine cases\n", gFaults, run);
        return 1;
    }
    std::printf(
        "NEON chosen at run time; %d affine cases (%ld pixels): the scalar path's bytes, at most %d levels "
        "off the reference, at most %d channels of a case beyond one; 24 whole-pixel cases, at most %d "
        "levels off\n",
        run, pixels, worst, worstBeyondOne, rowWorst);
    return 0;
}
