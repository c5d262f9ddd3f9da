/*
 * Holds decoded images with facts worked out once from their pixels, and a cache that loads them
 * by asset path under a byte budget. get() returns the cached picture or decodes the file, and
 * after a load trim() drops pictures that only the cache holds, the longest unasked first.
 * Pictures held elsewhere are not dropped by trim(), so the total can stay over the budget.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cstdio>

#include "engine/files.h"
#include "engine/host/image_file.h"

namespace engine {

namespace {
long gLiveTextures = 0;

/// From the centre pixel outwards, one side at a time while the row or column it adds is wholly
/// opaque.
Texture::Area growOpaqueArea(const std::vector<uint32_t>& px, int w, int h) {
    if (w <= 0 || h <= 0 || px.size() != static_cast<size_t>(w) * h) return {};
    auto solid = [&](int x0, int y0, int x1, int y1) {  // x1, y1 exclusive
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (px[static_cast<size_t>(y) * w + x] >> 24 != 255) return false;
        return true;
    };
    // In a 4x4 image whose column 0 alone is transparent, the area starts at pixel (2, 2), grows
    // to columns 1-3 and rows 1-3, then up to row 0, and ends as {1, 0, 3, 4}. The sides take
    // turns, so the result need not be the largest opaque rectangle.
    int x0 = w / 2, y0 = h / 2, x1 = x0 + 1, y1 = y0 + 1;
    if (!solid(x0, y0, x1, y1)) return {};
    for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && solid(x0 - 1, y0, x0, y1)) --x0, grew = true;
        if (x1 < w && solid(x1, y0, x1 + 1, y1)) ++x1, grew = true;
        if (y0 > 0 && solid(x0, y0 - 1, x1, y0)) --y0, grew = true;
        if (y1 < h && solid(x0, y1, x1, y1 + 1)) ++y1, grew = true;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Ref<Texture> Texture::create(int width, int height, std::vector<uint32_t> pixels, std::string path) {
    return Ref<Texture>(new Texture(width, height, std::move(pixels), std::move(path)));
}

Texture::Texture(int w, int h, std::vector<uint32_t> px, std::string path)
    : width_(w), height_(h), pixels_(std::move(px)), path_(std::move(path)) {
    opaque_ = !pixels_.empty() &&
              std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return p >> 24 == 255; });
    // front() is read only when there are pixels, since the && stops first.
    uniform_ = !pixels_.empty() && std::all_of(pixels_.begin(), pixels_.end(),
                                               [first = pixels_.front()](uint32_t p) { return p == first; });
    opaqueArea_ = opaque_ ? Area{0, 0, w, h} : growOpaqueArea(pixels_, w, h);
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
    ++requests_;
    if (auto it = cache_.find(assetPath); it != cache_.end()) {
        it->second.asked = requests_;
        return it->second.texture;
    }
    // A path that failed once is not tried again until clear(), so its message is not repeated at
    // each request.
    if (failed_.count(assetPath)) return nullptr;
    DecodedImage img;
    std::string error;
    if (!decodeImageFile(Assets::resolve(assetPath), img, error)) {
        failed_.insert(assetPath);
        std::fprintf(stderr, "velmira: cannot load image \"%s\": %s\n", assetPath.c_str(), error.c_str());
        return nullptr;
    }
    auto tex = Texture::create(img.width, img.height, std::move(img.pixels), assetPath);
    // Four bytes a pixel: a 100x50 image adds 20000.
    const size_t bytes = tex->pixels().size() * sizeof(uint32_t);
    cache_[assetPath] = Entry{tex, requests_, bytes};
    bytes_ += bytes;
    trim();  // the new picture is held here, so it stays
    return tex;
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

void TextureCache::trim() {
    if (bytes_ <= budget_) return;
    // Only a picture the cache alone holds can go; the oldest asked for goes first.
    std::vector<std::unordered_map<std::string, Entry>::iterator> idle;
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.texture->referenceCount() == 1) idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a->second.asked < b->second.asked; });
    // Erasing an unordered_map entry leaves iterators to the others valid, so the sorted list
    // stays usable.
    for (auto it : idle) {
        if (bytes_ <= budget_) break;
        bytes_ -= it->second.bytes;
        cache_.erase(it);
    }
}

void TextureCache::clear() {
    // Only the cache's references go: textures held elsewhere live on and still count in
    // liveCount(). Failed paths may be tried again, and the budget stays as set.
    cache_.clear();
    failed_.clear();
    bytes_ = 0;
}

}  // namespace engine
