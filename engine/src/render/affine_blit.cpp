/*
 * Composites pictures and plain colours onto premultiplied 32-bit pixels. drawAffine() maps each
 * target row into the source in 16.16 fixed point, clips it to the pixels whose four samples lie
 * in the bordered picture, and gives that run to a row function; drawRows() and fillRows() do
 * without sampling. All three choose their row function by gPath, which is set at start-up and
 * changed by usePath(). Pictures for drawAffine() need the border that padded() lays around them.
 */
#include "render/affine_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::blit {

namespace {

// Exact rounding without a division: for 255 × 128 = 32640, adding 128 gives 32768, and (32768 +
// 128) >> 8 is 128.
inline uint32_t div255(uint32_t t) {  // round(t / 255) for t ≤ 255 × 255
    t += 128;
    return (t + (t >> 8)) >> 8;
}

/// Premultiplied channels (blue, green, red, alpha) "over" or "add" onto the pixel `d`.
inline uint32_t blendPixel(const uint32_t out[4], uint32_t d, Blend blend) {
    uint32_t res = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t dc = (d >> (8 * c)) & 255;
        // "Over" needs premultiplied input: with no channel above alpha, the sum stays within 255
        // and cannot carry into the next channel. With alpha 128, a channel of 100 over a target
        // of 200 gives 100 + div255(200 × 127) = 200. "Add" has no such bound and is clamped.
        const uint32_t v = blend == Blend::Add       ? std::min(255u, dc + out[c])
                           : blend == Blend::Replace ? out[c]
                                                     : out[c] + div255(dc * (255 - out[3]));
        res |= v << (8 * c);
    }
    return res;
}

// C++ division truncates towards zero, so negative numerators are handled apart: ceilDiv(−7, 2) is
// −3 and floorDiv(−7, 2) is −4.
int64_t ceilDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}
int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

/// The x in [0, n) for which lo ≤ s0 + x·ds < hi.
void span(int64_t s0, int64_t ds, int64_t lo, int64_t hi, int64_t n, int64_t& xa, int64_t& xb) {
    // With a falling coordinate the bounds swap roles: for s0 = 10, ds = −3 and the range 0 to 8,
    // the values run 10, 7, 4, 1, −2, and the formula gives a = 1, b = 4. A constant coordinate
    // takes the whole row or none of it.
    int64_t a = 0, b = n;
    if (ds == 0) {
        if (s0 < lo || s0 >= hi) b = 0;
    } else if (ds > 0) {
        a = ceilDiv(lo - s0, ds), b = ceilDiv(hi - s0, ds);
    } else {
        a = floorDiv(s0 - hi, -ds) + 1, b = floorDiv(s0 - lo, -ds) + 1;
    }
    // Narrows the range passed in instead of replacing it, so one call for s and one for t leave
    // their intersection.
    xa = std::max(xa, a), xb = std::min(xb, b);
}

Path best() {
#if defined(__x86_64__) || defined(__i386__)
    // best() runs while globals are initialised, possibly before the compiler's own processor
    // detection, which __builtin_cpu_supports depends on.
    __builtin_cpu_init();
    if (rowAvx2() && __builtin_cpu_supports("avx2")) return Path::Avx2;
    if (rowSse2()) return Path::Sse2;
#elif defined(__EMSCRIPTEN__)
    if (rowSse2()) return Path::Sse2;  // the web page built with WebAssembly SIMD (VELMIRA_WEB_SIMD)
#endif
    if (rowNeon()) return Path::Neon;
    return Path::Scalar;
}

// A plain global without synchronisation: the path must not be changed while another thread draws.
Path gPath = best();

// Returns null for a vector path this build lacks, which usePath() tests for; the scalar row is
// there in every build.
RowFn rowOf(Path p) {
    switch (p) {
        case Path::Sse2:
            return rowSse2();
        case Path::Avx2:
            return rowAvx2();
        case Path::Neon:
            return rowNeon();
        case Path::Scalar:
            break;
    }
    return rowScalar;
}

}  // namespace

Source padded(const uint32_t* pixels, int w, int h, int stride, std::vector<uint32_t>& out) {
    // Written in order, each pixel once: border row, then each row between border pixels.
    const int ps = w + 2;
    out.clear();
    out.reserve(static_cast<size_t>(ps) * (h + 2));
    out.insert(out.end(), static_cast<size_t>(ps) + 1, 0u);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        out.insert(out.end(), row, row + w);
        out.insert(out.end(), 2, 0u);  // this row's right border, the next one's left
    }
    out.insert(out.end(), static_cast<size_t>(ps) - 1, 0u);
    // The result points into `out`, which must outlive it and not be resized. For w = 2 and h = 1,
    // rows are 4 long and pixel (0, 0) is at index 5 of 12.
    return {out.data() + ps + 1, w, h, ps};
}

