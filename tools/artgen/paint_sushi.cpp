// Painters for the sushi roll: the bamboo mat, the mat rolled up, the finished roll, its pieces
// with their cut faces, and the cut faces of the fillings.
#include <cmath>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kNori{0.12, 0.22, 0.12}, kRice{0.99, 0.99, 0.97}, kBamboo{0.86, 0.76, 0.5};

// bamboomat[:N] — a bamboo rolling mat lying flat: N round slats across it, tied by green threads.
// It fills its whole box without a gap, so its picture can serve as a stencil.
bool bamboomat(Paint& p) {
    const double w = p.w, h = p.h;
    const int n = static_cast<int>(p.num("", 24, 0));
    cairo_t* cr = p.cr;
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, kBamboo.darker(0.45));
    cairo_fill(cr);
    const double slat = h / n;
    for (int i = 0; i < n; ++i) {
        const double y = i * slat;
        roundRect(cr, 1, y + 0.8, w - 2, slat - 1.6, slat * 0.45);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + slat);
        const Rgb top = kBamboo.lighter(0.25), mid = (i % 3 ? kBamboo : kBamboo.mix({0.78, 0.8, 0.45}, 0.3)),
                  bot = kBamboo.darker(0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, mid.r, mid.g, mid.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A node of the bamboo now and then.
        const double nx = w * (0.15 + 0.7 * std::fmod(i * 0.37, 1.0));
        cairo_move_to(cr, nx, y + 2);
        cairo_line_to(cr, nx, y + slat - 2);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kBamboo.darker(0.35), 0.6);
        cairo_stroke(cr);
    }
    for (double x : {0.12, 0.5, 0.88}) {
        cairo_move_to(cr, w * x, 0);
        cairo_line_to(cr, w * x, h);
        cairo_set_line_width(cr, 3);
        setColor(cr, {0.3, 0.5, 0.25});
        cairo_stroke(cr);
    }
    return true;
}

