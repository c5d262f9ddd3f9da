// Painters for food and the small things of the kitchen, each drawn to fill its box.
#include <cmath>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

// Draws food, tableware and party pieces with cairo, one bool function per picture. Each painter
// reads its options from the Paint it is given, builds paths in fractions of p.w and p.h so the
// picture scales with its box, and returns true. Parts are painted back to front, so the order of
// the fills decides what covers what. The cairo context p.cr is the shared state: a plain fill or
// stroke uses up the current path, the preserve forms keep it for the next step, and both paint
// with the source set last. The table r at the end ties each picture's name to its function.
constexpr double kPi = std::numbers::pi;

// slice — a round of banana: cream flesh, a ring of seeds, a yellow edge.
bool slice(Paint& p) {
    // The yellow ellipse sits 0.03 h lower than the flesh painted over it, so the rim shows
    // thicker at the bottom and the slice seems to have depth. Its lowest point is 0.5 + 0.03 +
    // 0.44 = 0.97 of the height, still inside the box.
    const double cx = p.w / 2, cy = p.h / 2, rx = p.w * 0.46, ry = p.h * 0.44;
    ellipse(p.cr, cx, cy + p.h * 0.03, rx, ry);
    setColor(p.cr, {0.85, 0.7, 0.2});
    cairo_fill(p.cr);
    ellipse(p.cr, cx, cy, rx * 0.88, ry * 0.86);
    setColor(p.cr, {1, 0.96, 0.75});
    cairo_fill(p.cr);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        // The six seeds gather in one path, 60 degrees apart, and the single fill after the loop
        // paints them together.
        ellipse(p.cr, cx + std::cos(a) * rx * 0.3, cy + std::sin(a) * ry * 0.3, rx * 0.06, ry * 0.06);
    }
    setColor(p.cr, {0.55, 0.4, 0.2});
    cairo_fill(p.cr);
    return true;
}

// A point on a cubic Bézier curve.
double bez(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    // Bernstein form in one coordinate, so x and y need a call each. It gives a at t = 0 and d at
    // t = 1, while b and c only pull the curve towards them.
    return a * u * u * u + 3 * b * t * u * u + 3 * c * t * t * u + d * t * t * t;
}

// banana[:cut=F] — a banana lying on its side; cut=F removes what lies left of F (a fraction of
// the width) and shows the pale cut face there.
bool banana(Paint& p) {
    const double w = p.w, h = p.h, cut = p.num("cut", 0);
    cairo_save(p.cr);
    if (cut > 0) {
        // The rectangle runs past the right edge of the box, which does no harm: only its left
        // side matters as the cut. cairo_clip also clears the path, so the outline below starts
        // afresh.
        cairo_rectangle(p.cr, w * cut, 0, w, h);
        cairo_clip(p.cr);
    }
    auto outline = [&] {
        // The lower edge runs left to right and the upper edge comes back right to left. The same
        // control points are written out again as plain fractions in the search for the cut edges,
        // so a change of shape must be made in both places.
        cairo_move_to(p.cr, w * 0.03, h * 0.30);
        cairo_curve_to(p.cr, w * 0.25, h * 1.02, w * 0.75, h * 1.02, w * 0.97, h * 0.12);
        cairo_curve_to(p.cr, w * 0.70, h * 0.32, w * 0.30, h * 0.32, w * 0.03, h * 0.30);
        cairo_close_path(p.cr);
    };
    outline();
    verticalGradient(p.cr, h * 0.2, h, {1, 0.93, 0.35}, {0.92, 0.75, 0.1});
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, std::max(2.0, h * 0.04));
    setColor(p.cr, {0.7, 0.52, 0.1});
    cairo_stroke(p.cr);
    // A ridge along its length.
    cairo_move_to(p.cr, w * 0.08, h * 0.4);
    cairo_curve_to(p.cr, w * 0.3, h * 0.66, w * 0.7, h * 0.66, w * 0.93, h * 0.18);
    cairo_set_line_width(p.cr, std::max(1.5, h * 0.025));
    setColor(p.cr, {0.85, 0.68, 0.1}, 0.8);
    cairo_stroke(p.cr);
    // The stalk at the right and the dark tip at the left.
    cairo_move_to(p.cr, w * 0.95, h * 0.16);
    cairo_line_to(p.cr, w * 0.995, h * 0.02);
    cairo_set_line_width(p.cr, h * 0.08);
    setColor(p.cr, {0.45, 0.33, 0.1});
    cairo_stroke(p.cr);
    ellipse(p.cr, w * 0.035, h * 0.3, h * 0.04, h * 0.04);
    setColor(p.cr, {0.35, 0.25, 0.1});
    cairo_fill(p.cr);
    // The clip has to end before the cut face is drawn, because the face reaches a little to the
    // left of the cut: its left side lies at w * cut + 0.35 ry - 0.4 ry, which is 0.05 ry outside
    // the clipped area.
    cairo_restore(p.cr);
    if (cut > 0) {  // find the banana's lower and upper edge where it was cut
        double lo = 0, hi = 0, best1 = 1e9, best2 = 1e9;
        // A cubic gives x from t but not t from x, so both edges are sampled at 401 values of t
        // and the sample whose x lies nearest to the cut supplies the y. For cut = 0.5 the best t
        // is 0.5 on both curves, giving lo = 0.8175 and hi = 0.2925.
        for (int i = 0; i <= 400; ++i) {
            const double t = i / 400.0;
            const double x1 = bez(0.03, 0.25, 0.75, 0.97, t), y1 = bez(0.30, 1.02, 1.02, 0.12, t);
            const double x2 = bez(0.97, 0.70, 0.30, 0.03, t), y2 = bez(0.12, 0.32, 0.32, 0.30, t);
            if (std::abs(x1 - cut) < best1) best1 = std::abs(x1 - cut), lo = y1;
            if (std::abs(x2 - cut) < best2) best2 = std::abs(x2 - cut), hi = y2;
        }
        // With y growing downwards, lo is the larger number. The face is centred between the edges
        // and spans them exactly: cut = 0.5 gives a centre at 0.555 h and a half height of 0.2625
        // h.
        const double cy = (lo + hi) / 2 * h, ry = std::abs(lo - hi) / 2 * h;
        ellipse(p.cr, w * cut + ry * 0.35, cy, ry * 0.4, ry);
        fillOutlined(p.cr, {1, 0.97, 0.8}, {0.8, 0.65, 0.2}, 2);
    }
    return true;
}

