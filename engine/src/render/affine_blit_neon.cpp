// The ARM path of the affine blit (Android): two pixels a register with NEON. Built only for
// ARM processors; gives exactly the scalar path's bytes.

#include "render/affine_blit.h"

#if defined(__ARM_NEON)
#include <arm_neon.h>

namespace engine::blit {

namespace {

// Mixes the 2×2 pixels around a 16.16 coordinate: the top seven fraction bits are the weights, so
// s = 0x18000 gives sx = 1, fx = 64, an even mix of columns 1 and 2. Column sx + 1 and row sy + 1
// are read even at weight 0, so they must exist.
inline uint16x4_t sampleNeon(const Source& src, int32_t s, int32_t t) {
    const int sx = s >> 16, sy = t >> 16;
    const uint16_t fx = (static_cast<uint32_t>(s) >> 9) & 127, fy = (static_cast<uint32_t>(t) >> 9) & 127;
    const uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(sy) * src.stride + sx;
    const uint16x8_t top = vmovl_u8(vld1_u8(reinterpret_cast<const uint8_t*>(p)));
    const uint16x8_t bot = vmovl_u8(vld1_u8(reinterpret_cast<const uint8_t*>(p + src.stride)));
    // The weights add up to 128, so a channel reaches at most 255 · 128 = 32640 and fits its lane.
    const uint16x8_t v = vmlaq_n_u16(vmulq_n_u16(top, static_cast<uint16_t>(128 - fy)), bot, fy);
    const uint32x4_t sum =
        vmlal_n_u16(vmull_n_u16(vget_low_u16(v), static_cast<uint16_t>(128 - fx)), vget_high_u16(v), fx);
    return vmovn_u32(vshrq_n_u32(vaddq_u32(sum, vdupq_n_u32(8192)), 14));
}

// Rounded x / 255 for x up to 255 · 255; 32640 gives t = 32768, then (32768 + 128) >> 8 = 128.
inline uint16x8_t div255(uint16x8_t x) {
    const uint16x8_t t = vaddq_u16(x, vdupq_n_u16(128));
    return vshrq_n_u16(vaddq_u16(t, vshrq_n_u16(t, 8)), 8);
}

inline uint16x8_t shadeBlend(uint16x8_t px, uint16x8_t d, uint16x8_t mul, bool shaded, Blend blend) {
    if (shaded) px = div255(vmulq_u16(px, mul));
    if (blend == Blend::Add) return vminq_u16(vaddq_u16(px, d), vdupq_n_u16(255));
    if (blend == Blend::Replace) return px;
    const uint16x8_t a = vcombine_u16(vdup_n_u16(vgetq_lane_u16(px, 3)), vdup_n_u16(vgetq_lane_u16(px, 7)));
    return vaddq_u16(px, div255(vmulq_u16(d, vsubq_u16(vdupq_n_u16(255), a))));
}

void rowNeonImpl(const Source& src, uint32_t* dst, int n, int32_t s, int32_t t, int32_t ds, int32_t dt,
                 Shade shade, Blend blend) {
    const bool shaded = !shade.none();
    const uint16_t m[8] = {shade.b, shade.g, shade.r, shade.a, shade.b, shade.g, shade.r, shade.a};
    const uint16x8_t mul = vld1q_u16(m);
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const uint16x8_t px = vcombine_u16(sampleNeon(src, s, t), sampleNeon(src, s + ds, t + dt));
        s += 2 * ds, t += 2 * dt;
        const uint16x8_t d = vmovl_u8(vld1_u8(reinterpret_cast<const uint8_t*>(dst + i)));
        // Narrowing keeps the low byte without saturating, so Over relies on premultiplied pixels:
        // with no channel above its alpha, the sum stays within 255.
        vst1_u8(reinterpret_cast<uint8_t*>(dst + i), vmovn_u16(shadeBlend(px, d, mul, shaded, blend)));
    }
    // An odd last pixel goes to the scalar path, from the coordinates already advanced.
    if (i < n) rowScalar(src, dst + i, n - i, s, t, ds, dt, shade, blend);
}

}  // namespace

RowFn rowNeon() {
    return rowNeonImpl;
}

}  // namespace engine::blit

#endif
