// Painters for plain things: fills, pads, panels, balloons, rays, shadows, bars, cloths, emoji
// and the logo lettering.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Covers the whole box. Like the other painters it works from 0,0 to p.w,p.h and returns true once
// drawn.
bool fill(Paint& p) {
    setColor(p.cr, p.color("color", {0, 0, 0}, 0), p.num("alpha", 1, 1));
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_fill(p.cr);
    return true;
}

// emoji:CODE — the picture of one code point, fitted into the box.
bool emoji(Paint& p) {
    const std::string code = p.word("code", "", 0);
    char* end = nullptr;
    // strtoul stops at the first character that is not hexadecimal: 1F34EZ leaves end at Z and
    // fails. Empty text needs its own test, since end then already points at the terminating zero.
    const unsigned long cp = std::strtoul(code.c_str(), &end, 16);
    if (code.empty() || *end) return p.fail("emoji needs a hexadecimal code point");
    return drawEmoji(p, static_cast<uint32_t>(cp), 0, 0, p.w, p.h);
}

// pad:COLOR[,round] — a button's pad: raised, glossy, with a darker rim and a shadow under it.
bool pad(Paint& p) {
    const Rgb c = p.color("color", {0.3, 0.6, 0.9}, 0);
    const bool round = p.flag("round");
    // Sizes follow the shorter side: a 200x100 box gives m = 4, lip = 7, a 192x85 face and r =
    // 27.2. The lip is taken off the face's height so that the lowered base still fits the box.
    const double m = std::max(2.0, std::min(p.w, p.h) * 0.04), lip = std::min(p.w, p.h) * 0.07;
    const double x = m, y = m, w = p.w - 2 * m, h = p.h - 2 * m - lip;
    const double r = round ? std::min(w, h) / 2 : std::min(w, h) * 0.32;
    // Outlines the pad moved down by dy and shrunk by inset. The ellipse needs a face within 1
    // unit of square, as in a 100x107 box (92x92); a 100x100 box has a 92x85 face and gets a
    // rounded rectangle of radius 42.5.
    auto shape = [&](double dy, double inset) {
        if (round && std::abs(w - h) < 1)
            ellipse(p.cr, x + w / 2, y + h / 2 + dy, w / 2 - inset, h / 2 - inset);
        else
            roundRect(p.cr, x + inset, y + inset + dy, w - 2 * inset, h - 2 * inset, r - inset);
    };
    // Painted from back to front: the lowered base, the rim at full size, then the face inset so
    // that 0.9 m of rim stays visible.
    shape(lip, 0);
    setColor(p.cr, c.darker(0.45));
    cairo_fill(p.cr);
    shape(0, 0);
    setColor(p.cr, c.darker(0.25));
    cairo_fill(p.cr);
    shape(0, m * 0.9);
    verticalGradient(p.cr, y, y + h, c.lighter(0.3), c);
    cairo_fill(p.cr);
    // Gloss on the upper half.
    cairo_save(p.cr);
    // The gloss ellipse rises above the pad's top edge, so the face serves as a clip until the
    // restore.
    shape(0, m * 0.9);
    cairo_clip(p.cr);
    ellipse(p.cr, x + w / 2, y + h * 0.12, w * 0.46, h * 0.3);
    setColor(p.cr, {1, 1, 1}, 0.28);
    cairo_fill(p.cr);
    cairo_restore(p.cr);
    return true;
}

// icon:CODE — an emoji on a pad: centred, a little above the pad's lip.
bool icon(Paint& p) {
    const std::string code = p.word("code", "", 0);
    char* end = nullptr;
    const unsigned long cp = std::strtoul(code.c_str(), &end, 16);
    if (code.empty() || *end) return p.fail("icon needs a hexadecimal code point");
    const double k = p.num("size", 0.62, 1);
    // The same lip share as in pad centres the emoji on the pad's face, not on the box. For
    // 200x100 and size 0.62, s = 93 * 0.62 = 57.66, placed at 71.17, 17.67.
    const double lip = std::min(p.w, p.h) * 0.07;
    const double s = std::min(p.w, p.h - lip) * k;
    return drawEmoji(p, static_cast<uint32_t>(cp), (p.w - s) / 2, (p.h - lip - s) / 2, s, s);
}

