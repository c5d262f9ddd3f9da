// Desserts and their kitchen things, each filling its box: scoops of fruit ice, scrape marks,
// a pudding's glossy top, boiling bubbles, a yogurt cup, a cracked egg's yolk and white, an
// electric hand mixer's body, a mould's lid and little pies.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Seeded {
    unsigned seed;
    double next() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0;
    }
};

struct Stop {
    double at;
    Rgb colour;
};

/// Fills the current path, keeping it, with `pattern` through `stops`, and lets the pattern go.
void shade(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

/// Strokes the current path `width` wide in `colour`.
void outline(cairo_t* cr, double width, const Rgb& colour, double alpha = 1) {
    cairo_set_line_width(cr, width);
    setColor(cr, colour, alpha);
    cairo_stroke(cr);
}

uint32_t codeArg(Paint& p, const std::string& key) {
    const std::string code = p.word(key, "");
    return code.empty() ? 0 : static_cast<uint32_t>(std::stoul(code, nullptr, 16));
}

// scoop:COLOUR[,fruit=CODE] — a round scoop of fruit ice: a ball with a ridged lip where the
// scoop cut it, icy grain, a shine, and a little picture of its fruit on its side.
bool scoop(Paint& p) {
    const Rgb c = p.color("color", {0.96, 0.56, 0.69}, 0);
    const double w = p.w, h = p.h, cx = w / 2, r = std::min(w * 0.45, h * 0.43);
    const double cy = h * 0.47;
    // The ball (most of a round), with a wavy lip along its bottom where the scoop cut it.
    cairo_new_path(p.cr);
    cairo_arc(p.cr, cx, cy, r, kPi * 0.82, kPi * 2.18);
    const int bumps = 6;
    const double lipY = cy + r * std::sin(kPi * 0.18), lipX = r * std::cos(kPi * 0.18) * 1.08;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double t = static_cast<double>(i) / (bumps * 2);
        cairo_line_to(p.cr, cx + lipX * (1 - 2 * t), lipY + (i % 2 ? r * 0.16 : r * 0.02));
    }
    cairo_close_path(p.cr);
    // The fruit's own colour over most of the ball: lighter only at the shine, darker at its edge.
    shade(p.cr, cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.2),
          {{0, c.lighter(0.35)}, {0.25, c}, {0.75, c}, {1, c.darker(0.18)}});
    cairo_set_line_width(p.cr, std::max(1.5, w * 0.025));
    setColor(p.cr, c.darker(0.3));
    cairo_stroke_preserve(p.cr);
    cairo_save(p.cr);
    cairo_clip(p.cr);
    Seeded rnd{static_cast<unsigned>(c.r * 997 + c.g * 131 + c.b * 17 + w)};
    for (int i = 0; i < 40; ++i) {  // icy grain
        const double a = rnd.next() * 2 * kPi, rr = std::sqrt(rnd.next()) * r;
        ellipse(p.cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.9, 1 + rnd.next() * 1.8,
                1 + rnd.next());
    }
    setColor(p.cr, {1, 1, 1}, 0.22);  // faint: the ball stays in its fruit's colour
    cairo_fill(p.cr);
    for (int i = 0; i < 10; ++i) {  // darker flecks of fruit
        const double a = rnd.next() * 2 * kPi, rr = std::sqrt(rnd.next()) * r * 0.85;
        ellipse(p.cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.8, 1.5 + rnd.next() * 1.5, 1.2);
    }
    setColor(p.cr, c.darker(0.35), 0.45);
    cairo_fill(p.cr);
    cairo_restore(p.cr);
    ellipse(p.cr, cx - r * 0.38, cy - r * 0.45, r * 0.22, r * 0.12);
    setColor(p.cr, {1, 1, 1}, 0.7);
    cairo_fill(p.cr);
    if (const uint32_t fruit = codeArg(p, "fruit"))
        return drawEmoji(p, fruit, cx + r * 0.05, cy - r * 0.1, r * 0.8, r * 0.8);
    return true;
}

