// A picture of an X window or screen (xwd's format, 24 or 32 bits a pixel) as a PNG, for the
// window tests: prints the picture's width and height, then the colour (RRGGBB) at each X,Y
// given after the file names, so a shell script can look at the screen.
//   xwd_to_png IN.xwd OUT.png [X,Y]...

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/host/image_file.h"

namespace {

uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xwd_to_png IN.xwd OUT.png [X,Y]...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 100) {
        std::fprintf(stderr, "xwd_to_png: %s is not an xwd picture\n", argv[1]);
        return 1;
    }
    const uint32_t headerSize = be32(b, 0), width = be32(b, 16), height = be32(b, 20),
                   byteOrder = be32(b, 28), bitsPerPixel = be32(b, 44), bytesPerLine = be32(b, 48),
                   colours = be32(b, 76);
    const size_t start = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || start + size_t(bytesPerLine) * height > b.size()) {
        std::fprintf(stderr, "xwd_to_png: only 32-bit pictures are read (this one has %u)\n", bitsPerPixel);
        return 1;
    }
    engine::DecodedImage image;
    image.width = int(width), image.height = int(height);
    image.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &b[start + size_t(y) * bytesPerLine + size_t(x) * 4];
            const uint32_t v =
                byteOrder == 0 ? (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0])
                               : be32(b, size_t(p - b.data()));
            image.pixels[size_t(y) * width + x] = 0xff000000u | (v & 0xffffffu);
        }
    std::vector<uint8_t> png;
    std::string error;
    if (!engine::encodePng(image, png, error)) {
        std::fprintf(stderr, "xwd_to_png: %s\n", error.c_str());
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    std::printf("%u %u\n", width, height);
    for (int i = 3; i < argc; ++i) {
        unsigned x = 0, y = 0;
        if (std::sscanf(argv[i], "%u,%u", &x, &y) != 2 || x >= width || y >= height) {
            std::printf("outside\n");
            continue;
        }
        std::printf("%06x\n", image.pixels[size_t(y) * width + x] & 0xffffffu);
    }
    return 0;
}