// panel:COLOR[,BORDER] — a board with a rounded border, a stitched edge and a soft shadow.
bool panel(Paint& p) {
    const Rgb c = p.color("color", {1, 0.95, 0.85}, 0);
    const Rgb border = p.color("border", c.darker(0.35), 1);
    // At 300x200, m = 6 and r = 18. The shadow has the board's size but lies m lower; taking 3 m
    // off the height keeps its lower edge m above the bottom of the box.
    const double m = std::max(2.0, std::min(p.w, p.h) * 0.03), r = std::min(p.w, p.h) * 0.09;
    roundRect(p.cr, m, m * 2, p.w - 2 * m, p.h - 3 * m, r);
    setColor(p.cr, {0, 0, 0}, 0.25);
    cairo_fill(p.cr);
    roundRect(p.cr, m, m, p.w - 2 * m, p.h - 3 * m, r);
    setColor(p.cr, border);
    cairo_fill(p.cr);
    // The border's width, 9 at 300x200. Taking it off the radius as well (18 - 9) keeps inner and
    // outer corners concentric.
    const double b = std::max(3.0, std::min(p.w, p.h) * 0.045);
    roundRect(p.cr, m + b, m + b, p.w - 2 * m - 2 * b, p.h - 3 * m - 2 * b, r - b);
    verticalGradient(p.cr, m, p.h - m, c.lighter(0.35), c);
    // The path is kept after the fill so that the same outline can clip the stitching.
    cairo_fill_preserve(p.cr);
    cairo_clip(p.cr);
    // A stitched line just inside the border.
    const double d = b * 0.7;
    roundRect(p.cr, m + b + d, m + b + d, p.w - 2 * (m + b + d), p.h - 3 * m - 2 * (b + d), r - b - d);
    const double dash[] = {b * 0.9, b * 0.7};
    cairo_set_dash(p.cr, dash, 2, 0);
    cairo_set_line_width(p.cr, std::max(1.5, b * 0.25));
    setColor(p.cr, border, 0.6);
    cairo_stroke(p.cr);
    return true;
}

// balloon:COLOR — a speech balloon with its tail at the bottom left.
bool balloon(Paint& p) {
    const Rgb c = p.color("color", {1, 1, 1}, 0);
    const double w = p.w, h = p.h, lw = std::max(3.0, w * 0.025);
    auto path = [&] {
        ellipse(p.cr, w / 2, h * 0.44, w * 0.47, h * 0.40);
        cairo_move_to(p.cr, w * 0.24, h * 0.7);
        cairo_curve_to(p.cr, w * 0.22, h * 0.86, w * 0.12, h * 0.95, w * 0.06, h * 0.98);
        cairo_curve_to(p.cr, w * 0.22, h * 0.97, w * 0.36, h * 0.9, w * 0.42, h * 0.8);
        cairo_close_path(p.cr);
    };
    path();
    // Half of the stroke lies inside the outline, where the two fills cover it, so a double width
    // leaves lw visible: at 400 units wide, 10 of 20.
    cairo_set_line_width(p.cr, lw * 2);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    setColor(p.cr, c.darker(0.45));
    cairo_stroke(p.cr);
    // The body and the tail filled one after the other: as one path their windings could cancel.
    ellipse(p.cr, w / 2, h * 0.44, w * 0.47, h * 0.40);
    verticalGradient(p.cr, 0, h, c, c.darker(0.08));
    cairo_fill(p.cr);
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, w * 0.24, h * 0.7);
    cairo_curve_to(p.cr, w * 0.22, h * 0.86, w * 0.12, h * 0.95, w * 0.06, h * 0.98);
    cairo_curve_to(p.cr, w * 0.22, h * 0.97, w * 0.36, h * 0.9, w * 0.42, h * 0.8);
    cairo_close_path(p.cr);
    // The tail repeats the body's gradient over the same 0 to h, so no seam shows where they
    // overlap.
    verticalGradient(p.cr, 0, h, c, c.darker(0.08));
    cairo_fill(p.cr);
    return true;
}

