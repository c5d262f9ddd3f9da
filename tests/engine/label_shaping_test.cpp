// Labels are UTF-8, shaped: each case is drawn by the label raster and by cairo with Pango from the
// same font file at the same pixel size, and the two pictures of ink must match (placed by their
// ink's top-left corner, as the two lay the line out in boxes of their own). A character the font
// lacks, or a byte that is not UTF-8, shows as the font's own .notdef glyph.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/host/image_file.h"
#include "engine/label.h"
#include "render/label_raster.h"

namespace {

using namespace engine;

/// Coverage only, top row first.
struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    int at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

/// The smallest rectangle holding every pixel of more than a faint coverage.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  ///< inclusive; empty when x1 < x0
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};
Box inkBox(const Ink& ink) {
    Box b{ink.width, ink.height, -1, -1};
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.at(x, y) > 24)
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x),
                b.y1 = std::max(b.y1, y);
    return b;
}

Ink labelInk(LabelRaster& raster, const std::string& text, const std::string& font, float size) {
    auto label = Label::create(text, font, size, {1000, size * 2}, HAlign::Left, VAlign::Center);
    const LabelRaster::Picture& p = raster.picture(*label);
    Ink ink;
    if (!p.texture) return ink;
    ink.width = p.texture->width();
    ink.height = p.texture->height();
    for (uint32_t px : p.texture->pixels()) ink.alpha.push_back(static_cast<uint8_t>(px >> 24));
    return ink;
}