// cutface — the pale end of a cut banana, across the box's left edge.
bool cutface(Paint& p) {
    // The ellipse touches all four sides of the box, so the box's proportions set how round the
    // face looks. Fill and rim use the same colours as the face that banana draws, which lets the
    // two match when shown together.
    ellipse(p.cr, p.w * 0.5, p.h * 0.5, p.w * 0.5, p.h * 0.5);
    fillOutlined(p.cr, {1, 0.97, 0.8}, {0.8, 0.65, 0.2}, 2);
    return true;
}

// knife — upright, its point at the top left, a wooden handle below.
bool knife(Paint& p) {
    const double w = p.w, h = p.h;
    cairo_move_to(p.cr, w * 0.02, 0);
    cairo_curve_to(p.cr, w * 0.7, h * 0.08, w * 0.95, h * 0.3, w * 0.9, h * 0.58);
    cairo_line_to(p.cr, w * 0.1, h * 0.58);
    cairo_close_path(p.cr);
    // The gradient runs across the blade, from a bright left side to a darker right one, to look
    // like polished metal.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.96, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.72, 0.76, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.58, 0.62);
    cairo_set_source(p.cr, g);
    cairo_fill_preserve(p.cr);
    // cairo_set_source took its own reference to the pattern, so this drops only the one held
    // here. It must be called once for each pattern created, or the pattern leaks.
    cairo_pattern_destroy(g);
    cairo_set_line_width(p.cr, 2);
    setColor(p.cr, {0.35, 0.38, 0.42});
    cairo_stroke(p.cr);
    // The collar covers 0.56 to 0.61 of the height and so bridges the gap between the blade, which
    // ends at 0.58, and the handle, which starts at 0.6.
    roundRect(p.cr, w * 0.05, h * 0.56, w * 0.9, h * 0.05, 2);
    setColor(p.cr, {0.45, 0.47, 0.5});
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.12, h * 0.6, w * 0.76, h * 0.39, w * 0.3);
    verticalGradient(p.cr, h * 0.6, h, {0.62, 0.38, 0.2}, {0.42, 0.24, 0.12});
    cairo_fill(p.cr);
    for (double y : {0.7, 0.88}) {
        // Both radii are taken from w, which keeps the rivets round however tall the box is.
        ellipse(p.cr, w * 0.5, h * y, w * 0.08, w * 0.08);
        setColor(p.cr, {0.85, 0.8, 0.7});
        cairo_fill(p.cr);
    }
    return true;
}

// dashes:COLOR — a dashed guide line down the middle of the box.
bool dashes(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.2}, 0);
    // Dash and gap come from the height, but round caps lengthen each dash by the line width and
    // shorten the gap by as much. In a box of 20 by 200 the gap is 16, of which the coloured line,
    // 6 wide, leaves 10 open. A box wide for its height closes the gaps.
    const double dash[] = {p.h * 0.12, p.h * 0.08};
    cairo_set_dash(p.cr, dash, 2, 0);
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    // The line starts 0.3 w inside the box because the wider stroke has caps of radius 0.25 w,
    // which would otherwise stick out at the ends.
    cairo_move_to(p.cr, p.w / 2, p.w * 0.3);
    cairo_line_to(p.cr, p.w / 2, p.h - p.w * 0.3);
    cairo_set_line_width(p.cr, p.w * 0.5);
    setColor(p.cr, {1, 1, 1}, 0.9);
    // The path is kept so the coloured line can follow the same dashes on top, leaving a white
    // border 0.1 w wide on each side that sets the guide off from a dark or busy picture.
    cairo_stroke_preserve(p.cr);
    cairo_set_line_width(p.cr, p.w * 0.3);
    setColor(p.cr, c);
    cairo_stroke(p.cr);
    return true;
}

// plate:COLOR — a round plate seen from the front, a little from above.
bool plate(Paint& p) {
    const Rgb c = p.color("color", {0.97, 0.97, 0.98}, 0);
    // The darker ellipse is the plate's thickness. Its bottom lies at 0.98 h and that of the rim
    // above it at 0.92 h, so a band shows below, while at the top the rim reaches higher and hides
    // it.
    ellipse(p.cr, p.w / 2, p.h * 0.55, p.w * 0.49, p.h * 0.43);
    setColor(p.cr, c.darker(0.25));
    cairo_fill(p.cr);
    ellipse(p.cr, p.w / 2, p.h * 0.5, p.w * 0.49, p.h * 0.42);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    ellipse(p.cr, p.w / 2, p.h * 0.52, p.w * 0.33, p.h * 0.26);
    setColor(p.cr, c.darker(0.07));
    cairo_fill(p.cr);
    return true;
}

