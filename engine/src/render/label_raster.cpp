/*
 * Turns a label into a white texture through two caches. The first remembers the last picture per
 * label address; behind it, a second is keyed by the label's inputs, so labels that look alike
 * share one texture. On a miss in both, the font file is opened once per path, the text is broken
 * into lines, HarfBuzz shapes each line, and FreeType's glyph coverage is written into a pixel
 * buffer. Measuring and drawing use the same shaping routine, so wrapping and alignment agree with
 * what is drawn.
 */
#include "render/label_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/files.h"

namespace engine {

struct LabelRaster::Face {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;  ///< HarfBuzz on the same face, at the size last set
    std::vector<uint8_t> bytes;   ///< FreeType reads the face from these for as long as it lives
};

// If FreeType fails to start, library_ stays null, face() then fails for every path and labels get
// pictures without a texture.
LabelRaster::LabelRaster() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

LabelRaster::~LabelRaster() {
    // The order matters: the shaper goes before the face it refers to, the face before the bytes
    // it reads (freed by the delete), and the library last. Entries are null for fonts that failed
    // to load.
    for (auto& [path, f] : faces_) {
        if (f && f->shaper) hb_font_destroy(f->shaper);
        if (f && f->face) FT_Done_Face(f->face);
        delete f;
    }
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// A failure is stored too, as null, so an unreadable font is tried and reported once per path
// rather than at each build.
LabelRaster::Face* LabelRaster::face(const std::string& fontPath) {
    if (auto it = faces_.find(fontPath); it != faces_.end()) return it->second;
    Face* f = nullptr;
    std::vector<uint8_t> bytes;
    std::string error = "not a font FreeType reads";
    FT_Face ft = nullptr;
    if (library_ && readFile(Assets::resolve(fontPath), FileKind::Font, bytes, error) &&
        FT_New_Memory_Face(static_cast<FT_Library>(library_), bytes.data(),
                           static_cast<FT_Long>(bytes.size()), 0, &ft) == 0) {
        // Moving the vector keeps its heap block, so the address already given to FreeType stays
        // valid. The shaper takes its own reference to the face, which is why the destructor
        // releases both.
        f = new Face{ft, hb_ft_font_create_referenced(ft), std::move(bytes)};
        // Hinted advances, as FreeType renders the glyphs: pens land on whole pixels.
        hb_ft_font_set_load_flags(f->shaper, FT_LOAD_DEFAULT);
    } else {
        std::fprintf(stderr, "velmira: cannot load font \"%s\" (%s); its labels stay empty\n",
                     fontPath.c_str(), error.c_str());
    }
    faces_[fontPath] = f;
    return f;
}

namespace {

// Splits at any whitespace and drops it, so runs of spaces collapse to one when a line is
// rejoined, and a blank line gives no words.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

/// One line of UTF-8 shaped by HarfBuzz: glyph ids (0, the font's .notdef, for a character the
/// font lacks or a byte that is not UTF-8) and their offsets and advances in 26.6 pixels.
struct Shaped {
    std::vector<hb_glyph_info_t> glyphs;
    std::vector<hb_glyph_position_t> positions;
    int width = 0;  ///< whole pixels
};

// The font must already be set to the wanted pixel size. The glyphs are copied out because the
// next call reuses the buffer. The width is rounded to the nearest pixel: advances adding up to
// 672 (10.5 pixels) give (672 + 32) >> 6 = 11.
Shaped shape(hb_font_t* font, hb_buffer_t* buffer, const std::string& line) {
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
    hb_buffer_guess_segment_properties(buffer);  // script, direction and language from the text
    hb_shape(font, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
    Shaped s{{info, info + n}, {pos, pos + n}};
    hb_position_t x = 0;
    for (unsigned i = 0; i < n; ++i) x += pos[i].x_advance;
    s.width = static_cast<int>((x + 32) >> 6);
    return s;
}

}  // namespace

// The reference points into one of the caches, and a later call may clear or overwrite that entry,
// so use or copy the picture before asking for another.
const LabelRaster::Picture& LabelRaster::picture(const Label& label) {
    const Size box = label.contentSize();
    if (auto it = last_.find(&label); it != last_.end()) {
        const Last& l = it->second;
        if (l.text == label.text() && l.font == label.font() && l.fontSize == label.fontSize() &&
            l.box.width == box.width && l.box.height == box.height && l.h == label.hAlign() &&
            l.v == label.vAlign())
            return l.picture;
    }
    // Nothing removes the entries of destroyed labels one by one; this clear is what bounds them.
    if (last_.size() > 512) last_.clear();
    // The label's address only finds the entry: every input is compared, so a new label at a
    // freed one's address never gets the old picture.
    const Picture& pic = build(label);
    last_[&label] = {label.font(), label.text(), label.fontSize(), box, label.hAlign(), label.vAlign(), pic};
    return pic;
}

const LabelRaster::Picture& LabelRaster::build(const Label& label) {
    const Size box = label.contentSize();
    std::ostringstream key;
    key << label.font() << '|' << label.fontSize() << '|' << box.width << 'x' << box.height << '|'
        << static_cast<int>(label.hAlign()) << static_cast<int>(label.vAlign()) << '|' << label.text();
    if (auto it = cache_.find(key.str()); it != cache_.end()) return it->second;
    // Must come before the new entry is made, or `pic` would dangle. Textures still held through
    // `last_` survive it.
    if (cache_.size() > 256) cache_.clear();
    // Inserted before the early return below, so an unreadable font or empty text is cached as a
    // picture with no texture.
    Picture& pic = cache_[key.str()];
    Face* f = face(label.font());
    if (!f || label.text().empty()) return pic;
    FT_Face ft = f->face;
    // Labels of different sizes share a face, so the size is set for each build, and HarfBuzz must
    // then be told or it would shape with the previous scale. Fractions are dropped: 18.7 becomes
    // 18.
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::max(1.0f, label.fontSize())));
    hb_ft_font_changed(f->shaper);
    hb_buffer_t* buffer = hb_buffer_create();
    auto widthOf = [&](const std::string& s) { return shape(f->shaper, buffer, s).width; };

    // Lines: explicit breaks, then wrapping at spaces to the box width.
    std::vector<std::string> lines;
    std::istringstream in(label.text());
    for (std::string para; std::getline(in, para);) {
        std::string current;
        for (const auto& w : words(para)) {
            const std::string tryLine = current.empty() ? w : current + " " + w;
            // A word too wide by itself still gets a line, unsplit, and widens the picture
            // instead.
            if (!current.empty() && widthOf(tryLine) > box.width) {
                lines.push_back(current);
                current = w;
            } else {
                current = tryLine;
            }
        }
        // Also runs for a blank paragraph, so "a\n\nb" keeps its empty middle line.
        lines.push_back(current);
    }
    const int ascent = static_cast<int>(ft->size->metrics.ascender >> 6);
    const int lineH = static_cast<int>(ft->size->metrics.height >> 6);
    std::vector<Shaped> shaped;
    int widest = 0;
    for (const auto& l : lines)
        shaped.push_back(shape(f->shaper, buffer, l)), widest = std::max(widest, shaped.back().width);
    hb_buffer_destroy(buffer);
    const int textH = lineH * static_cast<int>(lines.size());

    // The picture covers the box and whatever overflows it.
    const int w = static_cast<int>(std::ceil(std::max(box.width, static_cast<float>(widest))));
    const int h = static_cast<int>(std::ceil(std::max(box.height, static_cast<float>(textH))));
    // Overflow is shared equally between both sides: a box 100 wide with a line of 130 gives w =
    // 130 and padX = 15, so the picture starts 15 left of the box.
    const float padX = (w - box.width) / 2, padY = (h - box.height) / 2;
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    float top = padY;  // from the picture's top edge
    if (label.vAlign() == VAlign::Center) top = padY + (box.height - textH) / 2;
    if (label.vAlign() == VAlign::Bottom) top = padY + box.height - textH;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Shaped& line = shaped[i];
        float left = padX;
        if (label.hAlign() == HAlign::Center) left = padX + (box.width - line.width) / 2;
        if (label.hAlign() == HAlign::Right) left = padX + box.width - line.width;
        hb_position_t pen = static_cast<hb_position_t>(std::lround(left)) * 64;  // 26.6
        const int baseline = static_cast<int>(std::lround(top)) + static_cast<int>(i) * lineH + ascent;
        for (size_t k = 0; k < line.glyphs.size(); ++k) {
            const hb_glyph_position_t& at = line.positions[k];
            const int originX = static_cast<int>((pen + at.x_offset + 32) >> 6);
            const int originY = baseline - static_cast<int>((at.y_offset + 32) >> 6);
            // Advanced before the glyph is loaded, so one that fails to load still leaves its gap.
            pen += at.x_advance;
            // After shaping, `codepoint` holds a glyph index, not a character.
            if (FT_Load_Glyph(ft, line.glyphs[k].codepoint, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = ft->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int x = originX + g->bitmap_left + static_cast<int>(col);
                    const int y = originY - g->bitmap_top + static_cast<int>(row);
                    // The picture is sized from advances and line heights, and a glyph's ink can
                    // reach past those.
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const uint32_t a = g->bitmap.buffer[row * g->bitmap.pitch + col];
                    uint32_t& dst = px[static_cast<size_t>(y) * w + x];
                    // Neighbouring glyph bitmaps may overlap; taking the larger coverage keeps an
                    // empty corner of one from erasing the other.
                    const uint32_t na = std::max(dst >> 24, a);
                    dst = (na << 24) | (na << 16) | (na << 8) | na;  // white, premultiplied
                }
        }
    }
    pic.texture = Texture::create(w, h, std::move(px));
    pic.offsetX = -padX;
    pic.offsetY = -padY;
    return pic;
}

}  // namespace engine