void rowScalar(const Source& src, uint32_t* dst, int n, int32_t s, int32_t t, int32_t ds, int32_t dt,
               Shade shade, Blend blend) {
    const uint32_t mul[4] = {shade.b, shade.g, shade.r, shade.a};
    const bool shaded = !shade.none();
    for (int i = 0; i < n; ++i, s += ds, t += dt) {
        // The shift rounds downwards for negative values too: s = −32768 gives column −1 with
        // weight 64 of 128, so the picture's edge fades half into the transparent border.
        const int sx = s >> 16, sy = t >> 16;
        const uint32_t fx = (static_cast<uint32_t>(s) >> 9) & 127, fy = (static_cast<uint32_t>(t) >> 9) & 127;
        const uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.stride + sx;
        const uint32_t tl = p[0], tr = p[1], bl = p[src.stride], br = p[src.stride + 1];
        uint32_t out[4];
        for (int c = 0; c < 4; ++c) {
            const int sh = 8 * c;
            const uint32_t left = ((tl >> sh) & 255) * (128 - fy) + ((bl >> sh) & 255) * fy;
            const uint32_t right = ((tr >> sh) & 255) * (128 - fy) + ((br >> sh) & 255) * fy;
            // The weights of the four samples add up to 128 × 128 = 2^14, and 8192 is half of
            // that, for rounding. Samples of 100 on the left and 200 on the right with fx = 64
            // give 150.
            out[c] = (left * (128 - fx) + right * fx + 8192) >> 14;
            if (shaded) out[c] = div255(out[c] * mul[c]);
        }
        dst[i] = blendPixel(out, dst[i], blend);
    }
}

void copyScalar(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend) {
    const uint32_t mul[4] = {shade.b, shade.g, shade.r, shade.a};
    const bool shaded = !shade.none();
    for (int i = 0; i < n; ++i) {
        const uint32_t p = src[i];
        // An all-zero pixel changes nothing under "over" or "add". Under Replace it would have to
        // clear the target, which is why drawRows() clears first and then passes Over.
        if (p == 0) continue;
        uint32_t out[4];
        for (int c = 0; c < 4; ++c)
            out[c] = shaded ? div255(((p >> (8 * c)) & 255) * mul[c]) : (p >> (8 * c)) & 255;
        dst[i] = blendPixel(out, dst[i], blend);
    }
}

void drawRows(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, int w, int h, Shade shade,
              Blend blend, bool opaque) {
    if (blend == Blend::Replace) {  // as "over" onto a transparent target
        for (int y = 0; y < h && w > 0; ++y)
            std::memset(dst + static_cast<std::ptrdiff_t>(y) * dstStride, 0, static_cast<size_t>(w) * 4);
        blend = Blend::Over;
    }
    // Comes after the clearing above, so a picture with zero opacity still leaves a cleared area
    // under Replace.
    if (w <= 0 || h <= 0 || shade.a == 0) return;
    // Stays the choice wherever no vector function is found below, the NEON path included.
    CopyFn row = copyScalar;
    if (opaque && shade.none() && blend == Blend::Over) {
        // A copy, by vector loads and stores: the C library's copy slows down a great deal on some
        // processors when source and target rows lie at nearly the same place in a 4 KiB page.
        const CopyFn copy = gPath == Path::Avx2 ? copyOpaqueAvx2() : copyOpaqueSse2();
        for (int y = 0; y < h; ++y) {
            uint32_t* to = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
            const uint32_t* from = src + static_cast<std::ptrdiff_t>(y) * srcStride;
            if (copy)
                copy(from, to, w, shade, blend);
            else
                std::memcpy(to, from, static_cast<size_t>(w) * 4);
        }
        return;
    }
    // With alpha at 255 the target's share, 255 − alpha, is zero, so the target need not be read.
    if (opaque && blend == Blend::Over && shade.a == 255) {
        // Opaque pixels, only their colours scaled (the fade): they replace the target's.
        if (gPath == Path::Avx2 && shadeOpaqueAvx2())
            row = shadeOpaqueAvx2();
        else if ((gPath == Path::Sse2 || gPath == Path::Avx2) && shadeOpaqueSse2())
            row = shadeOpaqueSse2();
    } else if (gPath == Path::Avx2 && copyAvx2())
        row = copyAvx2();
    else if ((gPath == Path::Sse2 || gPath == Path::Avx2) && copySse2())
        row = copySse2();
    for (int y = 0; y < h; ++y)
        row(src + static_cast<std::ptrdiff_t>(y) * srcStride,
            dst + static_cast<std::ptrdiff_t>(y) * dstStride, w, shade, blend);
}

void fillScalar(uint32_t* dst, int n, uint32_t colour) {
    // The weight left for the target. As in blendPixel(), the colour must be premultiplied for the
    // sums to stay within a byte.
    const uint32_t inv = 255 - (colour >> 24);
    for (int i = 0; i < n; ++i) {
        const uint32_t d = dst[i];
        uint32_t res = 0;
        for (int c = 0; c < 32; c += 8) res |= (((colour >> c) & 255) + div255(((d >> c) & 255) * inv)) << c;
        dst[i] = res;
    }
}

