/*
 * Turns a list of layer strings into a finished cairo image, and holds the argument parsing and
 * drawing helpers that painters share. drawPicture takes the layers in order, splits each into
 * name, arguments and box, and either handles the name itself or looks it up in the table that
 * Register objects fill. One Paint is reused throughout: a painter gets fresh arguments and box
 * size, while the place set by an at layer stays in force for later layers. The first layer that
 * fails to draw ends the run without an image.
 */
#include "picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace artgen {

// A function-local static is built on first use, so Register objects in other source files can
// fill the table during static initialisation, whose order across files is not fixed.
std::map<std::string, Painter>& painters() {
    static std::map<std::string, Painter> all;
    return all;
}

Register::Register(std::initializer_list<std::pair<const std::string, Painter>> list) {
    for (const auto& [name, fn] : list) painters()[name] = fn;
}

bool parseColor(const std::string& s, Rgb& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (*end) return false;
    // With eight digits the last byte is alpha and is shifted out first: ff800080 gives rgb ff8000
    // and alpha 128/255, about 0.5.
    const unsigned long rgb = s.size() == 8 ? v >> 8 : v;
    out = {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
           s.size() == 8 ? (v & 255) / 255.0 : 1.0};
    return true;
}

const std::string* Paint::find(const std::string& key, int index) const {
    // A key=value match anywhere in the list wins over the position. Testing for '=' right after
    // the key stops w from matching width=3.
    for (const auto& a : args)
        if (a.size() > key.size() && a.compare(0, key.size(), key) == 0 && a[key.size()] == '=') return &a;
    if (index >= 0 && index < static_cast<int>(args.size()) &&
        args[static_cast<size_t>(index)].find('=') == std::string::npos)
        return &args[static_cast<size_t>(index)];
    return nullptr;
}

static std::string valueOf(const std::string& arg) {
    const size_t eq = arg.find('=');
    return eq == std::string::npos ? arg : arg.substr(eq + 1);
}

double Paint::num(const std::string& key, double fallback, int index) const {
    const std::string* a = find(key, index);
    if (!a) return fallback;
    const std::string v = valueOf(*a);
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // The first test catches text without a number, the second leftovers such as the px in 12px.
    // The error is only recorded, so the painter draws on with the fallback.
    if (end == v.c_str() || *end) {
        const_cast<Paint*>(this)->fail("bad number '" + v + "' for " + key);
        return fallback;
    }
    return d;
}

Rgb Paint::color(const std::string& key, Rgb fallback, int index) const {
    const std::string* a = find(key, index);
    if (!a) return fallback;
    Rgb c;
    if (!parseColor(valueOf(*a), c)) {
        const_cast<Paint*>(this)->fail("bad colour '" + valueOf(*a) + "' for " + key);
        return fallback;
    }
    return c;
}

std::string Paint::word(const std::string& key, const std::string& fallback, int index) const {
    const std::string* a = find(key, index);
    return a ? valueOf(*a) : fallback;
}

bool Paint::flag(const std::string& w) const {
    for (const auto& a : args)
        if (a == w) return true;
    return false;
}

bool Paint::world() {
    if (!haveAt)
        return fail("this layer draws in design coordinates: give the picture's place first (at:X,Y)");
    // Replacing the matrix drops the box's translation and turn, but a clip set for the box stays.
    // With worldX 170 and worldY 190, design (30, 40) lands on pixel (200, 150).
    cairo_identity_matrix(cr);
    cairo_translate(cr, worldX, worldY);
    cairo_scale(cr, 1, -1);
    return true;
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Held to half the shorter side so that the corners cannot overlap: 40 by 10 with r 8 gives 5.
    // A negative radius becomes 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path survives the restore because it is not part of the saved state, so a later stroke
    // has an even width instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void fillOutlined(cairo_t* cr, const Rgb& fill, const Rgb& line, double width) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, line);
    cairo_stroke(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    // The context holds its own reference, so the gradient stays usable as the source.
    cairo_pattern_destroy(g);
}

bool drawEmoji(Paint& p, uint32_t cp, double x, double y, double w, double h) {
    std::string err;
    cairo_surface_t* glyph = p.fonts->emoji(cp, err);
    if (!glyph) return p.fail(err);
    const double gw = cairo_image_surface_get_width(glyph), gh = cairo_image_surface_get_height(glyph);
    // Fitted into the box, and never blown up past the font's own strike.
    const double s = std::min({w / gw, h / gh, 1.0});
    cairo_save(p.cr);
    // A 128 px glyph in a 64 by 100 box gets s = 0.5 and moves down (100 - 64) / 2 = 18 px to sit
    // centred.
    cairo_translate(p.cr, x + (w - gw * s) / 2, y + (h - gh * s) / 2);
    cairo_scale(p.cr, s, s);
    cairo_set_source_surface(p.cr, glyph, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(p.cr), CAIRO_FILTER_GOOD);
    cairo_paint(p.cr);
    cairo_restore(p.cr);
    return true;
}

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t i = 0;
    while (true) {
        const size_t j = s.find(sep, i);
        out.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return out;
}

cairo_surface_t* copyOf(cairo_surface_t* s, int w, int h) {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, s, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
    return copy;
}

// The post effects that act on everything drawn so far.
void pressDown(cairo_surface_t* s, int w, int h) {
    cairo_surface_t* copy = copyOf(s, w, h);
    cairo_t* cr = cairo_create(s);
    // Clears to transparent first, since the smaller copy leaves margins where the old edges would
    // still show.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Smaller and lower, as a pad pushed into the screen, and a shade darker.
    const double k = 0.93;
    cairo_translate(cr, w * (1 - k) / 2, h * (1 - k) / 2 + h * 0.04);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, copy, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_identity_matrix(cr);
    // ATOP tints only where something is already drawn and keeps its alpha, so transparent
    // surroundings stay transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0, 0, 0.05, 0.22);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(copy);
}

void mirror(cairo_surface_t* s, int w, int h) {
    cairo_surface_t* copy = copyOf(s, w, h);
    cairo_t* cr = cairo_create(s);
    // SOURCE replaces pixels, transparency included. With the default OVER the unflipped picture
    // would show through wherever the copy is transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, copy, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(copy);
}

}  // namespace

