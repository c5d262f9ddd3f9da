#pragma once
// Draws one picture of the manifest: its layers in order, each a painter from the vocabulary
// (tools/artgen/README.md) drawn into a box of the canvas.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fonts.h"

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
};

/// What a painter is given: the cairo context (origin at its box's top-left, unless the painter
/// works in design coordinates), the box's size and its arguments.
struct Paint {
    cairo_t* cr = nullptr;
    int canvasW = 0, canvasH = 0;
    double w = 0, h = 0;  ///< the box
    std::vector<std::string> args;
    Fonts* fonts = nullptr;
    std::string error;  ///< set by a painter that cannot draw
    // Design coordinates (y up) of the canvas, set by the `at` layer.
    bool haveAt = false;
    double worldX = 0, worldY = 0;  ///< canvas pixel of design (0, 0)

    /// The argument `key=value` (or positional argument `index` when no key matches).
    const std::string* find(const std::string& key, int index = -1) const;
    double num(const std::string& key, double fallback, int index = -1) const;
    Rgb color(const std::string& key, Rgb fallback, int index = -1) const;
    std::string word(const std::string& key, const std::string& fallback, int index = -1) const;
    bool flag(const std::string& word) const;
    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    /// Switches to design coordinates (y up) for the rest of the painter.
    bool world();
};

using Painter = std::function<bool(Paint&)>;
std::map<std::string, Painter>& painters();

/// Registers painters at start-up: `static Register r{{"name", fn}, ...};`
struct Register {
    Register(std::initializer_list<std::pair<const std::string, Painter>> list);
};

bool parseColor(const std::string& s, Rgb& out);

/// Draws the layers into a new w x h surface; nullptr with the reason in `error`.
cairo_surface_t* drawPicture(int w, int h, const std::vector<std::string>& layers, Fonts& fonts,
                             std::string& error);

// Small drawing helpers shared by the painters.
void setColor(cairo_t* cr, const Rgb& c, double alpha = 1);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Fills the current path with `fill` and strokes its outline `width` wide with `line`.
void fillOutlined(cairo_t* cr, const Rgb& fill, const Rgb& line, double width);
void verticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom);
/// Draws an emoji fitted into the box (x, y, w, h), never larger than its strike.
bool drawEmoji(Paint& p, uint32_t codePoint, double x, double y, double w, double h);

/// A small deterministic sequence in [0, 1) for scattered details (crumbs, seeds, strands); the
/// salt tells painters' sequences apart for the same seed.
struct Scatter {
    unsigned s;
    explicit Scatter(unsigned seed, unsigned salt = 12345u) : s(seed * 2654435761u + salt) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s % 10000) / 10000.0;
    }
};

}  // namespace artgen