// sprinkles:COLOR[,KIND] — decorations: rods, dots, stars or hearts.
bool sprinkles(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.5}, 0);
    const std::string kind = p.word("kind", "rods", 1);
    const double w = p.w, h = p.h;
    // The seed comes from the colour and the length of the kind's name, so the layout is tied to
    // the arguments and not to the time of the call. The default colour with rods gives 229.5 +
    // 6.2 + 3.5 + 4 = 243.2, cut to 243. Dots and rods have names of equal length and share a seed
    // for the same colour.
    Scatter rnd(static_cast<unsigned>(c.r * 255 + c.g * 31 + c.b * 7 + kind.size()));
    if (kind == "star" || kind == "heart") {
        cairo_save(p.cr);
        cairo_translate(p.cr, w / 2, h / 2);
        const double r = std::min(w, h) * 0.46;
        if (kind == "star") {
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it,
                // making five points. The start at -90 degrees puts the first point at the top,
                // since y grows downwards.
                const double a = -kPi / 2 + kPi * i / 5, rr = i % 2 ? r * 0.45 : r;
                // With no current point yet, the first cairo_line_to acts as a move, so the star
                // needs no separate start.
                cairo_line_to(p.cr, std::cos(a) * rr, std::sin(a) * rr);
            }
        } else {
            // The heart starts at its lower tip, goes up round the left lobe to the notch at -0.35
            // r, and comes back down the right lobe as a mirror image.
            cairo_move_to(p.cr, 0, r * 0.9);
            cairo_curve_to(p.cr, -r * 1.3, -r * 0.1, -r * 0.6, -r * 1.0, 0, -r * 0.35);
            cairo_curve_to(p.cr, r * 0.6, -r * 1.0, r * 1.3, -r * 0.1, 0, r * 0.9);
        }
        cairo_close_path(p.cr);
        fillOutlined(p.cr, c, c.darker(0.35), std::max(1.5, r * 0.12));
        ellipse(p.cr, -r * 0.25, -r * 0.3, r * 0.15, r * 0.1);
        setColor(p.cr, {1, 1, 1}, 0.6);
        cairo_fill(p.cr);
        cairo_restore(p.cr);
        return true;
    }
    // A kind that is none of the known words ends up here and is drawn as rods.
    const int n = kind == "dots" ? 9 : 7;
    for (int i = 0; i < n; ++i) {
        // Draws from rnd happen in a fixed order: x, then y, then an angle for rods only. An extra
        // or missing draw would move every later piece. For values from 0 to 1 the centres stay
        // between 0.18 and 0.82 of the box.
        const double x = w * (0.18 + 0.64 * rnd.next()), y = h * (0.18 + 0.64 * rnd.next());
        // Every third piece is paler: pieces 2, 5 and 8 of the dots, and 2 and 5 of the rods.
        const Rgb col = i % 3 == 2 ? c.lighter(0.5) : c;
        if (kind == "dots") {
            ellipse(p.cr, x, y, w * 0.08, w * 0.08);
        } else {
            // Half a turn is enough, because a rod looks the same from either end.
            const double a = rnd.next() * kPi;
            cairo_move_to(p.cr, x - std::cos(a) * w * 0.12, y - std::sin(a) * w * 0.12);
            cairo_line_to(p.cr, x + std::cos(a) * w * 0.12, y + std::sin(a) * w * 0.12);
            cairo_set_line_width(p.cr, w * 0.09);
            cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
            setColor(p.cr, col.darker(0.3));
            // The same line is stroked twice, first wide and dark, then narrower in the piece's
            // colour by the stroke at the end of the loop, which leaves an outline of 0.015 w.
            cairo_stroke_preserve(p.cr);
            cairo_set_line_width(p.cr, w * 0.06);
        }
        setColor(p.cr, col);
        if (kind == "dots")
            cairo_fill(p.cr);
        else
            cairo_stroke(p.cr);
    }
    return true;
}

// confetti:COLOR[,KIND] — one piece: rect, circle, star, strip or triangle.
bool confetti(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.2}, 0);
    const std::string kind = p.word("kind", "rect", 1);
    const double w = p.w, h = p.h;
    cairo_save(p.cr);
    // The origin moves to the middle of the box, so the shapes are laid out round 0,0 and the tilt
    // of the rectangle turns it about its own centre.
    cairo_translate(p.cr, w / 2, h / 2);
    if (kind == "circle") {
        ellipse(p.cr, 0, 0, w * 0.4, h * 0.4);
    } else if (kind == "star") {
        for (int i = 0; i < 10; ++i) {
            // Both star radii depend on the width alone, so the star keeps its proportions in a
            // box that isn't square.
            const double a = -kPi / 2 + kPi * i / 5, rr = (i % 2 ? 0.2 : 0.48) * w;
            cairo_line_to(p.cr, std::cos(a) * rr, std::sin(a) * rr);
        }
        cairo_close_path(p.cr);
    } else if (kind == "strip") {
        cairo_move_to(p.cr, -w * 0.45, -h * 0.1);
        cairo_curve_to(p.cr, -w * 0.15, -h * 0.45, w * 0.15, h * 0.25, w * 0.45, -h * 0.1);
        cairo_line_to(p.cr, w * 0.45, h * 0.12);
        // The lower edge is the upper one traced backwards with 0.22 h added to each y, as in
        // -0.45 becoming -0.23, so the strip keeps the same height along its whole wave.
        cairo_curve_to(p.cr, w * 0.15, h * 0.47, -w * 0.15, -h * 0.23, -w * 0.45, h * 0.12);
        cairo_close_path(p.cr);
    } else if (kind == "triangle") {
        cairo_move_to(p.cr, 0, -h * 0.42);
        cairo_line_to(p.cr, w * 0.42, h * 0.34);
        cairo_line_to(p.cr, -w * 0.42, h * 0.34);
        cairo_close_path(p.cr);
    } else {
        // An unknown kind also gets this rectangle, tilted by 0.4 radians, about 23 degrees.
        cairo_rotate(p.cr, 0.4);
        cairo_rectangle(p.cr, -w * 0.36, -h * 0.22, w * 0.72, h * 0.44);
    }
    fillOutlined(p.cr, c, c.darker(0.3), 1.5);
    cairo_restore(p.cr);
    return true;
}

