#pragma once
// Decoded pictures and the cache that shares them by path.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ref.h"

namespace engine {

/// A decoded picture: premultiplied 0xAARRGGBB pixels, top row first.
class Texture : public RefCounted {
public:
    static Ref<Texture> create(int width, int height, std::vector<uint32_t> pixels, std::string path = {});
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    /// Every pixel fully opaque (the renderer copies such pictures instead of blending them).
    bool isOpaque() const { return opaque_; }
    /// Every pixel the same (the renderer fills such pictures with their colour).
    bool isUniform() const { return uniform_; }
    /// A rectangle of fully opaque pixels around the picture's centre, as large as it grows
    /// (pixels, top row first; empty when the centre is not opaque): what lies under it is hidden.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Area opaqueArea() const { return opaqueArea_; }
    /// The asset path it was loaded from (empty for built-in pictures).
    const std::string& path() const { return path_; }
    static long liveCount();

private:
    Texture(int w, int h, std::vector<uint32_t> px, std::string path);
    ~Texture() override;
    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::string path_;
    bool opaque_ = false, uniform_ = false;
    Area opaqueArea_;
};

/// Loads PNG and JPEG files by asset path ("gfx/..."), once each. A missing or unreadable file
/// gives null and one warning on standard error. Pictures nothing else holds any longer stay for
/// the next scene that asks for them, up to a budget of decoded bytes; past it the least recently
/// asked for of those are let go (and decoded again if asked for later).
class TextureCache {
public:
    // Bytes: the largest dish's pictures and the hub's stay decoded between orders of that dish
    // (smaller budgets decode some of them again every order).
    static constexpr size_t kDefaultBudget = 64u << 20;
    static TextureCache& instance();
    Ref<Texture> get(const std::string& assetPath);
    void clear();
    size_t size() const { return cache_.size(); }
    bool holds(const std::string& assetPath) const { return cache_.count(assetPath) > 0; }
    /// Decoded bytes of every picture held, in use or not.
    size_t bytes() const { return bytes_; }
    void setBudget(size_t bytes);
    /// Every asset path asked for since start (found or not), for asset checks.
    const std::unordered_set<std::string>& requested() const { return requested_; }
    void forgetRequests() { requested_.clear(); }

private:
    struct Entry {
        Ref<Texture> texture;
        uint64_t asked = 0;  // when it was last asked for, in requests
        size_t bytes = 0;
    };
    void trim();
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_set<std::string> failed_, requested_;
    size_t bytes_ = 0, budget_ = kDefaultBudget;
    uint64_t requests_ = 0;
};

}  // namespace engine
