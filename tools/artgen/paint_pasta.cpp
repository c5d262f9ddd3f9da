// Painters for the pasta kitchen: cooked spaghetti, meat sauce, a frying pan with its handle,
// kitchen tongs, an onion and a tomato lying on their side with their cut faces, chopped pieces,
// and a knife seen edge-on while it cuts.
#include <cmath>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// spaghetti[:COLOUR,seed=N] — a heap of cooked spaghetti: a soft mound crossed by curling strands.
bool spaghetti(Paint& p) {
    const Rgb c = p.color("color", {1, 0.86, 0.45}, 0);
    const double w = p.w, h = p.h, cx = w / 2, cy = h * 0.55;
    ellipse(p.cr, cx, cy, w * 0.47, h * 0.42);
    verticalGradient(p.cr, 0, h, c.lighter(0.1), c.darker(0.18));
    cairo_fill(p.cr);
    Scatter s(static_cast<unsigned>(p.num("seed", 7)), 977u);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    const double line = std::max(2.0, std::min(w, h) * 0.035);
    const int strands = static_cast<int>(18 + w * h / 900);
    for (int i = 0; i < strands; ++i) {
        // A loop of strand inside the mound's ellipse.
        const double a = s.next() * 2 * kPi, r = std::sqrt(s.next()) * 0.8;
        const double x = cx + std::cos(a) * r * w * 0.4, y = cy + std::sin(a) * r * h * 0.34;
        const double rx = w * (0.06 + s.next() * 0.1), ry = h * (0.05 + s.next() * 0.1);
        const double a0 = s.next() * 2 * kPi, sweep = kPi * (0.8 + s.next() * 0.9);
        cairo_save(p.cr);
        cairo_translate(p.cr, x, y);
        cairo_scale(p.cr, rx, ry);
        cairo_arc(p.cr, 0, 0, 1, a0, a0 + sweep);
        cairo_restore(p.cr);
        cairo_set_line_width(p.cr, line + 1.6);
        setColor(p.cr, c.darker(0.35), 0.8);
        cairo_stroke_preserve(p.cr);
        cairo_set_line_width(p.cr, line);
        setColor(p.cr, i % 3 ? c.lighter(0.12) : c.lighter(0.3));
        cairo_stroke(p.cr);
    }
    return true;
}

// meatsauce[:COLOUR] — a spoonful of beef sauce: a red heap with brown mince and pale onion bits.
bool meatsauce(Paint& p) {
    const Rgb c = p.color("color", {0.8, 0.16, 0.1}, 0);
    const double w = p.w, h = p.h;
    Scatter s(31, 977u);
    // A lumpy outline: an ellipse whose radius wobbles.
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * kPi * i / 48, k = 0.9 + 0.1 * std::sin(a * 5) + 0.04 * std::sin(a * 11);
        const double x = w / 2 + std::cos(a) * w * 0.48 * k, y = h / 2 + std::sin(a) * h * 0.46 * k;
        if (i == 0)
            cairo_move_to(p.cr, x, y);
        else
            cairo_line_to(p.cr, x, y);
    }
    cairo_close_path(p.cr);
    verticalGradient(p.cr, 0, h, c.lighter(0.1), c.darker(0.2));
    cairo_fill(p.cr);
    const double u = std::min(w, h);
    for (int i = 0; i < static_cast<int>(w * h / 300) + 6; ++i) {
        const double a = s.next() * 2 * kPi, r = std::sqrt(s.next()) * 0.8;
        const double x = w / 2 + std::cos(a) * r * w * 0.44, y = h / 2 + std::sin(a) * r * h * 0.42;
        const int kind = i % 4;
        if (kind == 3) {  // a pale bit of onion
            roundRect(p.cr, x, y, u * 0.07, u * 0.045, u * 0.015);
            setColor(p.cr, {0.98, 0.9, 0.8}, 0.9);
        } else {  // a crumb of mince
            ellipse(p.cr, x, y, u * (0.035 + s.next() * 0.03), u * (0.03 + s.next() * 0.025));
            setColor(p.cr, kind == 0 ? Rgb{0.42, 0.22, 0.14} : Rgb{0.55, 0.28, 0.16});
        }
        cairo_fill(p.cr);
    }
    ellipse(p.cr, w * 0.36, h * 0.3, w * 0.16, h * 0.08);
    setColor(p.cr, {1, 1, 1}, 0.3);
    cairo_fill(p.cr);
    return true;
}

