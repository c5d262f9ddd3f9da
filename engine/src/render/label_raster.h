#pragma once
// Lays a label's UTF-8 text out in its box, shaped by HarfBuzz, and rasterises it with FreeType
// white on transparent. A character the font lacks shows as the font's own .notdef glyph.

#include <map>
#include <string>
#include <unordered_map>

#include "engine/label.h"
#include "engine/texture.h"

namespace engine {

class LabelRaster {
public:
    LabelRaster();
    ~LabelRaster();
    LabelRaster(const LabelRaster&) = delete;
    LabelRaster& operator=(const LabelRaster&) = delete;

    struct Picture {
        Ref<Texture> texture;            ///< null when the font cannot be read or the text is empty
        float offsetX = 0, offsetY = 0;  ///< where the picture's bottom-left lies in the label's space
    };
    /// Text wider than the box wraps at spaces; lines are aligned as asked; what still does not
    /// fit is drawn beyond the box rather than cut. A label whose text, font, size, box and
    /// alignment are those of its last picture gets that picture back without a look-up.
    const Picture& picture(const Label& label);

private:
    struct Face;
    Face* face(const std::string& fontPath);
    const Picture& build(const Label& label);
    struct Last {
        std::string font, text;
        float fontSize;
        Size box;
        HAlign h;
        VAlign v;
        Picture picture;
    };
    std::unordered_map<const Label*, Last> last_;
    void* library_ = nullptr;
    std::map<std::string, Face*> faces_;
    std::map<std::string, Picture> cache_;
};

}  // namespace engine
