// Liquids that pour: the contents of a tipped jar lying level in its low corner, and the frost on
// a drink that has been in the fridge. Drawn in design coordinates (after at:X,Y) from the same
// glass shape as the jar's back and front, so they sit inside its walls.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Pt {
    double x, y;
};

double area(const std::vector<Pt>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& p = pts[i];
        const Pt& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2;
}

// The part of a convex polygon where dot(point, g) >= d.
std::vector<Pt> keepBelow(const std::vector<Pt>& pts, Pt g, double d) {
    std::vector<Pt> out;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % pts.size()];
        const double da = a.x * g.x + a.y * g.y - d, db = b.x * g.x + b.y * g.y - d;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

void path(cairo_t* cr, const std::vector<Pt>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) (i ? cairo_line_to : cairo_move_to)(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// The inside of a bowl shape (as bowl: draws it): under its far rim and down its body.
std::vector<Pt> insideBowl(Paint& p) {
    const double cx = p.num("cx", 0), rim = p.num("rim", 0), rx = p.num("rx", 100) - 4;
    const double ry = p.num("ry", 25) - 2, bottom = p.num("bottom", rim - 80) + 4;
    std::vector<Pt> out;
    for (int i = 0; i <= 20; ++i) {  // the far rim, left to right
        const double a = kPi - kPi * i / 20;
        out.push_back({cx + rx * std::cos(a), rim + ry * std::sin(a)});
    }
    for (int i = 1; i < 30; ++i) {  // down the body, right to left
        const double t = kPi * i / 30;
        out.push_back({cx + rx * std::cos(t), rim - (rim - bottom) * std::pow(std::sin(t), 0.7)});
    }
    return out;
}

// The inside of a glass shape (as glass: draws it), from its floor to its top.
std::vector<Pt> inside(Paint& p) {
    const double cx = p.num("cx", 0), bottom = p.num("bottom", 0), top = p.num("top", 200);
    const double bw = p.num("bw", 120), tw = p.num("tw", 150), wall = p.num("wall", 6);
    const double floor = bottom + p.num("base", 14);
    const auto half = [&](double y) { return (bw + (tw - bw) * (y - bottom) / (top - bottom)) / 2; };
    return {{cx - half(floor) + wall, floor},
            {cx + half(floor) - wall, floor},
            {cx + half(top) - wall, top},
            {cx - half(top) + wall, top}};
}

// tipfill:cx=,bottom=,top=,bw=,tw=,fill=,tilt=,amount=[,turn=,bits=] — what is left in a jar
// (or, with shape=bowl and cx=,rim=,rx=,ry=,bottom= as bowl: takes them, in a bowl)
// tipped `tilt` degrees (clockwise; negative tips it left): `amount` of its inside, lying in its
// low corner with a level surface. The picture itself may be turned `turn` degrees clockwise on
// the jar (its stage's rotation), about its centre.
bool tipfill(Paint& p) {
    if (!p.world()) return false;
    const double tilt = p.num("tilt", 0) * kPi / 180, turn = p.num("turn", 0) * kPi / 180;
    const double amount = std::clamp(p.num("amount", 0.5), 0.01, 1.0);
    const Rgb c = p.color("fill", {0.5, 0.3, 0.2});
    // The picture's centre in design coordinates: the pivot of its own turn.
    const double ax = p.canvasW / 2.0 - p.worldX, ay = p.worldY - p.canvasH / 2.0;
    if (turn != 0) {  // the picture turns with its stage: draw the jar's frame turned back
        cairo_translate(p.cr, ax, ay);
        cairo_rotate(p.cr, turn);
        cairo_translate(p.cr, -ax, -ay);
    }
    const std::vector<Pt> jar = p.word("shape", "glass") == "bowl" ? insideBowl(p) : inside(p);
    // Down on the screen, in the jar's frame (y up): the jar turned by `tilt` clockwise.
    const Pt g{std::sin(tilt), -std::cos(tilt)};
    double lo = 1e9, hi = -1e9;
    for (const Pt& q : jar)
        lo = std::min(lo, q.x * g.x + q.y * g.y), hi = std::max(hi, q.x * g.x + q.y * g.y);
    const double want = area(jar) * amount;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (area(keepBelow(jar, g, mid)) > want ? lo : hi) = mid;
    }
    const std::vector<Pt> pool = keepBelow(jar, g, lo);
    path(p.cr, pool);
    cairo_save(p.cr);
    cairo_clip_preserve(p.cr);
    // Shade from the surface down, along the screen's vertical.
    const Pt s{-g.x * 1, -g.y * 1};
    double deep = lo;
    for (const Pt& q : pool) deep = std::max(deep, q.x * g.x + q.y * g.y);
    const Rgb top = c.lighter(0.1), low = c.darker(0.18);
    cairo_pattern_t* grad = cairo_pattern_create_linear(g.x * lo, g.y * lo, g.x * deep, g.y * deep);
    cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, 0.92);
    cairo_pattern_add_color_stop_rgba(grad, 1, low.r, low.g, low.b, 0.92);
    cairo_set_source(p.cr, grad);
    cairo_fill(p.cr);
    cairo_pattern_destroy(grad);
    // The surface: a light band along the level line.
    std::vector<Pt> edge;
    for (size_t i = 0; i < pool.size(); ++i)
        if (std::abs(pool[i].x * g.x + pool[i].y * g.y - lo) < 0.5) edge.push_back(pool[i]);
    if (edge.size() == 2) {
        cairo_move_to(p.cr, edge[0].x, edge[0].y);
        cairo_line_to(p.cr, edge[1].x, edge[1].y);
        cairo_set_line_width(p.cr, 9);
        setColor(p.cr, c.lighter(0.35), 0.9);
        cairo_stroke(p.cr);
    }
    if (p.find("bits")) {  // flecks of what went in, only where the liquid is
        const Rgb bits = p.color("bits", c);
        for (int i = 0; i < 14; ++i) {
            const Pt& a = pool[i % pool.size()];
            const Pt& b = pool[(i * 7 + 3) % pool.size()];
            const double t = ((i * 37) % 100) / 100.0;
            ellipse(p.cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 6, 4);
        }
        setColor(p.cr, bits);
        cairo_fill(p.cr);
    }
    (void)s;
    cairo_restore(p.cr);
    return true;
}

