// Painters for backdrops and furniture, each filling its box: sky, hills, walls, tiles, counters,
// windows, floors, garlands, doorways and door leaves, chairs, fridges, the blender's base.
#include <cmath>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

// Draws scenery and furniture from cairo paths, with x running from 0 to p.w and y from 0 at the
// top to p.h. Each painter reads its options with a default, so a bare name already gives a
// picture, then fills its shapes from back to front and returns true. The index passed to a lookup
// is the option's place in the spec. Nothing is kept between calls in this code, but line width,
// fill rule and operator are left on the context as last set. The table at the end links spec
// names to painters.
constexpr double kPi = std::numbers::pi;

// sky[:TOP,BOTTOM]
bool sky(Paint& p) {
    // Source and path are separate cairo state, so the gradient may be set before the rectangle
    // exists; it only has to be in place at the fill.
    verticalGradient(p.cr, 0, p.h, p.color("top", {0.45, 0.75, 0.98}, 0),
                     p.color("bottom", {0.85, 0.95, 1}, 1));
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_fill(p.cr);
    return true;
}

// A glow fades out from 0.4 r to r, and a solid disc of 0.45 r covers its bright start. In a 100
// by 60 box r is 30, the glow runs from 12 to 30 and the disc has radius 13.5.
bool sun(Paint& p) {
    const double r = std::min(p.w, p.h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2, p.h / 2, r * 0.4, p.w / 2, p.h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
    cairo_set_source(p.cr, g);
    // Paint covers the whole clip area, not a path. Beyond r the gradient carries on its last
    // stop, whose alpha is 0, so the surroundings keep their pixels.
    cairo_paint(p.cr);
    // The context holds its own reference to the pattern, so this gives up only the one from the
    // create call.
    cairo_pattern_destroy(g);
    ellipse(p.cr, p.w / 2, p.h / 2, r * 0.45, r * 0.45);
    setColor(p.cr, {1, 0.88, 0.3});
    cairo_fill(p.cr);
    return true;
}

// cloud — one fluffy cloud filling its box.
bool cloud(Paint& p) {
    const double w = p.w, h = p.h;
    ellipse(p.cr, w * 0.3, h * 0.62, w * 0.22, h * 0.3);
    ellipse(p.cr, w * 0.52, h * 0.45, w * 0.25, h * 0.4);
    ellipse(p.cr, w * 0.74, h * 0.62, w * 0.22, h * 0.3);
    // Closes the gaps between the puffs and gives the cloud a flat underside: it ends at h * 0.92,
    // exactly where the two outer puffs end.
    cairo_rectangle(p.cr, w * 0.3, h * 0.6, w * 0.44, h * 0.32);
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
    // The fill is slightly see-through, so all four shapes share one path and one fill; separate
    // fills would show denser patches where they overlap.
    setColor(p.cr, {1, 1, 1}, 0.95);
    cairo_fill(p.cr);
    return true;
}

// hills:COLOR — rolling hills along the bottom of the box.
bool hills(Paint& p) {
    const Rgb c = p.color("color", {0.45, 0.75, 0.35}, 0);
    // The far, paler ridge comes first and the near one covers its foot. With h = 100 the far
    // ridge swings between 13 and 37, the near one between 43 and 67.
    for (int layer = 0; layer < 2; ++layer) {
        const double base = p.h * (layer ? 0.55 : 0.25);
        cairo_move_to(p.cr, 0, p.h);
        for (int i = 0; i <= 60; ++i) {
            const double x = p.w * i / 60;
            // The sine takes x as a share of the width, so the number of waves stays the same in a
            // wide or a narrow box. Adding layer shifts the near ridge by one radian, which keeps
            // the two from rising together.
            cairo_line_to(p.cr, x, base + std::sin(x / p.w * (layer ? 9 : 5) + layer) * p.h * 0.12);
        }
        cairo_line_to(p.cr, p.w, p.h);
        cairo_close_path(p.cr);
        setColor(p.cr, layer ? c : c.lighter(0.25));
        cairo_fill(p.cr);
    }
    return true;
}

// tiles:COLOR,COLOR2[,SIZE] — a tiled wall with grout lines.
bool tiles(Paint& p) {
    // The second colour defaults to a shade of the first, so a must be declared before b. A spec
    // with one colour still gives a matching pair.
    const Rgb a = p.color("color", {0.9, 0.95, 0.98}, 0), b = p.color("color2", a.darker(0.06), 1);
    const double s = p.num("size", 64, 2);
    // A tile is drawn whenever its start lies inside the box, so the last ones may overhang: a
    // width of 200 with size 64 gives columns at 0, 64, 128 and 192, the last ending at 256. The
    // size must be above zero, or the loops would not end.
    for (int row = 0; row * s < p.h; ++row)
        for (int col = 0; col * s < p.w; ++col) {
            cairo_rectangle(p.cr, col * s, row * s, s, s);
            // The sum of row and column alternates along both directions. The top left tile has
            // sum 0 and takes the second colour.
            setColor(p.cr, (row + col) % 2 ? a : b);
            cairo_fill(p.cr);
            // A faint highlight near the tile's top left corner; at size 64 it measures about 22
            // by 8.
            roundRect(p.cr, col * s + 4, row * s + 4, s * 0.35, s * 0.12, 3);
            setColor(p.cr, {1, 1, 1}, 0.35);
            cairo_fill(p.cr);
        }
    // Grout lines are 3 wide and centred on the seams. They wait until all tiles are down, because
    // a neighbouring tile would otherwise cover half of each line.
    for (double x = 0; x <= p.w; x += s) cairo_rectangle(p.cr, x - 1.5, 0, 3, p.h);
    for (double y = 0; y <= p.h; y += s) cairo_rectangle(p.cr, 0, y - 1.5, p.w, 3);
    setColor(p.cr, a.darker(0.2));
    cairo_fill(p.cr);
    return true;
}

// stripes:COLOR,COLOR2[,WIDTH] — striped wallpaper.
bool stripes(Paint& p) {
    const Rgb a = p.color("color", {1, 0.9, 0.8}, 0), b = p.color("color2", a.darker(0.05), 1);
    const double s = p.num("width", 40, 2);
    setColor(p.cr, a);
    cairo_paint(p.cr);
    // The step is two widths, leaving the ground visible between stripes: at width 40 they cover 0
    // to 40, 80 to 120 and so on. The width must be positive for x to advance.
    for (double x = 0; x < p.w; x += 2 * s) cairo_rectangle(p.cr, x, 0, s, p.h);
    setColor(p.cr, b);
    cairo_fill(p.cr);
    return true;
}

// dots:COLOR,COLOR2[,SPACING] — polka dots on a ground.
bool dots(Paint& p) {
    const Rgb a = p.color("color", {0.9, 0.88, 1}, 0), b = p.color("color2", a.lighter(0.4), 1);
    const double s = p.num("spacing", 60, 2);
    setColor(p.cr, a);
    cairo_paint(p.cr);
    // Rows and columns run up to one spacing past the box, so dots whose centre lies just outside
    // still show their inner part at the far edges.
    for (int row = 0; row * s < p.h + s; ++row)
        for (double x = (row % 2) * s / 2; x < p.w + s; x += s) ellipse(p.cr, x, row * s, s * 0.14, s * 0.14);
    setColor(p.cr, b);
    cairo_fill(p.cr);
    return true;
}

// counter:COLOR[,TOP] — a worktop's edge at the top of the box and its cupboard doors below.
bool counter(Paint& p) {
    const Rgb c = p.color("color", {0.7, 0.5, 0.35}, 0), top = p.color("top", {0.95, 0.93, 0.9}, 1);
    // The worktop edge grows with the box but stops at 40: h = 100 gives 22, while h = 300 would
    // give 66 and is held at 40.
    const double lip = std::min(p.h * 0.22, 40.0);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    verticalGradient(p.cr, 0, p.h, c, c.darker(0.25));
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, 0, 0, p.w, lip);
    verticalGradient(p.cr, 0, lip, top.lighter(0.3), top.darker(0.15));
    cairo_fill(p.cr);
    const double dw = 190;
    // The condition comes down to x < p.w + 24, so the row of doors runs on past the right edge
    // instead of leaving a gap. A width of 400 gives doors at 12, 202 and 392, each 166 wide.
    for (double x = 12; x + dw - 24 < p.w + dw; x += dw) {
        // The height puts the door's lower edge 4 below the box, so the cupboard seems to continue
        // beyond the picture.
        roundRect(p.cr, x, lip + 14, dw - 24, p.h - lip - 10, 10);
        cairo_set_line_width(p.cr, 4);
        setColor(p.cr, c.darker(0.35));
        cairo_stroke(p.cr);
        ellipse(p.cr, x + dw - 44, lip + 40, 6, 6);
        setColor(p.cr, {0.85, 0.8, 0.6});
        cairo_fill(p.cr);
    }
    return true;
}

