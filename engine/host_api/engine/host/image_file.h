#pragma once
// Reading PNG and JPEG files into premultiplied pixels, and writing straight-alpha RGBA PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  ///< premultiplied 0xAARRGGBB, top row first
};

/// Decodes by content (PNG or JPEG signature). On failure returns false and says why in `error`.
bool decodeImageFile(const std::string& path, DecodedImage& out, std::string& error);
bool decodeImageMemory(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);
/// Encodes premultiplied pixels as an RGBA PNG with straight alpha, top row first.
bool encodePng(const DecodedImage& image, std::vector<uint8_t>& out, std::string& error);

}  // namespace engine