// fryingpan:cx=,cy=,rx=,ry=,hx=,hy= — a frying pan seen from above at a slant, in pixels of its
// box: its rim an ellipse round (cx, cy), its dark non-stick inside, and a long handle from the
// rim's near side to (hx, hy).
bool fryingpan(Paint& p) {
    const double cx = p.num("cx", p.w / 2), cy = p.num("cy", p.h * 0.3), rx = p.num("rx", p.w * 0.4),
                 ry = p.num("ry", p.h * 0.2), hx = p.num("hx", p.w * 0.9), hy = p.num("hy", p.h * 0.95);
    cairo_t* cr = p.cr;
    const double wall = ry * 0.22;
    // The handle first: from under the rim to its end, a metal neck and a black grip.
    const double ang = std::atan2(hy - cy, hx - cx);
    const double sx = cx + std::cos(ang) * rx * 0.92, sy = cy + std::sin(ang) * ry * 0.92 + wall;
    const double mx = sx + (hx - sx) * 0.33, my = sy + (hy - sy) * 0.33;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, mx, my);
    cairo_set_line_width(cr, rx * 0.12);
    setColor(cr, {0.45, 0.5, 0.55});
    cairo_stroke(cr);
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, hx, hy);
    cairo_set_line_width(cr, rx * 0.2);
    setColor(cr, {0.12, 0.12, 0.14});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, rx * 0.12);
    setColor(cr, {0.25, 0.25, 0.28});
    cairo_stroke(cr);
    ellipse(cr, hx - std::cos(ang) * rx * 0.05, hy - std::sin(ang) * rx * 0.05, rx * 0.03, rx * 0.03);
    setColor(cr, {0.7, 0.7, 0.72});
    cairo_fill(cr);
    // The pan's outer wall, then its rim and its inside.
    ellipse(cr, cx, cy + wall, rx, ry);
    setColor(cr, {0.2, 0.22, 0.25});
    cairo_fill(cr);
    cairo_rectangle(cr, cx - rx, cy, rx * 2, wall);
    cairo_fill(cr);
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, {0.55, 0.58, 0.62});
    cairo_fill(cr);
    ellipse(cr, cx, cy + ry * 0.03, rx * 0.92, ry * 0.88);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.2, cy - ry * 0.3, rx * 0.05, cx, cy, rx);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.38, 0.4, 0.44);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.17, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipse(cr, cx - rx * 0.35, cy - ry * 0.35, rx * 0.22, ry * 0.12);
    setColor(cr, {1, 1, 1}, 0.12);
    cairo_fill(cr);
    return true;
}

// tongs:hx=,hy=,jx=,jy=[,COLOUR] — one arm of a pair of kitchen tongs in pixels of its box: a flat
// metal strip from the hinge (hx, hy) to the jaw (jx, jy), with a scalloped grip at the jaw and a
// rubber grip near the hinge.
bool tongs(Paint& p) {
    const double hx = p.num("hx", p.w * 0.9), hy = p.num("hy", p.h * 0.1), jx = p.num("jx", p.w * 0.1),
                 jy = p.num("jy", p.h * 0.9);
    const Rgb c = p.color("color", {0.78, 0.8, 0.83}, 0);
    cairo_t* cr = p.cr;
    const double len = std::hypot(jx - hx, jy - hy), a = std::atan2(jy - hy, jx - hx);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a);
    const double t = std::max(8.0, len * 0.07);
    // The strip, widening a little to the jaw.
    cairo_move_to(cr, 0, -t * 0.5);
    cairo_line_to(cr, len * 0.85, -t * 0.6);
    cairo_line_to(cr, len * 0.85, t * 0.6);
    cairo_line_to(cr, 0, t * 0.5);
    cairo_close_path(cr);
    fillOutlined(cr, c, c.darker(0.45), 2);
    // The jaw: a scalloped spoon-like end.
    cairo_move_to(cr, len * 0.82, -t * 0.6);
    for (int i = 0; i <= 4; ++i) {
        const double x = len * 0.84 + i * len * 0.04;
        cairo_line_to(cr, x, -t * (i % 2 ? 1.3 : 1.0));
    }
    cairo_line_to(cr, len, t * 0.2);
    cairo_line_to(cr, len * 0.98, t * 1.1);
    cairo_line_to(cr, len * 0.82, t * 0.6);
    cairo_close_path(cr);
    fillOutlined(cr, c.lighter(0.1), c.darker(0.45), 2);
    // The rubber grip and the hinge's ring.
    roundRect(cr, len * 0.08, -t * 0.62, len * 0.36, t * 1.24, t * 0.5);
    fillOutlined(cr, p.color("grip", {0.9, 0.3, 0.25}), {0.5, 0.12, 0.1}, 2);
    cairo_restore(cr);
    if (p.flag("ring")) {
        cairo_arc(cr, hx, hy, t * 0.9, 0, 2 * kPi);
        cairo_set_line_width(cr, t * 0.4);
        setColor(cr, c.darker(0.3));
        cairo_stroke(cr);
    }
    return true;
}