// wafer:COLOR[,STYLE] — standing on the box's bottom edge: roll, stick, flat or fan.
bool wafer(Paint& p) {
    const Rgb c = p.color("color", {0.85, 0.66, 0.43}, 0);
    const std::string style = p.word("style", "roll", 1);
    const double w = p.w, h = p.h;
    const Rgb biscuit{0.88, 0.7, 0.45};
    if (style == "stick") {  // a biscuit stick with a coating on its upper part
        roundRect(p.cr, w * 0.36, h * 0.02, w * 0.28, h * 0.97, w * 0.12);
        setColor(p.cr, biscuit);
        cairo_fill(p.cr);
        // The coating is wider than the stick, 0.4 w against 0.28 w, and is painted after it, so
        // it wraps the upper part and leaves bare biscuit below 0.64 h.
        roundRect(p.cr, w * 0.3, h * 0.02, w * 0.4, h * 0.62, w * 0.18);
        setColor(p.cr, c);
        cairo_fill(p.cr);
        for (int i = 0; i < 5; ++i) {
            // The specks zigzag between 0.4 w and 0.6 w while going down from 0.1 h to 0.54 h,
            // which keeps all five on the coating.
            ellipse(p.cr, w * (0.4 + 0.2 * (i % 2)), h * (0.1 + 0.11 * i), w * 0.05, w * 0.03);
            setColor(p.cr, {1, 1, 1}, 0.7);
            cairo_fill(p.cr);
        }
        return true;
    }
    if (style == "flat" || style == "fan") {
        cairo_save(p.cr);
        if (style == "fan") {
            cairo_move_to(p.cr, w * 0.5, h * 0.99);
            cairo_line_to(p.cr, w * 0.02, h * 0.15);
            cairo_curve_to(p.cr, w * 0.3, h * 0.0, w * 0.7, h * 0.0, w * 0.98, h * 0.15);
            cairo_close_path(p.cr);
        } else {
            roundRect(p.cr, w * 0.12, h * 0.05, w * 0.76, h * 0.94, w * 0.08);
        }
        setColor(p.cr, c);
        cairo_fill_preserve(p.cr);
        // The shape becomes the clip but stays as the path for the outline. Only the inner half of
        // that 3 unit stroke survives, and the lattice drawn next is trimmed to the wafer's edge,
        // until the restore lifts the clip.
        cairo_clip_preserve(p.cr);
        cairo_set_line_width(p.cr, 3);
        setColor(p.cr, c.darker(0.3));
        cairo_stroke(p.cr);
        // Each step adds one line falling to the right and one rising, both at 45 degrees.
        // Starting at -h lets the falling lines reach the top right corner as long as the box is
        // no wider than it is tall. The step is a share of w, so the loop relies on a positive
        // width.
        for (double d = -h; d < h * 2; d += w * 0.22) {
            cairo_move_to(p.cr, 0, d);
            cairo_line_to(p.cr, w, d + w);
            cairo_move_to(p.cr, 0, d + w);
            cairo_line_to(p.cr, w, d);
        }
        cairo_set_line_width(p.cr, 2);
        setColor(p.cr, c.darker(0.25));
        cairo_stroke(p.cr);
        cairo_restore(p.cr);
        return true;
    }
    // A rolled wafer: a tube with a spiral seam.
    roundRect(p.cr, w * 0.25, h * 0.02, w * 0.5, h * 0.97, w * 0.12);
    cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.25, 0, w * 0.75, 0);
    const Rgb l = c.lighter(0.35), d = c.darker(0.25);
    // Dark at both sides and palest at 0.4 of the tube's width, the gradient makes the flat
    // rectangle look round.
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.4, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    // Slanted lines, each rising by 0.14 w and set 0.28 w apart, stand for the visible half of
    // every turn of the seam.
    for (double y = h * 0.08; y < h * 0.95; y += w * 0.28) {
        cairo_move_to(p.cr, w * 0.25, y + w * 0.14);
        cairo_line_to(p.cr, w * 0.75, y);
    }
    cairo_set_line_width(p.cr, 2.5);
    setColor(p.cr, c.darker(0.45));
    cairo_stroke(p.cr);
    // The dark opening goes on last, over the tube's top and any seam that comes near it.
    ellipse(p.cr, w * 0.5, h * 0.04, w * 0.24, w * 0.07);
    setColor(p.cr, c.darker(0.55));
    cairo_fill(p.cr);
    return true;
}