void fillRows(uint32_t* dst, int dstStride, int w, int h, uint32_t colour) {
    if (w <= 0 || h <= 0 || colour == 0) return;
    FillFn row = fillScalar;  // an opaque colour is stored as it is, in vectors where there are paths
    if (colour >> 24 == 255 && gPath != Path::Sse2 && gPath != Path::Avx2) {
        for (int y = 0; y < h; ++y) std::fill_n(dst + static_cast<std::ptrdiff_t>(y) * dstStride, w, colour);
        return;
    }
    if (gPath == Path::Avx2 && fillAvx2())
        row = fillAvx2();
    else if ((gPath == Path::Sse2 || gPath == Path::Avx2) && fillSse2())
        row = fillSse2();
    for (int y = 0; y < h; ++y) row(dst + static_cast<std::ptrdiff_t>(y) * dstStride, w, colour);
}

void drawAffine(const Source& src, const Affine& m, const Target& dst, Shade shade, Blend blend) {
    if (dst.x1 <= dst.x0 || dst.y1 <= dst.y0) return;
    // Does nothing for the other blends, which leave uncovered pixels alone. The columns count
    // from dst.x0, not from the target's edge.
    const auto clear = [&](int y, int64_t from, int64_t to) {  // pixels of row y the picture leaves
        if (blend == Blend::Replace && to > from)
            std::memset(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.stride + dst.x0 + from, 0,
                        static_cast<size_t>(to - from) * 4);
    };
    if (!src.pixels || src.width <= 0 || src.height <= 0 || shade.a == 0) {
        for (int y = dst.y0; y < dst.y1; ++y) clear(y, 0, dst.x1 - dst.x0);
        return;
    }
    const RowFn row = rowOf(gPath);
    constexpr double kOne = 65536.0;
    const int64_t ds = std::llround(m.a * kOne), dt = std::llround(m.b * kOne);
    // One pixel before the picture up to, but not including, its width: the left sample is then in
    // column −1 at the lowest and the right one in column `width` at the highest, both in the
    // border. The rows follow the same rule.
    const int64_t sLo = -65536, sHi = static_cast<int64_t>(src.width) * 65536;
    const int64_t tLo = -65536, tHi = static_cast<int64_t>(src.height) * 65536;
    const int64_t n = dst.x1 - dst.x0;
    for (int y = dst.y0; y < dst.y1; ++y) {
        // Every pixel's coordinates depend on its place only, not on the box being drawn: a
        // picture drawn in several parts is the picture drawn whole.
        const double cy = y + dst.oy + 0.5;
        const double u = m.a * 0.5 + m.c * cy + m.tx - 0.5, v = m.b * 0.5 + m.d * cy + m.ty - 0.5;
        // Rows this far off count as missing the picture. At the limit, 1e9 × 65536 is about
        // 6.6e13, well within 64 bits.
        if (std::abs(u) > 1e9 || std::abs(v) > 1e9) {
            clear(y, 0, n);
            continue;
        }
        const int64_t fx0 = dst.x0 + dst.ox;
        // The base is for frame column 0 and whole steps are added to it. Column 12 is base + 12 ×
        // ds whether the box starts at 0 or at 10, so the rounding does not depend on the box.
        const int64_t s0 = std::llround(u * kOne) + fx0 * ds, t0 = std::llround(v * kOne) + fx0 * dt;
        int64_t xa = 0, xb = n;
        span(s0, ds, sLo, sHi, n, xa, xb);
        span(t0, dt, tLo, tHi, n, xa, xb);
        if (xb <= xa) {
            clear(y, 0, n);
            continue;
        }
        // Replace must write the whole box, so the ends the row function does not reach are
        // cleared on both sides.
        clear(y, 0, xa), clear(y, xb, n);
        // The 32-bit casts of s and t rely on the clipping: both are now below the picture's size
        // × 65536, which fits for sides of up to 32768 pixels.
        row(src, dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.stride + dst.x0 + xa,
            static_cast<int>(xb - xa), static_cast<int32_t>(s0 + xa * ds), static_cast<int32_t>(t0 + xa * dt),
            static_cast<int32_t>(ds), static_cast<int32_t>(dt), shade, blend);
    }
}

Path activePath() {
    return gPath;
}

// A refused path leaves the present one in force. AVX2 must be in the build and also supported by
// the processor, since a build can contain code that this machine cannot run.
bool usePath(Path p) {
    if (p != Path::Scalar && !rowOf(p)) return false;
#if defined(__x86_64__) || defined(__i386__)
    if (p == Path::Avx2 && !__builtin_cpu_supports("avx2")) return false;
#endif
    gPath = p;
    return true;
}

const char* pathName(Path p) {
    switch (p) {
        case Path::Sse2:
            return "SSE2";
        case Path::Avx2:
            return "AVX2";
        case Path::Neon:
            return "NEON";
        case Path::Scalar:
            break;
    }
    return "scalar";
}

#if !defined(__ARM_NEON)
// Gives builds without NEON a definition to link against; the null makes best() and usePath() pass
// the path over.
RowFn rowNeon() {
    return nullptr;
}
#endif

}  // namespace engine::blit