// rays:COLOR[,N] — a glow with N soft rays, for things that shine.
bool rays(Paint& p) {
    const Rgb c = p.color("color", {1, 0.95, 0.5}, 0);
    const int n = static_cast<int>(p.num("n", 12, 1));
    const double cx = p.w / 2, cy = p.h / 2, r = std::min(p.w, p.h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < n; ++i) {
        // A ray takes 0.55 of its share of the circle: with 12 rays, 30 degrees apart, da is 8.25
        // degrees, so a ray spans 16.5 and a gap 13.5.
        const double a = 2 * kPi * i / n, da = kPi / n * 0.55;
        cairo_move_to(p.cr, cx, cy);
        cairo_arc(p.cr, cx, cy, r, a - da, a + da);
        cairo_close_path(p.cr);
    }
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    ellipse(p.cr, cx, cy, r * 0.45, r * 0.45);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    // cairo_set_source holds its own reference, so this gives up just the one from creation.
    cairo_pattern_destroy(g);
    return true;
}

// shadow[:ALPHA] — a soft dark oval on the table under a thing.
bool shadow(Paint& p) {
    const double a = p.num("alpha", 0.35, 0);
    cairo_save(p.cr);
    // Scaling a unit circle to the box stretches the gradient with it, so a wide box gets an oval
    // that still fades to nothing at its edge.
    cairo_translate(p.cr, p.w / 2, p.h / 2);
    cairo_scale(p.cr, p.w / 2, p.h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, a);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, a * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(p.cr, g);
    cairo_arc(p.cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    cairo_restore(p.cr);
    return true;
}

// bar:COLOR[,frame|stripes] — a rounded bar: a frame with a dark groove, or a striped fill.
bool bar(Paint& p) {
    const Rgb c = p.color("color", {0.5, 0.8, 0.3}, 0);
    const double r = p.h / 2;
    roundRect(p.cr, 0, 0, p.w, p.h, r);
    if (p.flag("frame")) {
        verticalGradient(p.cr, 0, p.h, c.lighter(0.25), c.darker(0.2));
        cairo_fill(p.cr);
        // The groove keeps fully round ends: at p.h = 40, b = 7.2 leaves it 25.6 high with radius
        // 20 - 7.2 = 12.8, half its height.
        const double b = p.h * 0.18;
        roundRect(p.cr, b, b, p.w - 2 * b, p.h - 2 * b, r - b);
        setColor(p.cr, c.darker(0.6));
        cairo_fill(p.cr);
        return true;
    }
    verticalGradient(p.cr, 0, p.h, c.lighter(0.3), c.darker(0.1));
    cairo_fill_preserve(p.cr);
    // cairo_clip also clears the path, so without stripes the next fill has nothing to paint.
    cairo_clip(p.cr);
    // Slanted bands 0.5 p.h wide, one each 1.2 p.h. The first starts at -p.h because its top leans
    // right, to 0.1 p.h inside the bar.
    if (p.flag("stripes"))
        for (double x = -p.h; x < p.w + p.h; x += p.h * 1.2) {
            cairo_move_to(p.cr, x, p.h);
            cairo_line_to(p.cr, x + p.h * 0.5, p.h);
            cairo_line_to(p.cr, x + p.h * 1.1, 0);
            cairo_line_to(p.cr, x + p.h * 0.6, 0);
            cairo_close_path(p.cr);
        }
    setColor(p.cr, {1, 1, 1}, 0.25);
    cairo_fill(p.cr);
    roundRect(p.cr, p.h * 0.3, p.h * 0.12, p.w - p.h * 0.6, p.h * 0.25, p.h * 0.12);
    setColor(p.cr, {1, 1, 1}, 0.35);
    cairo_fill(p.cr);
    return true;
}

// cloth:COLOR — a gingham tablecloth with a scalloped hem.
bool cloth(Paint& p) {
    const Rgb c = p.color("color", {0.9, 0.3, 0.3}, 0);
    // s is the size of a check and r the scallops' radius: a 300x240 box gives 40 and 20, with
    // scallops centred at x = 20, 60, 100 and so on.
    const double s = std::max(10.0, std::min(p.w, p.h) / 6), r = s * 0.5;
    cairo_save(p.cr);
    roundRect(p.cr, 0, 0, p.w, p.h - r, s * 0.6);
    for (double x = r; x < p.w; x += 2 * r) ellipse(p.cr, x, p.h - r, r, r * 0.95);
    // With even-odd filling, the overlap of cloth and scallops would be cut out of the clip.
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(p.cr);
    setColor(p.cr, {1, 1, 1});
    cairo_paint(p.cr);
    // Columns and rows are filled separately at 0.55, so where they cross the colour covers 1 -
    // 0.45 * 0.45, about 0.8. One shared fill would lose the darker crossings.
    for (double x = 0; x < p.w; x += 2 * s) {
        cairo_rectangle(p.cr, x, 0, s, p.h);
    }
    setColor(p.cr, c, 0.55);
    cairo_fill(p.cr);
    for (double y = 0; y < p.h; y += 2 * s) cairo_rectangle(p.cr, 0, y, p.w, s);
    setColor(p.cr, c, 0.55);
    cairo_fill(p.cr);
    verticalGradient(p.cr, 0, p.h, {1, 1, 1, 0.15}, {0, 0, 0, 0.12});
    cairo_paint(p.cr);
    cairo_restore(p.cr);
    return true;
}

// curtain:COLOR — velvet folds.
bool curtain(Paint& p) {
    const Rgb c = p.color("color", {0.3, 0.1, 0.2}, 0);
    const double fold = 56;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, fold, 0);
    // Reflecting turns every second copy round, so the folds run dark, light, dark without a hard
    // edge and repeat at 112 units, whatever the box's width.
    cairo_pattern_set_extend(g, CAIRO_EXTEND_REFLECT);
    const Rgb d = c.darker(0.35), l = c.lighter(0.18);
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, l.r, l.g, l.b);
    cairo_set_source(p.cr, g);
    cairo_rectangle(p.cr, 0, 0, p.w, p.h);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    return true;
}