// frost[:COLOR,rim=Y] — rime on a cold thing: white crystals scattered over the box, thicker at
// its top, and a frosty band along the top edge.
bool frost(Paint& p) {
    const Rgb c = p.color("color", {1, 1, 1}, 0);
    const double w = p.w, h = p.h;
    verticalGradient(p.cr, 0, h * 0.45, {c.r, c.g, c.b, 0.55}, {c.r, c.g, c.b, 0});
    cairo_rectangle(p.cr, 0, 0, w, h * 0.45);
    cairo_fill(p.cr);
    unsigned seed = static_cast<unsigned>(w * 31 + h * 7);
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0;
    };
    const int n = static_cast<int>(w * h / 260);
    for (int i = 0; i < n; ++i) {
        const double x = next() * w, y = std::pow(next(), 1.8) * h, r = 1.5 + next() * 3.5;
        cairo_save(p.cr);
        cairo_translate(p.cr, x, y);
        cairo_rotate(p.cr, next() * kPi);
        for (int k = 0; k < 3; ++k) {  // a little six-armed crystal
            cairo_move_to(p.cr, -r, 0);
            cairo_line_to(p.cr, r, 0);
            cairo_rotate(p.cr, kPi / 3);
        }
        cairo_set_line_width(p.cr, 1.2);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        setColor(p.cr, c, 0.55 + 0.4 * (1 - y / h));
        cairo_stroke(p.cr);
        cairo_restore(p.cr);
    }
    return true;
}

// A little six-armed ice crystal of radius r at (x, y).
void crystal(cairo_t* cr, double x, double y, double r, double turn) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, -r, 0);
        cairo_line_to(cr, r, 0);
        cairo_rotate(cr, kPi / 3);
    }
    cairo_restore(cr);
}

