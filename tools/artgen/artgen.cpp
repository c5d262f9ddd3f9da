// Builds the placeholder art and sound pack from the manifest: labelled coloured shapes with
// transparency around them, JPEG backdrops, short OGG tones and loops, spoken lines through
// espeak-ng when it is installed, and the label font copied from the system.
//
//   artgen MANIFEST OUTDIR

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "engine/files.h"
#include "engine/host/image_file.h"
#include "font5x7.h"
#include "manifest.h"
#include "ogg_writer.h"

namespace fs = std::filesystem;
using assets::Entry;

namespace {

// ---- Pictures ----

struct Canvas {
    int w, h;
    std::vector<float> r, g, b, a;  // straight colour, 0..1
    Canvas(int w_, int h_) : w(w_), h(h_), r(w_ * h_), g(w_ * h_), b(w_ * h_), a(w_ * h_) {}
    void blend(int x, int y, float cr, float cg, float cb, float ca) {
        if (x < 0 || y < 0 || x >= w || y >= h || ca <= 0) return;
        const int i = y * w + x;
        const float na = ca + a[i] * (1 - ca);
        if (na <= 0) return;
        r[i] = (cr * ca + r[i] * a[i] * (1 - ca)) / na;
        g[i] = (cg * ca + g[i] * a[i] * (1 - ca)) / na;
        b[i] = (cb * ca + b[i] * a[i] * (1 - ca)) / na;
        a[i] = na;
    }
};

struct Rgb {
    float r, g, b;
    Rgb scaled(float k) const { return {std::min(1.f, r * k), std::min(1.f, g * k), std::min(1.f, b * k)}; }
};

Rgb rgb(unsigned c) {
    return {((c >> 16) & 255) / 255.f, ((c >> 8) & 255) / 255.f, (c & 255) / 255.f};
}

// Coverage of a rounded rectangle inset by `inset`, with corner radius `rad`, at pixel (x, y).
float roundedRect(int x, int y, int w, int h, float inset, float rad) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    const float cx = std::clamp(px, x0 + rad, x1 - rad), cy = std::clamp(py, y0 + rad, y1 - rad);
    const float d = std::hypot(px - cx, py - cy) - rad;
    return std::clamp(0.5f - d, 0.f, 1.f);
}

float ellipse(int x, int y, float cx, float cy, float rx, float ry) {
    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
    const float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    return std::clamp(0.5f - d, 0.f, 1.f);
}

void letter(Canvas& c, const std::string& text, int cx, int cy, int maxW, int maxH, Rgb ink) {
    if (text.empty() || maxW < 6 || maxH < 8) return;
    int scale = std::max(1, std::min(maxW / (static_cast<int>(text.size()) * 6), maxH / 8));
    std::string t = text;
    if (static_cast<int>(t.size()) * 6 * scale > maxW) t = t.substr(0, std::max(1, maxW / 6));
    const int tw = static_cast<int>(t.size()) * 6 * scale - scale, th = 7 * scale;
    const int left = cx - tw / 2, top = cy - th / 2;
    for (size_t i = 0; i < t.size(); ++i) {
        const artgen::Glyph* gl = artgen::glyphFor(t[i]);
        if (!gl) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (gl->rows[row] & (16 >> col))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            c.blend(left + static_cast<int>(i) * 6 * scale + col * scale + dx,
                                    top + row * scale + dy, ink.r, ink.g, ink.b, 1);
    }
}

std::string shortName(const std::string& path) {
    std::string n = fs::path(path).stem().string();
    for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return n;
}

Rgb inkFor(Rgb c) {
    const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return lum > 0.55f ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{1, 1, 1};
}

