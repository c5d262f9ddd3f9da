// The x86 paths of the affine blit: SSE2 (every x86-64 processor) two pixels a register, and
// AVX2 (chosen at run time) four. Both give exactly the scalar path's bytes.

#include "render/affine_blit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined for native x86 alone; it guards the AVX2 functions, and without it their getters return
// null.
#define BLIT_AVX2 1
// Lets a function use SSE2 intrinsics even when the compiler's flags do not enable SSE2 for the
// whole file, as can happen on 32-bit x86.
#define BLIT_SSE2_TARGET __attribute__((target("sse2")))
#elif defined(__EMSCRIPTEN__) && defined(__SSE2__)
// The web page: emscripten's SSE2 header, its intrinsics compiled to WebAssembly SIMD
// (-msse2 -msimd128). No AVX2 there.
#include <emmintrin.h>
#define BLIT_SSE2_TARGET
#endif

#if defined(BLIT_SSE2_TARGET)

namespace engine::blit {

namespace {

// Bilinear sample of one pixel at a 16.16 coordinate, returned as four 32-bit channels. Seven
// fraction bits become weights of 0 to 127. Both 8-byte loads take two neighbouring pixels, so
// column sx + 1 and row sy + 1 must be readable even where their weight is 0.
BLIT_SSE2_TARGET inline __m128i sampleSse2(const Source& src, int32_t s, int32_t t) {
    const int sx = s >> 16, sy = t >> 16;
    const int fx = (static_cast<uint32_t>(s) >> 9) & 127, fy = (static_cast<uint32_t>(t) >> 9) & 127;
    const uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.stride + sx;
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i bot =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + src.stride)), zero);
    // Mixes the two rows first. The weights sum to 128, so a lane holds at most 255 · 128 = 32640,
    // which is still positive as a signed 16-bit number; the signed multiply-add below depends on
    // that.
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(128 - fy))),
                                    _mm_mullo_epi16(bot, _mm_set1_epi16(static_cast<short>(fy))));
    // Puts the left and right value of a channel next to each other, so that one multiply-add
    // mixes along x for four channels at once.
    const __m128i h = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));  // left and right of each channel
    // The low half weighs the left pixel and the high half the right one: fx = 32 gives the pair
    // (96, 32).
    const __m128i w = _mm_set1_epi32((fx << 16) | (128 - fx));
    // Both weightings together scale by 128 · 128 = 2^14, so 8192 is one half and the shift rounds
    // to nearest. A flat area of 200 gives (200 · 16384 + 8192) >> 14 = 200.
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(h, w), _mm_set1_epi32(8192)), 14);
}