// scrape:COLOUR — scrape marks on frozen blend: soft curved grooves, shaded below and lit above,
// with curls of shaved ice at their ends.
bool scrape(Paint& p) {
    const Rgb c = p.color("color", {0.96, 0.56, 0.69}, 0);
    const double w = p.w, h = p.h;
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.3 + 0.22 * i), x0 = w * (0.08 + 0.05 * i), x1 = w * (0.92 - 0.06 * i);
        for (int pass = 0; pass < 2; ++pass) {
            const double dy = pass ? -h * 0.05 : h * 0.04;
            cairo_move_to(p.cr, x0, y + dy);
            cairo_curve_to(p.cr, x0 + (x1 - x0) * 0.3, y + dy - h * 0.1, x0 + (x1 - x0) * 0.7,
                           y + dy - h * 0.1, x1, y + dy);
            cairo_set_line_width(p.cr, h * (pass ? 0.06 : 0.09));
            cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
            if (pass)
                setColor(p.cr, {1, 1, 1}, 0.7);
            else
                setColor(p.cr, c.darker(0.22), 0.75);
            cairo_stroke(p.cr);
        }
        ellipse(p.cr, x1, y - h * 0.02, h * 0.07, h * 0.06);
        setColor(p.cr, c.lighter(0.6), 0.9);
        cairo_fill(p.cr);
    }
    return true;
}

// puddingtop:COLOUR — the set top of a pudding: a glossy dome with a bright shine, not a flat pool.
bool puddingtop(Paint& p) {
    const Rgb c = p.color("color", {0.36, 0.22, 0.14}, 0);
    const double w = p.w, h = p.h;
    ellipse(p.cr, w / 2, h / 2, w * 0.49, h * 0.46);
    shade(p.cr, cairo_pattern_create_radial(w * 0.4, h * 0.35, h * 0.05, w / 2, h / 2, w * 0.5),
          {{0, c.lighter(0.25)}, {1, c.darker(0.2)}});
    outline(p.cr, std::max(1.5, h * 0.06), c.darker(0.35), 0.8);
    // The shine of a set, glossy top: a long bright streak and a spot.
    ellipse(p.cr, w * 0.36, h * 0.36, w * 0.2, h * 0.16);
    setColor(p.cr, {1, 1, 1}, 0.6);
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.64, h * 0.32, w * 0.05, h * 0.1);
    setColor(p.cr, {1, 1, 1}, 0.5);
    cairo_fill(p.cr);
    return true;
}

// bubble:COLOUR,STAGE — a bubble on a boiling mixture, stage 0..3: small, round, bursting, gone
// to a ring of droplets. See-through, with a shine, in the mixture's own colour.
bool bubble(Paint& p) {
    const Rgb c = p.color("color", {1, 0.97, 0.9}, 0);
    const int stage = static_cast<int>(p.num("stage", 0, 1));
    const double w = p.w, h = p.h, cx = w / 2, base = h * 0.85;
    if (stage < 2) {
        const double r = h * (stage ? 0.42 : 0.26);
        cairo_new_path(p.cr);
        cairo_arc(p.cr, cx, base, r * 1.15, kPi, 2 * kPi);
        cairo_close_path(p.cr);
        setColor(p.cr, c.lighter(0.3), 0.6);
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 2.5);
        setColor(p.cr, c.darker(0.45), 0.9);
        cairo_stroke(p.cr);
        ellipse(p.cr, cx, base, r * 1.15, r * 0.22);  // where it rises from the mixture
        setColor(p.cr, c.darker(0.3), 0.5);
        cairo_fill(p.cr);
        ellipse(p.cr, cx - r * 0.4, base - r * 0.6, r * 0.25, r * 0.15);
        setColor(p.cr, {1, 1, 1}, 0.85);
        cairo_fill(p.cr);
        return true;
    }
    if (stage == 2) {  // bursting: the broken skin
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(p.cr);
            cairo_arc(p.cr, cx, base, h * 0.42, kPi * (i ? 1.62 : 1.0), kPi * (i ? 2.0 : 1.38));
            cairo_set_line_width(p.cr, 2.5);
            setColor(p.cr, c.darker(0.45), 0.9);
            cairo_stroke(p.cr);
        }
    }
    for (int i = 0; i < 6; ++i) {  // droplets flung up
        const double a = kPi * (1.1 + 0.16 * i), rr = h * (stage == 2 ? 0.45 : 0.6);
        ellipse(p.cr, cx + std::cos(a) * rr, base + std::sin(a) * rr * 0.9, 2.5, 2.5);
    }
    setColor(p.cr, c.darker(0.35), 0.9);
    cairo_fill(p.cr);
    ellipse(p.cr, cx, base, w * 0.3, h * 0.08);
    setColor(p.cr, c.darker(0.2), 0.5);
    cairo_fill(p.cr);
    return true;
}