// table:COLOR — a wooden table top seen from the front, filling the box.
bool table(Paint& p) {
    const Rgb c = p.color("color", {0.8, 0.6, 0.4}, 0);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    verticalGradient(p.cr, 0, p.h, c.lighter(0.15), c.darker(0.1));
    cairo_fill(p.cr);
    for (double y = 18; y < p.h; y += 36) {
        cairo_move_to(p.cr, 0, y);
        // Adding y to the sine's phase gives each grain line its own wave, so they do not run in
        // parallel. The swing is 3 either way against a spacing of 36, so neighbours cannot cross.
        for (double x = 0; x <= p.w; x += 40) cairo_line_to(p.cr, x, y + std::sin(x * 0.013 + y) * 3);
    }
    cairo_set_line_width(p.cr, 2);
    setColor(p.cr, c.darker(0.2), 0.5);
    cairo_stroke(p.cr);
    cairo_rectangle(p.cr, 0, 0, p.w, 8);
    setColor(p.cr, c.lighter(0.35));
    cairo_fill(p.cr);
    return true;
}

// floor:COLOR — floorboards.
bool floorboards(Paint& p) {
    const Rgb c = p.color("color", {0.75, 0.55, 0.38}, 0);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    verticalGradient(p.cr, 0, p.h, c.darker(0.15), c);
    cairo_fill(p.cr);
    // Six rows of boards as long as they are at least 12 high. For h = 120 a board is 20; for h =
    // 48 the minimum applies and only four rows fit.
    const double bh = std::max(12.0, p.h / 6);
    for (int row = 0; row * bh < p.h; ++row) {
        cairo_rectangle(p.cr, 0, row * bh, p.w, 2);
        // Joints lie 220 apart and shift by 110 on odd rows, so a joint never continues straight
        // into the next row.
        for (double x = (row % 2) * 110; x < p.w; x += 220) cairo_rectangle(p.cr, x, row * bh, 2, bh);
    }
    setColor(p.cr, c.darker(0.35));
    cairo_fill(p.cr);
    return true;
}

