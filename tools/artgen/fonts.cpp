#include "fonts.h"

#include <cairo-ft.h>

#include <cstring>

namespace artgen {

const char* Fonts::emojiPath() {
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}
const char* Fonts::boldPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

Fonts::Fonts() {
    if (FT_Init_FreeType(&lib_)) lib_ = nullptr;
}

Fonts::~Fonts() {
    for (auto& [cp, s] : glyphs_) cairo_surface_destroy(s);
    if (boldCairo_) cairo_font_face_destroy(boldCairo_);
    if (emojiFace_) FT_Done_Face(emojiFace_);
    if (boldFace_) FT_Done_Face(boldFace_);
    if (lib_) FT_Done_FreeType(lib_);
}

cairo_surface_t* Fonts::emoji(uint32_t cp, std::string& error) {
    if (!emojiTried_) {
        emojiTried_ = true;
        if (!lib_ || FT_New_Face(lib_, emojiPath(), 0, &emojiFace_)) {
            emojiFace_ = nullptr;
            emojiError_ = std::string("cannot open the emoji font ") + emojiPath() +
                          " (tools/setup.sh installs fonts-noto-color-emoji)";
        } else if (emojiFace_->num_fixed_sizes < 1 || FT_Select_Size(emojiFace_, 0)) {
            emojiError_ = std::string("the emoji font ") + emojiPath() + " has no bitmap strike";
        }
    }
    if (!emojiError_.empty()) {
        error = emojiError_;
        return nullptr;
    }
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", cp);
    const FT_UInt index = FT_Get_Char_Index(emojiFace_, cp);
    if (index == 0) {
        error = std::string("the emoji font has no picture for U+") + hex;
        return nullptr;
    }
    if (FT_Load_Glyph(emojiFace_, index, FT_LOAD_COLOR) ||
        FT_Render_Glyph(emojiFace_->glyph, FT_RENDER_MODE_NORMAL)) {
        error = std::string("cannot render U+") + hex + " from the emoji font";
        return nullptr;
    }
    const FT_Bitmap& bm = emojiFace_->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) {
        error = std::string("U+") + hex + " is not a colour picture in the emoji font";
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bm.width),
                                                    static_cast<int>(bm.rows));
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (unsigned y = 0; y < bm.rows; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * stride, bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch,
                    bm.width * 4);
    cairo_surface_mark_dirty(s);
    glyphs_[cp] = s;
    return s;
}

cairo_font_face_t* Fonts::bold(std::string& error) {
    if (!boldTried_) {
        boldTried_ = true;
        if (!lib_ || FT_New_Face(lib_, boldPath(), 0, &boldFace_)) {
            boldFace_ = nullptr;
            boldError_ = std::string("cannot open the logo font ") + boldPath();
        } else {
            boldCairo_ = cairo_ft_font_face_create_for_ft_face(boldFace_, 0);
        }
    }
    if (!boldCairo_) error = boldError_;
    return boldCairo_;
}

}  // namespace artgen
