/*
 * Builds sprites that show a rectangle of a texture, taken from the cache by file name or handed
 * in directly. The factories start from an empty sprite and go through setFrame, which keeps
 * texture, rectangle and content size in step.
 */
#include "engine/sprite.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::createEmpty() {
    return Ref<Sprite>(new Sprite);
}

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Sprite> s = createEmpty();
    // An image that cannot be loaded still yields a sprite, only without a texture, so callers
    // need no null check.
    if (auto tex = TextureCache::instance().get(file))
        s->setFrame(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    return s;
}

Ref<Sprite> Sprite::createWithSheetCell(const std::string& file, Rect cell) {
    Ref<Sprite> s = createEmpty();
    if (auto tex = TextureCache::instance().get(file)) s->setFrame(tex, cell);
    return s;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    if (!texture) return createEmpty();
    // Measured before the texture is moved into the call below, since the moved-from reference can
    // no longer be asked for its size.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return createWithTexture(std::move(texture), whole);
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture, Rect cell) {
    Ref<Sprite> s = createEmpty();
    if (texture) s->setFrame(std::move(texture), cell);
    return s;
}

Ref<Sprite> Sprite::createCopyOf(const Sprite& other) {
    Ref<Sprite> s = createEmpty();
    // Only the frame is copied, and the texture is shared; flips, position and other node state
    // start at their defaults.
    if (other.texture_) s->setFrame(other.texture_, other.rect_);
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    auto tex = TextureCache::instance().get(file);
    // On failure the sprite keeps its old frame, anchor and flips.
    if (!tex) return false;
    setFrame(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    setAnchorPoint({0.5f, 0.5f});
    flipX_ = flipY_ = false;
    return true;
}

void Sprite::setFrame(Ref<Texture> texture, Rect cell) {
    texture_ = std::move(texture);
    rect_ = cell;
    // The size follows the cell, not the texture: a 64x32 cell of a 256x256 sheet makes a 64x32
    // sprite.
    setContentSize(cell.size);
}

std::string Sprite::file() const {
    return texture_ ? texture_->path() : std::string();
}

}  // namespace engine
