#pragma once
// The two faces artgen draws with: the colour emoji font (pictures of things) and a bold face for the
// logos and the contact sheets' captions. One instance per worker thread.

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <string>

namespace artgen {

class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The glyph of one code point as a premultiplied ARGB surface (owned by this object), or nullptr
    /// with the reason in `error`.
    cairo_surface_t* emoji(uint32_t codePoint, std::string& error);
    /// The bold face for cairo's text calls (shared, alive to the end of the program), or nullptr
    /// with the reason in `error`.
    static cairo_font_face_t* bold(std::string& error);

    static const char* emojiPath();
    static const char* boldPath();

private:
    FT_Library lib_ = nullptr;
    FT_Face emojiFace_ = nullptr;
    std::string emojiError_;
    bool emojiTried_ = false;
    std::map<uint32_t, cairo_surface_t*> glyphs_;
};

}  // namespace artgen