// round(x / 255) in every 16-bit lane, for x ≤ 255 × 255: ((x + 128) · 257) >> 16 equals the
// scalar path's ((t + (t >> 8)) >> 8) with t = x + 128 over that whole range, in one multiplication.
BLIT_SSE2_TARGET inline __m128i div255Sse2(__m128i x) {
    // The high multiply must be the unsigned one, as x + 128 can reach 65153. For x = 32640 it
    // computes 32768 · 257 >> 16 = 128.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

/// Shades and blends two pixels held as 16-bit lanes onto `d`, the target's, alike.
BLIT_SSE2_TARGET inline __m128i shadeBlendSse2(__m128i px, __m128i d, __m128i mul, bool shaded, Blend blend) {
    // The product of two bytes is at most 65025: it fits the lane as an unsigned number and stays
    // in the range that the division accepts.
    if (shaded) px = div255Sse2(_mm_mullo_epi16(px, mul));
    // The sum is at most 510, so the signed minimum, the one SSE2 has for 16-bit lanes, caps it
    // correctly.
    if (blend == Blend::Add) return _mm_min_epi16(_mm_add_epi16(px, d), _mm_set1_epi16(255));
    if (blend == Blend::Replace) return px;
    // Copies lane 3 of each pixel, its alpha, over that pixel's four lanes. It is taken after
    // shading, so a faded source lets more of the target through.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // Premultiplied "over": the source is added whole and the target scaled by 255 − alpha. With
    // alpha 128, source 64 and target 200 that is 64 + round(200 · 127 / 255) = 164.
    return _mm_add_epi16(px, div255Sse2(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
}

/// One row of the SSE2 path for one blend, known when compiled (the inner loop tests no blend).
template <Blend blend>
BLIT_SSE2_TARGET void rowSse2For(const Source& src, uint32_t* dst, int n, int32_t s, int32_t t, int32_t ds,
                                 int32_t dt, Shade shade) {
    const bool shaded = !shade.none();
    // Blue, green, red, alpha is the order of a pixel's bytes in memory, so the factors line up
    // with the unpacked lanes.
    const __m128i mul =
        _mm_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i a = sampleSse2(src, s, t);
        const __m128i b = sampleSse2(src, s + ds, t + dt);
        // The second sample has already used s + ds, so the coordinates move on by two pixels,
        // before the skip below can leave the iteration.
        s += 2 * ds, t += 2 * dt;
        // The channels are at most 255 here, so the signed pack from 32 to 16 bits changes
        // nothing.
        const __m128i px = _mm_packs_epi32(a, b);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(px, zero)) == 0xFFFF) {  // nothing to add
            // Zero pixels leave the target as it is under Add and Over, which scales it by 255 /
            // 255, but Replace has to clear it.
            if (blend == Blend::Replace) _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), zero);
            continue;
        }
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
        const __m128i r = shadeBlendSse2(px, d, mul, shaded, blend);
        // Packs the two pixels into the low eight bytes and stores just those; the duplicate in
        // the upper half is dropped.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(r, r));
    }
    // An odd last pixel is sampled alone and its target read and written as four bytes, so nothing
    // past the end of the row is touched. The upper lanes are zero and their result is ignored.
    if (i < n) {
        const __m128i px = _mm_packs_epi32(sampleSse2(src, s, t), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst[i])), zero);
        const __m128i r = shadeBlendSse2(px, d, mul, shaded, blend);
        dst[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
    }
}

// Turns the run-time blend into a template argument once per row, so that the comparisons in the
// loop are decided at compile time. Over leaves the switch and runs in the call after it.
BLIT_SSE2_TARGET void rowSse2Impl(const Source& src, uint32_t* dst, int n, int32_t s, int32_t t, int32_t ds,
                                  int32_t dt, Shade shade, Blend blend) {
    switch (blend) {
        case Blend::Add:
            return rowSse2For<Blend::Add>(src, dst, n, s, t, ds, dt, shade);
        case Blend::Replace:
            return rowSse2For<Blend::Replace>(src, dst, n, s, t, ds, dt, shade);
        case Blend::Over:
            break;
    }
    rowSse2For<Blend::Over>(src, dst, n, s, t, ds, dt, shade);
}

/// Two pixels' taps side by side as 16-bit lanes: `a`'s in lane 0, `b`'s in lane 1.
#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i pairAvx2(const uint32_t* a, const uint32_t* b) {
    // Loads two neighbouring pixels from each address and widens their bytes to 16 bits. The
    // 128-bit lanes then stay independent in the steps that follow.
    return _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))));
}

// The two-pixel form of sampleSse2: the first coordinate's result is in the low 128-bit lane, the
// second's in the high one. The coordinates need not be neighbours; the four-pixel loop passes
// successive ones and sorts out the order itself.
__attribute__((target("avx2"))) inline __m256i sampleAvx2(const Source& src, int32_t s0, int32_t t0,
                                                          int32_t s1, int32_t t1) {
    const int fx0 = (static_cast<uint32_t>(s0) >> 9) & 127, fy0 = (static_cast<uint32_t>(t0) >> 9) & 127;
    const int fx1 = (static_cast<uint32_t>(s1) >> 9) & 127, fy1 = (static_cast<uint32_t>(t1) >> 9) & 127;
    const uint32_t* p0 = src.pixels + static_cast<std::ptrdiff_t>(t0 >> 16) * src.stride + (s0 >> 16);
    const uint32_t* p1 = src.pixels + static_cast<std::ptrdiff_t>(t1 >> 16) * src.stride + (s1 >> 16);
    const __m256i top = pairAvx2(p0, p1), bot = pairAvx2(p0 + src.stride, p1 + src.stride);
    // Each lane has the row weight of its own pixel, since under rotation two neighbouring pixels
    // can have different y fractions.
    const __m256i wy =
        _mm256_setr_m128i(_mm_set1_epi16(static_cast<short>(fy0)), _mm_set1_epi16(static_cast<short>(fy1)));
    const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(_mm256_set1_epi16(128), wy)),
                                       _mm256_mullo_epi16(bot, wy));
    // The byte shift works within each 128-bit lane, so the left and right values of one pixel are
    // never mixed with those of the other.
    const __m256i h = _mm256_unpacklo_epi16(v, _mm256_srli_si256(v, 8));
    const __m256i w = _mm256_setr_m128i(_mm_set1_epi32((fx0 << 16) | (128 - fx0)),
                                        _mm_set1_epi32((fx1 << 16) | (128 - fx1)));
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(h, w), _mm256_set1_epi32(8192)), 14);
}

