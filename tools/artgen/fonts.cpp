/*
 * Opens the emoji font and the bold font and hands out cairo objects made from them. Emoji glyphs
 * are rendered with FreeType on first request and kept per Fonts object, whose destructor frees
 * them. The bold face is instead created once per process and shared.
 */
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
    // A failed start is not reported here; emoji finds lib_ null and gives the reason.
    if (FT_Init_FreeType(&lib_)) lib_ = nullptr;
}

Fonts::~Fonts() {
    for (auto& [cp, s] : glyphs_) cairo_surface_destroy(s);
    // The face must go before the library that made it.
    if (emojiFace_) FT_Done_Face(emojiFace_);
    if (lib_) FT_Done_FreeType(lib_);
}

cairo_surface_t* Fonts::emoji(uint32_t cp, std::string& error) {
    if (!emojiTried_) {
        // Set before the attempt, so a missing font is tried once and later calls return the
        // stored error.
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
    // Failures below are not cached, so a bad code point is looked up again on each call.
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
    // The copy below takes 4 bytes a pixel; a grey glyph has 1 and would be read past its end.
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) {
        error = std::string("U+") + hex + " is not a colour picture in the emoji font";
        return nullptr;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bm.width),
                                                    static_cast<int>(bm.rows));
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // FreeType steps rows by pitch, cairo by stride. Both hold premultiplied BGRA bytes on a
    // little-endian machine.
    for (unsigned y = 0; y < bm.rows; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * stride, bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch,
                    bm.width * 4);
    cairo_surface_mark_dirty(s);
    glyphs_[cp] = s;
    return s;
}

cairo_font_face_t* Fonts::bold(std::string& error) {
    // One face for the whole run, shared by the threads (cairo locks it while it renders): cairo
    // keeps font faces cached past their last reference, so the FreeType face under it must stay
    // alive to the end of the program.
    struct Shared {
        FT_Library lib = nullptr;
        FT_Face face = nullptr;
        cairo_font_face_t* cairo = nullptr;
    };
    // C++ runs a static local's initialiser once even when threads arrive together; a failure is
    // kept for the whole run.
    static const Shared shared = [] {
        Shared s;
        if (FT_Init_FreeType(&s.lib) == 0 && FT_New_Face(s.lib, boldPath(), 0, &s.face) == 0)
            s.cairo = cairo_ft_font_face_create_for_ft_face(s.face, 0);
        return s;
    }();
    if (!shared.cairo) error = std::string("cannot open the logo font ") + boldPath();
    return shared.cairo;
}

}  // namespace artgen
