#pragma once
// The affine blit's plain reference and its random cases, shared by the blit's test on this
// processor and by the checker cross-built for ARM (which has no test framework), so that both
// hold every path to the same rule on the same pictures.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/geometry.h"
#include "render/affine_blit.h"

namespace blit_cases {

inline uint32_t channel(uint32_t p, int c) {
    return (p >> (8 * c)) & 255;
}

/// The blit's rule, one pixel at a time in floating point, drawn onto `dst` (`dw` × `dh`).
void reference(const std::vector<uint32_t>& pic, int w, int h, const engine::Affine& toSource,
               std::vector<uint32_t>& dst, int dw, int dh, engine::blit::Shade shade,
               engine::blit::Blend blend);

/// A random picture drawn through a random rotation, scale and shear onto a random background.
struct AffineCase {
    static constexpr int kWidth = 67, kHeight = 53;  // the target
    int w = 0, h = 0;
    std::vector<uint32_t> pic;  // premultiplied, `w` × `h`
    engine::Affine toSource;
    engine::blit::Shade shade;
    engine::blit::Blend blend = engine::blit::Blend::Over;
    std::vector<uint32_t> background;  // `kWidth` × `kHeight`
};
/// The seed of the affine cases.
constexpr uint32_t kAffineSeed = 2112;
/// Case `round` (shades and blends take turns by round), drawn from `rng`; false if the transform
/// could not be inverted.
bool affineCase(std::mt19937& rng, int round, AffineCase& out);

/// A random picture of whole pixels drawn row by row at the same size.
struct RowCase {
    int w = 0, h = 0;
    bool opaque = false;
    std::vector<uint32_t> pic;
    engine::blit::Shade shade;
    engine::blit::Blend blend = engine::blit::Blend::Over;
    std::vector<uint32_t> background;  // `w` × `h`
};
constexpr uint32_t kRowSeed = 77;
RowCase rowCase(std::mt19937& rng, int round);

/// How far a drawn picture is from the reference, channel by channel.
struct Difference {
    int worst = 0;      // the largest difference in levels
    int beyondOne = 0;  // channels more than one level off
};
Difference difference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected);

/// The affine tolerance: the blit steps its coordinates along a row, so a coordinate a hair from
/// a weight step may take the neighbouring weight: up to 2 levels on each axis, and rarely so.
constexpr int kWorstLevels = 4;
inline int allowedBeyondOne(size_t pixels) {
    return static_cast<int>(pixels * 4 / 200);  // under 0.5 % of channels
}

}  // namespace blit_cases