/// The same text drawn by Pango through cairo; `unknown` counts the glyphs Pango had no font for.
Ink pangoInk(const std::string& text, const std::string& family, float size, int& unknown) {
    const int w = 1100, h = static_cast<int>(size * 3);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey coverage, outlines hinted and advances whole pixels: as FreeType's default load.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    PangoFontDescription* desc = pango_font_description_from_string(family.c_str());
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    unknown = pango_layout_get_unknown_glyphs_count(layout);
    cairo_move_to(cr, 20, size / 2);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);
    Ink ink{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        std::copy_n(data + y * stride, w, ink.alpha.begin() + static_cast<long>(y) * w);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

/// The file fontconfig gives Pango for `family`: the reference must be drawn from the label's font.
std::string fileOf(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

/// How far two pictures of ink lie apart, each placed by its ink box's top-left corner: the summed
/// coverage difference over the reference's summed coverage.
double inkDistance(const Ink& a, const Box& ba, const Ink& b, const Box& bb) {
    const int w = std::max(ba.width(), bb.width()), h = std::max(ba.height(), bb.height());
    auto cover = [](const Ink& ink, const Box& box, int x, int y) {
        const int px = box.x0 + x, py = box.y0 + y;
        return px < ink.width && py < ink.height ? ink.at(px, py) : 0;
    };
    double diff = 0, total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            diff += std::abs(cover(a, ba, x, y) - cover(b, bb, x, y));
            total += cover(b, bb, x, y);
        }
    return total > 0 ? diff / total : 1;
}

/// Writes a picture of ink as a grey PNG (white ink on black), for a look when a case fails.
void keep(const Ink& ink, const std::string& name) {
    const char* dir = std::getenv("VELMIRA_LABEL_PICTURES");
    if (!dir) return;
    DecodedImage image{ink.width, ink.height, {}};
    for (uint8_t a : ink.alpha) image.pixels.push_back(0xFF000000u | a * 0x010101u);
    std::vector<uint8_t> png;
    std::string error;
    if (encodePng(image, png, error)) writeFileAtomically(std::string(dir) + "/" + name + ".png", png, error);
}

struct Case {
    const char* name;
    const char* text;
    const char* font;    ///< the font file the label names
    const char* family;  ///< the family under which fontconfig knows that file
    float size;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const char* const kLobster = "/usr/share/fonts/opentype/lobster/lobster.otf";  // the pack's label font
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const Case kCases[] = {
    // Spanish, French, German, Portuguese: the accents of the voice languages, in the pack's font.
    {"AccentedLatinInTheLabelFont", "Très bien! ¡Qué rico! Schön, Ação, Ça", kLobster, "Lobster Two", 56},
    {"TheFinishTitle", "You did it!", kLobster, "Lobster Two", 72},
    // The label font has no other script (fc-query: Latin only); Cyrillic and Greek in DejaVu Sans.
    {"CyrillicAndGreek", "Молодец! Μπράβο!", kDejaVu, "DejaVu Sans", 40},
    // Joined letters: each Arabic letter takes the form of its place in the word.
    {"ArabicJoinsItsLetters", "أحسنت", kDejaVu, "DejaVu Sans", 48},
};

class LabelShaping : public ::testing::TestWithParam<Case> {
protected:
    LabelRaster raster;
};

TEST_P(LabelShaping, DrawsWhatPangoDrawsFromTheSameFont) {
    const Case& c = GetParam();
    if (!std::filesystem::exists(c.font)) GTEST_SKIP() << "no " << c.font << " (tools/setup.sh installs it)";
    ASSERT_EQ(fileOf(c.family), c.font) << "fontconfig would draw the reference from another file";
    int unknown = -1;
    const Ink reference = pangoInk(c.text, c.family, c.size, unknown);
    ASSERT_EQ(unknown, 0) << "the font lacks a character of the case";
    const Ink drawn = labelInk(raster, c.text, c.font, c.size);
    keep(reference, std::string(c.name) + "-pango");
    keep(drawn, std::string(c.name) + "-label");
    const Box rb = inkBox(reference), db = inkBox(drawn);
    ASSERT_GE(rb.width(), 1);
    ASSERT_GE(db.width(), 1) << "nothing drawn";
    // Both round each glyph to whole pixels, at places that may differ by a pixel.
    EXPECT_NEAR(db.width(), rb.width(), 3);
    EXPECT_NEAR(db.height(), rb.height(), 2);
    const double distance = inkDistance(drawn, db, reference, rb);
    EXPECT_LT(distance, 0.05);
    RecordProperty("distance", std::to_string(distance));
    std::printf("%s: ink %dx%d (Pango %dx%d), distance %.3f\n", c.name, db.width(), db.height(), rb.width(),
                rb.height(), distance);
}

INSTANTIATE_TEST_SUITE_P(Texts, LabelShaping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A character the font has no glyph for draws the font's .notdef (DejaVu's is a box), as wide as
// the font makes it; a byte that is not UTF-8 draws the replacement character U+FFFD (DejaVu's
// own glyph for it). Never pieces of other characters.
TEST(LabelMissingGlyphs, ShowTheFontsOwnNotdef) {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no " << kDejaVu;
    LabelRaster raster;
    const Ink box = labelInk(raster, "\u65E5", kDejaVu, 40);  // a CJK character, not in DejaVu Sans
    const Box b = inkBox(box);
    ASSERT_GE(b.width(), 10) << "the .notdef box is drawn";
    EXPECT_EQ(labelInk(raster, "\u672C", kDejaVu, 40).alpha, box.alpha);  // another missing one
    const Ink latin1 = labelInk(raster, "Tr\xE8s", kDejaVu, 40);          // Latin-1, not UTF-8
    EXPECT_EQ(latin1.alpha, labelInk(raster, "Tr\uFFFDs", kDejaVu, 40).alpha);
    EXPECT_NE(latin1.alpha, labelInk(raster, "Tr\u00E8s", kDejaVu, 40).alpha);
    // Two missing characters: two boxes, side by side.
    const Box two = inkBox(labelInk(raster, "\u65E5\u672C", kDejaVu, 40));
    EXPECT_GT(two.width(), 2 * b.width());
}

// The label font's own .notdef is empty: a missing character leaves a gap the width of that glyph.
TEST(LabelMissingGlyphs, LeaveTheLabelFontsEmptyNotdef) {
    if (!std::filesystem::exists(kLobster)) GTEST_SKIP() << "no " << kLobster;
    LabelRaster raster;
    const Box plain = inkBox(labelInk(raster, "ab", kLobster, 40));
    const Box gap = inkBox(labelInk(raster, "a\u0416b", kLobster, 40));  // Cyrillic Zhe: not in Lobster
    EXPECT_GT(gap.width(), plain.width() + 5);
    EXPECT_EQ(gap.height(), plain.height());
}

// The finish's title in every language of the translations table fits its box (350 × 58 at 72 in
// the label font) on one line: a longer translation would wrap onto the buttons below it.
TEST(LabelTranslations, TheFinishTitleFitsItsBoxOnOneLineInEveryLanguage) {
    if (!std::filesystem::exists(kLobster)) GTEST_SKIP() << "no " << kLobster;
    std::ifstream table(std::string(VELMIRA_SOURCE_DIR) + "/tools/artgen/voices.tsv");
    ASSERT_TRUE(table) << "no translations table";
    LabelRaster raster;
    const auto english = Label::create("You did it!", kLobster, 72, {350, 58});
    const int oneLine = raster.picture(*english).texture->height();  // one line's height, beyond the box
    int languages = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.rfind("text:finish.title\t", 0) != 0) continue;
        std::istringstream cells(line.substr(line.find('\t') + 1));
        for (std::string text; std::getline(cells, text, '\t');) {
            SCOPED_TRACE(text);
            if (text.empty()) continue;
            auto label = Label::create(text, kLobster, 72, {350, 58});
            const LabelRaster::Picture& p = raster.picture(*label);
            ASSERT_TRUE(p.texture);
            EXPECT_EQ(p.texture->height(), oneLine);
            EXPECT_EQ(p.texture->width(), 350);
            ++languages;
        }
    }
    EXPECT_GE(languages, 7);
}

}  // namespace