// The outline of a vegetable lying on its side across its box, its root at the left.
void onionOutline(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.02, h * 0.5);
    cairo_curve_to(cr, w * 0.08, h * 0.08, w * 0.55, h * 0.0, w * 0.8, h * 0.3);
    cairo_curve_to(cr, w * 0.9, h * 0.42, w * 0.96, h * 0.46, w * 1.0, h * 0.5);
    cairo_curve_to(cr, w * 0.96, h * 0.54, w * 0.9, h * 0.58, w * 0.8, h * 0.7);
    cairo_curve_to(cr, w * 0.55, h * 1.0, w * 0.08, h * 0.92, w * 0.02, h * 0.5);
    cairo_close_path(cr);
}

// Where the cut lies: the picture's right edge when it shows only part of its frame (a `view`).
double cutAt(const Paint& p) {
    const double c = p.num("cut", 0);
    if (c > 0) return c * p.w;
    return p.canvasW < p.w - 0.5 ? p.canvasW : 0;
}

// The top and bottom of a shape at column x, found by scanning the current path.
void spanAt(cairo_t* cr, double x, double h, double& top, double& bottom) {
    top = h / 2, bottom = h / 2;
    for (double y = 0; y <= h; y += 0.5)
        if (cairo_in_fill(cr, x, y)) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
}

// onionside[:cut=F] — an onion lying on its side, brown-purple skin and a dry tip at the right;
// cut (at F, or at the picture's right edge when it is a view onto the whole), it shows white rings.
bool onionside(Paint& p) {
    const double w = p.w, h = p.h, cut = cutAt(p);
    cairo_t* cr = p.cr;
    onionOutline(cr, w, h);
    double top = 0, bottom = 0;
    if (cut > 0) spanAt(cr, std::min(cut, w * 0.99) - 1, h, top, bottom);
    verticalGradient(cr, 0, h, {0.78, 0.5, 0.62}, {0.5, 0.22, 0.38});
    cairo_fill_preserve(cr);
    setColor(cr, {0.35, 0.15, 0.28});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Lines along the skin.
    for (double k : {0.3, 0.5, 0.7}) {
        cairo_move_to(cr, w * 0.06, h * 0.5);
        cairo_curve_to(cr, w * 0.3, h * (0.5 + (k - 0.5) * 1.6), w * 0.7, h * (0.5 + (k - 0.5) * 1.3),
                       w * 0.97, h * 0.5);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, {0.4, 0.16, 0.3}, 0.5);
        cairo_stroke(cr);
    }
    // The root's whiskers.
    for (double dy : {-0.08, 0.0, 0.08}) {
        cairo_move_to(cr, w * 0.03, h * 0.5);
        cairo_line_to(cr, 0, h * (0.5 + dy * 1.5));
        cairo_set_line_width(cr, 1.5);
        setColor(cr, {0.85, 0.75, 0.6});
        cairo_stroke(cr);
    }
    if (cut <= 0) return true;
    const double ry = (bottom - top) / 2, cy = (top + bottom) / 2, rx = std::max(6.0, ry * 0.32);
    // The cut face: white flesh in rings, a little in from the edge so it stays whole.
    ellipse(cr, cut - rx - 1, cy, rx, ry);
    fillOutlined(cr, {0.98, 0.95, 0.98}, {0.6, 0.3, 0.5}, 2);
    for (double k : {0.78, 0.56, 0.34}) {
        ellipse(cr, cut - rx - 1, cy, rx * k, ry * k);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, {0.78, 0.6, 0.8});
        cairo_stroke(cr);
    }
    return true;
}