// The same rounding division as div255Sse2, with the same limit of 255 · 255 on its input, over
// sixteen lanes.
__attribute__((target("avx2"))) inline __m256i div255Avx2(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
#endif  // BLIT_AVX2

/// Shades and blends four pixels held as 16-bit lanes onto `d`, the target's, alike.
#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i shadeBlendAvx2(__m256i px, __m256i d, __m256i mul, bool shaded,
                                                              Blend blend) {
    // Shading comes before blending and covers alpha too, so the alpha used below is the shaded
    // one.
    if (shaded) px = div255Avx2(_mm256_mullo_epi16(px, mul));
    if (blend == Blend::Add) return _mm256_min_epu16(_mm256_add_epi16(px, d), _mm256_set1_epi16(255));
    if (blend == Blend::Replace) return px;
    // These shuffles work in each 128-bit lane, so the four pixels all get their own alpha spread
    // over their channels.
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_add_epi16(
        px, div255Avx2(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
}
#endif  // BLIT_AVX2

/// One pixel per lane (chosen from the eight by `idx`): its taps, as 16-bit channels, mixed along y
/// with the weights `wy` and along x with `wx` (32-bit lanes: the weight in each 16-bit half, and
/// (128 − fx, fx) pairs); its four channels as 32-bit lanes.
#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i mixTapsAvx2(__m256i t, __m256i b, __m256i wy, __m256i wx,
                                                           __m256i idx) {
    // Fetches the weights of the chosen pixels: idx = 0, 0, 0, 0, 2, 2, 2, 2 fills the low lane
    // with pixel 0's weight and the high lane with pixel 2's. A permute across lanes is needed
    // because the eight weights lie in pixel order.
    const __m256i y = _mm256_permutevar8x32_epi32(wy, idx);
    const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(t, _mm256_sub_epi16(_mm256_set1_epi16(128), y)),
                                       _mm256_mullo_epi16(b, y));
    // From here on it is the horizontal step of sampleAvx2, with the weight pairs looked up
    // instead of built.
    const __m256i h = _mm256_unpacklo_epi16(v, _mm256_srli_si256(v, 8));
    const __m256i x = _mm256_permutevar8x32_epi32(wx, idx);
    // Rounds away the 14 bits that the two weights of 7 bits have added.
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(h, x), _mm256_set1_epi32(8192)), 14);
}
#endif  // BLIT_AVX2

/// Four pixels from `first` on, their taps loaded as one 64-bit pair each (pixels `first` and
/// +1 in the low lane): pixels `first`, +1 in the low lane and +2, +3 in the high one, as 16-bit
/// channels.
#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) inline __m256i mixFourAvx2(__m256i top, __m256i bot, __m256i wy, __m256i wx,
                                                           int first) {
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking the low bytes of each lane gives pixels `first` and +2, the high ones +1 and +3.
    const __m256i even =
        _mm256_setr_epi32(first, first, first, first, first + 2, first + 2, first + 2, first + 2);
    // With first = 4, even selects weights 4 and 6 and odd selects 5 and 7, matching the pixels
    // that the low and high unpacks bring out.
    const __m256i odd = _mm256_add_epi32(even, _mm256_set1_epi32(1));
    const __m256i a =
        mixTapsAvx2(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bot, zero), wy, wx, even);
    const __m256i b =
        mixTapsAvx2(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bot, zero), wy, wx, odd);
    // The pack works per lane and takes a before b, which puts the pixels back in order: first and
    // +1 in the low lane, +2 and +3 in the high one.
    return _mm256_packs_epi32(a, b);
}

