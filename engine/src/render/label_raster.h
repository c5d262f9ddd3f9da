#pragma once
// Lays a label's text out in its box with FreeType and rasterises it white on transparent.

#include <map>
#include <string>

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
    /// fit is drawn beyond the box rather than cut.
    const Picture& picture(const Label& label);

private:
    struct Face;
    Face* face(const std::string& fontPath);
    void* library_ = nullptr;
    std::map<std::string, Face*> faces_;
    std::map<std::string, Picture> cache_;
};

}  // namespace engine
