// Painters for the grill: a piece of steak, raw or cooked, and a thin shining glaze of sauce.
#include <cmath>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// The outline of a steak filling its box: a rounded, slightly lopsided slab.
void steakOutline(cairo_t* cr, double w, double h, double inset) {
    for (int i = 0; i <= 60; ++i) {
        const double a = 2 * kPi * i / 60;
        const double k = 1 - inset + 0.035 * std::sin(a * 3 + 0.6) - 0.04 * std::cos(a * 2);
        const double x = w / 2 + std::cos(a) * w * 0.48 * k, y = h / 2 + std::sin(a) * h * 0.46 * k;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// steak:MEAT[,FAT][,marble][,seared][,grilled] — a slab of beef seen from above: a creamy fat rim
// round the meat, white streaks of marbling when raw, a browned crust when seared, the grill's
// burnt stripes when grilled.
bool steak(Paint& p) {
    const Rgb meat = p.color("meat", {0.78, 0.12, 0.14}, 0), fat = p.color("fat", {0.98, 0.93, 0.86}, 1);
    const double w = p.w, h = p.h;
    cairo_t* cr = p.cr;
    steakOutline(cr, w, h, 0);
    fillOutlined(cr, fat, fat.darker(0.3), 2);
    // The meat inside the fat, the rim thicker along the top edge.
    cairo_save(cr);
    cairo_translate(cr, w * 0.02, h * 0.06);
    cairo_scale(cr, 0.96, 0.9);
    steakOutline(cr, w, h, 0.05);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.4, w * 0.05, w * 0.5, h * 0.5, w * 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, meat.lighter(0.15).r, meat.lighter(0.15).g, meat.lighter(0.15).b);
    cairo_pattern_add_color_stop_rgb(g, 1, meat.darker(0.2).r, meat.darker(0.2).g, meat.darker(0.2).b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_clip(cr);
    if (p.flag("marble")) {
        // Thin wavy streaks of white fat through the meat.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double u = std::min(w, h);
        const double rows[][4] = {{0.15, 0.35, 0.45, 0.25},
                                  {0.35, 0.62, 0.7, 0.5},
                                  {0.55, 0.3, 0.85, 0.42},
                                  {0.2, 0.72, 0.42, 0.82},
                                  {0.6, 0.7, 0.8, 0.62}};
        for (const auto& r : rows) {
            cairo_move_to(cr, w * r[0], h * r[1]);
            cairo_curve_to(cr, w * (r[0] + 0.08), h * (r[1] - 0.08), w * (r[2] - 0.08), h * (r[3] + 0.08),
                           w * r[2], h * r[3]);
            cairo_set_line_width(cr, u * 0.025);
            setColor(cr, {1, 0.9, 0.9}, 0.75);
            cairo_stroke(cr);
        }
    }
    if (p.flag("seared")) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* s = cairo_pattern_create_radial(w / 2, h / 2, w * 0.1, w / 2, h / 2, w * 0.55);
        cairo_pattern_add_color_stop_rgba(s, 0, 0.4, 0.2, 0.1, 0);
        cairo_pattern_add_color_stop_rgba(s, 1, 0.35, 0.17, 0.08, 0.6);
        cairo_set_source(cr, s);
        cairo_fill(cr);
        cairo_pattern_destroy(s);
    }
    if (p.flag("grilled")) {
        // The grill's bars burnt into the meat: dark, soft-edged stripes one way and fainter ones
        // across them, a diamond pattern that reads as grilled at a glance.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        auto stripes = [&](double turn, double alpha, double width, std::initializer_list<double> at) {
            for (double t : at) {
                const double cx = w * t, cy = h / 2, dx = std::cos(turn) * w, dy = std::sin(turn) * w;
                cairo_move_to(cr, cx - dx, cy - dy);
                cairo_line_to(cr, cx + dx, cy + dy);
                cairo_set_line_width(cr, width * 1.6);
                setColor(cr, {0.16, 0.07, 0.03}, alpha * 0.35);
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, width);
                setColor(cr, {0.13, 0.05, 0.02}, alpha);
                cairo_stroke(cr);
            }
        };
        stripes(kPi * 0.62, 0.85, h * 0.055, {0.22, 0.42, 0.62, 0.82});
        stripes(kPi * 0.36, 0.45, h * 0.04, {0.3, 0.55, 0.8});
    }
    cairo_reset_clip(cr);
    ellipse(cr, w * 0.35, h * 0.3, w * 0.14, h * 0.06);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
    return true;
}

// glaze:COLOUR — sauce brushed on: broad see-through strokes with shining streaks.
bool glaze(Paint& p) {
    const Rgb c = p.color("color", {0.12, 0.06, 0.04, 0.75}, 0);
    const double w = p.w, h = p.h;
    cairo_t* cr = p.cr;
    ellipse(cr, w / 2, h / 2, w * 0.47, h * 0.44);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double y : {0.3, 0.5, 0.7}) {
        cairo_move_to(cr, w * 0.2, h * y);
        cairo_curve_to(cr, w * 0.4, h * (y - 0.06), w * 0.6, h * (y + 0.06), w * 0.8, h * y);
        cairo_set_line_width(cr, h * 0.1);
        setColor(cr, c.darker(0.3), c.a);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.28, h * (y - 0.04));
        cairo_curve_to(cr, w * 0.4, h * (y - 0.08), w * 0.5, h * (y - 0.02), w * 0.6, h * (y - 0.03));
        cairo_set_line_width(cr, h * 0.025);
        setColor(cr, {1, 0.95, 0.9}, 0.55);
        cairo_stroke(cr);
    }
    return true;
}

// mallet:x0=,x1= — a meat mallet lying across its box: a steel head from x0 to x1 (pixels) with a
// face of little spikes on its left, and a wooden handle to the right.
bool mallet(Paint& p) {
    const double w = p.w, h = p.h, x0 = p.num("x0", w * 0.06), x1 = p.num("x1", w * 0.31);
    cairo_t* cr = p.cr;
    roundRect(cr, x1 - 4, h * 0.4, w * 0.97 - x1, h * 0.2, h * 0.1);
    verticalGradient(cr, h * 0.4, h * 0.6, {0.75, 0.55, 0.35}, {0.5, 0.33, 0.2});
    cairo_fill_preserve(cr);
    setColor(cr, {0.35, 0.22, 0.12});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, w * 0.9, h / 2, h * 0.035, h * 0.035);
    setColor(cr, {0.3, 0.2, 0.1});
    cairo_fill(cr);
    const double spike = (x1 - x0) * 0.16;
    roundRect(cr, x0 + spike, h * 0.04, x1 - x0 - spike, h * 0.92, h * 0.06);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.65, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.9, 0.92, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.63, 0.68);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, {0.35, 0.38, 0.42});
    cairo_stroke(cr);
    // The striking face: a row of pyramids.
    const int n = 7;
    cairo_move_to(cr, x0 + spike, h * 0.06);
    for (int i = 0; i < n; ++i) {
        const double y = h * 0.06 + h * 0.88 * (i + 0.5) / n;
        cairo_line_to(cr, x0, y);
        cairo_line_to(cr, x0 + spike, h * 0.06 + h * 0.88 * (i + 1) / n);
    }
    cairo_close_path(cr);
    fillOutlined(cr, {0.72, 0.75, 0.8}, {0.35, 0.38, 0.42}, 1.5);
    return true;
}

Register r{{"steak", steak}, {"mallet", mallet}, {"glaze", glaze}};

}  // namespace
}  // namespace artgen
