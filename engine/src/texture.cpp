#include "engine/texture.h"

#include <algorithm>
#include <cstdio>

#include "engine/files.h"
#include "engine/host/image_file.h"

namespace engine {

namespace {
long gLiveTextures = 0;
}

Ref<Texture> Texture::create(int width, int height, std::vector<uint32_t> pixels, std::string path) {
    return Ref<Texture>(new Texture(width, height, std::move(pixels), std::move(path)));
}

Texture::Texture(int w, int h, std::vector<uint32_t> px, std::string path)
    : width_(w), height_(h), pixels_(std::move(px)), path_(std::move(path)) {
    opaque_ = !pixels_.empty() &&
              std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return p >> 24 == 255; });
    uniform_ = !pixels_.empty() && std::all_of(pixels_.begin(), pixels_.end(),
                                               [first = pixels_.front()](uint32_t p) { return p == first; });
    ++gLiveTextures;
}

Texture::~Texture() {
    --gLiveTextures;
}

long Texture::liveCount() {
    return gLiveTextures;
}

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

Ref<Texture> TextureCache::get(const std::string& assetPath) {
    requested_.insert(assetPath);
    if (auto it = cache_.find(assetPath); it != cache_.end()) return it->second;
    if (failed_.count(assetPath)) return nullptr;
    DecodedImage img;
    std::string error;
    if (!decodeImageFile(Assets::resolve(assetPath), img, error)) {
        failed_.insert(assetPath);
        std::fprintf(stderr, "velmira: cannot load image \"%s\": %s\n", assetPath.c_str(), error.c_str());
        return nullptr;
    }
    auto tex = Texture::create(img.width, img.height, std::move(img.pixels), assetPath);
    cache_[assetPath] = tex;
    return tex;
}

void TextureCache::clear() {
    cache_.clear();
    failed_.clear();
}

}  // namespace engine
