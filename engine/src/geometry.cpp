/*
 * Implements 2D affine maps in double precision, with points going in and out as floats.
 */
#include "engine/geometry.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::rotationClockwise(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // Clockwise with y up: (0, 1) turns towards (1, 0).
    return {c, -s, s, c, 0, 0};
}

// The product applies m first and this map second, so a parent's transform stands on the left.
Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Vec2 Affine::apply(Vec2 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
}

bool Affine::invert(Affine& out) const {
    const double det = determinant();
    // A scale of 0 on either axis brings the determinant to 0; out is then left untouched.
    if (std::abs(det) < 1e-12) return false;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
}

}  // namespace engine