// window[:SKY] — a window with a frame, a sky with a cloud, and curtains at its sides.
bool window(Paint& p) {
    // The frame thickness f follows the shorter side, so it is the same on all four sides: 200 by
    // 300 gives 14.
    const double w = p.w, h = p.h, f = std::min(w, h) * 0.07;
    roundRect(p.cr, 0, 0, w, h, f);
    setColor(p.cr, {0.97, 0.97, 0.95});
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, f, f, w - 2 * f, h - 2 * f);
    verticalGradient(p.cr, f, h - f, {0.5, 0.78, 0.98}, {0.85, 0.95, 1});
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.35, h * 0.35, w * 0.12, h * 0.07);
    ellipse(p.cr, w * 0.45, h * 0.32, w * 0.12, h * 0.09);
    setColor(p.cr, {1, 1, 1});
    cairo_fill(p.cr);
    // The green ground starts at 70% of the height and stops at the frame's inner edge, since h *
    // 0.7 + h * 0.3 - f is h - f.
    cairo_rectangle(p.cr, f, h * 0.7, w - 2 * f, h * 0.3 - f);
    setColor(p.cr, {0.55, 0.8, 0.45});
    cairo_fill(p.cr);
    // The crossbars come after the view, so they lie over sky, cloud and ground. Starting f / 3
    // before the middle centres a bar that is about two thirds of f thick.
    cairo_rectangle(p.cr, w / 2 - f / 3, f, f * 0.66, h - 2 * f);
    cairo_rectangle(p.cr, f, h / 2 - f / 3, w - 2 * f, f * 0.66);
    setColor(p.cr, {0.97, 0.97, 0.95});
    cairo_fill(p.cr);
    // The one option read here is the curtain colour; the colours of the view are fixed.
    const Rgb cur = p.color("curtain", {0.95, 0.5, 0.45}, 0);
    for (int side = 0; side < 2; ++side) {
        // The right curtain is the left one mirrored: x moves to the far edge and s turns every
        // offset around. At w = 200 the left one reaches 48 at the top and 20 at the hem, the
        // right one 152 and 180.
        const double x = side ? w : 0, s = side ? -1 : 1;
        cairo_move_to(p.cr, x, 0);
        cairo_line_to(p.cr, x + s * w * 0.24, 0);
        cairo_curve_to(p.cr, x + s * w * 0.1, h * 0.4, x + s * w * 0.18, h * 0.7, x + s * w * 0.1, h);
        cairo_line_to(p.cr, x, h);
        cairo_close_path(p.cr);
        setColor(p.cr, cur);
        cairo_fill(p.cr);
    }
    return true;
}