// syrupbottle:COLOR — a squeeze bottle of syrup with a drop at its nozzle.
bool syrupbottle(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.2}, 0);
    const double w = p.w, h = p.h;
    roundRect(p.cr, w * 0.28, h * 0.3, w * 0.44, h * 0.66, w * 0.12);
    verticalGradient(p.cr, h * 0.3, h, c.lighter(0.25), c.darker(0.15));
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.33, h * 0.45, w * 0.34, h * 0.3, w * 0.08);
    setColor(p.cr, {1, 1, 1}, 0.85);
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.5, h * 0.6, w * 0.1, w * 0.1);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    // The nozzle's foot at 0.31 h overlaps the body, which begins at 0.3 h, so no gap shows
    // between them. The drop comes after it and hides the tip.
    cairo_move_to(p.cr, w * 0.34, h * 0.31);
    cairo_line_to(p.cr, w * 0.47, h * 0.1);
    cairo_line_to(p.cr, w * 0.53, h * 0.1);
    cairo_line_to(p.cr, w * 0.66, h * 0.31);
    cairo_close_path(p.cr);
    fillOutlined(p.cr, {0.97, 0.97, 0.97}, {0.6, 0.6, 0.6}, 2);
    cairo_move_to(p.cr, w * 0.5, h * 0.02);
    cairo_curve_to(p.cr, w * 0.56, h * 0.08, w * 0.56, h * 0.11, w * 0.5, h * 0.11);
    cairo_curve_to(p.cr, w * 0.44, h * 0.11, w * 0.44, h * 0.08, w * 0.5, h * 0.02);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    return true;
}

// syrup:COLOR — syrup poured over a dessert's top: a glossy cap with drips down its sides.
bool syrup(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.2}, 0);
    const double w = p.w, h = p.h;
    cairo_move_to(p.cr, w * 0.04, h * 0.3);
    cairo_curve_to(p.cr, w * 0.3, h * 0.05, w * 0.7, h * 0.05, w * 0.96, h * 0.3);
    // Each pair holds a drip's centre x and a length, listed from right to left because the
    // outline has just arrived at the right end of the cap. Keep this order, and keep the centres
    // more than 0.07 apart, the width of a drip, or the outline crosses itself.
    const double drips[][2] = {{0.9, 0.7},   {0.78, 0.45}, {0.64, 0.95}, {0.5, 0.55},
                               {0.36, 0.85}, {0.2, 0.5},   {0.08, 0.75}};
    double prev = 0.96;
    for (const auto& d : drips) {
        const double x = d[0], y = d[1];
        // The curve leaves the previous drip's left side, rises towards 0.4 h and comes down to
        // this drip's right side. For the first pair it ends at 0.935 w, 0.6 h, exactly where the
        // arc begins.
        cairo_curve_to(p.cr, w * prev, h * 0.4, w * (x + 0.04), h * 0.4, w * (x + 0.035), h * (y - 0.1));
        // Angles grow clockwise on screen, so 0 to pi passes through the bottom and rounds off the
        // drip. The lowest point is therefore h * (y - 0.1) + 0.035 w, not h * y.
        cairo_arc(p.cr, w * x, h * (y - 0.1), w * 0.035, 0, kPi);
        prev = x - 0.035;
    }
    // The last drip ends at 0.045 w, so this short curve only has to climb the left side back to
    // the start of the cap.
    cairo_curve_to(p.cr, w * 0.04, h * 0.4, w * 0.03, h * 0.35, w * 0.04, h * 0.3);
    cairo_close_path(p.cr);
    verticalGradient(p.cr, 0, h, c.lighter(0.2), c.darker(0.1));
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.4, h * 0.2, w * 0.15, h * 0.05);
    setColor(p.cr, {1, 1, 1}, 0.45);
    cairo_fill(p.cr);
    return true;
}

// drinkglass:COLOR[,TOP] — a tall glass of a drink with a creamy top and a straw.
bool drinkglass(Paint& p) {
    const Rgb c = p.color("color", {0.45, 0.28, 0.18}, 0), top = p.color("top", {1, 0.97, 0.9}, 1);
    const double w = p.w, h = p.h;
    // The straw comes first so that the drink and its top cover the lower end and it seems to
    // stand in the glass.
    cairo_move_to(p.cr, w * 0.52, h * 0.28);
    cairo_line_to(p.cr, w * 0.8, h * 0.02);
    cairo_set_line_width(p.cr, w * 0.07);
    setColor(p.cr, {0.95, 0.3, 0.4});
    cairo_stroke(p.cr);
    cairo_move_to(p.cr, w * 0.2, h * 0.25);
    cairo_line_to(p.cr, w * 0.8, h * 0.25);
    cairo_line_to(p.cr, w * 0.72, h * 0.97);
    cairo_line_to(p.cr, w * 0.28, h * 0.97);
    cairo_close_path(p.cr);
    verticalGradient(p.cr, h * 0.25, h, c.lighter(0.15), c.darker(0.15));
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, std::max(2.0, w * 0.03));
    setColor(p.cr, {0.8, 0.9, 1}, 0.9);
    cairo_stroke(p.cr);
    // The four ellipses are 0.17 w apart and 0.24 w wide, so they overlap into one bumpy band. It
    // hides the straight top edge of the drink at 0.25 h.
    for (int i = 0; i < 4; ++i) ellipse(p.cr, w * (0.25 + 0.17 * i), h * 0.26, w * 0.12, h * 0.09);
    setColor(p.cr, top);
    cairo_fill(p.cr);
    cairo_rectangle(p.cr, w * 0.33, h * 0.4, w * 0.06, h * 0.5);
    setColor(p.cr, {1, 1, 1}, 0.35);
    cairo_fill(p.cr);
    return true;
}