Canvas draw(const Entry& e) {
    Canvas c(e.width, e.height);
    const Rgb base = rgb(e.color), dark = base.scaled(0.6f);
    const int w = e.width, h = e.height;
    const std::string name = shortName(e.path);
    auto fill = [&](auto coverage, Rgb col, float alpha = 1) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.blend(x, y, col.r, col.g, col.b, alpha * coverage(x, y));
    };
    const float edge = std::max(2.f, std::min(w, h) * 0.06f);
    if (e.look == "backdrop" || e.look == "room") {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float k = 0.8f + 0.35f * y / h + (((x / 64) + (y / 64)) % 2 ? 0.05f : 0.f);
                const Rgb col = base.scaled(k);
                c.blend(x, y, col.r, col.g, col.b, 1);
            }
        letter(c, name, w / 2, 40, std::min(w - 40, 600), 48, inkFor(base));
        for (int y = e.holeY; y < e.holeY + e.holeH && y < h; ++y)  // a window onto what lies behind
            for (int x = e.holeX; x < e.holeX + e.holeW && x < w; ++x)
                c.a[static_cast<size_t>(y) * w + x] = 0;
        return c;
    }
    if (e.look == "curtain") {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb col = (x / 40) % 2 ? base : base.scaled(1.25f);
                c.blend(x, y, col.r, col.g, col.b, 1);
            }
        return c;
    }
    if (e.look == "shadow") {  // a soft dark ellipse
        fill([&](int x, int y) { return ellipse(x, y, w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1); }, base,
             0.35f);
        return c;
    }
    if (e.look == "glass") {  // see-through, with a rim, so what is inside shows
        const float rad = std::min(w, h) * 0.12f;
        fill([&](int x, int y) { return roundedRect(x, y, w, h, 1, rad); }, dark, 0.8f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int i = y * w + x;
                if (roundedRect(x, y, w, h, 1 + edge, std::max(0.f, rad - edge)) > 0.5f) c.a[i] = 0.22f;
            }
        letter(c, name, w / 2, static_cast<int>(edge * 2 + h * 0.08f), static_cast<int>(w * 0.8f),
               static_cast<int>(h * 0.1f), inkFor(dark));
        return c;
    }
    if (e.look == "dimmer") {
        fill([](int, int) { return 1.f; }, base, 0.55f);
        return c;
    }
    if (e.look == "glow") {
        const float cx = w / 2.f, cy = h / 2.f, rmax = std::min(w, h) / 2.f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, r = std::hypot(dx, dy) / rmax;
                if (r >= 1) continue;
                const float rays = 0.5f + 0.5f * std::cos(12 * std::atan2(dy, dx));
                c.blend(x, y, base.r, base.g, base.b, (1 - r) * (0.35f + 0.5f * rays));
            }
        return c;
    }
    if (e.look == "sheet" && e.cellW > 0 && e.cellH > 0) {
        int n = 0;
        for (int cy = 0; cy + e.cellH <= h; cy += e.cellH)
            for (int cx = 0; cx + e.cellW <= w; cx += e.cellW, ++n) {
                const Rgb col = base.scaled(0.7f + 0.08f * n);
                for (int y = 0; y < e.cellH; ++y)
                    for (int x = 0; x < e.cellW; ++x)
                        c.blend(
                            cx + x, cy + y, col.r, col.g, col.b,
                            ellipse(x, y, e.cellW / 2.f, e.cellH / 2.f, e.cellW * 0.42f, e.cellH * 0.42f));
                letter(c, std::to_string(n + 1), cx + e.cellW / 2, cy + e.cellH / 2, e.cellW / 2, e.cellH / 2,
                       inkFor(col));
            }
        return c;
    }
    if (e.look == "round") {
        fill([&](int x, int y) { return ellipse(x, y, w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1); }, dark);
        fill([&](int x,
                 int y) { return ellipse(x, y, w / 2.f, h / 2.f, w / 2.f - 1 - edge, h / 2.f - 1 - edge); },
             base);
    } else {  // panel, button, bar
        const float rad = e.look == "panel" ? std::min(w, h) * 0.12f : std::min(w, h) * 0.45f;
        fill([&](int x, int y) { return roundedRect(x, y, w, h, 1, rad); }, dark);
        fill([&](int x, int y) { return roundedRect(x, y, w, h, 1 + edge, std::max(0.f, rad - edge)); },
             base);
    }
    const int textW = static_cast<int>(w * (e.look == "round" ? 0.62f : 0.86f));
    const int textH = static_cast<int>(h * (e.look == "panel" ? 0.2f : 0.5f));
    letter(c, name, w / 2, e.look == "panel" ? static_cast<int>(edge * 2 + textH / 2) : h / 2, textW, textH,
           inkFor(base));
    return c;
}

bool writePng(const Canvas& c, const std::string& path) {
    engine::DecodedImage img{c.w, c.h, std::vector<uint32_t>(c.r.size())};
    for (size_t i = 0; i < c.r.size(); ++i) {
        const float a = c.a[i];
        auto ch = [&](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v * a, 0.f, 1.f) * 255));
        };
        img.pixels[i] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r[i]) << 16) |
                        (ch(c.g[i]) << 8) | ch(c.b[i]);
    }
    std::vector<uint8_t> png;
    std::string err;
    return engine::encodePng(img, png, err) && engine::writeFileAtomically(path, png, err);
}