// bunting:N — a garland of little flags hanging across the top of the box.
bool bunting(Paint& p) {
    const int n = static_cast<int>(p.num("n", 12, 0));
    static const Rgb kColors[] = {
        {0.95, 0.3, 0.35}, {1, 0.75, 0.2}, {0.3, 0.7, 0.95}, {0.4, 0.8, 0.4}, {0.75, 0.45, 0.9}};
    const double w = p.w / n, sag = p.h * 0.25;
    cairo_move_to(p.cr, 0, 2);
    // Control points at thirds of the width make x grow evenly along the curve, so a flag's t
    // serves both as its share of the width and as its place on the cord.
    cairo_curve_to(p.cr, p.w / 3, sag * 2, p.w * 2 / 3, sag * 2, p.w, 2);
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, {0.45, 0.3, 0.2});
    cairo_stroke(p.cr);
    for (int i = 0; i < n; ++i) {
        // The middle of slot i, with the cord's height worked out directly instead of asking
        // cairo. It stays within 1.5 of the curve: for h = 100 and t = 0.5 this gives 39.5 and the
        // curve 38. A flag hung there ends at 99.5, still inside the box.
        const double t = (i + 0.5) / n, x = p.w * t, y = 2 + sag * 1.5 * 4 * t * (1 - t);
        cairo_move_to(p.cr, x - w * 0.38, y);
        cairo_line_to(p.cr, x + w * 0.38, y);
        cairo_line_to(p.cr, x, y + p.h * 0.6);
        cairo_close_path(p.cr);
        // The colours repeat after five flags; the divisor has to match the length of kColors.
        setColor(p.cr, kColors[i % 5]);
        cairo_fill(p.cr);
    }
    return true;
}