// A cylinder lying across the box: its body shaded round, from (x0) to (x1).
void cylinder(cairo_t* cr, double x0, double x1, double top, double bottom, const Rgb& c) {
    cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb hi = c.lighter(0.35), lo = c.darker(0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 0.25, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The round end of a roll seen from the side at a slant: the nori's edge, rice, a dark centre.
void rollEnd(cairo_t* cr, double cx, double cy, double rx, double ry, bool spiral) {
    ellipse(cr, cx, cy, rx, ry);
    fillOutlined(cr, kNori, kNori.darker(0.4), 1.5);
    ellipse(cr, cx, cy, rx * 0.82, ry * 0.86);
    setColor(cr, kRice);
    cairo_fill(cr);
    if (spiral) {
        ellipse(cr, cx, cy, rx * 0.42, ry * 0.44);
        setColor(cr, kNori.lighter(0.15));
        cairo_fill(cr);
    }
}

// matroll — the bamboo mat rolled round the sushi, lying across its box: slats along it, threads
// round it, and its ends showing the mat's spiral.
bool matroll(Paint& p) {
    const double w = p.w, h = p.h, ex = h * 0.22;
    cairo_t* cr = p.cr;
    cylinder(cr, ex, w - ex, h * 0.04, h * 0.96, kBamboo);
    for (int i = 1; i < 6; ++i) {
        const double y = h * (0.04 + 0.92 * i / 6);
        cairo_move_to(cr, ex, y);
        cairo_line_to(cr, w - ex, y);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, kBamboo.darker(0.4), 0.6);
        cairo_stroke(cr);
    }
    for (double x : {0.12, 0.5, 0.88}) {
        cairo_move_to(cr, w * x, h * 0.04);
        cairo_line_to(cr, w * x, h * 0.96);
        cairo_set_line_width(cr, 3);
        setColor(cr, {0.3, 0.5, 0.25});
        cairo_stroke(cr);
    }
    for (double cx : {ex, w - ex}) {
        ellipse(cr, cx, h / 2, ex, h * 0.46);
        fillOutlined(cr, kBamboo.darker(0.1), kBamboo.darker(0.5), 1.5);
        for (double k : {0.7, 0.42}) {
            ellipse(cr, cx, h / 2, ex * k, h * 0.46 * k);
            cairo_set_line_width(cr, 1.5);
            setColor(cr, kBamboo.darker(0.5));
            cairo_stroke(cr);
        }
    }
    return true;
}

// makiroll — the finished sushi roll lying across its box: shining nori, its left end showing rice.
bool makiroll(Paint& p) {
    const double w = p.w, h = p.h, ex = h * 0.2;
    cairo_t* cr = p.cr;
    cylinder(cr, ex, w - ex, h * 0.04, h * 0.96, kNori);
    ellipse(cr, w - ex, h / 2, ex, h * 0.46);
    setColor(cr, kNori.darker(0.2));
    cairo_fill(cr);
    // The nori's faint grain along the roll.
    for (int i = 0; i < 9; ++i) {
        const double x = ex + (w - 2 * ex) * (i + 0.5) / 9;
        cairo_move_to(cr, x, h * 0.1);
        cairo_curve_to(cr, x + 4, h * 0.4, x - 4, h * 0.6, x, h * 0.9);
        cairo_set_line_width(cr, 1);
        setColor(cr, kNori.lighter(0.25), 0.4);
        cairo_stroke(cr);
    }
    rollEnd(cr, ex, h / 2, ex, h * 0.46, true);
    return true;
}

// makipiece:side|top — one piece of the roll. side: standing on the mat, its nori side with its
// cut face turned a little towards us; top: lying on the plate, seen from above. The middle of
// the cut face is left plain rice: the scene puts the rolled fillings there.
bool makipiece(Paint& p) {
    const double w = p.w, h = p.h;
    cairo_t* cr = p.cr;
    if (p.flag("top")) {
        ellipse(cr, w / 2, h * 0.56, w * 0.48, h * 0.42);
        setColor(cr, {0, 0, 0}, 0.15);
        cairo_fill(cr);
        ellipse(cr, w / 2, h / 2, w * 0.47, h * 0.45);
        fillOutlined(cr, kNori, kNori.darker(0.5), 1.5);
        ellipse(cr, w / 2, h / 2, w * 0.39, h * 0.37);
        setColor(cr, kRice);
        cairo_fill(cr);
        // Grains of rice.
        for (int i = 0; i < 14; ++i) {
            const double a = 2 * kPi * i / 14;
            ellipse(cr, w / 2 + std::cos(a) * w * 0.3, h / 2 + std::sin(a) * h * 0.28, w * 0.045, h * 0.03);
            setColor(cr, {0.88, 0.88, 0.85});
            cairo_fill(cr);
        }
        return true;
    }
    // The side: a short cylinder standing up, its face an ellipse at the right.
    const double fx = w * 0.68, frx = w * 0.3, fry = h * 0.46;
    cairo_rectangle(cr, w * 0.06, h / 2 - fry, fx - w * 0.06, fry * 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.06, 0, fx, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, kNori.darker(0.3).r, kNori.darker(0.3).g, kNori.darker(0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, kNori.lighter(0.3).r, kNori.lighter(0.3).g,
                                     kNori.lighter(0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 1, kNori.r, kNori.g, kNori.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipse(cr, w * 0.06 + 1, h / 2, frx * 0.35, fry);
    setColor(cr, kNori.darker(0.3));
    cairo_fill(cr);
    ellipse(cr, fx, h / 2, frx, fry);
    fillOutlined(cr, kNori, kNori.darker(0.5), 1.5);
    ellipse(cr, fx, h / 2, frx * 0.78, fry * 0.86);
    setColor(cr, kRice);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10;
        ellipse(cr, fx + std::cos(a) * frx * 0.55, h / 2 + std::sin(a) * fry * 0.65, frx * 0.1, fry * 0.04);
        setColor(cr, {0.88, 0.88, 0.85});
        cairo_fill(cr);
    }
    return true;
}

// makifilling:cucumber|carrot|shrimp — the cut face of one filling, as it shows in a piece.
bool makifilling(Paint& p) {
    const double w = p.w, h = p.h, cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
    cairo_t* cr = p.cr;
    const std::string kind = p.word("", "cucumber", 0);
    if (kind == "carrot") {
        ellipse(cr, cx, cy, r, r);
        fillOutlined(cr, {0.98, 0.5, 0.1}, {0.75, 0.3, 0.05}, 1.5);
        ellipse(cr, cx, cy, r * 0.5, r * 0.5);
        setColor(cr, {1, 0.72, 0.35});
        cairo_fill(cr);
    } else if (kind == "shrimp") {
        // A pink curl with white stripes across it.
        cairo_arc(cr, cx, cy, r * 0.66, kPi * 0.1, kPi * 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, r * 0.7);
        setColor(cr, {0.95, 0.45, 0.35});
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = kPi * (0.3 + i * 0.33);
            cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
            cairo_line_to(cr, cx + std::cos(a) * r * 0.98, cy + std::sin(a) * r * 0.98);
            cairo_set_line_width(cr, r * 0.12);
            setColor(cr, {1, 0.92, 0.88});
            cairo_stroke(cr);
        }
    } else {
        ellipse(cr, cx, cy, r, r);
        fillOutlined(cr, {0.2, 0.5, 0.15}, {0.1, 0.3, 0.08}, 1.5);
        ellipse(cr, cx, cy, r * 0.78, r * 0.78);
        setColor(cr, {0.78, 0.92, 0.55});
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            const double a = 2 * kPi * i / 3 + 0.5;
            ellipse(cr, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, r * 0.14, r * 0.1);
            setColor(cr, {0.95, 0.98, 0.85});
            cairo_fill(cr);
        }
    }
    return true;
}

// ricepaddle:hx=,hy=,bx=,by=,bw=,bh= — a flat rice paddle in pixels of its box: a handle from
// (hx, hy) to its oval blade centred on (bx, by).
bool ricepaddle(Paint& p) {
    const double hx = p.num("hx", p.w * 0.85), hy = p.num("hy", p.h * 0.05), bx = p.num("bx", p.w * 0.35),
                 by = p.num("by", p.h * 0.72), bw = p.num("bw", p.w * 0.6), bh = p.num("bh", p.h * 0.4);
    cairo_t* cr = p.cr;
    const Rgb wood{0.93, 0.85, 0.68};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, bx, by);
    cairo_set_line_width(cr, bw * 0.34);
    setColor(cr, wood.darker(0.35));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, bw * 0.26);
    setColor(cr, wood);
    cairo_stroke(cr);
    const double a = std::atan2(by - hy, bx - hx) - kPi / 2;
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, a);
    ellipse(cr, 0, 0, bw / 2, bh / 2);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(bx - bw * 0.15, by - bh * 0.2, 2, bx, by, bh * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.94, 0.84);
    cairo_pattern_add_color_stop_rgb(g, 1, wood.darker(0.1).r, wood.darker(0.1).g, wood.darker(0.1).b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, wood.darker(0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return true;
}

Register r{{"bamboomat", bamboomat}, {"ricepaddle", ricepaddle}, {"matroll", matroll},
           {"makiroll", makiroll},   {"makipiece", makipiece},   {"makifilling", makifilling}};

}  // namespace
}  // namespace artgen
