// Easing curves against values worked out by hand from their published formulas.

#include <gtest/gtest.h>

#include "engine/easing.h"

namespace {

using namespace engine::easing;

struct Sample {
    const char* curve;
    double (*fn)(double);
    double t, expected;
};

double elastic(double t) {
    return elasticOut(t);
}

const Sample kSamples[] = {
    // back: u = t − 1, s = 1.70158
    {"backOut", backOut, 0.0, 0.0},
    {"backOut", backOut, 0.5, 1.0876975},  // 0.25 · (2.70158 · −0.5 + 1.70158) + 1
    {"backOut", backOut, 1.0, 1.0},
    {"backIn", backIn, 0.5, -0.0876975},
    {"backIn", backIn, 1.0, 1.0},
    // elastic, period 0.3: sin((t − 0.075) · 2π / 0.3) is 0.5 at t = 0.1 and t = 0.5
    {"elasticOut", elastic, 0.0, 0.0},
    {"elasticOut", elastic, 0.1, 1.25},      // 2^−1 · 0.5 + 1
    {"elasticOut", elastic, 0.5, 1.015625},  // 2^−5 · 0.5 + 1
    {"elasticOut", elastic, 1.0, 1.0},
    // bounce: four arcs of 7.5625 t²
    {"bounceOut", bounceOut, 0.2, 0.3025},
    {"bounceOut", bounceOut, 0.5, 0.765625},
    {"bounceOut", bounceOut, 0.9, 0.988125},
    {"bounceOut", bounceOut, 1.0, 1.0},
    // sine in-out: −½(cos πt − 1)
    {"sineInOut", sineInOut, 0.25, 0.1464466},
    {"sineInOut", sineInOut, 0.5, 0.5},
    {"sineInOut", sineInOut, 1.0, 1.0},
};

TEST(Easing, MatchesHandComputedSamples) {
    for (const auto& s : kSamples) {
        SCOPED_TRACE(std::string(s.curve) + " at " + std::to_string(s.t));
        EXPECT_NEAR(s.fn(s.t), s.expected, 1e-6);
    }
}

TEST(Easing, BackOutOvershootsAndBounceStaysWithinRange) {
    double peak = 0;
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        peak = std::max(peak, backOut(t));
        EXPECT_GE(bounceOut(t), 0.0);
        EXPECT_LE(bounceOut(t), 1.0 + 1e-12);
    }
    EXPECT_GT(peak, 1.09);  // the overshoot that gives back-out its pop (≈ 1.1)
}

}  // namespace