// hole — clears its box: a window onto whatever the game shows behind the picture.
bool hole(Paint& p) {
    // Clearing ignores the source colour and makes the pixels transparent. The operator is still
    // set on return, so later drawing on the same context would also erase unless the state is
    // reset.
    cairo_set_operator(p.cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_fill(p.cr);
    return true;
}

// frame:COLOR[,T] — a frame of thickness T (pixels) round the outside of its box.
bool frame(Paint& p) {
    const Rgb c = p.color("color", {0.55, 0.38, 0.25}, 0);
    const double t = p.num("t", 18, 1);
    // The inner rectangle lies inside the outer one and counts twice, so this rule leaves it open.
    // Under the winding rule both rectangles run the same way and the frame would fill solid.
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_rectangle(p.cr, t, t, p.w - 2 * t, p.h - 2 * t);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    // The dark line is centred 4 outside the opening and is 4 wide, so it stays on the frame: with
    // t = 18 it covers 12 to 16.
    cairo_rectangle(p.cr, t - 4, t - 4, p.w - 2 * t + 8, p.h - 2 * t + 8);
    cairo_set_line_width(p.cr, 4);
    setColor(p.cr, c.darker(0.35));
    cairo_stroke(p.cr);
    return true;
}

// leaf:COLOR — one leaf of a sliding glass door, its handle at the leaf's inner (right) edge.
bool leaf(Paint& p) {
    const Rgb c = p.color("color", {0.55, 0.4, 0.3}, 0);
    const double w = p.w, h = p.h, f = 14;
    cairo_rectangle(p.cr, 0, 0, w, h);
    verticalGradient(p.cr, 0, h, c.lighter(0.15), c.darker(0.1));
    cairo_fill(p.cr);
    // The pane ends at f + h * 0.62 and the lower panel begins one f below that. For h = 400 the
    // pane covers 14 to 262 and the panel 276 to 386.
    cairo_rectangle(p.cr, f, f, w - 2 * f, h * 0.62);
    verticalGradient(p.cr, f, h * 0.62, {0.7, 0.88, 0.98}, {0.55, 0.78, 0.92});
    cairo_fill(p.cr);
    cairo_move_to(p.cr, f + 12, f + h * 0.3);
    cairo_line_to(p.cr, f + w * 0.45, f + 10);
    cairo_move_to(p.cr, f + 12, f + h * 0.45);
    cairo_line_to(p.cr, f + w * 0.65, f + 10);
    cairo_set_line_width(p.cr, 7);
    setColor(p.cr, {1, 1, 1}, 0.45);
    cairo_stroke(p.cr);
    roundRect(p.cr, f, h * 0.62 + f * 2, w - 2 * f, h * 0.38 - f * 3, 6);
    cairo_set_line_width(p.cr, 4);
    setColor(p.cr, c.darker(0.3));
    cairo_stroke(p.cr);
    roundRect(p.cr, w - f - 14, h * 0.42, 9, h * 0.22, 4);
    setColor(p.cr, {0.85, 0.8, 0.55});
    cairo_fill(p.cr);
    return true;
}

// chair:COLOR — a wooden chair seen from the front: its back rising behind the sitter.
bool chair(Paint& p) {
    const Rgb c = p.color("color", {0.63, 0.53, 0.5}, 0);
    const double w = p.w, h = p.h;
    // Draws one bar with its own gradient and outline, so each piece of wood is shaded from its
    // own top to its own bottom.
    auto wood = [&](double x, double y, double ww, double hh, double r) {
        roundRect(p.cr, x, y, ww, hh, r);
        verticalGradient(p.cr, y, y + hh, c.lighter(0.15), c.darker(0.15));
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 3);
        setColor(p.cr, c.darker(0.4));
        cairo_stroke(p.cr);
    };
    wood(w * 0.08, h * 0.02, w * 0.84, h * 0.2, 14);
    wood(w * 0.12, h * 0.18, w * 0.1, h * 0.8, 4);
    wood(w * 0.78, h * 0.18, w * 0.1, h * 0.8, 4);
    wood(w * 0.3, h * 0.22, w * 0.08, h * 0.34, 3);
    wood(w * 0.62, h * 0.22, w * 0.08, h * 0.34, 3);
    // The seat goes on last to cover the lower ends of the two slats, which reach h * 0.56 while
    // the seat starts at h * 0.55.
    wood(w * 0.04, h * 0.55, w * 0.92, h * 0.14, 8);
    return true;
}

// shelf:COLOR — a wall shelf with its brackets.
bool shelf(Paint& p) {
    const Rgb c = p.color("color", {0.6, 0.42, 0.28}, 0);
    roundRect(p.cr, 0, 0, p.w, p.h * 0.3, 4);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    // The brackets cover 0.12 to 0.18 and 0.82 to 0.88 of the width, so both keep the same
    // distance from the shelf's ends.
    for (double x : {p.w * 0.12, p.w * 0.82}) {
        cairo_move_to(p.cr, x, p.h * 0.3);
        cairo_line_to(p.cr, x + p.w * 0.06, p.h * 0.3);
        cairo_line_to(p.cr, x, p.h);
        cairo_close_path(p.cr);
    }
    setColor(p.cr, c.darker(0.3));
    cairo_fill(p.cr);
    return true;
}

// house:COLOR,ROOF — a little house for the street.
bool house(Paint& p) {
    const Rgb c = p.color("color", {0.95, 0.85, 0.7}, 0), roof = p.color("roof", {0.8, 0.35, 0.3}, 1);
    const double w = p.w, h = p.h;
    cairo_rectangle(p.cr, w * 0.08, h * 0.4, w * 0.84, h * 0.6);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    // The eaves end at h * 0.42, just below the top of the walls at h * 0.4, so no gap shows
    // between them.
    cairo_move_to(p.cr, 0, h * 0.42);
    cairo_line_to(p.cr, w / 2, 0);
    cairo_line_to(p.cr, w, h * 0.42);
    cairo_close_path(p.cr);
    setColor(p.cr, roof);
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, w * 0.2, h * 0.55, w * 0.22, h * 0.18);
    cairo_rectangle(p.cr, w * 0.58, h * 0.55, w * 0.22, h * 0.18);
    setColor(p.cr, {0.6, 0.85, 1});
    cairo_fill(p.cr);
    return true;
}

