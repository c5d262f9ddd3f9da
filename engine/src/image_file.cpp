// PNG through libpng (its simplified API for reading), JPEG through libjpeg (turbo). Both decode straight
// into the 0xAARRGGBB layout (B, G, R, A bytes on little-endian machines) and are premultiplied here.

#include "engine/host/image_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>
#include <png.h>

#include "engine/files.h"

namespace engine {

namespace {

bool isPng(const std::vector<uint8_t>& b) {
    // The size comes first, because png_sig_cmp reads eight bytes.
    return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}
bool isJpeg(const std::vector<uint8_t>& b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Scales colour by alpha, rounding to the nearest step: colour 200 at alpha 128 gives (25600 +
// 127) / 255 = 100. Opaque pixels are left alone, and alpha 0 turns the whole pixel to 0.
void premultiply(std::vector<uint32_t>& px) {
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
        p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
    }
}

// `out` is written only once decoding has succeeded, so a failure leaves the caller's picture as
// it was.
bool decodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    // Has libpng convert whatever the file holds to four 8-bit channels, so the buffer below can
    // count on one uint32_t per pixel. It must be set before png_image_finish_read.
    image.format = PNG_FORMAT_BGRA;
    // Checked before the buffer is allocated: at the largest size allowed, 16384 by 16384, the
    // pixels already take 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        error = "unsupported image size";
        return false;
    }
    std::vector<uint32_t> px(static_cast<size_t>(image.width) * image.height);
    // A stride of 0 means rows without padding. On failure the message is copied before the image
    // is freed.
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    premultiply(px);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(px);
    return true;
}

// `mgr` must stay the first member: libjpeg hands back only a pointer to it, which the handlers
// cast to the whole JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cutShort = false;
};

// Warnings are not printed: stray bytes between markers (common in cameras' files) are passed
// over, and a file that cannot be decoded gets one message of our own. A file cut short is
// refused as a cut-short PNG is, rather than shown with its missing part grey.
void jpegQuiet(j_common_ptr) {}
void jpegWarning(j_common_ptr cinfo, int level) {
    // A negative level marks a warning, the others are trace messages. At the end of its data
    // libjpeg warns and carries on, so the flag is only noted here and decodeJpegInto refuses the
    // picture afterwards.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegError*>(cinfo->err)->cutShort = true;
}

// libjpeg requires that this handler does not return, hence the jump back to decodeJpegInto. The
// text is formatted first, while `cinfo` still exists.
void jpegFail(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

// Keeps C++ objects with destructors out of the setjmp frame.
bool decodeJpegInto(const uint8_t* data, size_t size, int& w, int& h, uint32_t** pixels, char* message) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = jpegQuiet;
    err.mgr.emit_message = jpegWarning;
    *pixels = nullptr;
    // Set before the first decoding call, since those can end in jpegFail. The buffer's address
    // lives in the caller's variable, because a local changed after setjmp has no dependable value
    // after the jump.
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        std::free(*pixels);
        *pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Must come after jpeg_read_header, which picks a default, and before jpeg_start_decompress.
    // libjpeg-turbo fills the alpha byte with 255, so JPEG pixels need no premultiplying.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    *pixels = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(w) * h * 4));
    if (!*pixels) {
        std::strncpy(message, "out of memory", JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, so the row's address is worked out anew on
        // each pass.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(*pixels + static_cast<size_t>(cinfo.output_scanline) * w);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Tested only after the last libjpeg call, as the data may run out during any of the reads.
    if (err.cutShort) {
        std::strncpy(message, "the file ends before the picture does", JMSG_LENGTH_MAX);
        std::free(*pixels);
        *pixels = nullptr;
        return false;
    }
    return true;
}

// On success the malloc'd buffer passes to this function, which copies it and frees it; on failure
// decodeJpegInto has already released it.
bool decodeJpeg(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    int w = 0, h = 0;
    uint32_t* px = nullptr;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!decodeJpegInto(bytes.data(), bytes.size(), w, h, &px, message)) {
        error = message;
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(px, px + static_cast<size_t>(w) * h);
    std::free(px);
    return true;
}

}  // namespace

// Goes by the first bytes, not by a file name, so a JPEG named .png still decodes.
bool decodeImageMemory(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
    if (isPng(bytes)) return decodePng(bytes, out, error);
    if (isJpeg(bytes)) return decodeJpeg(bytes, out, error);
    error = bytes.empty() ? "empty file" : "not a PNG or JPEG file";
    return false;
}

bool decodeImageFile(const std::string& path, DecodedImage& out, std::string& error) {
    std::vector<uint8_t> bytes;
    // FileKind::Picture caps the file at 64 MiB and readFile refuses anything but a regular file.
    if (!readFile(path, FileKind::Picture, bytes, error)) return false;
    return decodeImageMemory(bytes, out, error);
}

// The reverse of decoding: PNG stores colour not multiplied by alpha, so a copy of the pixels is
// converted back and `in` stays untouched. On success `out` holds the complete file.
bool encodePng(const DecodedImage& in, std::vector<uint8_t>& out, std::string& error, PngSettings settings) {
    if (in.width <= 0 || in.height <= 0 || in.pixels.size() != static_cast<size_t>(in.width) * in.height) {
        error = "no picture to encode";
        return false;
    }
    std::vector<uint32_t> straight(in.pixels);
    for (uint32_t& p : straight) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        // Colour cannot be recovered at alpha 0, and the division below would be by zero.
        if (a == 0) {
            p = 0;
            continue;
        }
        // Rounding can cost a step on a round trip: 200 at alpha 128 is stored as 100 and comes
        // back as (25500 + 64) / 128 = 199. The cap covers colours greater than their alpha.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    // libpng's full API, for the compression level and row filters.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    out.clear();
    // `rows` and `straight` are built before setjmp, so an error jump skips no destructor of
    // theirs.
    std::vector<png_bytep> rows(static_cast<size_t>(in.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot encode the PNG";
        out.clear();
        return false;
    }
    // libpng passes its output on in pieces, and each is appended to `out`. With no file behind it
    // there is nothing to flush.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(in.width), static_cast<png_uint_32>(in.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, std::clamp(settings.level, 0, 9));
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_write_info(png, info);
    png_set_bgr(png);  // the pixels' bytes run B, G, R, A
    // The row pointers lead into `straight`, which must not be resized until png_write_image is
    // done.
    for (int y = 0; y < in.height; ++y)
        rows[static_cast<size_t>(y)] =
            reinterpret_cast<png_bytep>(straight.data() + static_cast<size_t>(y) * in.width);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace engine
