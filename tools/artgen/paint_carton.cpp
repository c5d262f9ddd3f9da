// A milk carton in two pictures: its gable top (behind what it holds) and its front, whose window
// shows the milk inside going down as it pours.
#include <cmath>

#include "picture.h"

namespace artgen {
namespace {

// Black-and-white cow patches, clipped to the current clip.
void cowPatches(cairo_t* cr, double x, double y, double w, double h) {
    // Lopsided patches, off the edges, so that they never look like a pair of eyes.
    const double spots[][5] = {
        {0.02, 0.08, 0.2, 0.1, 0.5}, {0.98, 0.36, 0.16, 0.14, -0.4}, {0.06, 0.6, 0.1, 0.08, 0.2}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, x + w * s[0], y + h * s[1]);
        cairo_rotate(cr, s[4]);
        ellipse(cr, 0, 0, w * s[2], h * s[3]);
        ellipse(cr, w * s[2] * 0.6, h * s[3] * 0.5, w * s[2] * 0.5, h * s[3] * 0.7);
        cairo_restore(cr);
        setColor(cr, {0.15, 0.15, 0.2});
        cairo_fill(cr);
    }
}

// carton:top|front[,COLOUR] — top: the gable roof with its sealed fin, over a dark inside; front:
// the carton's face at the left (white, a coloured band with a glass of milk at the bottom, a
// window onto the milk) and its shaded side at the right.
bool carton(Paint& p) {
    const Rgb band = p.color("color", {0.2, 0.5, 0.9}, 1);
    const double w = p.w, h = p.h;
    cairo_t* cr = p.cr;
    const Rgb white{0.98, 0.98, 0.99};
    if (p.word("", "front", 0) == "top") {
        const double fin = h * 0.1, eave = h * 0.55, l = w * 0.12, r = w * 0.88;
        cairo_rectangle(cr, l, eave - 4, r - l, h - eave + 4);
        setColor(cr, {0.55, 0.6, 0.7});
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.3, fin);
        cairo_line_to(cr, w * 0.7, fin);
        cairo_line_to(cr, r, eave);
        cairo_line_to(cr, l, eave);
        cairo_close_path(cr);
        verticalGradient(cr, fin, eave, white, {0.85, 0.88, 0.93});
        cairo_fill_preserve(cr);
        setColor(cr, {0.45, 0.5, 0.6});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.5, fin);
        cairo_line_to(cr, w * 0.5, eave);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        roundRect(cr, w * 0.28, 0, w * 0.44, fin + 2, 3);
        fillOutlined(cr, white.darker(0.05), {0.45, 0.5, 0.6}, 2);
        // The opened spout at the left corner.
        cairo_move_to(cr, l, eave);
        cairo_line_to(cr, l - w * 0.08, eave - h * 0.12);
        cairo_line_to(cr, w * 0.3, fin + h * 0.08);
        cairo_close_path(cr);
        fillOutlined(cr, white.darker(0.08), {0.45, 0.5, 0.6}, 2);
        return true;
    }
    const double face = p.num("face", 0.7) * w;
    const double wx0 = p.num("wx0", 0.05) * w, wx1 = p.num("wx1", 0.67) * w, wy0 = p.num("wy0", 0.14) * h,
                 wy1 = p.num("wy1", 0.78) * h;
    // The side, shaded.
    cairo_rectangle(cr, face, 0, w - face, h);
    verticalGradient(cr, 0, h, {0.8, 0.83, 0.88}, {0.7, 0.73, 0.8});
    cairo_fill(cr);
    cairo_rectangle(cr, face, h * 0.8, w - face, h * 0.2);
    setColor(cr, band.darker(0.2));
    cairo_fill(cr);
    // The face, with a hole for the window.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, face, h);
    cairo_rectangle(cr, wx0, wy1, wx1 - wx0, wy0 - wy1);  // the other way round: a hole
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, face, h);
    setColor(cr, white);
    cairo_fill(cr);
    cowPatches(cr, 0, 0, face, h * 0.8);
    cairo_rectangle(cr, 0, h * 0.8, face, h * 0.2);
    setColor(cr, band);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The window: a faint pane over what is inside, and its frame.
    roundRect(cr, wx0, wy0, wx1 - wx0, wy1 - wy0, 4);
    setColor(cr, {0.76, 0.84, 0.92}, 0.45);
    cairo_fill_preserve(cr);
    setColor(cr, band.darker(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {0.45, 0.5, 0.6});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, face, 0);
    cairo_line_to(cr, face, h);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A glass of milk on the band.
    const double gx = face * 0.5, gy = h * 0.82, gh = h * 0.16;
    cairo_move_to(cr, gx - gh * 0.35, gy);
    cairo_line_to(cr, gx + gh * 0.35, gy);
    cairo_line_to(cr, gx + gh * 0.28, gy + gh);
    cairo_line_to(cr, gx - gh * 0.28, gy + gh);
    cairo_close_path(cr);
    fillOutlined(cr, white, {0.45, 0.5, 0.6}, 1.5);
    return true;
}

Register r{{"carton", carton}};

}  // namespace
}  // namespace artgen