// tree — a round tree on its trunk.
bool tree(Paint& p) {
    const double w = p.w, h = p.h;
    cairo_rectangle(p.cr, w * 0.44, h * 0.55, w * 0.12, h * 0.45);
    setColor(p.cr, {0.5, 0.33, 0.2});
    cairo_fill(p.cr);
    // The leaves reach down to h * 0.7 and are drawn after the trunk, hiding its square top at h *
    // 0.55.
    ellipse(p.cr, w * 0.5, h * 0.35, w * 0.45, h * 0.33);
    ellipse(p.cr, w * 0.3, h * 0.5, w * 0.28, h * 0.2);
    ellipse(p.cr, w * 0.7, h * 0.5, w * 0.28, h * 0.2);
    setColor(p.cr, {0.35, 0.7, 0.3});
    cairo_fill(p.cr);
    return true;
}

// fridge:COLOR[,closed|open|inside|door] — the fridge; its body, its open inside with shelves,
// its open door seen edge-on, or the closed fridge.
bool fridge(Paint& p) {
    const Rgb c = p.color("color", {0.93, 0.95, 0.96}, 0);
    // Only inside, door and closed are tested. Any other word, open included, gives the bare body
    // without doors or handles, and no error is raised.
    const std::string part = p.word("part", "closed", 1);
    const double w = p.w, h = p.h;
    if (part == "inside") {
        roundRect(p.cr, 0, 0, w, h, 18);
        verticalGradient(p.cr, 0, h, {0.82, 0.95, 0.98}, {0.7, 0.88, 0.94});
        cairo_fill(p.cr);
        for (double y : {h * 0.3, h * 0.62}) {
            cairo_rectangle(p.cr, 10, y, w - 20, 8);
            setColor(p.cr, {1, 1, 1}, 0.85);
            cairo_fill(p.cr);
        }
        ellipse(p.cr, w * 0.5, h * 0.08, w * 0.12, h * 0.03);
        setColor(p.cr, {1, 1, 0.85});
        cairo_fill(p.cr);
        return true;
    }
    if (part == "door") {  // the open door swung out, seen at an angle; its inner shelves show
        // The left edge is shorter than the right, 0.04 to 0.96 of the height against the full
        // height, which makes the right side look nearer.
        cairo_move_to(p.cr, 0, h * 0.04);
        cairo_line_to(p.cr, w, 0);
        cairo_line_to(p.cr, w, h);
        cairo_line_to(p.cr, 0, h * 0.96);
        cairo_close_path(p.cr);
        verticalGradient(p.cr, 0, h, c, c.darker(0.12));
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 5);
        setColor(p.cr, c.darker(0.35));
        cairo_stroke(p.cr);
        for (double y : {0.25, 0.5, 0.75}) {
            cairo_rectangle(p.cr, w * 0.12, h * y, w * 0.76, h * 0.09);
            setColor(p.cr, {0.75, 0.9, 0.95}, 0.9);
            cairo_fill(p.cr);
        }
        return true;
    }
    // The body (open: a dark frame round the inside) or the closed fridge with its doors.
    roundRect(p.cr, w * 0.02, 0, w * 0.96, h, 30);
    verticalGradient(p.cr, 0, h, c.lighter(0.3), c.darker(0.1));
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, 6);
    setColor(p.cr, c.darker(0.35));
    cairo_stroke(p.cr);
    for (double x : {w * 0.1, w * 0.82}) {
        roundRect(p.cr, x, h - 4, w * 0.08, 4, 2);
        setColor(p.cr, {0.4, 0.4, 0.45});
        cairo_fill(p.cr);
    }
    if (part == "closed") {
        // The line splits the front into two doors, and each gets a handle: one from 0.1 to 0.24
        // of the height, the other from 0.38 to 0.52.
        cairo_move_to(p.cr, w * 0.05, h * 0.3);
        cairo_line_to(p.cr, w * 0.95, h * 0.3);
        cairo_set_line_width(p.cr, 5);
        setColor(p.cr, c.darker(0.3));
        cairo_stroke(p.cr);
        for (double y : {h * 0.1, h * 0.38}) {
            roundRect(p.cr, w * 0.84, y, w * 0.04, h * 0.14, 8);
            setColor(p.cr, {0.7, 0.72, 0.75});
            cairo_fill(p.cr);
        }
    }
    return true;
}