// logo:TEXT[,COLOR,OUTLINE,rainbow] — lettering for the logos only ('_' is a space).
bool logo(Paint& p) {
    std::string text = p.word("text", "", 0);
    for (char& ch : text)
        if (ch == '_') ch = ' ';
    std::string err;
    cairo_font_face_t* face = p.fonts->bold(err);
    if (!face) return p.fail(err);
    const Rgb fillC = p.color("color", {1, 0.85, 0.2}, 1), outline = p.color("outline", {0.45, 0.15, 0.1}, 2);
    cairo_set_font_face(p.cr, face);
    // Measures at size 100, then scales to fit 0.9 of the width and 0.8 of the height. Text of
    // 450x75 in a 400x100 box gives k = min(0.8, 1.07) = 0.8, so size 80.
    cairo_set_font_size(p.cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(p.cr, text.c_str(), &ext);
    const double k = std::min(p.w * 0.9 / ext.width, p.h * 0.8 / ext.height);
    cairo_set_font_size(p.cr, 100 * k);
    cairo_text_extents(p.cr, text.c_str(), &ext);
    // The bearings lead from the pen position to the ink, so taking them off centres the ink
    // itself.
    const double x0 = (p.w - ext.width) / 2 - ext.x_bearing, y0 = (p.h - ext.height) / 2 - ext.y_bearing;
    static const Rgb kRainbow[] = {{0.95, 0.3, 0.3}, {1, 0.6, 0.1},   {1, 0.85, 0.1},  {0.3, 0.75, 0.3},
                                   {0.2, 0.6, 0.95}, {0.6, 0.4, 0.9}, {0.95, 0.4, 0.7}};
    const bool rainbow = p.flag("rainbow");
    const double lw = 100 * k * 0.14;
    // Pass 0 draws a lowered, thicker dark edge, pass 1 the outline, pass 2 the fill. Each pass
    // covers the whole word; finished letter by letter, an outline could cover part of the letter
    // before it.
    for (int pass = 0; pass < 3; ++pass) {
        double x = x0;
        for (size_t i = 0; i < text.size(); ++i) {
            const std::string ch = text.substr(i, 1);
            cairo_text_extents_t e;
            cairo_text_extents(p.cr, ch.c_str(), &e);
            cairo_new_path(p.cr);
            cairo_move_to(p.cr, x, y0 + (pass == 0 ? lw * 0.5 : 0));
            cairo_text_path(p.cr, ch.c_str());
            if (pass < 2) {
                cairo_set_line_width(p.cr, lw * (pass == 0 ? 1.3 : 1));
                cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
                setColor(p.cr, pass == 0 ? outline.darker(0.4) : outline);
                cairo_stroke(p.cr);
            } else {
                // i counts spaces too, and the eighth character takes the first colour again.
                const Rgb c = rainbow ? kRainbow[i % 7] : fillC;
                verticalGradient(p.cr, y0 + ext.y_bearing, y0, c.lighter(0.35), c);
                cairo_fill(p.cr);
            }
            x += e.x_advance;
        }
    }
    return true;
}

// ring:COLOR — a frame round the box's edge, open in the middle (over a picture that changes).
bool ring(Paint& p) {
    const Rgb c = p.color("color", {0.6, 0.3, 0.7}, 0);
    const double t = std::min(p.w, p.h) * 0.1, r = std::min(p.w, p.h) * 0.28;
    // Even-odd leaves the area inside both outlines open. At 200x200, t = 20 and the radii are 56
    // and 36, so the band keeps its width round the corners.
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundRect(p.cr, 1, 1, p.w - 2, p.h - 2, r);
    roundRect(p.cr, t, t, p.w - 2 * t, p.h - 2 * t, r - t);
    verticalGradient(p.cr, 0, p.h, c.lighter(0.3), c.darker(0.2));
    cairo_fill(p.cr);
    return true;
}

// tile:COLOR — a rounded square, as an app's picture or a card's ground.
bool tile(Paint& p) {
    const Rgb c = p.color("color", {0.8, 0.8, 0.8}, 0);
    // The 4% inset leaves room for the outer half of the edge: at 200x200 it is 8, and the 6-wide
    // stroke reaches 3 outward.
    roundRect(p.cr, p.w * 0.04, p.h * 0.04, p.w * 0.92, p.h * 0.92, std::min(p.w, p.h) * 0.22);
    verticalGradient(p.cr, 0, p.h, c.lighter(0.35), c);
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, std::max(2.0, std::min(p.w, p.h) * 0.03));
    setColor(p.cr, c.darker(0.3));
    cairo_stroke(p.cr);
    return true;
}