// popsicle:COLOR — an ice lolly on its stick.
bool popsicle(Paint& p) {
    const Rgb c = p.color("color", {0.95, 0.3, 0.4}, 0);
    const double w = p.w, h = p.h;
    // The stick begins at 0.6 h but the ice, painted over it, reaches down to 0.71 h, so the joint
    // stays hidden.
    roundRect(p.cr, w * 0.42, h * 0.6, w * 0.16, h * 0.38, w * 0.08);
    setColor(p.cr, {0.9, 0.75, 0.5});
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.15, h * 0.03, w * 0.7, h * 0.68, w * 0.34);
    verticalGradient(p.cr, 0, h * 0.7, c.lighter(0.3), c.darker(0.1));
    cairo_fill(p.cr);
    roundRect(p.cr, w * 0.25, h * 0.12, w * 0.12, h * 0.45, w * 0.06);
    setColor(p.cr, {1, 1, 1}, 0.45);
    cairo_fill(p.cr);
    return true;
}

// liquid:COLOR[,glossy] — a pool of liquid filling the box, narrower at the bottom, its surface on top.
bool liquid(Paint& p) {
    const Rgb c = p.color("color", {0.5, 0.3, 0.2}, 0);
    // s is half the height of the surface ellipse, limited by both sides so that it stays flat in
    // narrow and low boxes alike. A box of 200 by 100 gives min(18, 24) = 18.
    const double w = p.w, h = p.h, s = std::min(h * 0.18, w * 0.12);
    cairo_move_to(p.cr, 0, s);
    cairo_line_to(p.cr, w, s);
    cairo_line_to(p.cr, w * 0.9, h - s * 0.5);
    cairo_curve_to(p.cr, w * 0.88, h, w * 0.12, h, w * 0.1, h - s * 0.5);
    cairo_close_path(p.cr);
    verticalGradient(p.cr, 0, h, c, c.darker(0.2));
    cairo_fill(p.cr);
    // Centred at y = s with half height s, the surface just touches the top of the box and covers
    // the straight upper edge of the body.
    ellipse(p.cr, w / 2, s, w / 2, s);
    setColor(p.cr, c.lighter(0.15));
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.35, s * 0.8, w * 0.15, s * 0.3);
    setColor(p.cr, {1, 1, 1}, 0.3);
    cairo_fill(p.cr);
    return true;
}

// pool:COLOR — a flat glossy pool seen from above (melted chocolate in a bowl).
bool pool(Paint& p) {
    const Rgb c = p.color("color", {0.36, 0.25, 0.2}, 0);
    ellipse(p.cr, p.w / 2, p.h / 2, p.w * 0.49, p.h * 0.47);
    verticalGradient(p.cr, 0, p.h, c.lighter(0.12), c.darker(0.15));
    cairo_fill(p.cr);
    // The glint is translucent and lies up and to the left, so it needs the finished pool beneath
    // it.
    ellipse(p.cr, p.w * 0.38, p.h * 0.35, p.w * 0.18, p.h * 0.12);
    setColor(p.cr, {1, 1, 1}, 0.28);
    cairo_fill(p.cr);
    return true;
}

// stream:COLOR[,PHASE] — a falling stream from the top of the box, wobbling by PHASE, with a splash.
bool stream(Paint& p) {
    const Rgb c = p.color("color", {1, 1, 1}, 0);
    const double phase = p.num("phase", 0, 1), w = p.w, h = p.h;
    const double x0 = w / 2, tw = w * 0.09;
    cairo_move_to(p.cr, x0 - tw, 0);
    const int n = 12;
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // The left edge is traced downwards. The half width tapers from 0.09 w at the top to 0.054
        // w at the bottom, while the sine moves the edge sideways by up to 0.03 w.
        const double x = x0 + std::sin(t * 6 + phase) * w * 0.03 - tw * (1 - 0.4 * t);
        cairo_line_to(p.cr, x, t * h * 0.9);
    }
    for (int i = n; i >= 0; --i) {
        const double t = static_cast<double>(i) / n;
        // The right edge goes back up with its sine 0.8 radians ahead, so the stream's width
        // varies as well as its position. That shift changes the width by at most about 0.023 w,
        // well under the narrowest 0.108 w, so the edges can't cross.
        const double x = x0 + std::sin(t * 6 + phase + 0.8) * w * 0.03 + tw * (1 - 0.4 * t);
        cairo_line_to(p.cr, x, t * h * 0.9);
    }
    cairo_close_path(p.cr);
    fillOutlined(p.cr, c, c.darker(0.2).mix(c, 0.2), 1.5);
    // Seeding from the phase ties the splash to the frame being drawn: the same phase asks for the
    // same droplets, and another phase usually for others.
    Scatter rnd(static_cast<unsigned>(phase * 100 + 3));
    for (int i = 0; i < 5; ++i) {
        const double dx = (rnd.next() - 0.5) * w * 0.5, dy = rnd.next() * h * 0.12;
        ellipse(p.cr, x0 + dx, h * 0.9 - dy, w * 0.03, w * 0.03);
    }
    // The puddle joins the droplets in one path, and the fill below paints them all in the
    // stream's colour.
    ellipse(p.cr, x0, h * 0.92, w * 0.16, h * 0.04);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    return true;
}