// yolk — an egg cracked into the bowl: a white with a soft wavy edge and a round yolk on it.
bool yolk(Paint& p) {
    const double w = p.w, h = p.h, cx = w / 2, cy = h * 0.55;
    cairo_new_path(p.cr);
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * kPi * i / 48, wob = 1 + 0.08 * std::sin(a * 5) + 0.05 * std::cos(a * 3);
        cairo_line_to(p.cr, cx + std::cos(a) * w * 0.46 * wob, cy + std::sin(a) * h * 0.36 * wob);
    }
    cairo_close_path(p.cr);
    setColor(p.cr, {1, 1, 1}, 0.88);
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, 1.2);
    setColor(p.cr, {0.85, 0.83, 0.78}, 0.9);
    cairo_stroke(p.cr);
    ellipse(p.cr, cx + w * 0.03, cy - h * 0.04, w * 0.2, h * 0.22);
    shade(p.cr, cairo_pattern_create_radial(cx - w * 0.04, cy - h * 0.12, 1, cx, cy, w * 0.22),
          {{0, {1, 0.85, 0.3}}, {1, {0.98, 0.6, 0.05}}});
    cairo_new_path(p.cr);
    ellipse(p.cr, cx - w * 0.04, cy - h * 0.13, w * 0.06, h * 0.05);
    setColor(p.cr, {1, 1, 1}, 0.8);
    cairo_fill(p.cr);
    return true;
}

// yogurtcup:COLOUR[,fruit=CODE] — a yogurt pot: a white tub, its lid's rim on top, a coloured
// label with its fruit and a white splash of yogurt on it.
bool yogurtcup(Paint& p) {
    const Rgb c = p.color("color", {0.93, 0.25, 0.48}, 0);
    const double w = p.w, h = p.h;
    cairo_move_to(p.cr, w * 0.04, h * 0.06);
    cairo_line_to(p.cr, w * 0.96, h * 0.06);
    cairo_line_to(p.cr, w * 0.88, h * 0.98);
    cairo_line_to(p.cr, w * 0.12, h * 0.98);
    cairo_close_path(p.cr);
    shade(p.cr, cairo_pattern_create_linear(0, 0, w, 0),
          {{0, {0.88, 0.88, 0.9}}, {0.35, {1, 1, 1}}, {1, {0.85, 0.85, 0.88}}});
    outline(p.cr, 2, {0.6, 0.6, 0.65});
    roundRect(p.cr, 0, 0, w, h * 0.1, h * 0.04);  // the rim
    setColor(p.cr, c.lighter(0.2));
    cairo_fill(p.cr);
    cairo_move_to(p.cr, w * 0.07, h * 0.3);  // the label band
    cairo_line_to(p.cr, w * 0.93, h * 0.3);
    cairo_line_to(p.cr, w * 0.9, h * 0.75);
    cairo_line_to(p.cr, w * 0.1, h * 0.75);
    cairo_close_path(p.cr);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    // A white splash of yogurt across the label's top.
    cairo_move_to(p.cr, w * 0.07, h * 0.3);
    for (int i = 0; i <= 8; ++i) {
        const double x = w * (0.07 + 0.86 * i / 8), y = h * (0.3 + (i % 2 ? 0.1 : 0.04));
        cairo_line_to(p.cr, x, y);
    }
    cairo_line_to(p.cr, w * 0.93, h * 0.3);
    cairo_close_path(p.cr);
    setColor(p.cr, {1, 1, 1});
    cairo_fill(p.cr);
    if (const uint32_t fruit = codeArg(p, "fruit"))
        return drawEmoji(p, fruit, w * 0.32, h * 0.4, w * 0.36, h * 0.33);
    return true;
}

