#pragma once
// A picture node: a whole image file, a cell of a sheet, a copy of another sprite's picture,
// or empty. Its content size is its picture's size in pixels (1 pixel = 1 design unit).

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    /// A missing or unreadable file gives an empty sprite of size 0.
    static Ref<Sprite> create(const std::string& file);
    /// A cell of a sheet; `cell` is in pixels from the image's top-left corner.
    static Ref<Sprite> createWithSheetCell(const std::string& file, Rect cell);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture, Rect cell);
    /// A new sprite showing `other`'s picture as it is now; later changes to `other` do not follow.
    static Ref<Sprite> createCopyOf(const Sprite& other);
    static Ref<Sprite> createEmpty();

    /// Gives this same sprite another picture; everything else stays except the anchor (back
    /// to the centre) and the flips (cleared). A missing file keeps the old picture and
    /// returns false.
    bool initWithFile(const std::string& file);
    /// Shows `cell` of `texture` and takes its size; anchor, flips and position stay.
    void setFrame(Ref<Texture> texture, Rect cell);

    Texture* texture() const { return texture_.get(); }
    Ref<Texture> textureRef() const { return texture_; }
    Rect textureRect() const { return rect_; }
    /// The asset path of the picture ("" for empty or built-in pictures).
    std::string file() const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setAdditive(bool a) { additive_ = a; }
    bool isAdditive() const { return additive_; }

protected:
    Sprite();

private:
    Ref<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false, additive_ = false;
};

}  // namespace engine