// sparkle:COLOR — a four-pointed twinkle.
bool sparkle(Paint& p) {
    const Rgb c = p.color("color", {1, 1, 1}, 0);
    const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) / 2;
    for (int i = 0; i < 8; ++i) {
        // Even corners lie on the axes at 0.98 r and odd ones on the diagonals at 0.25 r, which
        // gives four long points with deep hollows.
        const double a = kPi * i / 4, rr = i % 2 ? r * 0.25 : r * 0.98;
        cairo_line_to(p.cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(p.cr);
    fillOutlined(p.cr, c, c.darker(0.35), 1.5);
    ellipse(p.cr, cx, cy, r * 0.22, r * 0.22);
    setColor(p.cr, {1, 1, 1});
    cairo_fill(p.cr);
    return true;
}

// thermometer — a horizontal scale from warm red to cold blue.
bool thermometer(Paint& p) {
    // r is the unit for thickness and end margins, so these follow the height, and only the length
    // of the scale depends on the width.
    const double w = p.w, h = p.h, r = h * 0.42;
    roundRect(p.cr, r * 0.6, h / 2 - r * 0.55, w - r * 1.2, r * 1.1, r * 0.55);
    fillOutlined(p.cr, {1, 1, 1}, {0.4, 0.45, 0.5}, 3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    // Warm at the left, cold at the right: the marker slides right as the drink cools.
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.3, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.6, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.55, 0.95);
    roundRect(p.cr, r * 0.9, h / 2 - r * 0.3, w - r * 1.8, r * 0.6, r * 0.3);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    for (int i = 1; i < 10; ++i) {
        // Nine ticks split the stretch from r to w - r into tenths, with no tick at either end.
        // For a box of 420 by 100, r is 42 and tick 5 stands at 42 + 336 / 2 = 210. A marker that
        // should agree with the ticks needs the same formula.
        const double x = r + (w - 2 * r) * i / 10;
        cairo_move_to(p.cr, x, h / 2 + r * 0.35);
        cairo_line_to(p.cr, x, h / 2 + r * 0.55);
    }
    cairo_set_line_width(p.cr, 2);
    setColor(p.cr, {0.4, 0.45, 0.5});
    cairo_stroke(p.cr);
    return true;
}

// pointer:COLOR — a marker that points up at a scale above it.
bool pointer(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.2, 0.2}, 0);
    const double w = p.w, h = p.h;
    // Together these two calls turn the picture upside down, so that y counts upwards from the
    // bottom edge. The tip at 0.98 h therefore appears 0.02 h below the top of the box.
    cairo_translate(p.cr, 0, h);
    cairo_scale(p.cr, 1, -1);
    cairo_move_to(p.cr, w * 0.5, h * 0.98);
    cairo_line_to(p.cr, w * 0.08, h * 0.45);
    // In the flipped coordinates the arc runs from the upper left round the bottom to the upper
    // right, 252 degrees in all, and closing the path draws the last side up to the tip.
    cairo_arc(p.cr, w * 0.5, h * 0.35, w * 0.42, kPi * 0.8, kPi * 2.2);
    cairo_close_path(p.cr);
    fillOutlined(p.cr, c, c.darker(0.4), 2.5);
    ellipse(p.cr, w * 0.5, h * 0.35, w * 0.17, w * 0.17);
    setColor(p.cr, {1, 1, 1});
    cairo_fill(p.cr);
    return true;
}

// dollop:COLOR — a swirl of whipped cream.
bool dollop(Paint& p) {
    const Rgb c = p.color("color", {1, 0.97, 0.9}, 0);
    const double w = p.w, h = p.h;
    // Each row holds centre x, centre y and half width. The order is bottom to top, so each
    // narrower layer overlaps the one below it and the outlines look like stacked coils.
    const double rows[][3] = {{0.5, 0.78, 0.46}, {0.5, 0.55, 0.34}, {0.5, 0.34, 0.22}};
    for (const auto& r : rows) {
        ellipse(p.cr, w * r[0], h * r[1], w * r[2], h * 0.2);
        verticalGradient(p.cr, h * (r[1] - 0.2), h * (r[1] + 0.2), c, c.darker(0.12));
        cairo_fill_preserve(p.cr);
        cairo_set_line_width(p.cr, 1.5);
        setColor(p.cr, c.darker(0.25));
        cairo_stroke(p.cr);
    }
    cairo_move_to(p.cr, w * 0.5, h * 0.02);
    cairo_curve_to(p.cr, w * 0.62, h * 0.1, w * 0.6, h * 0.2, w * 0.5, h * 0.2);
    cairo_curve_to(p.cr, w * 0.4, h * 0.2, w * 0.42, h * 0.1, w * 0.5, h * 0.02);
    setColor(p.cr, c);
    cairo_fill(p.cr);
    return true;
}