// mixerbody — an electric hand mixer seen from the side: a rounded body with a handle loop, a
// speed switch and a cord, the beaters' sockets at its foot.
bool mixerbody(Paint& p) {
    const Rgb c = p.color("color", {0.95, 0.45, 0.55}, 0);
    const double w = p.w, h = p.h;
    // The handle: a loop above the body.
    cairo_move_to(p.cr, w * 0.18, h * 0.42);
    cairo_curve_to(p.cr, w * 0.1, h * 0.02, w * 0.9, h * 0.02, w * 0.86, h * 0.42);
    cairo_set_line_width(p.cr, w * 0.16);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    setColor(p.cr, c.darker(0.3));
    cairo_stroke_preserve(p.cr);
    cairo_set_line_width(p.cr, w * 0.1);
    setColor(p.cr, c);
    cairo_stroke(p.cr);
    // The body.
    roundRect(p.cr, w * 0.04, h * 0.38, w * 0.92, h * 0.42, w * 0.2);
    shade(p.cr, cairo_pattern_create_linear(0, h * 0.38, 0, h * 0.8),
          {{0, c.lighter(0.35)}, {1, c.darker(0.15)}});
    outline(p.cr, 2.5, c.darker(0.4));
    for (int i = 0; i < 3; ++i) {  // air vents
        roundRect(p.cr, w * (0.56 + 0.1 * i), h * 0.46, w * 0.05, h * 0.14, 2);
        setColor(p.cr, c.darker(0.35));
        cairo_fill(p.cr);
    }
    roundRect(p.cr, w * 0.16, h * 0.46, w * 0.28, h * 0.1, 4);  // the switch
    setColor(p.cr, {0.95, 0.95, 0.95});
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.36, h * 0.51, w * 0.05, h * 0.035);
    setColor(p.cr, {0.3, 0.3, 0.35});
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.14, h * 0.8, w * 0.72, h * 0.08, 4);  // the sockets' plate
    setColor(p.cr, {0.7, 0.74, 0.78});
    cairo_fill(p.cr);
    for (double x : {0.3, 0.7}) {
        roundRect(p.cr, w * x - w * 0.06, h * 0.86, w * 0.12, h * 0.12, 3);
        setColor(p.cr, {0.55, 0.58, 0.62});
        cairo_fill(p.cr);
    }
    return true;
}

// mouldlid — a mould's lid seen from above: a metal sheet over the whole mould, a rim, a shine
// and a handle across its middle, so nothing under it shows.
bool mouldlid(Paint& p) {
    const Rgb c = p.color("color", {0.75, 0.79, 0.82}, 0);
    const double w = p.w, h = p.h;
    roundRect(p.cr, w * 0.01, h * 0.01, w * 0.98, h * 0.98, w * 0.06);
    shade(p.cr, cairo_pattern_create_linear(0, 0, w, h),
          {{0, c.lighter(0.35)}, {0.5, c}, {1, c.darker(0.15)}});
    outline(p.cr, w * 0.025, c.darker(0.4));
    roundRect(p.cr, w * 0.07, h * 0.08, w * 0.86, h * 0.84, w * 0.04);
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, c.darker(0.2), 0.8);
    cairo_stroke(p.cr);
    cairo_move_to(p.cr, w * 0.15, h * 0.2);
    cairo_line_to(p.cr, w * 0.35, h * 0.15);
    cairo_set_line_width(p.cr, w * 0.03);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    setColor(p.cr, {1, 1, 1}, 0.6);
    cairo_stroke(p.cr);
    // The handle: a bar on two feet.
    for (double x : {0.36, 0.64}) {
        roundRect(p.cr, w * x - w * 0.03, h * 0.44, w * 0.06, h * 0.14, 3);
        setColor(p.cr, {0.3, 0.3, 0.33});
        cairo_fill(p.cr);
    }
    roundRect(p.cr, w * 0.3, h * 0.4, w * 0.4, h * 0.1, h * 0.05);
    verticalGradient(p.cr, h * 0.4, h * 0.5, {0.35, 0.35, 0.38}, {0.15, 0.15, 0.17});
    cairo_fill(p.cr);
    return true;
}