/// Strokes the crystals drawn so far: thin white lines, `alpha` opaque.
void strokeCrystals(cairo_t* cr, double width, double alpha) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, {1, 1, 1}, alpha);
    cairo_stroke(cr);
}

struct Seeded {
    unsigned seed;
    double next() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0;
    }
};

// frozenfill:cx=,bottom=,top=,bw=,tw=,fill=,level=,from=[,hi=,lo=,alpha=,foot,glass] — a drink frozen in its
// glass (as glass: part=fill): paler and matt, an icy crust on top and frost crystals through
// it; `foot` leaves the top off (the drink's lower part, drawn apart). `glass` adds a frosted haze over the
// whole glass instead, for its see-through front.
bool frozenfill(Paint& p) {
    if (!p.world()) return false;
    const double cx = p.num("cx", 0), bottom = p.num("bottom", 0), top = p.num("top", 200);
    const double bw = p.num("bw", 120), tw = p.num("tw", 150), wall = p.num("wall", 6);
    const double floor = bottom + p.num("base", 14);
    const double level = p.num("level", top - 20), from = p.num("from", floor);
    const double alpha = p.num("alpha", 1);
    const Rgb c = p.color("fill", {0.5, 0.3, 0.2});
    const auto half = [&](double y) { return (bw + (tw - bw) * (y - bottom) / (top - bottom)) / 2; };
    Seeded rnd{static_cast<unsigned>(cx * 13 + level * 7 + from)};
    if (p.flag("glass")) {  // frost on the glass: a white haze thick at the rim, crystals on it
        const std::vector<Pt> out{
            {cx - bw / 2, bottom}, {cx + bw / 2, bottom}, {cx + tw / 2, top}, {cx - tw / 2, top}};
        path(p.cr, out);
        cairo_save(p.cr);
        cairo_clip(p.cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45 * alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.1 * alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(p.cr, g);
        cairo_paint(p.cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 22; ++i) {
            const double y = top - std::pow(rnd.next(), 1.6) * (top - bottom) * 0.35;
            const double x = cx + (rnd.next() * 2 - 1) * half(y);
            crystal(p.cr, x, y, 2 + rnd.next() * 4, rnd.next() * kPi);
        }
        strokeCrystals(p.cr, 1.4, 0.8 * alpha);
        cairo_restore(p.cr);
        return true;
    }
    const std::vector<Pt> in{{cx - half(from) + wall, from},
                             {cx + half(from) - wall, from},
                             {cx + half(level) - wall, level},
                             {cx - half(level) + wall, level}};
    path(p.cr, in);
    cairo_save(p.cr);
    cairo_clip_preserve(p.cr);
    const Rgb ice = c.lighter(0.14);
    // The shade runs from `hi` (pale) to `lo`, so that a drink drawn in two pictures meets evenly.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.num("hi", level), 0, p.num("lo", from));
    cairo_pattern_add_color_stop_rgba(g, 0, ice.r, ice.g, ice.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, alpha);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    // Icy grain: pale flecks all through.
    for (int i = 0; i < 45; ++i) {
        const double y = from + rnd.next() * (level - from);
        const double x = cx + (rnd.next() * 2 - 1) * (half(y) - wall);
        ellipse(p.cr, x, y, 1.5 + rnd.next() * 2.5, 1 + rnd.next() * 1.5);
    }
    setColor(p.cr, c.lighter(0.45), 0.4 * alpha);
    cairo_fill(p.cr);
    if (!p.flag("foot")) {  // the frozen top: a white crust with a bumpy edge
        const double hw = half(level) - wall, ry = tw * 0.08 * 0.8;
        ellipse(p.cr, cx, level, hw, ry);
        setColor(p.cr, c.lighter(0.7), alpha);
        cairo_fill(p.cr);
        for (int i = 0; i < 9; ++i) {
            const double x = cx - hw + (2 * hw) * (i + 0.5) / 9;
            ellipse(p.cr, x, level - ry * 0.6, hw / 7, 5 + rnd.next() * 4);
        }
        setColor(p.cr, {1, 1, 1}, 0.85 * alpha);
        cairo_fill(p.cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double y = from + rnd.next() * (level - from);
        const double x = cx + (rnd.next() * 2 - 1) * (half(y) - wall - 6);
        crystal(p.cr, x, y, 3 + rnd.next() * 3, rnd.next() * kPi);
    }
    strokeCrystals(p.cr, 1.5, 0.8 * alpha);
    cairo_restore(p.cr);
    return true;
}

// rime:cx=,rim=,rx=,ry=,bottom= — frost on a bowl that has been in the freezer (as bowl:
// part=front draws it): a white haze thick at the lip and crystals over its near wall.
bool rime(Paint& p) {
    if (!p.world()) return false;
    const double cx = p.num("cx", 0), rim = p.num("rim", 0), rx = p.num("rx", 100), ry = p.num("ry", 25);
    const double bottom = p.num("bottom", rim - 80);
    cairo_new_path(p.cr);
    for (int i = 0; i <= 40; ++i) {  // the front lip, left to right
        const double a = kPi + kPi * i / 40;
        cairo_line_to(p.cr, cx + rx * std::cos(a), rim + ry * std::sin(a));
    }
    for (int i = 1; i <= 30; ++i) {  // round the body, as the bowl's front
        const double t = kPi * i / 30;
        cairo_line_to(p.cr, cx + rx * std::cos(t), rim - (rim - bottom) * std::pow(std::sin(t), 0.7));
    }
    cairo_close_path(p.cr);
    cairo_save(p.cr);
    cairo_clip(p.cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, rim, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(p.cr, g);
    cairo_paint(p.cr);
    cairo_pattern_destroy(g);
    Seeded rnd{static_cast<unsigned>(cx * 3 + rim)};
    for (int i = 0; i < 45; ++i) {
        const double y = rim - std::pow(rnd.next(), 1.5) * (rim - bottom);
        crystal(p.cr, cx + (rnd.next() * 2 - 1) * rx, y, 2.5 + rnd.next() * 4, rnd.next() * kPi);
    }
    strokeCrystals(p.cr, 1.5, 0.9);
    cairo_restore(p.cr);
    return true;
}

// icepool:COLOUR — a frozen blend seen from above, filling the box's ellipse: its colour with an
// icy grain, pale frost round its edge and a few crystals.
bool icepool(Paint& p) {
    const Rgb c = p.color("color", {0.96, 0.56, 0.69}, 0);
    const double w = p.w, h = p.h;
    ellipse(p.cr, w / 2, h / 2, w * 0.49, h * 0.47);
    cairo_save(p.cr);
    cairo_clip_preserve(p.cr);
    verticalGradient(p.cr, 0, h, c.lighter(0.15), c.darker(0.1));
    cairo_fill(p.cr);
    Seeded rnd{static_cast<unsigned>(w * 7 + h + c.g * 255)};
    for (int i = 0; i < 160; ++i)
        ellipse(p.cr, rnd.next() * w, rnd.next() * h, 1.2 + rnd.next() * 2, 1 + rnd.next() * 1.2);
    setColor(p.cr, {1, 1, 1}, 0.4);
    cairo_fill(p.cr);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, w * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55);
    cairo_set_source(p.cr, g);
    cairo_paint(p.cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 9; ++i)
        crystal(p.cr, w * (0.15 + 0.7 * rnd.next()), h * (0.15 + 0.7 * rnd.next()), 3 + rnd.next() * 3,
                rnd.next() * kPi);
    strokeCrystals(p.cr, 1.5, 0.85);
    cairo_restore(p.cr);
    return true;
}

Register r{
    {"tipfill", tipfill}, {"frost", frost}, {"frozenfill", frozenfill}, {"rime", rime}, {"icepool", icepool}};

}  // namespace
}  // namespace artgen