// Collects four pairs of neighbouring pixels, one for each offset in o[0] to o[3]. The offsets
// count 32-bit pixels, not the 64-bit units of the pointer's type, so the base is cast back before
// it is indexed.
__attribute__((target("avx2"))) inline __m256i quadAvx2(const long long* base, const int32_t* o) {
    const auto* p = reinterpret_cast<const uint32_t*>(base);
    auto at = [&](int k) {
        long long v;
        // An odd pixel offset makes the address a multiple of four but not of eight, so the pair
        // is copied out rather than read through a 64-bit pointer.
        __builtin_memcpy(&v, p + o[k], 8);
        return v;
    };
    return _mm256_setr_epi64x(at(0), at(1), at(2), at(3));
}

/// One row of the AVX2 path for one blend, known when compiled.
template <Blend blend>
__attribute__((target("avx2"))) void rowAvx2For(const Source& src, uint32_t* dst, int n, int32_t s, int32_t t,
                                                int32_t ds, int32_t dt, Shade shade) {
    const bool shaded = !shade.none();
    const __m256i mul =
        _mm256_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a, shade.b,
                          shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    int i = 0;
    // Narrower rows skip the vector set-up below and go straight to the loop of four.
    if (n >= 8) {
        // Eight pixels at a time: coordinates, weights and tap addresses in vectors.
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        // Lane k starts at s + k · ds, the coordinate of pixel k; adding 8 · ds to the lanes then
        // moves them to the next eight pixels.
        __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(s), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(ds)));
        __m256i tv = _mm256_add_epi32(_mm256_set1_epi32(t), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dt)));
        const __m256i s8 = _mm256_set1_epi32(8 * ds), t8 = _mm256_set1_epi32(8 * dt);
        const __m256i stride = _mm256_set1_epi32(src.stride), m127 = _mm256_set1_epi32(127);
        const __m256i w128 = _mm256_set1_epi32(128), zero = _mm256_setzero_si256();
        const auto* top = reinterpret_cast<const long long*>(src.pixels);
        // One row further down, so the same offsets address both the upper and the lower taps.
        const auto* bot = reinterpret_cast<const long long*>(src.pixels + src.stride);
        for (; i + 8 <= n; i += 8) {
            // The arithmetic shift rounds down as the one-pixel samplers do. Row times stride plus
            // column is computed in 32 bits, so the offset must fit there.
            const __m256i off = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(tv, 16), stride),
                                                 _mm256_srai_epi32(sv, 16));
            const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(sv, 9), m127);
            const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(tv, 9), m127);
            // Offsets and fractions of this step are already taken, so the coordinates can advance
            // here, ahead of the skip below.
            sv = _mm256_add_epi32(sv, s8), tv = _mm256_add_epi32(tv, t8);
            // The y weight stands in both 16-bit halves because it multiplies 16-bit channels.
            const __m256i wy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
            // The x weights form the pair that the multiply-add expects: fx = 32 gives 96 in the
            // low half and 32 in the high half.
            const __m256i wx = _mm256_or_si256(_mm256_sub_epi32(w128, fx), _mm256_slli_epi32(fx, 16));
            alignas(32) int32_t o[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(o), off);
            const __m256i p0123 = mixFourAvx2(quadAvx2(top, o), quadAvx2(bot, o), wy, wx, 0);
            const __m256i p4567 = mixFourAvx2(quadAvx2(top, o + 4), quadAvx2(bot, o + 4), wy, wx, 4);
            // As the target's pixels unpack: 0, 1 | 4, 5 and 2, 3 | 6, 7.
            const __m256i x = _mm256_permute2x128_si256(p0123, p4567, 0x20);
            // Takes the high lanes of both groups. With pixels arranged like the unpacked target,
            // blending lines up and the final pack returns them to the order 0 to 7.
            const __m256i y = _mm256_permute2x128_si256(p0123, p4567, 0x31);
            // Tests both halves in one go: the or is zero just when all eight pixels are.
            if (_mm256_testz_si256(_mm256_or_si256(x, y), _mm256_or_si256(x, y))) {  // nothing to add
                if (blend == Blend::Replace) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), zero);
                continue;
            }
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            const __m256i rx = shadeBlendAvx2(x, _mm256_unpacklo_epi8(d, zero), mul, shaded, blend);
            const __m256i ry = shadeBlendAvx2(y, _mm256_unpackhi_epi8(d, zero), mul, shaded, blend);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(rx, ry));
        }
        // The vector loop kept its own coordinates, so s and t catch up by the i pixels done. A
        // row of 13 does 8 here, 4 in the next loop and 1 in the SSE2 path.
        s += i * ds, t += i * dt;
    }
    for (; i + 4 <= n; i += 4) {
        // Lane 0 holds pixels 0 and 2, lane 1 pixels 1 and 3.
        const __m256i ab = sampleAvx2(src, s, t, s + ds, t + dt);
        // Pixels 2 and 3, so packing per lane gives 0, 2 in the low lane and 1, 3 in the high one.
        const __m256i cd = sampleAvx2(src, s + 2 * ds, t + 2 * dt, s + 3 * ds, t + 3 * dt);
        s += 4 * ds, t += 4 * dt;
        const __m256i px = _mm256_packs_epi32(ab, cd);
        if (_mm256_testz_si256(px, px)) {  // nothing to add
            if (blend == Blend::Replace) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_setzero_si128());
            continue;
        }
        // Reorders the target's pixels to 0, 2, 1, 3, so that widening puts them in the same lanes
        // as the samples.
        const __m128i d4 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)),
                                             _MM_SHUFFLE(3, 1, 2, 0));
        const __m256i r = shadeBlendAvx2(px, _mm256_cvtepu8_epi16(d4), mul, shaded, blend);
        // Packing r with itself leaves 0, 2, 0, 2 | 1, 3, 1, 3. The permute brings the useful
        // halves together as 0, 2, 1, 3, and the shuffle below restores 0, 1, 2, 3.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r, r), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_shuffle_epi32(_mm256_castsi256_si128(packed), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // One to three pixels remain; the SSE2 row of the same blend continues from the current
    // coordinates.
    if (i < n) rowSse2For<blend>(src, dst + i, n - i, s, t, ds, dt, shade);
}