// A fluted crust's outline: an ellipse with `bumps` scallops round it.
void flutedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps) {
    cairo_new_path(cr);
    for (int i = 0; i <= 180; ++i) {
        const double a = 2 * kPi * i / 180, k = 1 + 0.05 * std::abs(std::sin(a * bumps / 2));
        cairo_line_to(cr, cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k);
    }
    cairo_close_path(cr);
}

// pie:COLOUR,part=back|front[,dy=] — a little baked pie: a fluted golden crust round a soft
// filling (back), or only the crust's near edge, for the picture drawn over the pie's top
// (front); `dy` is how far below the box's top the pie's centre lies, in pixels.
bool pie(Paint& p) {
    const Rgb c = p.color("color", {0.78, 0.54, 0.31}, 0);
    const double w = p.w, h = p.h;
    const Rgb crust = c, fill = p.color("fill", {0.91, 0.72, 0.47});
    if (p.word("part", "back") == "back") {
        const double cx = w / 2, cy = h / 2, rx = w * 0.47, ry = h * 0.38;
        ellipse(p.cr, cx + 2, cy + 5, rx, ry);  // its shadow on the plate
        setColor(p.cr, {0, 0, 0}, 0.15);
        cairo_fill(p.cr);
        flutedEllipse(p.cr, cx, cy, rx, ry, 18);
        verticalGradient(p.cr, cy - ry, cy + ry, crust.lighter(0.3), crust.darker(0.12));
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 2);
        setColor(p.cr, crust.darker(0.3));
        cairo_stroke(p.cr);
        ellipse(p.cr, cx, cy - h * 0.04, rx * 0.8, ry * 0.72);
        verticalGradient(p.cr, cy - ry, cy + ry * 0.6, fill.lighter(0.15), fill.darker(0.08));
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 2);
        setColor(p.cr, crust.darker(0.15), 0.8);
        cairo_stroke(p.cr);
        ellipse(p.cr, cx - rx * 0.3, cy - ry * 0.35, rx * 0.22, ry * 0.14);
        setColor(p.cr, {1, 1, 1}, 0.4);
        cairo_fill(p.cr);
        return true;
    }
    // The near edge: the crust between its fluted outline and the filling, below the middle.
    const double cx = w / 2, cy = p.num("dy", -3), rx = w * 0.444, ry = 42;
    cairo_save(p.cr);
    cairo_rectangle(p.cr, 0, std::max(0.0, cy), w, h);
    cairo_clip(p.cr);
    flutedEllipse(p.cr, cx, cy, rx, ry, 18);
    ellipse(p.cr, cx, cy - 4, rx * 0.8, ry * 0.72);
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
    verticalGradient(p.cr, cy, cy + ry, crust.lighter(0.2), crust.darker(0.12));
    cairo_fill(p.cr);
    cairo_restore(p.cr);
    return true;
}