// mark:check|cross — a bold white tick or cross with a dark edge, for yes and no.
bool mark(Paint& p) {
    const bool cross = p.word("kind", "check", 0) == "cross";
    // The lip share of pad and icon again, which puts the mark in the middle of a pad's face.
    const double lip = std::min(p.w, p.h) * 0.07, s = std::min(p.w, p.h - lip) * 0.52;
    const double cx = p.w / 2, cy = (p.h - lip) / 2;
    if (cross) {
        cairo_move_to(p.cr, cx - s / 2, cy - s / 2);
        cairo_line_to(p.cr, cx + s / 2, cy + s / 2);
        cairo_move_to(p.cr, cx + s / 2, cy - s / 2);
        cairo_line_to(p.cr, cx - s / 2, cy + s / 2);
    } else {
        cairo_move_to(p.cr, cx - s / 2, cy);
        cairo_line_to(p.cr, cx - s / 8, cy + s * 0.38);
        cairo_line_to(p.cr, cx + s / 2, cy - s * 0.42);
    }
    cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(p.cr, s * 0.32);
    setColor(p.cr, {0, 0, 0}, 0.35);
    // The path is kept for the white stroke on top; widths of 0.32 s and 0.22 s leave a dark edge
    // of 0.05 s on each side.
    cairo_stroke_preserve(p.cr);
    cairo_set_line_width(p.cr, s * 0.22);
    setColor(p.cr, {1, 1, 1});
    cairo_stroke(p.cr);
    return true;
}

// Ties each painter to its name in a layer token, such as pad in pad:COLOR. The painters are local
// to this namespace, so a new one needs a pair here to be reachable from a manifest.
Register r{{"mark", mark},   {"fill", fill},       {"emoji", emoji}, {"pad", pad},       {"icon", icon},
           {"panel", panel}, {"balloon", balloon}, {"rays", rays},   {"shadow", shadow}, {"bar", bar},
           {"cloth", cloth}, {"curtain", curtain}, {"logo", logo},   {"ring", ring},     {"tile", tile}};

}  // namespace
}  // namespace artgen