// Picks the row compiled for the blend, as rowSse2Impl does; the processor must support AVX2 by
// the time this is called.
__attribute__((target("avx2"))) void rowAvx2Impl(const Source& src, uint32_t* dst, int n, int32_t s,
                                                 int32_t t, int32_t ds, int32_t dt, Shade shade,
                                                 Blend blend) {
    switch (blend) {
        case Blend::Add:
            return rowAvx2For<Blend::Add>(src, dst, n, s, t, ds, dt, shade);
        case Blend::Replace:
            return rowAvx2For<Blend::Replace>(src, dst, n, s, t, ds, dt, shade);
        case Blend::Over:
            break;
    }
    rowAvx2For<Blend::Over>(src, dst, n, s, t, ds, dt, shade);
}
#endif  // BLIT_AVX2

/// The last `n` (< 4) pixels of a row through one step of `row`, four pixels wide: copied out
/// beside transparent ones and back, instead of one by one.
template <void (*row)(const uint32_t*, uint32_t*, int, Shade, Blend)>
inline void lastFew(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend) {
    // The zeros fill the unused places with transparent pixels, so a full-width step has defined
    // input and reads nothing beyond either row.
    uint32_t from[4] = {}, to[4] = {};
    __builtin_memcpy(from, src, static_cast<size_t>(n) * 4);
    // The target is needed as well: blending reads it, and a step that skips transparent pixels
    // leaves this copy to be written back unchanged.
    __builtin_memcpy(to, dst, static_cast<size_t>(n) * 4);
    // Exactly four pixels make one full step and leave no remainder, so a row function that passes
    // itself here is re-entered just once.
    row(from, to, 4, shade, blend);
    __builtin_memcpy(dst, to, static_cast<size_t>(n) * 4);
}

BLIT_SSE2_TARGET void copySse2Impl(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend);
BLIT_SSE2_TARGET void shadeOpaqueSse2Impl(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend);

