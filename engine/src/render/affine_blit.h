#pragma once
// Draws a picture through any affine transform with bilinear sampling, several pixels at a time:
// SSE2 on every x86-64 processor, AVX2 where the processor has it, NEON on ARM, a scalar loop
// elsewhere, chosen once at run time. Used for rotated and scaled pictures and for particles,
// where pixman only has its generic C sampler.
//
// Sampling: a target pixel's centre maps to source coordinates (u, v); the four source pixels
// around (u − ½, v − ½) are mixed with 7-bit weights; pixels outside the picture are
// transparent. The result is multiplied channel by channel by a shade (tint and opacity) and
// composited "over" or "add" onto premultiplied 0xAARRGGBB pixels. Every path gives the same
// bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine::blit {

/// A picture with a transparent border of one pixel all round: `pixels` points at its (0, 0),
/// and rows −1 and `height`, columns −1 and `width` can be read.
struct Source {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;  // stride in pixels
};

/// Copies `w` × `h` pixels (rows of `stride` pixels) into `out` with the transparent border.
Source padded(const uint32_t* pixels, int w, int h, int stride, std::vector<uint32_t>& out);

struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;      // in pixels
    int x0, y0, x1, y1;  // the box drawn, in target pixels (x1, y1 exclusive)
    int ox = 0, oy = 0;  // the frame pixel that target pixel (0, 0) is
};

/// Multipliers for blue, green, red and alpha (255 leaves a channel as it is); premultiplied, so
/// the colour multipliers never exceed the alpha one.
struct Shade {
    uint8_t b = 255, g = 255, r = 255, a = 255;
    bool none() const { return (b & g & r & a) == 255; }
};

/// Over and add composite onto the target; replace writes what "over" would write onto a
/// transparent target, whatever the target held (drawAffine clears the pixels of its box that the
/// picture does not reach): a picture of its own built without clearing its memory first.
enum class Blend { Over, Add, Replace };

/// Draws `src` into the target box; `frameToSource` maps frame pixel coordinates (the centre of
/// pixel (x, y) is (x + ½, y + ½)) to source pixel coordinates. A pixel's samples depend only on
/// its place in the frame, so a picture drawn into a layer at any offset, or in parts, gives the
/// same bytes as drawn whole onto the frame.
void drawAffine(const Source& src, const Affine& frameToSource, const Target& dst, Shade shade, Blend blend);

/// Draws whole pixels without sampling: `h` rows of `w` pixels from `src` (rows of `srcStride`
/// pixels) onto `dst` (rows of `dstStride`), shaded and blended as drawAffine does. An opaque
/// source drawn "over" without a shade is copied. (Replace is drawAffine's only.)
void drawRows(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, int w, int h, Shade shade,
              Blend blend, bool opaque);

/// One premultiplied colour (0xAARRGGBB) "over" `h` rows of `w` pixels (rows of `dstStride`): a
/// plain fill when it is opaque, nothing when it is transparent.
void fillRows(uint32_t* dst, int dstStride, int w, int h, uint32_t colour);

enum class Path { Scalar, Sse2, Avx2, Neon };
/// The path drawAffine uses: the best this processor runs, unless a test chose another.
Path activePath();
/// Chooses a path (tests compare them); false when this build or processor has no such path.
bool usePath(Path p);
const char* pathName(Path p);

// One row of `n` target pixels: source coordinates in 16.16 fixed point, already less a half
// pixel, with every four taps inside the bordered picture. One function per path.
using RowFn = void (*)(const Source&, uint32_t* dst, int n, int32_t s, int32_t t, int32_t ds, int32_t dt,
                       Shade shade, Blend blend);
void rowScalar(const Source&, uint32_t*, int, int32_t, int32_t, int32_t, int32_t, Shade, Blend);
RowFn rowSse2();  // null where the build has no such path
RowFn rowAvx2();
RowFn rowNeon();
// One row of whole pixels, `n` long.
using CopyFn = void (*)(const uint32_t* src, uint32_t* dst, int n, Shade shade, Blend blend);
void copyScalar(const uint32_t*, uint32_t*, int, Shade, Blend);
CopyFn copySse2();
CopyFn copyAvx2();
CopyFn copyOpaqueSse2();  // a plain copy of opaque pixels (shade and blend are ignored)
CopyFn copyOpaqueAvx2();
CopyFn shadeOpaqueSse2();  // opaque pixels shaded with alpha kept at 255: no target read
CopyFn shadeOpaqueAvx2();
// One row of `n` pixels with a premultiplied colour "over" them.
using FillFn = void (*)(uint32_t* dst, int n, uint32_t colour);
void fillScalar(uint32_t*, int, uint32_t);
FillFn fillSse2();
FillFn fillAvx2();

}  // namespace engine::blit
