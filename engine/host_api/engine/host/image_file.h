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
/// How hard the PNG encoder works: zlib's level (0 to 9) and the row filters it may choose from
/// (libpng's PNG_FILTER_* bits). The defaults were measured on the dish photo (order_bench's
/// BM_EncodePhoto): level 1 with the "up" filter encodes it four to five times faster than libpng's
/// defaults (level 6, every filter) for a file about a third larger.
struct PngSettings {
    int level = 1;
    int filters = 0x20;  // "up"
};
/// Encodes premultiplied pixels as an RGBA PNG with straight alpha, top row first.
bool encodePng(const DecodedImage& image, std::vector<uint8_t>& out, std::string& error, PngSettings settings = {});

}  // namespace engine
