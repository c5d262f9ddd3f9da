/*
 * Paints the arrow from one polygon kept in units of the picture's size, so the same shape serves
 * every size. For each pixel, inside tells whether it lies within the outline and toEdge how far
 * it is from it; together they choose the colour, and the pressed ring goes over the result.
 */
#include "platform/desktop/pointer_picture.h"

#include <algorithm>
#include <cmath>

namespace {

struct P {
    float x, y;
};
// The arrow in units of its picture's size, its tip at the top-left.
constexpr P kArrow[] = {{0.10f, 0.08f}, {0.10f, 0.80f}, {0.28f, 0.64f}, {0.42f, 0.94f},
                        {0.56f, 0.88f}, {0.42f, 0.58f}, {0.66f, 0.58f}};
constexpr int kCorners = sizeof kArrow / sizeof kArrow[0];

bool inside(P p) {
    bool in = false;
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        const P a = kArrow[i], b = kArrow[j];
        // Even-odd rule: each side crossed to the right of the point flips the answer. The y test
        // comes first and rules out level sides, which would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float toEdge(P p) {
    float best = 1e9f;
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        const P a = kArrow[j], b = kArrow[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        // Clamping keeps the nearest point on the side itself; beyond an end the distance is
        // measured to the corner.
        const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

}  // namespace

PointerPicture drawPointer(int size, bool pressed) {
    PointerPicture pic;
    pic.size = size;
    pic.tipX = static_cast<int>(std::lround(kArrow[0].x * static_cast<float>(size)));
    pic.tipY = static_cast<int>(std::lround(kArrow[0].y * static_cast<float>(size)));
    // Zero is fully transparent, and pixels that no branch below paints stay so.
    pic.argb.assign(static_cast<size_t>(size) * size, 0);
    const uint32_t edge = 0xFF202020, halo = 0xFFFFFFFF, fill = pressed ? 0xFFFF7A00 : 0xFFFFE14A,
                   ring = 0xFFE02020;
    // Also in units of the size: at 100 pixels the edge reaches 4 inwards and 2 outwards, the rim
    // 3.5 further, and the ring lies between 6.5 and 11.5 from the tip.
    const float edgeWidth = 0.04f, haloWidth = 0.035f, ringRadius = 0.09f, ringWidth = 0.025f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const P p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
            uint32_t& px = pic.argb[static_cast<size_t>(y) * size + x];
            const float d = toEdge(p);
            if (inside(p))
                px = d < edgeWidth ? edge : fill;
            else if (d < edgeWidth / 2)
                px = edge;
            else if (d < edgeWidth / 2 + haloWidth)
                px = halo;  // shows the edge on dark pictures
            if (pressed) {
                const float r = std::hypot(p.x - kArrow[0].x, p.y - kArrow[0].y);
                if (std::abs(r - ringRadius) < ringWidth) px = ring;
            }
        }
    return pic;
}
