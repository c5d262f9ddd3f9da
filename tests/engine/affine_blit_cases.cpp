/*
 * Makes the inputs for checking the blit and works out the picture it should give. A caller fills
 * a case with affineCase() or rowCase(), draws reference() onto one copy of the background and the
 * blit onto another, then hands both to difference(). The generator passed in carries its state
 * from case to case, so rounds must be drawn in order from a fresh seed: one draw more or less
 * changes the cases that follow.
 */
#include "affine_blit_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace blit_cases {

using engine::Affine;
namespace blit = engine::blit;

void reference(const std::vector<uint32_t>& pic, int w, int h, const Affine& toSource,
               std::vector<uint32_t>& dst, int dw, int dh, blit::Shade shade, blit::Blend blend) {
    auto texel = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0u : pic[static_cast<size_t>(y) * w + x];
    };
    // Ordered as channel() counts, lowest byte first: blue, green, red, alpha.
    const double mul[4] = {shade.b / 255.0, shade.g / 255.0, shade.r / 255.0, shade.a / 255.0};
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // The four source pixels around the mapped centre less a half (held to 1/65536 pixel,
            // as the blit holds it), weights cut to 1/128, transparent outside; shade; over or add.
            const double cx = x + 0.5, cy = y + 0.5;
            const double u =
                std::round((toSource.a * cx + toSource.c * cy + toSource.tx - 0.5) * 65536) / 65536;
            const double v =
                std::round((toSource.b * cx + toSource.d * cy + toSource.ty - 0.5) * 65536) / 65536;
            // floor and not a bare cast, which would cut towards zero: u = -0.25 must give x0 = -1
            // and a weight of 0.75 for column 0, so that the left edge fades in.
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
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
                // `d` still holds the background here, so the result is gathered in `out` and
                // stored after the last channel. s[3] weighs the background in all four channels,
                // which is why `s` is complete before this loop.
                const double dc = channel(d, c);
                const double r =
                    blend == blit::Blend::Add ? std::min(255.0, dc + s[c]) : s[c] + dc * (1 - s[3] / 255);
                out |= static_cast<uint32_t>(std::lround(std::clamp(r, 0.0, 255.0))) << (8 * c);
            }
            d = out;
        }
}

namespace {

// The number of draws depends on the values: an opaque picture draws no alphas, and a pixel with
// alpha 0 draws no colours. With `oftenClear` a third of the pixels are fully clear or fully
// opaque, otherwise a quarter are forced opaque.
std::vector<uint32_t> premultiplied(std::mt19937& rng, size_t n, bool opaque, bool oftenClear) {
    std::vector<uint32_t> pic(n);
    for (auto& p : pic) {  // no colour above its alpha
        const uint32_t a = opaque       ? 255
                           : oftenClear ? (rng() % 3 == 0 ? rng() % 2 * 255 : rng() % 256)
                                        : (rng() % 4 == 0 ? 255 : rng() % 256);
        p = a << 24;
        for (int c = 0; c < 3; ++c) p |= (a ? rng() % (a + 1) : 0) << (8 * c);
    }
    return pic;
}

std::vector<uint32_t> background(std::mt19937& rng, size_t n) {  // half opaque colours, half clear
    std::vector<uint32_t> out(n);
    for (auto& p : out) p = rng() % 2 ? 0xFF000000u | (rng() & 0xFFFFFF) : 0u;
    return out;
}

blit::Shade shadeUnder(std::mt19937& rng, uint8_t a) {  // premultiplied: no colour above the alpha
    // Braces evaluate their items from left to right, so the draws keep one order on any compiler.
    return {static_cast<uint8_t>(rng() % (a + 1)), static_cast<uint8_t>(rng() % (a + 1)),
            static_cast<uint8_t>(rng() % (a + 1)), a};
}

}  // namespace

bool affineCase(std::mt19937& rng, int round, AffineCase& out) {
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    out.w = 1 + static_cast<int>(rng() % 37);
    out.h = 1 + static_cast<int>(rng() % 29);
    out.pic = premultiplied(rng, static_cast<size_t>(out.w) * out.h, false, false);
    // Drawn one by one, in the order the cases have always been drawn in: the order in which a
    // call's arguments are evaluated differs by compiler, and the cases must not.
    const double angle = real(0, 2 * 3.14159265), scale = real(0.3, 3);
    const double stretch = real(0.5, 1.5);
    const double ty = real(0, AffineCase::kHeight);
    const double tx = real(0, AffineCase::kWidth);
    const Affine toTarget = Affine::translation(tx, ty) *
                            Affine{std::cos(angle) * scale,
                                   std::sin(angle) * scale,
                                   -std::sin(angle) * scale,
                                   std::cos(angle) * scale * stretch,
                                   0,
                                   0} *
                            Affine::translation(-out.w / 2.0, -out.h / 2.0);
    // Drawn even in the rounds that use the plain shade, and so part of the sequence the later
    // cases depend on.
    const uint8_t a = static_cast<uint8_t>(rng() % 4 == 0 ? 255 : rng() % 256);
    out.shade = round % 3 == 0 ? blit::Shade{} : shadeUnder(rng, a);
    out.blend = round % 2 ? blit::Blend::Add : blit::Blend::Over;
    out.background = background(rng, static_cast<size_t>(AffineCase::kWidth) * AffineCase::kHeight);
    // The determinant is scale² · (sin² + stretch · cos²), at least 0.09 · 0.5 = 0.045, so it is
    // never zero for these ranges.
    return toTarget.invert(out.toSource);
}

RowCase rowCase(std::mt19937& rng, int round) {
    RowCase out;
    out.w = 1 + static_cast<int>(rng() % 41);
    out.h = 1 + static_cast<int>(rng() % 7);
    // Opaque rounds are even, so they get a random shade; they meet both blends, as round 0 is
    // Over and round 4 is Add.
    out.opaque = round % 4 == 0;
    out.pic = premultiplied(rng, static_cast<size_t>(out.w) * out.h, out.opaque, true);
    const uint8_t a = static_cast<uint8_t>(round % 3 == 0 ? 255 : rng() % 256);
    out.shade = round % 2 ? blit::Shade{} : shadeUnder(rng, a);
    out.blend = round % 3 == 1 ? blit::Blend::Add : blit::Blend::Over;
    out.background = background(rng, out.pic.size());
    return out;
}

Difference difference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected) {
    Difference d;
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            // Cast before subtracting: the channels are unsigned, and 3 - 5 would wrap to a huge
            // number.
            const int levels =
                std::abs(static_cast<int>(channel(got[i], c)) - static_cast<int>(channel(expected[i], c)));
            d.worst = std::max(d.worst, levels);
            d.beyondOne += levels > 1;
        }
    return d;
}

}  // namespace blit_cases