// base:COLOR — a blender's motor base with its dial.
bool base(Paint& p) {
    const Rgb c = p.color("color", {0.33, 0.43, 0.48}, 0);
    const double w = p.w, h = p.h;
    // The sides spread from 0.14 to 0.02 of the width on the way down, and the curves round the
    // lower corners as mirror images.
    cairo_move_to(p.cr, w * 0.14, 0);
    cairo_line_to(p.cr, w * 0.86, 0);
    cairo_line_to(p.cr, w * 0.98, h * 0.9);
    cairo_curve_to(p.cr, w * 0.98, h, w * 0.96, h, w * 0.9, h);
    cairo_line_to(p.cr, w * 0.1, h);
    cairo_curve_to(p.cr, w * 0.04, h, w * 0.02, h, w * 0.02, h * 0.9);
    cairo_close_path(p.cr);
    verticalGradient(p.cr, 0, h, c.lighter(0.25), c.darker(0.2));
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.12, 0, w * 0.76, h * 0.12, 6);
    setColor(p.cr, c.darker(0.35));
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.25, h * 0.35, w * 0.5, h * 0.4, h * 0.1);
    setColor(p.cr, c.darker(0.25));
    cairo_fill(p.cr);
    return true;
}

// lid:COLOR — a jar's lid with its knob.
bool lid(Paint& p) {
    const Rgb c = p.color("color", {0.27, 0.35, 0.4}, 0);
    const double w = p.w, h = p.h;
    roundRect(p.cr, w * 0.4, 0, w * 0.2, h * 0.45, 6);
    setColor(p.cr, c.darker(0.2));
    cairo_fill(p.cr);
    // Overlaps the knob by h * 0.1 and is painted after it, so the knob seems to grow out of the
    // lid.
    roundRect(p.cr, 0, h * 0.35, w, h * 0.6, h * 0.2);
    verticalGradient(p.cr, h * 0.35, h, c.lighter(0.25), c.darker(0.15));
    cairo_fill(p.cr);
    return true;
}

// knob:COLOR[,lit] — a round push button, glowing when lit.
bool knob(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.25, 0.2}, 0);
    const bool lit = p.flag("lit");
    const double r = std::min(p.w, p.h) / 2;
    if (lit) {
        // The glow must come before the dark ring of radius 0.72 r, leaving only its outer part
        // visible. In a box of 100, r is 50, the ring 36 and the button's face 29.
        cairo_pattern_t* g = cairo_pattern_create_radial(p.w / 2, p.h / 2, r * 0.5, p.w / 2, p.h / 2, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(p.cr, g);
        cairo_paint(p.cr);
        cairo_pattern_destroy(g);
    }
    ellipse(p.cr, p.w / 2, p.h / 2, r * 0.72, r * 0.72);
    setColor(p.cr, {0.25, 0.25, 0.28});
    cairo_fill(p.cr);
    ellipse(p.cr, p.w / 2, p.h / 2, r * 0.58, r * 0.58);
    // The given colour lies between the two states: lit lightens it and unlit darkens it, so one
    // spec colour serves for both pictures.
    const Rgb face = lit ? c.lighter(0.45) : c.darker(0.3);
    verticalGradient(p.cr, p.h / 2 - r, p.h / 2 + r, face.lighter(0.3), face);
    cairo_fill(p.cr);
    return true;
}

// Names are what specs use and need not equal the function's: floor leads to floorboards. A new
// painter needs an entry here, as nothing else in this code refers to it.
Register r{{"sky", sky},     {"sun", sun},           {"cloud", cloud},   {"hills", hills},
           {"tiles", tiles}, {"stripes", stripes},   {"dots", dots},     {"counter", counter},
           {"table", table}, {"floor", floorboards}, {"window", window}, {"bunting", bunting},
           {"hole", hole},   {"frame", frame},       {"leaf", leaf},     {"chair", chair},
           {"shelf", shelf}, {"house", house},       {"tree", tree},     {"fridge", fridge},
           {"base", base},   {"lid", lid},           {"knob", knob}};

}  // namespace
}  // namespace artgen