// tomatoside[:cut=F] — a red tomato with its green stalk; cut, it shows its flesh and seeds.
bool tomatoside(Paint& p) {
    const double w = p.w, h = p.h, cut = cutAt(p);
    cairo_t* cr = p.cr;
    const double cx = w * 0.5, cy = h * 0.54, rx = w * 0.47, ry = h * 0.43;
    ellipse(cr, cx, cy, rx, ry);
    double top = 0, bottom = 0;
    if (cut > 0) spanAt(cr, std::min(cut, w * 0.99) - 1, h, top, bottom);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, rx * 0.1, cx, cy, rx * 1.1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.45, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.1, 0.08);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.55, 0.05, 0.05});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, cx - rx * 0.4, cy - ry * 0.45, rx * 0.16, ry * 0.1);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    // The stalk's star of leaves on top.
    for (int i = 0; i < 5; ++i) {
        const double a = kPi + kPi * i / 4;
        cairo_move_to(cr, cx, cy - ry * 0.9);
        cairo_line_to(cr, cx + std::cos(a) * rx * 0.28, cy - ry * 0.9 + std::sin(a) * ry * 0.12 + ry * 0.12);
    }
    cairo_set_line_width(cr, std::max(3.0, h * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, {0.2, 0.55, 0.2});
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - ry * 0.9);
    cairo_line_to(cr, cx + 2, cy - ry * 1.15);
    cairo_set_line_width(cr, std::max(3.0, h * 0.045));
    cairo_stroke(cr);
    if (cut <= 0) return true;
    const double fy = (bottom - top) / 2, fcy = (top + bottom) / 2, frx = std::max(8.0, fy * 0.42);
    const double fx = cut - frx - 1;
    ellipse(cr, fx, fcy, frx, fy);
    fillOutlined(cr, {0.95, 0.3, 0.25}, {0.65, 0.08, 0.06}, 2);
    // Seed chambers: jelly with pale seeds, round a paler core.
    for (double k : {-0.45, 0.0, 0.45}) {
        ellipse(cr, fx, fcy + k * fy, frx * 0.55, fy * 0.2);
        setColor(cr, {0.98, 0.6, 0.4});
        cairo_fill(cr);
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, fx + i * frx * 0.25, fcy + k * fy, frx * 0.09, fy * 0.05);
            setColor(cr, {0.98, 0.92, 0.6});
            cairo_fill(cr);
        }
    }
    return true;
}

// onionbits — a small heap of chopped onion: curved white half-rings edged in lilac.
bool onionbits(Paint& p) {
    const double w = p.w, h = p.h;
    Scatter s(5, 977u);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.25 + s.next() * 0.5), y = h * (0.3 + s.next() * 0.45);
        const double r = std::min(w, h) * (0.22 + s.next() * 0.12), a = s.next() * 2 * kPi;
        cairo_arc(p.cr, x, y, r, a, a + kPi * 0.9);
        cairo_set_line_width(p.cr, std::min(w, h) * 0.2);
        setColor(p.cr, {0.68, 0.45, 0.7});
        cairo_stroke_preserve(p.cr);
        cairo_set_line_width(p.cr, std::min(w, h) * 0.13);
        setColor(p.cr, {0.99, 0.96, 0.99});
        cairo_stroke(p.cr);
    }
    return true;
}

// tomatobits — a small heap of diced tomato: red cubes, some showing seeds.
bool tomatobits(Paint& p) {
    const double w = p.w, h = p.h, u = std::min(w, h);
    Scatter s(9, 977u);
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.12 + s.next() * 0.5), y = h * (0.1 + s.next() * 0.45);
        const double sz = u * (0.36 + s.next() * 0.12);
        roundRect(p.cr, x, y, sz * 1.1, sz, sz * 0.25);
        fillOutlined(p.cr, {0.9, 0.18, 0.14}, {0.55, 0.05, 0.05}, 1.5);
        roundRect(p.cr, x + sz * 0.2, y + sz * 0.2, sz * 0.6, sz * 0.45, sz * 0.2);
        setColor(p.cr, {1, 0.55, 0.4});
        cairo_fill(p.cr);
        ellipse(p.cr, x + sz * 0.5, y + sz * 0.42, sz * 0.1, sz * 0.07);
        setColor(p.cr, {1, 0.92, 0.6});
        cairo_fill(p.cr);
    }
    return true;
}

