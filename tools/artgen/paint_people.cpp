// Painters for characters: a drawn body with an emoji face (at or below the font's strike).
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "picture.h"

namespace artgen {
namespace {

// Builds two standing figures from thick strokes, rounded boxes and ellipses, then sets an emoji
// on the neck. Both painters first turn the face option into a code point through codeOf, and
// return false on 0 before anything is drawn. They then work from back to front in box
// coordinates, y growing downwards: limbs, torso, details, face, because the later shapes hide the
// joins of the earlier ones. Register ties both to their spec names.
uint32_t codeOf(Paint& p, const std::string& key, int index) {
    const std::string code = p.word(key, "", index);
    char* end = nullptr;
    const unsigned long cp = std::strtoul(code.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so anything left over means a bad
    // code. An empty word leaves nothing over and needs its own test. 1f43b gives 128059.
    if (code.empty() || *end) {
        p.fail(key + " needs a hexadecimal code point");
        return 0;
    }
    return static_cast<uint32_t>(cp);
}

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same line is stroked twice: the wider, darker pass leaves a rim of 2.5 on either side of
    // the second, so the path must survive the first stroke.
    cairo_set_line_width(cr, width + 5);
    setColor(cr, c.darker(0.4));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
}

// customer:FACE,SHIRT[,wave] — a customer: an animal face over a body in a shirt.
bool customer(Paint& p) {
    const uint32_t face = codeOf(p, "face", 0);
    if (!face) return false;
    const Rgb shirt = p.color("shirt", {0.9, 0.5, 0.5}, 1), skin = p.color("skin", {0.98, 0.85, 0.7});
    const double w = p.w, h = p.h;
    // In a 200 by 400 box the limits are 156, 200 and 136, so the face is 136 and the neck sits at
    // 125, hidden behind the chin.
    const double faceSize = std::min({w * 0.78, h * 0.5, 136.0});
    const double neckY = faceSize * 0.92, hips = h * 0.78;
    limb(p.cr, w * 0.4, hips, w * 0.36, h * 0.97, w * 0.13, {0.3, 0.35, 0.5});
    limb(p.cr, w * 0.6, hips, w * 0.64, h * 0.97, w * 0.13, {0.3, 0.35, 0.5});
    const bool wave = p.flag("wave");
    limb(p.cr, w * 0.26, neckY + h * 0.06, w * 0.12, wave ? neckY - h * 0.02 : h * 0.66, w * 0.1,
         shirt.darker(0.1));
    limb(p.cr, w * 0.74, neckY + h * 0.06, w * 0.88, h * 0.66, w * 0.1, shirt.darker(0.1));
    ellipse(p.cr, w * 0.12, wave ? neckY - h * 0.04 : h * 0.68, w * 0.06, w * 0.06);
    ellipse(p.cr, w * 0.88, h * 0.68, w * 0.06, w * 0.06);
    setColor(p.cr, skin);
    cairo_fill(p.cr);
    // Reaches h * 0.04 below the hips, so the round tops of the legs disappear under the shirt.
    roundRect(p.cr, w * 0.22, neckY, w * 0.56, hips - neckY + h * 0.04, w * 0.16);
    verticalGradient(p.cr, neckY, hips, shirt.lighter(0.2), shirt.darker(0.1));
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, shirt.darker(0.4));
    cairo_stroke(p.cr);
    for (double y : {0.2, 0.45, 0.7}) {
        ellipse(p.cr, w / 2, neckY + (hips - neckY) * y, 3.5, 3.5);
        setColor(p.cr, {1, 1, 1}, 0.9);
        cairo_fill(p.cr);
    }
    return drawEmoji(p, face, (w - faceSize) / 2, 0, faceSize, faceSize);
}

// chef:FACE,APRON — the cook of the title screen: an emoji face under a tall white hat.
bool chef(Paint& p) {
    const uint32_t face = codeOf(p, "face", 0);
    if (!face) return false;
    const Rgb apron = p.color("apron", {0.95, 0.55, 0.65}, 1);
    const double w = p.w, h = p.h;
    const double faceSize = std::min(136.0, w * 0.6);
    const double faceTop = h * 0.2, neckY = faceTop + faceSize * 0.9;
    const Rgb white{0.98, 0.98, 0.98};
    limb(p.cr, w * 0.4, h * 0.8, w * 0.38, h * 0.98, w * 0.12, {0.35, 0.35, 0.4});
    limb(p.cr, w * 0.6, h * 0.8, w * 0.62, h * 0.98, w * 0.12, {0.35, 0.35, 0.4});
    limb(p.cr, w * 0.28, neckY + 20, w * 0.1, neckY - 40, w * 0.1, white.darker(0.05));  // waving
    limb(p.cr, w * 0.72, neckY + 20, w * 0.86, h * 0.7, w * 0.1, white.darker(0.05));
    roundRect(p.cr, w * 0.22, neckY, w * 0.56, h * 0.84 - neckY, w * 0.14);
    verticalGradient(p.cr, neckY, h * 0.84, white, white.darker(0.1));
    cairo_fill_preserve(p.cr);
    cairo_set_line_width(p.cr, 3);
    setColor(p.cr, white.darker(0.35));
    cairo_stroke(p.cr);
    // The hem ends 4 below the torso and covers its outline there. With a face of 136, h must
    // exceed about 248 to keep this height positive.
    roundRect(p.cr, w * 0.3, neckY + 40, w * 0.4, h * 0.84 - neckY - 36, 12);
    setColor(p.cr, apron);
    cairo_fill(p.cr);
    ellipse(p.cr, w * 0.5, neckY + 80, 12, 12);
    setColor(p.cr, apron.darker(0.3));
    cairo_fill(p.cr);
    if (!drawEmoji(p, face, (w - faceSize) / 2, faceTop, faceSize, faceSize)) return false;
    // The hat: a puffy crown on a band, over the top of the head.
    const double hx = w / 2, hb = faceTop + faceSize * 0.2;
    for (double dx : {-0.17, 0.0, 0.17}) ellipse(p.cr, hx + w * dx, hb - h * 0.1, w * 0.15, h * 0.08);
    cairo_rectangle(p.cr, hx - w * 0.22, hb - h * 0.1, w * 0.44, h * 0.08);
    // Puffs and rectangle overlap in one path; the even-odd rule would cut holes where two of them
    // meet.
    cairo_set_fill_rule(p.cr, CAIRO_FILL_RULE_WINDING);
    fillOutlined(p.cr, white, white.darker(0.3), 3);
    roundRect(p.cr, hx - w * 0.22, hb - h * 0.03, w * 0.44, h * 0.045, 6);
    setColor(p.cr, white.darker(0.08));
    cairo_fill_preserve(p.cr);
    setColor(p.cr, white.darker(0.3));
    cairo_stroke(p.cr);
    return true;
}

Register r{{"customer", customer}, {"chef", chef}};

}  // namespace
}  // namespace artgen