BLIT_SSE2_TARGET void copySse2Impl(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend) {
    const bool shaded = !shade.none();
    const __m128i mul =
        _mm_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The shade's alpha must be 255 too: an opaque pixel under a shade alpha of 128 still lets the
    // target show through.
    const bool replaces = blend == Blend::Over && shade.a == 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // transparent: nothing
        // Masks out the alpha bytes and compares them with 255; the shortcut needs all four pixels
        // opaque, and one translucent pixel sends the group through the blend below.
        if (replaces && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            // Opaque, drawn over with its alpha whole: it replaces the target's pixels.
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(dst + i),
                shaded ? _mm_packus_epi16(div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mul)),
                                          div255Sse2(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mul)))
                       : s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Two pixels at a time in 16-bit lanes: the low halves of source and target here, the high
        // halves next, packed back in the same order.
        const __m128i lo =
            shadeBlendSse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mul, shaded, blend);
        const __m128i hi =
            shadeBlendSse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mul, shaded, blend);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    if (i < n) lastFew<copySse2Impl>(src + i, dst + i, n - i, shade, blend);
}

#if defined(BLIT_AVX2)
// The eight-pixel form of copySse2Impl, with the same two shortcuts, taken when the whole group of
// eight qualifies.
__attribute__((target("avx2"))) void copyAvx2Impl(const uint32_t* src, uint32_t* dst, int n, Shade shade,
                                                  Blend blend) {
    const bool shaded = !shade.none();
    const __m256i mul =
        _mm256_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a, shade.b,
                          shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool replaces = blend == Blend::Over && shade.a == 255;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, s)) continue;  // transparent: nothing
        // A mask of −1 has all 32 bits set, one per byte, so the eight pixels are all opaque.
        if (replaces && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1) {
            // Opaque, drawn over with its alpha whole: it replaces the target's pixels.
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(dst + i),
                shaded
                    ? _mm256_packus_epi16(div255Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mul)),
                                          div255Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mul)))
                    : s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // Unpacking works within each 128-bit lane, and packing puts the lanes back as they were.
        const __m256i lo =
            shadeBlendAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mul, shaded, blend);
        const __m256i hi =
            shadeBlendAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mul, shaded, blend);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // Up to seven pixels remain: the SSE2 path does four at once if it can, then the last few
    // through lastFew.
    if (i < n) copySse2Impl(src + i, dst + i, n - i, shade, blend);
}
#endif  // BLIT_AVX2

// A plain copy of the row. Shade and blend are ignored, and are parameters just so that the
// function fits CopyFn.
BLIT_SSE2_TARGET void copyOpaqueSse2Impl(const uint32_t* src, uint32_t* dst, int n, Shade, Blend) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    for (; i < n; ++i) dst[i] = src[i];
}

#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) void copyOpaqueAvx2Impl(const uint32_t* src, uint32_t* dst, int n, Shade,
                                                        Blend) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    for (; i < n; ++i) dst[i] = src[i];
}
#endif  // BLIT_AVX2

// Writes source times shade without blending it with the target, so it suits opaque pixels whose
// result replaces what was there. Alpha is multiplied like the colours; blend is not looked at,
// just passed on for the tail.
BLIT_SSE2_TARGET void shadeOpaqueSse2Impl(const uint32_t* src, uint32_t* dst, int n, Shade shade,
                                          Blend blend) {
    const __m128i mul =
        _mm_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mul));
        const __m128i hi = div255Sse2(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mul));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // The padded copy keeps the step from writing past the row: with two pixels left, four are
    // computed and two copied back.
    if (i < n) lastFew<shadeOpaqueSse2Impl>(src + i, dst + i, n - i, shade, blend);
}

#if defined(BLIT_AVX2)
__attribute__((target("avx2"))) void shadeOpaqueAvx2Impl(const uint32_t* src, uint32_t* dst, int n,
                                                         Shade shade, Blend blend) {
    const __m256i mul =
        _mm256_setr_epi16(shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a, shade.b,
                          shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a);
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i lo = div255Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mul));
        const __m256i hi = div255Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mul));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    // The SSE2 version finishes up to seven pixels with the same arithmetic.
    if (i < n) shadeOpaqueSse2Impl(src + i, dst + i, n - i, shade, blend);
}
#endif  // BLIT_AVX2