bool writeJpeg(const Canvas& c, const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(c.w);
    cinfo.image_height = static_cast<JDIMENSION>(c.h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(c.w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < c.w; ++x) {
            const int i = y * c.w + x;
            row[x * 3] = static_cast<JSAMPLE>(std::lround(c.r[i] * 255));
            row[x * 3 + 1] = static_cast<JSAMPLE>(std::lround(c.g[i] * 255));
            row[x * 3 + 2] = static_cast<JSAMPLE>(std::lround(c.b[i] * 255));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

// ---- Sounds ----

struct Pcm {
    int rate = 22050;
    std::vector<float> samples;  // mono
};

Pcm tone(const std::string& name, double seconds) {
    Pcm p;
    const double f = 440.0 * std::pow(2.0, static_cast<double>(std::hash<std::string>{}(name) % 12) / 12.0);
    const auto n = static_cast<size_t>(seconds * p.rate);
    p.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / p.rate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-3.0 * t / seconds);
        p.samples[i] = static_cast<float>(0.4 * env * std::sin(2 * std::numbers::pi * f * t));
    }
    return p;
}

Pcm music(const std::string& name, double seconds) {
    Pcm p;
    static constexpr double kScale[] = {0, 4, 7, 12, 7, 4, 2, 5, 9, 5};
    const double root = 220.0 * std::pow(2.0, static_cast<double>(std::hash<std::string>{}(name) % 7) / 12.0);
    const auto n = static_cast<size_t>(seconds * p.rate);
    const double beat = seconds / 16;
    p.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / p.rate;
        const int k = static_cast<int>(t / beat);
        const double local = t - k * beat;
        const double f = root * std::pow(2.0, kScale[k % 10] / 12.0);
        const double env = std::min(1.0, local / 0.01) * std::exp(-4.0 * local / beat);
        p.samples[i] = static_cast<float>(0.3 * env * std::sin(2 * std::numbers::pi * f * t));
    }
    return p;
}

bool readWav(const std::string& path, Pcm& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return false;
    int channels = 1, bits = 16;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t len;
        std::memcpy(&len, d.data() + pos + 4, 4);
        const char* body = d.data() + pos + 8;
        if (!std::memcmp(d.data() + pos, "fmt ", 4) && len >= 16) {
            uint16_t ch, bps;
            uint32_t rate;
            std::memcpy(&ch, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            std::memcpy(&bps, body + 14, 2);
            channels = ch;
            bits = bps;
            out.rate = static_cast<int>(rate);
        } else if (!std::memcmp(d.data() + pos, "data", 4)) {
            if (bits != 16 || channels < 1) return false;
            // espeak-ng writes an open-ended length when streaming; take what is there.
            const size_t avail = std::min<size_t>(len, d.size() - pos - 8);
            const size_t frames = avail / (2 * channels);
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int16_t s;
                std::memcpy(&s, body + i * 2 * channels, 2);
                out.samples[i] = s / 32768.f;
            }
            return !out.samples.empty();
        }
        pos += 8 + len + (len & 1);
    }
    return false;
}

bool speak(const std::string& text, Pcm& out, const fs::path& tmp) {
    const std::string wav = (tmp / "speech.wav").string();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        execlp("espeak-ng", "espeak-ng", "-v", "en", "-s", "150", "-w", wav.c_str(), text.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && readWav(wav, out);
}

bool writeOgg(const Pcm& p, const std::string& path) {
    return assets::writeOgg(path, p.rate, 1, static_cast<long>(p.samples.size()),
                            [&](int, long i) { return p.samples[static_cast<size_t>(i)]; });
}

bool build(const Entry& e, const fs::path& out, const fs::path& tmp) {
    const std::string target = (out / e.path).string();
    fs::create_directories(fs::path(target).parent_path());
    switch (e.kind) {
        case Entry::Image: {
            const Canvas c = draw(e);
            return fs::path(e.path).extension() == ".jpg" ? writeJpeg(c, target) : writePng(c, target);
        }
        case Entry::Sound: {
            Pcm p;
            if (e.sound == "voice" && speak(e.text, p, tmp)) return writeOgg(p, target);
            return writeOgg(e.sound == "music" ? music(e.path, e.seconds) : tone(e.path, e.seconds), target);
        }
        case Entry::Font: {
            std::error_code ec;
            fs::copy_file(e.source, target, fs::copy_options::overwrite_existing, ec);
            if (ec)
                std::fprintf(stderr, "artgen: cannot copy font %s: %s\n", e.source.c_str(),
                             ec.message().c_str());
            return !ec;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen MANIFEST OUTDIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<Entry> entries;
    std::string error;
    if (!in || !assets::parseManifest(ss.str(), entries, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.empty() ? "cannot read the manifest" : error.c_str());
        return 2;
    }
    const fs::path out(argv[2]);
    const fs::path tmp = fs::temp_directory_path() / ("velmira-artgen-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    int failed = 0;
    for (const Entry& e : entries)
        if (!build(e, out, tmp)) {
            std::fprintf(stderr, "artgen: could not make %s\n", e.path.c_str());
            ++failed;
        }
    fs::remove_all(tmp);
    return failed ? 1 : 0;
}