// edgeknife — a knife held upright while it cuts, seen along its edge: the handle at the top and
// a narrow shining blade down to the point, so what it cuts stays in view.
bool edgeknife(Paint& p) {
    const double w = p.w, h = p.h, cx = w / 2;
    cairo_t* cr = p.cr;
    const double bw = std::max(8.0, w * 0.22), hw = std::max(14.0, w * 0.42), handle = h * 0.34;
    roundRect(cr, cx - hw / 2, 0, hw, handle, hw * 0.35);
    verticalGradient(cr, 0, handle, {0.62, 0.4, 0.24}, {0.42, 0.26, 0.14});
    cairo_fill_preserve(cr);
    setColor(cr, {0.3, 0.18, 0.1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double y : {0.25, 0.7}) {
        ellipse(cr, cx, handle * y, hw * 0.12, hw * 0.12);
        setColor(cr, {0.85, 0.85, 0.8});
        cairo_fill(cr);
    }
    roundRect(cr, cx - hw * 0.45, handle - 2, hw * 0.9, h * 0.04, 3);
    setColor(cr, {0.6, 0.62, 0.66});
    cairo_fill(cr);
    cairo_move_to(cr, cx - bw / 2, handle + h * 0.03);
    cairo_line_to(cr, cx + bw / 2, handle + h * 0.03);
    cairo_line_to(cr, cx + bw * 0.12, h - 1);
    cairo_line_to(cr, cx - bw * 0.12, h - 1);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - bw / 2, 0, cx + bw / 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.96, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.7, 0.74, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.53, 0.57);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.35, 0.38, 0.42});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return true;
}

// turner:hx=,hy=,bx=,by=,bw=,bh= — a kitchen spatula in pixels of its box: a black handle from
// (hx, hy) to a slotted steel blade centred on (bx, by).
bool turner(Paint& p) {
    const double hx = p.num("hx", p.w * 0.9), hy = p.num("hy", p.h * 0.05), bx = p.num("bx", p.w * 0.3),
                 by = p.num("by", p.h * 0.75), bw = p.num("bw", p.w * 0.4), bh = p.num("bh", p.h * 0.35);
    cairo_t* cr = p.cr;
    const double a = std::atan2(by - hy, bx - hx), len = std::hypot(bx - hx, by - hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.45, 0);
    cairo_set_line_width(cr, bw * 0.28);
    setColor(cr, {0.12, 0.12, 0.14});
    cairo_stroke(cr);
    cairo_move_to(cr, len * 0.45, 0);
    cairo_line_to(cr, len - bh * 0.5, 0);
    cairo_set_line_width(cr, bw * 0.1);
    setColor(cr, {0.6, 0.63, 0.67});
    cairo_stroke(cr);
    roundRect(cr, len - bh * 0.5, -bw / 2, bh, bw, bw * 0.12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -bw / 2, 0, bw / 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.92, 0.94, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.63, 0.68);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.35, 0.38, 0.42});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; ++i) {
        roundRect(cr, len - bh * 0.3, i * bw * 0.28 - bw * 0.05, bh * 0.6, bw * 0.1, bw * 0.05);
        setColor(cr, {0.3, 0.32, 0.36});
        cairo_fill(cr);
    }
    ellipse(cr, len * 0.08, 0, bw * 0.05, bw * 0.05);
    setColor(cr, {0.7, 0.7, 0.72});
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

Register r{{"spaghetti", spaghetti},   {"turner", turner},       {"meatsauce", meatsauce},
           {"fryingpan", fryingpan},   {"tongs", tongs},         {"onionside", onionside},
           {"tomatoside", tomatoside}, {"onionbits", onionbits}, {"tomatobits", tomatobits},
           {"edgeknife", edgeknife}};

}  // namespace
}  // namespace artgen