// cutfruit:strawberry|mango — a fruit cut open, its cut face towards us: a strawberry's red rim,
// pink flesh, pale core and seeds; a mango's yellow flesh scored into cubes inside its skin.
bool cutfruit(Paint& p) {
    const std::string kind = p.word("kind", "strawberry", 0);
    const double w = p.w, h = p.h, cx = w / 2;
    if (kind == "mango") {
        ellipse(p.cr, cx, h * 0.52, w * 0.46, h * 0.4);  // the skin: green into red
        shade(p.cr, cairo_pattern_create_linear(0, 0, w, 0),
              {{0, {0.45, 0.68, 0.2}}, {0.5, {0.95, 0.6, 0.1}}, {1, {0.9, 0.3, 0.15}}});
        cairo_new_path(p.cr);
        ellipse(p.cr, cx, h * 0.5, w * 0.38, h * 0.32);
        shade(p.cr, cairo_pattern_create_radial(cx - w * 0.1, h * 0.4, 1, cx, h * 0.5, w * 0.4),
              {{0, {1, 0.86, 0.3}}, {1, {0.98, 0.66, 0.08}}});
        cairo_save(p.cr);
        cairo_clip(p.cr);
        for (int i = -3; i <= 3; ++i) {  // the scored cubes
            cairo_move_to(p.cr, cx + i * w * 0.12 - w * 0.3, 0);
            cairo_line_to(p.cr, cx + i * w * 0.12 + w * 0.3, h);
            cairo_move_to(p.cr, cx + i * w * 0.12 + w * 0.3, 0);
            cairo_line_to(p.cr, cx + i * w * 0.12 - w * 0.3, h);
        }
        outline(p.cr, std::max(1.0, w * 0.02), {0.85, 0.5, 0.05}, 0.7);
        cairo_restore(p.cr);
        return true;
    }
    // A strawberry halved lengthwise: a heart, point down, its leaves on top.
    const auto heart = [&](double k) {
        cairo_new_path(p.cr);
        cairo_move_to(p.cr, cx, h * (0.95 - 0.04 * (1 - k)));
        cairo_curve_to(p.cr, cx - w * 0.5 * k, h * (0.7), cx - w * 0.5 * k, h * (0.22 + 0.1 * (1 - k)), cx,
                       h * (0.26 + 0.08 * (1 - k)));
        cairo_curve_to(p.cr, cx + w * 0.5 * k, h * (0.22 + 0.1 * (1 - k)), cx + w * 0.5 * k, h * 0.7, cx,
                       h * (0.95 - 0.04 * (1 - k)));
        cairo_close_path(p.cr);
    };
    heart(1);
    setColor(p.cr, {0.86, 0.12, 0.18});
    cairo_fill(p.cr);
    heart(0.8);
    setColor(p.cr, {1, 0.55, 0.6});
    cairo_fill(p.cr);
    ellipse(p.cr, cx, h * 0.52, w * 0.1, h * 0.2);  // the pale core
    setColor(p.cr, {1, 0.9, 0.9});
    cairo_fill(p.cr);
    for (int i = 0; i < 8; ++i) {  // seeds round the rim
        const double a = kPi * (0.15 + 0.7 * i / 7);
        ellipse(p.cr, cx - std::cos(a) * w * 0.33, h * 0.5 + std::sin(a) * h * 0.28, 1.3, 1.8);
    }
    setColor(p.cr, {1, 0.93, 0.5});
    cairo_fill(p.cr);
    for (double dx : {-0.14, 0.0, 0.14}) {  // the leaves
        cairo_move_to(p.cr, cx, h * 0.28);
        cairo_line_to(p.cr, cx + w * (dx - 0.07), h * 0.08);
        cairo_line_to(p.cr, cx + w * (dx + 0.07), h * 0.1);
        cairo_close_path(p.cr);
    }
    setColor(p.cr, {0.3, 0.65, 0.2});
    cairo_fill(p.cr);
    return true;
}

Register r{{"scoop", scoop}, {"scrape", scrape},       {"puddingtop", puddingtop}, {"bubble", bubble},
           {"yolk", yolk},   {"yogurtcup", yogurtcup}, {"mixerbody", mixerbody},   {"mouldlid", mouldlid},
           {"pie", pie},     {"cutfruit", cutfruit}};

}  // namespace
}  // namespace artgen