// drop:COLOR[,squash=K,lift=F,face,wink] — the studio's water-drop mascot.
bool drop(Paint& p) {
    const Rgb c = p.color("color", {0.29, 0.64, 0.87}, 0);
    const double squash = p.num("squash", 1), lift = p.num("lift", 0);
    const double w = p.w, h = p.h, s = std::min(w, h) * 0.42;
    cairo_save(p.cr);
    // The origin is the point where the drop touches the ground, so squashing leaves its foot in
    // place. lift is a share of the box height. In a square box the unsquashed drop is 2.1 * 0.42
    // = 0.882 high and its point is at 0.038 h, so a larger lift carries it past the top.
    cairo_translate(p.cr, w / 2, h * 0.92 - lift * h);
    // Width changes by the inverse square root of the height factor, which keeps the volume of a
    // round body: squash = 0.64 gives 1.25 times the width, and 1.25 * 1.25 * 0.64 = 1. squash has
    // to be above 0.
    cairo_scale(p.cr, 1 / std::sqrt(squash), squash);
    // A drop standing on its round bottom, its point up.
    cairo_move_to(p.cr, 0, -2.1 * s);
    cairo_curve_to(p.cr, s * 0.35, -1.5 * s, s * 1.0, -1.0 * s, s * 1.0, -0.55 * s);
    cairo_curve_to(p.cr, s * 1.0, 0.05 * s, s * 0.5, 0, 0, 0);
    cairo_curve_to(p.cr, -s * 0.5, 0, -s * 1.0, 0.05 * s, -s * 1.0, -0.55 * s);
    cairo_curve_to(p.cr, -s * 1.0, -1.0 * s, -s * 0.35, -1.5 * s, 0, -2.1 * s);
    cairo_close_path(p.cr);
    verticalGradient(p.cr, -2.1 * s, 0, c.lighter(0.45), c.darker(0.1));
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, s * 0.06);
    setColor(p.cr, c.darker(0.4));
    cairo_stroke(p.cr);
    ellipse(p.cr, -s * 0.45, -s * 1.1, s * 0.14, s * 0.3);
    setColor(p.cr, {1, 1, 1}, 0.7);
    cairo_fill(p.cr);
    if (p.flag("face")) {
        // This dark colour serves the eyes, the wink and the mouth, since nothing sets another
        // until the cheeks.
        setColor(p.cr, {0.1, 0.15, 0.3});
        ellipse(p.cr, -s * 0.3, -s * 0.65, s * 0.1, s * 0.14);
        cairo_fill(p.cr);
        // wink is looked at only inside the face branch, so without face it has no effect. It
        // swaps the eye on the right for a short line.
        if (p.flag("wink")) {
            cairo_move_to(p.cr, s * 0.18, -s * 0.65);
            cairo_line_to(p.cr, s * 0.42, -s * 0.65);
            cairo_set_line_width(p.cr, s * 0.07);
            cairo_stroke(p.cr);
        } else {
            ellipse(p.cr, s * 0.3, -s * 0.65, s * 0.1, s * 0.14);
            cairo_fill(p.cr);
        }
        // With y growing downwards, the arc from 0.15 pi to 0.85 pi passes through the bottom of
        // its circle and so curves into a smile.
        cairo_arc(p.cr, 0, -s * 0.42, s * 0.28, 0.15 * kPi, 0.85 * kPi);
        cairo_set_line_width(p.cr, s * 0.07);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(p.cr);
        ellipse(p.cr, -s * 0.6, -s * 0.4, s * 0.12, s * 0.07);
        ellipse(p.cr, s * 0.6, -s * 0.4, s * 0.12, s * 0.07);
        setColor(p.cr, {1, 0.5, 0.6}, 0.6);
        cairo_fill(p.cr);
    }
    cairo_restore(p.cr);
    return true;
}

// swirl:COLOR[,PHASE] — blended contents turning: curved streaks round the middle.
bool swirl(Paint& p) {
    const Rgb c = p.color("color", {1, 0.9, 0.5}, 0);
    const double phase = p.num("phase", 0, 1), cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) / 2;
    for (int i = 0; i < 5; ++i) {
        // The streaks start 72 degrees apart and their radii grow from 0.3 r to 0.78 r, so they
        // spread out from the middle. Raising phase turns them all clockwise, and a full turn of 2
        // pi brings the same picture back.
        const double a = phase + i * 2 * kPi / 5, rr = r * (0.3 + 0.12 * i);
        // A new sub-path keeps cairo_arc from drawing a line to the arc's start from a point left
        // over in the path.
        cairo_new_sub_path(p.cr);
        cairo_arc(p.cr, cx, cy, rr, a, a + 1.6);
        cairo_set_line_width(p.cr, r * 0.07);
        cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
        setColor(p.cr, i % 2 ? c.lighter(0.45) : c.darker(0.18), 0.85);
        cairo_stroke(p.cr);
    }
    return true;
}

// The painters have internal linkage and can't be called by name from other source files, so a new
// one needs an entry here as well as its function. The string is the name used to ask for the
// picture.
Register r{{"slice", slice},         {"banana", banana},
           {"cutface", cutface},     {"knife", knife},
           {"dashes", dashes},       {"plate", plate},
           {"sprinkles", sprinkles}, {"confetti", confetti},
           {"wafer", wafer},         {"syrupbottle", syrupbottle},
           {"syrup", syrup},         {"drinkglass", drinkglass},
           {"popsicle", popsicle},   {"liquid", liquid},
           {"pool", pool},           {"stream", stream},
           {"sparkle", sparkle},     {"thermometer", thermometer},
           {"pointer", pointer},     {"dollop", dollop},
           {"drop", drop},           {"swirl", swirl}};

}  // namespace
}  // namespace artgen