// Lays one premultiplied colour over n pixels. What depends on the colour alone is worked out
// once, before the loop.
BLIT_SSE2_TARGET void fillSse2Impl(uint32_t* dst, int n, uint32_t colour) {
    int i = 0;
    if (colour >> 24 == 255) {  // opaque: it replaces the target's pixels
        const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), c);
        for (; i < n; ++i) dst[i] = colour;
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    // Both halves of the register hold the same colour, so this one vector serves the low and the
    // high pair of target pixels.
    const __m128i px = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    // The target's share is the same for the whole row: a colour with alpha 128 keeps 127 / 255 of
    // what lies beneath.
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_add_epi16(px, div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)));
        const __m128i hi = _mm_add_epi16(px, div255Sse2(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // Up to three pixels are left for the scalar fill, which blends the same colour.
    if (i < n) fillScalar(dst + i, n - i, colour);
}

#if defined(BLIT_AVX2)
// Fills eight pixels a step by the method of fillSse2Impl and hands it the remainder in both
// branches.
__attribute__((target("avx2"))) void fillAvx2Impl(uint32_t* dst, int n, uint32_t colour) {
    int i = 0;
    if (colour >> 24 == 255) {  // opaque: it replaces the target's pixels
        const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
        for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), c);
        if (i < n) fillSse2Impl(dst + i, n - i, colour);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    // The unpack repeats the colour in both 128-bit lanes, so it can be added to either half of
    // the target.
    const __m256i px = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
    const __m256i inv = _mm256_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo =
            _mm256_add_epi16(px, div255Avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inv)));
        const __m256i hi =
            _mm256_add_epi16(px, div255Avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inv)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    if (i < n) fillSse2Impl(dst + i, n - i, colour);
}
#endif  // BLIT_AVX2

}  // namespace

// The implementations are local to this file; callers reach them through the pointers that these
// functions return.
FillFn fillSse2() {
    return fillSse2Impl;
}
CopyFn shadeOpaqueSse2() {
    return shadeOpaqueSse2Impl;
}
// Fetching the pointer runs no AVX2 instruction, so this can be called on an older processor. The
// caller has to check for null, and for AVX2 support before it calls the result.
CopyFn shadeOpaqueAvx2() {
#if defined(BLIT_AVX2)
    return shadeOpaqueAvx2Impl;
#else
    return nullptr;
#endif
}
FillFn fillAvx2() {
#if defined(BLIT_AVX2)
    return fillAvx2Impl;
#else
    return nullptr;
#endif
}

CopyFn copyOpaqueSse2() {
    return copyOpaqueSse2Impl;
}
CopyFn copyOpaqueAvx2() {
#if defined(BLIT_AVX2)
    return copyOpaqueAvx2Impl;
#else
    return nullptr;
#endif
}

CopyFn copySse2() {
    return copySse2Impl;
}
CopyFn copyAvx2() {
#if defined(BLIT_AVX2)
    return copyAvx2Impl;
#else
    return nullptr;
#endif
}

RowFn rowSse2() {
    return rowSse2Impl;
}
RowFn rowAvx2() {
#if defined(BLIT_AVX2)
    return rowAvx2Impl;
#else
    return nullptr;
#endif
}

}  // namespace engine::blit

#else

namespace engine::blit {
// Without SSE2 support in the build the same ten functions exist and return null, so callers still
// link and can tell that a path is absent.
CopyFn shadeOpaqueSse2() {
    return nullptr;
}
CopyFn shadeOpaqueAvx2() {
    return nullptr;
}
FillFn fillSse2() {
    return nullptr;
}
FillFn fillAvx2() {
    return nullptr;
}
CopyFn copyOpaqueSse2() {
    return nullptr;
}
CopyFn copyOpaqueAvx2() {
    return nullptr;
}
CopyFn copySse2() {
    return nullptr;
}
CopyFn copyAvx2() {
    return nullptr;
}
RowFn rowSse2() {
    return nullptr;
}
RowFn rowAvx2() {
    return nullptr;
}
}  // namespace engine::blit

#endif
