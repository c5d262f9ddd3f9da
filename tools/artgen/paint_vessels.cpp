// Containers drawn in design coordinates (after at:X,Y), so that their back, front, fill and mask
// pictures come from one shape and line up where the game layers and clips them.
#include <cmath>
#include <numbers>
#include <vector>

#include "picture.h"

namespace artgen {
namespace {

// Draws a bowl, a glass and a bottle in coordinates where y grows upwards, which is why each
// painter begins with p.world() and gives up if it fails. For the bowl and the glass, the part
// option picks which layer to draw, and each layer derives its edges from the same numbers, so
// equal options make the pictures fit together. On a rim, angles from 0 to pi are the far half and
// pi to 2 pi the near half: back parts draw the first, front parts the second. GlassShape supplies
// the glass's outlines, while arcPoints and polygon turn points into paths.
constexpr double kPi = std::numbers::pi;

struct Pt {
    double x, y;
};

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    // The first point must start a new subpath, or a line would run from wherever the path last
    // ended. Filling or stroking is left to the caller.
    for (size_t i = 0; i < pts.size(); ++i) (i ? cairo_line_to : cairo_move_to)(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Points along an ellipse from angle a0 to a1 (radians, y up).
void arcPoints(std::vector<Pt>& out, double cx, double cy, double rx, double ry, double a0, double a1) {
    // Forty steps give 41 points, both ends included. They are appended to what out already holds,
    // so an arc can be one stretch of a longer outline.
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

void strokeArc(Paint& p, double cx, double cy, double rx, double ry, double a0, double a1, double width,
               const Rgb& c, double alpha) {
    std::vector<Pt> pts;
    arcPoints(pts, cx, cy, rx, ry, a0, a1);
    for (size_t i = 0; i < pts.size(); ++i) (i ? cairo_line_to : cairo_move_to)(p.cr, pts[i].x, pts[i].y);
    cairo_set_line_width(p.cr, width);
    // The round cap stays set after the stroke; the shine, ticks and handle of the glass rely on
    // it, since they set none themselves.
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    setColor(p.cr, c, alpha);
    cairo_stroke(p.cr);
}

// bowl:cx=,rim=,rx=,ry=,bottom=,color=,part=back|front|whole
bool bowl(Paint& p) {
    if (!p.world()) return false;
    const double cx = p.num("cx", 0), rim = p.num("rim", 0), rx = p.num("rx", 100), ry = p.num("ry", 25);
    const double bottom = p.num("bottom", rim - 80);
    const Rgb c = p.color("color", {0.6, 0.7, 0.8});
    const std::string part = p.word("part", "whole");
    if (part == "back" || part == "whole") {
        ellipse(p.cr, cx, rim, rx, ry);
        // The whole opening is filled here, near half included; the front part later covers what
        // the body hides.
        verticalGradient(p.cr, rim + ry, rim - ry, c.darker(0.35), c.lighter(0.45));
        cairo_fill(p.cr);
        strokeArc(p, cx, rim, rx - 2, ry - 2, 0, kPi, 5, c.lighter(0.6), 1);
    }
    if (part == "front" || part == "whole") {
        std::vector<Pt> body;
        arcPoints(body, cx, rim, rx, ry, kPi, 2 * kPi);  // the front lip, left to right
        const int n = 30;
        // Starts at 1 because the lip already ended at the right corner, which is where t = 0
        // would fall.
        for (int i = 1; i <= n; ++i) {  // down the right side, round a flat-ish bottom, up the left
            const double t = std::numbers::pi * i / n;
            const double x = cx + rx * std::cos(t);
            // A power below 1 pushes the sides outwards and flattens the bottom. At 30 degrees the
            // sine is 0.5 and becomes about 0.62, so a bowl 80 deep is already 49 down there
            // instead of 40.
            const double y = rim - (rim - bottom) * std::pow(std::sin(t), 0.7);
            body.push_back({x, y});
        }
        polygon(p.cr, body);
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
        const Rgb l = c.lighter(0.3), d = c.darker(0.25);
        cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
        // The lightest stop lies left of the middle and both ends are dark, which makes the body
        // look round and lit from the left.
        cairo_pattern_add_color_stop_rgb(g, 0.35, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_set_source(p.cr, g);
        cairo_fill(p.cr);
        cairo_pattern_destroy(g);
        strokeArc(p, cx, rim, rx - 3, ry - 3, kPi, 2 * kPi, 7, c.lighter(0.55), 1);
        // A band round the bowl.
        strokeArc(p, cx, rim - (rim - bottom) * 0.45, rx * 0.8, ry * 0.7, kPi * 1.1, kPi * 1.9, 6,
                  c.darker(0.15), 0.9);
    }
    return true;
}

// A glass as a straight-sided trapezoid; bw and tw are full widths at the bottom and the top. The
// height must not be zero, since half divides by it. The field order matters, because glass fills
// the struct by position.
struct GlassShape {
    double cx, bottom, top, bw, tw, wall, base;
    // Half-width of the outside at height y.
    double half(double y) const { return (bw + (tw - bw) * (y - bottom) / (top - bottom)) / 2; }
    std::vector<Pt> outside() const {
        return {{cx - bw / 2, bottom}, {cx + bw / 2, bottom}, {cx + tw / 2, top}, {cx - tw / 2, top}};
    }
    // A slice of the interior between two heights, moved in by the wall on both sides. With the
    // defaults of glass, half(100) is 67.5 and the inside there reaches 61.5 from the centre.
    std::vector<Pt> inside(double from, double to) const {
        return {{cx - half(from) + wall, from},
                {cx + half(from) - wall, from},
                {cx + half(to) - wall, to},
                {cx - half(to) + wall, to}};
    }
};

// glass:cx=,bottom=,top=,bw=,tw=,part=back|front|fill|mask|swirl[,tint=,fill=,level=,handle=left|right,
//       spout=left|right,phase=]
bool glass(Paint& p) {
    if (!p.world()) return false;
    GlassShape g{p.num("cx", 0),   p.num("bottom", 0), p.num("top", 200), p.num("bw", 120),
                 p.num("tw", 150), p.num("wall", 6),   p.num("base", 14)};
    const Rgb tint = p.color("tint", {0.75, 0.9, 1});
    const std::string part = p.word("part", "front");
    // The inner floor lies on top of the thick base, and liquid starts here unless from says
    // otherwise.
    const double floor = g.bottom + g.base;
    const double ry = g.tw * 0.08;  // the rim's ellipse
    const std::string spout = p.word("spout", ""), handle = p.word("handle", "");
    if (part == "back") {
        polygon(p.cr, g.inside(floor, g.top));
        setColor(p.cr, tint, 0.35);
        cairo_fill(p.cr);
        strokeArc(p, g.cx, g.top, g.tw / 2 - 2, ry, 0, kPi, 4, tint.darker(0.35), 0.9);
        if (!spout.empty()) {
            // Any spout word other than left means right. With a top of 200 and a width of 150 the
            // right spout has its corners at (75, 200), (103, 214) and (69, 170).
            const double s = spout == "left" ? -1 : 1, x = g.cx + s * g.tw / 2;
            cairo_move_to(p.cr, x, g.top);
            cairo_line_to(p.cr, x + s * 28, g.top + 14);
            cairo_line_to(p.cr, x - s * 6, g.top - 30);
            cairo_close_path(p.cr);
            setColor(p.cr, tint, 0.6);
            cairo_fill_preserve(p.cr);
            cairo_set_line_width(p.cr, 3);
            setColor(p.cr, tint.darker(0.4), 0.9);
            cairo_stroke(p.cr);
        }
        return true;
    }
    if (part == "fill" || part == "mask" || part == "swirl") {
        // Both level and from are heights in design coordinates, not shares of the glass.
        const double level = p.num("level", g.top - 20);
        const double from = p.num("from", floor);
        const Rgb c = p.color("fill", {0.5, 0.3, 0.2});
        polygon(p.cr, g.inside(from, level));
        // The mask is the liquid's plain shape, without surface or shading, from the same polygon
        // as the fill, so the two match for equal options.
        if (part == "mask") {
            setColor(p.cr, c);
            cairo_fill(p.cr);
            return true;
        }
        cairo_save(p.cr);
        // Everything up to the restore is kept inside the liquid. Preserving the path lets the
        // same polygon be filled next.
        cairo_clip_preserve(p.cr);
        verticalGradient(p.cr, level, from, c.lighter(0.08), c.darker(0.15));
        cairo_fill(p.cr);
        const double hw = g.half(level) - g.wall;
        // The ellipse is centred on the top edge of the clip, so its upper half is cut away and
        // only the near half of the surface shows.
        ellipse(p.cr, g.cx, level, hw, ry * 0.8);
        setColor(p.cr, c.lighter(0.2));
        cairo_fill(p.cr);
        const Rgb bits = p.color("bits", c);
        if (p.find("bits")) {  // flecks of what went in
            for (int i = 0; i < 18; ++i) {
                // Multiplying by 37 and 53 modulo 100 scatters the flecks without random numbers,
                // so equal options always give the same places. Fleck 1 lies 37% up and slightly
                // right of the centre, fleck 2 lies 74% up and well to the left. The factor 0.8
                // keeps their centres off the walls.
                const double fy = from + (level - from) * ((i * 37) % 100) / 100.0;
                const double fx = g.cx + (g.half(fy) - g.wall) * (((i * 53) % 100) / 50.0 - 1) * 0.8;
                ellipse(p.cr, fx, fy, 7, 5);
            }
            setColor(p.cr, bits);
            cairo_fill(p.cr);
        }
        if (part == "swirl") {
            const double phase = p.num("phase", 0), my = (from + level) / 2;
            for (int i = 0; i < 4; ++i) {
                // Four arcs of 2.2 radians start a quarter turn apart, each wider and higher than
                // the one before. Raising phase turns them all together, and since their sizes
                // differ the picture repeats only after a full 2 pi.
                const double a = phase + i * kPi / 2;
                std::vector<Pt> arc;
                arcPoints(arc, g.cx, my + 15 * i - 20, hw * (0.5 + 0.12 * i), ry * 1.6, a, a + 2.2);
                for (size_t k = 0; k < arc.size(); ++k)
                    (k ? cairo_line_to : cairo_move_to)(p.cr, arc[k].x, arc[k].y);
                cairo_set_line_width(p.cr, 7);
                setColor(p.cr, i % 2 ? c.lighter(0.4) : c.darker(0.2), 0.85);
                cairo_stroke(p.cr);
            }
        }
        // Lifts the clip again, so it cannot cut off what is drawn next on this context.
        cairo_restore(p.cr);
        return true;
    }
    // The front: see-through walls, a thick base, the rim's near edge, a shine and the handle.
    polygon(p.cr, g.outside());
    setColor(p.cr, tint, 0.16);
    cairo_fill(p.cr);
    polygon(p.cr, g.inside(g.bottom + 2, floor));
    setColor(p.cr, tint, 0.55);
    cairo_fill(p.cr);
    polygon(p.cr, g.outside());
    cairo_set_line_width(p.cr, 4);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    setColor(p.cr, tint.darker(0.45), 0.85);
    cairo_stroke(p.cr);
    strokeArc(p, g.cx, g.top, g.tw / 2 - 2, ry, kPi, 2 * kPi, 5, tint.darker(0.3), 0.9);
    const double y0 = floor + 10, y1 = g.top - 20;
    // The offsets are measured from the outer wall at each height, so the shine follows the slant
    // of the glass.
    cairo_move_to(p.cr, g.cx - g.half(y0) + 16, y0);
    cairo_line_to(p.cr, g.cx - g.half(y1) + 18, y1);
    cairo_set_line_width(p.cr, 10);
    setColor(p.cr, {1, 1, 1}, 0.5);
    cairo_stroke(p.cr);
    if (p.flag("ticks"))
        for (int i = 1; i <= 4; ++i) {
            // The marks divide the space above the base into fifths. With the floor at 14 and the
            // top at 200 they stand at 51.2, 88.4, 125.6 and 162.8.
            const double y = floor + (g.top - floor) * i / 5;
            cairo_move_to(p.cr, g.cx + g.half(y) - 30, y);
            cairo_line_to(p.cr, g.cx + g.half(y) - 10, y);
        }
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, tint.darker(0.5), 0.8);
    // Without ticks the path is empty here and the stroke draws nothing.
    cairo_stroke(p.cr);
    if (!handle.empty()) {
        const double s = handle == "left" ? -1 : 1;
        const double ya = g.top - 40, yb = floor + 30;
        // The ends start 4 inside the outer wall, so the thick stroke joins the glass without a
        // gap.
        const double xa = g.cx + s * (g.half(ya) - 4), xb = g.cx + s * (g.half(yb) - 4);
        cairo_move_to(p.cr, xa, ya);
        const double reach = p.num("reach", 60);
        // A curve of this kind bulges by three quarters of its control distance, so a reach of 60
        // stands out about 45 beyond the ends.
        cairo_curve_to(p.cr, xa + s * reach, ya + 10, xb + s * reach, yb - 10, xb, yb);
        cairo_set_line_width(p.cr, 22);
        setColor(p.cr, tint.darker(0.55), 0.95);
        cairo_stroke_preserve(p.cr);
        cairo_set_line_width(p.cr, 14);
        setColor(p.cr, tint.darker(0.25), 0.95);
        cairo_stroke(p.cr);
    }
    return true;
}

// bottle:cx=,bottom=,top=,w=,neck=,part=front|neck[,color=,cap=]
bool bottle(Paint& p) {
    if (!p.world()) return false;
    const double cx = p.num("cx", 0), bottom = p.num("bottom", 0), top = p.num("top", 260);
    const double w = p.num("w", 110), neck = p.num("neck", 50);
    const Rgb c = p.color("color", {0.98, 0.98, 0.97}), cap = p.color("cap", {0.2, 0.5, 0.9});
    // Fixed distances from the top, so a taller bottle gains only body. A top of 260 gives 140,
    // 200 and 238. The top has to be more than 136 above the bottom, or the shoulder would fall
    // below the rounded corners.
    const double shoulder = top - 120, neckBottom = top - 60, capBottom = top - 22;
    // The word decides only whether the label is drawn; body and cap are the same for every part.
    const std::string part = p.word("part", "front");
    // Traces the outline once round from the lower left, the left side mirroring the right, and
    // leaves the path for the fill and the stroke.
    auto body = [&] {
        cairo_move_to(p.cr, cx - w / 2 + 14, bottom);
        cairo_line_to(p.cr, cx + w / 2 - 14, bottom);
        cairo_curve_to(p.cr, cx + w / 2, bottom, cx + w / 2, bottom + 6, cx + w / 2, bottom + 16);
        cairo_line_to(p.cr, cx + w / 2, shoulder);
        cairo_curve_to(p.cr, cx + w / 2, shoulder + 40, cx + neck / 2, neckBottom - 20, cx + neck / 2,
                       neckBottom);
        cairo_line_to(p.cr, cx + neck / 2, capBottom);
        cairo_line_to(p.cr, cx - neck / 2, capBottom);
        cairo_line_to(p.cr, cx - neck / 2, neckBottom);
        cairo_curve_to(p.cr, cx - neck / 2, neckBottom - 20, cx - w / 2, shoulder + 40, cx - w / 2, shoulder);
        cairo_line_to(p.cr, cx - w / 2, bottom + 16);
        cairo_curve_to(p.cr, cx - w / 2, bottom + 6, cx - w / 2, bottom, cx - w / 2 + 14, bottom);
        cairo_close_path(p.cr);
    };
    body();
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    const Rgb d = c.darker(0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(p.cr, g);
    cairo_fill_preserve(p.cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, c.darker(0.4));
    cairo_stroke(p.cr);
    // Painted over the body to hide the open end of the neck, and 4 wider on either side.
    roundRect(p.cr, cx - neck / 2 - 4, capBottom, neck + 8, top - capBottom, 6);
    setColor(p.cr, cap);
    cairo_fill(p.cr);
    if (part == "front") {  // a blue band with a white drop on it
        // The inset of 1.5 is half the outline's width, so the band meets the outline without
        // covering it.
        cairo_rectangle(p.cr, cx - w / 2 + 1.5, bottom + 40, w - 3, 70);
        setColor(p.cr, cap.lighter(0.2));
        cairo_fill(p.cr);
        const double dy = bottom + 75;
        // The drop's tip points up at dy + 24 and its round end reaches about dy - 17, which keeps
        // it within the band's 35 either way.
        cairo_move_to(p.cr, cx, dy + 24);
        cairo_curve_to(p.cr, cx + 8, dy + 10, cx + 16, dy, cx + 14, dy - 8);
        cairo_curve_to(p.cr, cx + 10, dy - 20, cx - 10, dy - 20, cx - 14, dy - 8);
        cairo_curve_to(p.cr, cx - 16, dy, cx - 8, dy + 10, cx, dy + 24);
        setColor(p.cr, {1, 1, 1});
        cairo_fill(p.cr);
    }
    return true;
}

Register r{{"bowl", bowl}, {"glass", glass}, {"bottle", bottle}};

}  // namespace
}  // namespace artgen