// The caller owns the returned surface. error must be empty on entry, because the end decides by
// that string alone whether to hand back the picture.
cairo_surface_t* drawPicture(int w, int h, const std::vector<std::string>& layers, Fonts& fonts,
                             std::string& error) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    Paint p;
    p.cr = cr;
    p.canvasW = w;
    p.canvasH = h;
    p.fonts = &fonts;
    // A `view` layer makes later boxes fractions of a larger frame, shifted onto this canvas.
    double viewX = 0, viewY = 0, viewW = w, viewH = h;
    for (const std::string& layer : layers) {
        std::string head = layer, box;
        if (const size_t at = layer.find('@'); at != std::string::npos) {
            head = layer.substr(0, at);
            box = layer.substr(at + 1);
        }
        std::string name = head;
        p.args.clear();
        if (const size_t colon = head.find(':'); colon != std::string::npos) {
            name = head.substr(0, colon);
            p.args = split(head.substr(colon + 1), ',');
        }
        double bx = 0, by = 0, bw = 1, bh = 1, turn = 0;
        if (!box.empty()) {
            auto f = split(box, ',');
            if (f.size() != 4 && f.size() != 5) {
                error = "layer '" + layer + "': a box is @X,Y,W,H[,TURN] in fractions of the picture";
                break;
            }
            // @#X,Y,W,H is in pixels of the picture; otherwise in fractions of it (or of the view).
            const bool pixels = !f[0].empty() && f[0][0] == '#';
            if (pixels) f[0].erase(0, 1);
            double v[5] = {0, 0, 1, 1, 0};
            for (size_t i = 0; i < f.size(); ++i) v[i] = std::atof(f[i].c_str());
            bx = v[0], by = v[1], bw = v[2], bh = v[3], turn = v[4];
            // Turned into fractions of the frame so that both forms share the next step. Under
            // view:2000,1000,300,0 a box at #500 comes out at x = -300 + 500 = 200.
            if (pixels) bx /= viewW, by /= viewH, bw /= viewW, bh /= viewH;
        }
        const double x = viewX + bx * viewW, y = viewY + by * viewH, bwPx = bw * viewW, bhPx = bh * viewH;
        if (name == "pressed") {
            // The effect uses its own context on the same surface, so pending drawing is flushed
            // first. It covers the whole canvas and ignores a box.
            cairo_surface_flush(s);
            pressDown(s, w, h);
            continue;
        }
        if (name == "mirror") {
            cairo_surface_flush(s);
            mirror(s, w, h);
            continue;
        }
        if (name == "view") {  // view:FW,FH,OX,OY — the canvas shows the frame from (OX, OY)
            // Omitted arguments fall back to the canvas size and no offset, so a bare view layer
            // undoes an earlier one.
            viewW = p.num("", w, 0);
            viewH = p.num("", h, 1);
            viewX = -p.num("", 0, 2);
            viewY = -p.num("", 0, 3);
            continue;
        }
        if (name == "at") {  // at:X,Y — the box's centre in design coordinates (y up)
            if (p.args.size() != 2) {
                error = "layer '" + layer + "': at needs X,Y";
                break;
            }
            p.haveAt = true;
            // Solves for the pixel of design (0, 0): centre (200, 150) with at:30,40 gives (170,
            // 190). Y is added because design y grows upwards and pixel rows downwards.
            p.worldX = x + bwPx / 2 - std::atof(p.args[0].c_str());
            p.worldY = y + bhPx / 2 + std::atof(p.args[1].c_str());
            continue;
        }
        const auto it = painters().find(name);
        if (it == painters().end()) {
            error = "unknown layer '" + name + "'";
            break;
        }
        cairo_save(cr);
        cairo_identity_matrix(cr);
        // A turned layer is not clipped, because this rectangle is upright and would cut the
        // corners off.
        if (!box.empty() && turn == 0) {
            cairo_rectangle(cr, x, y, bwPx, bhPx);
            cairo_clip(cr);
        }
        cairo_translate(cr, x + bwPx / 2, y + bhPx / 2);
        cairo_rotate(cr, turn * std::numbers::pi / 180);
        cairo_translate(cr, -bwPx / 2, -bhPx / 2);
        // The path is not covered by save and restore, so leftovers from the previous layer are
        // dropped here.
        cairo_new_path(cr);
        p.w = bwPx;
        p.h = bhPx;
        p.error.clear();
        const bool ok = it->second(p);
        cairo_restore(cr);
        // A painter may return true after num or color has recorded a bad argument, so both signs
        // are checked.
        if (!ok || !p.error.empty()) {
            error = "layer '" + layer + "': " + (p.error.empty() ? "cannot draw it" : p.error);
            break;
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    if (!error.empty()) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

}  // namespace artgen
