// Builds the placeholder art and sound pack from the manifest: pictures drawn with cairo and the
// colour emoji font, JPEG backdrops, synthesised OGG effects and tunes, spoken lines through
// espeak-ng, the label font and the credits copied, and one contact sheet per picture folder.
//
//   artgen MANIFEST OUTDIR [--sheets DIR]
//
// Every file that cannot be made is named on stderr with the reason; the exit status is then 1.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "contact_sheet.h"
#include "engine/files.h"
#include "engine/host/image_file.h"
#include "fonts.h"
#include "manifest.h"
#include "ogg_writer.h"
#include "picture.h"
#include "sound_design.h"
#include "voice_table.h"

namespace fs = std::filesystem;
using assets::Entry;

namespace {

using artgen::Pcm;

bool writePng(cairo_surface_t* s, const std::string& path, std::string& error) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    engine::DecodedImage img{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(w) * 4);
    // The pack is written once and downloaded by every web page: the smallest lossless form (full
    // deflate, each row's best filter) costs about 4 s of CPU over the pack and takes 29 % off its
    // pictures. The pixels are the same.
    constexpr engine::PngSettings smallest{9, 0xF8};  // every row filter: none, sub, up, average, Paeth
    std::vector<uint8_t> png;
    return engine::encodePng(img, png, error, smallest) && engine::writeFileAtomically(path, png, error);
}

// Feeds the picture to libjpeg one RGB row at a time. Cairo keeps colours multiplied by alpha and
// the alpha is dropped here, so a see-through picture would come out darkened.
bool writeJpeg(cairo_surface_t* s, const std::string& path, std::string& error) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the input format is set before it; the quality
    // comes after, or the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {  // backdrops are opaque: no alpha to undo
            // A pixel is the 32-bit number 0xAARRGGBB, so shifts find the channels whatever the
            // byte order: 0xFFFF8000 gives 255, 128, 0.
            row[x * 3] = static_cast<JSAMPLE>((px[x] >> 16) & 255);
            row[x * 3 + 1] = static_cast<JSAMPLE>((px[x] >> 8) & 255);
            row[x * 3 + 2] = static_cast<JSAMPLE>(px[x] & 255);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(f) != 0) {
        error = "cannot finish writing";
        return false;
    }
    return true;
}

// Walks the RIFF chunks from byte 12 until "data", noting the format from "fmt " on the way.
// Accepts 16-bit samples and keeps the first channel. A file that cannot be opened reads as empty
// and fails the size test; sound without a single frame is refused too.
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
            // Counts whole frames: in stereo a frame is 4 bytes, so 10 bytes give 2 frames and the
            // last 2 bytes are dropped.
            const size_t frames = avail / (2 * channels);
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int16_t s;
                std::memcpy(&s, body + i * 2 * channels, 2);
                out.samples[i] = s / 32768.f;
            }
            return !out.samples.empty();
        }
        // A chunk body of odd length is followed by a pad byte that its length leaves out: 5 bytes
        // move pos by 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return false;
}

// Resamples to the pack's rate by linear interpolation (espeak-ng speaks at 22.05 kHz).
void toPackRate(Pcm& p) {
    if (p.rate == artgen::kRate || p.samples.empty()) return;
    // step is how far the input moves per output sample. With an input at half the pack's rate it
    // is 0.5: 100 samples become 200, and output 3 reads x = 1.5, midway between samples 1 and 2.
    const double step = static_cast<double>(p.rate) / artgen::kRate;
    std::vector<float> out(static_cast<size_t>(p.samples.size() / step));
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = i * step;
        const size_t j = static_cast<size_t>(x);
        const double f = x - j;
        // The last outputs may lie beyond the final sample's position; clamping j + 1 repeats that
        // sample instead of reading past the end.
        const float a = p.samples[j], b = p.samples[std::min(j + 1, p.samples.size() - 1)];
        out[i] = static_cast<float>(a + (b - a) * f);
    }
    p.samples = std::move(out);
    p.rate = artgen::kRate;
}

// espeak-ng pads its speech with silence; a cue that a scene follows closely with another sound
// must end when the words end. Keeps 40 ms either side of the first and last audible sample.
void trimSilence(Pcm& p) {
    const float quiet = 0.02f;
    const size_t pad = static_cast<size_t>(p.rate) * 40 / 1000;
    size_t first = 0, last = p.samples.size();
    while (first < last && std::abs(p.samples[first]) < quiet) ++first;
    while (last > first && std::abs(p.samples[last - 1]) < quiet) --last;
    // Nothing reached the threshold: the clip stays as it is instead of becoming empty.
    if (first >= last) return;
    // The sizes are unsigned, so the test prevents a wrap: first = 500 with pad = 882 gives 0.
    first = first > pad ? first - pad : 0;
    last = std::min(p.samples.size(), last + pad);
    p.samples = std::vector<float>(p.samples.begin() + static_cast<long>(first),
                                   p.samples.begin() + static_cast<long>(last));
}

// A friendly voice for children: a higher, slower female variant, the same pitch and pace in
// every language.
constexpr const char* kEnglishVoice = "en-us+f4";
bool speak(const std::string& text, const std::string& voice, Pcm& out, const fs::path& wavPath,
           std::string& error) {
    const std::string wav = wavPath.string();
    // posix_spawn rather than fork: other threads are drawing, and a forked child of a threaded
    // program may only call what is safe after fork.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"espeak-ng", "-v", voice, "-s", "135", "-p",
                                  "68",        "-a", "160", "-w", wav,   text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "espeak-ng", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        error = spawned == ENOENT ? "espeak-ng is not installed (tools/setup.sh installs it)"
                                  : std::string("cannot start espeak-ng: ") + std::strerror(spawned);
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed";
        return false;
    }
    if (!readWav(wav, out)) {
        error = "espeak-ng wrote no usable sound";
        return false;
    }
    toPackRate(out);
    trimSilence(out);
    artgen::normalize(out, 0.85);
    return true;
}

// Hands the encoder one channel, so the lambda ignores its channel argument. The samples are read
// through a reference while the call runs, without a copy.
bool writeOgg(const Pcm& p, const std::string& path, std::string& error) {
    if (!assets::writeOgg(
            path, p.rate, 1, static_cast<long>(p.samples.size()),
            [&](int, long i) { return p.samples[static_cast<size_t>(i)]; }, 0.4f)) {
        error = "cannot encode or write the OGG file";
        return false;
    }
    return true;
}

// What one manifest entry leaves behind. A non-empty error marks it as failed. thumb is set for a
// picture that could be drawn, and main destroys it once the contact sheets are done.
struct Result {
    std::string error;
    cairo_surface_t* thumb = nullptr;
};

bool build(const Entry& e, const std::vector<Entry>& all, const fs::path& out, const fs::path& manifestDir,
           const fs::path& tmp, artgen::Fonts& fonts, Result& r) {
    const std::string target = (out / e.path).string();
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    switch (e.kind) {
        case Entry::Image: {
            cairo_surface_t* s = artgen::drawPicture(e.width, e.height, e.layers, fonts, r.error);
            if (!s) return false;
            const bool ok = fs::path(e.path).extension() == ".jpg" ? writeJpeg(s, target, r.error)
                                                                   : writePng(s, target, r.error);
            r.thumb = artgen::thumbnail(s);
            cairo_surface_destroy(s);
            return ok;
        }
        case Entry::Sound: {
            Pcm p;
            if (e.sound == "voice") {
                if (!speak(e.text, e.voice.empty() ? kEnglishVoice : e.voice, p, tmp, r.error)) return false;
            } else if (!artgen::synthesize(e.sound, e.seconds, p, r.error)) {
                return false;
            }
            return writeOgg(p, target, r.error);
        }
        case Entry::List: {
            // The game reads this to tell the sounds of one design (the spoken lines) apart.
            std::ofstream list(target, std::ios::binary | std::ios::trunc);
            // The manifest's own sounds only: a line's translations are found beside it by path.
            for (const Entry& s : all)
                if (s.kind == Entry::Sound && s.sound == e.sound && s.voice.empty()) list << s.path << "\n";
            if (!list.flush()) r.error = "cannot write " + target;
            return bool(list);
        }
        case Entry::Font:
        case Entry::File: {
            const fs::path src =
                fs::path(e.source).is_absolute() ? fs::path(e.source) : manifestDir / e.source;
            if (e.kind == Entry::Font && !fs::is_regular_file(src, ec)) {
                // A font comes from a Debian package; name the fix rather than a bare copy error.
                r.error = "the font " + src.string() + " for " + e.path +
                          " is missing: run tools/setup.sh to install its package";
                return false;
            }
            fs::copy_file(src, target, fs::copy_options::overwrite_existing, ec);
            if (ec) r.error = "cannot copy " + src.string() + ": " + ec.message();
            return !ec;
        }
    }
    return false;
}

/// "sfx/title.ogg" in language `code`: "sfx/<code>/title.ogg".
std::string inLanguage(const std::string& path, const std::string& code) {
    const fs::path p(path);
    return (p.parent_path() / code / p.filename()).generic_string();
}

/// The translations beside the manifest: a spoken line for every voice line of the manifest that
/// has a text in another language (added to `entries`), and the pack's list of languages and
/// texts on screen written into `out`. False with the reason in `error` when the table is bad.
bool addTranslations(const fs::path& table, const fs::path& out, std::vector<Entry>& entries,
                     std::string& error) {
    std::error_code ec;
    if (!fs::exists(table, ec)) return true;  // a pack in English alone
    std::ifstream in(table);
    std::stringstream ss;
    ss << in.rdbuf();
    assets::VoiceTable t;
    if (!in || !assets::parseVoiceTable(ss.str(), t, error)) {
        if (error.empty()) error = "cannot read " + table.string();
        return false;
    }
    std::map<std::string, const Entry*> voices;
    for (const Entry& e : entries)
        if (e.kind == Entry::Sound && e.sound == "voice") voices[e.path] = &e;
    std::vector<Entry> spoken;
    std::map<std::string, std::string> texts;  // language code -> its texts file
    for (const auto& row : t.rows) {
        const bool isText = row.key.rfind("text:", 0) == 0;
        const auto voice = voices.find(row.key);
        if (!isText && voice == voices.end()) {
            error = "voices.tsv line " + std::to_string(row.line) + ": " + row.key +
                    " is no voice line of the manifest";
            return false;
        }
        if (!isText && row.texts[0] != voice->second->text)
            std::fprintf(stderr,
                         "artgen: voices.tsv line %d: the English of %s is not the manifest's (\"%s\"): its "
                         "translations may be out of date\n",
                         row.line, row.key.c_str(), voice->second->text.c_str());
        for (size_t i = 0; i < t.languages.size(); ++i) {
            const std::string& text = row.texts[i];
            if (text.empty()) continue;
            if (isText) {
                texts[t.languages[i].code] += row.key.substr(5) + "\t" + text + "\n";
            } else if (i > 0) {
                Entry e = *voice->second;
                e.path = inLanguage(row.key, t.languages[i].code);
                e.text = text;
                e.voice = t.languages[i].voice;
                e.line = row.line;
                spoken.push_back(std::move(e));
            }
        }
    }
    entries.insert(entries.end(), spoken.begin(), spoken.end());
    std::string list;
    for (const auto& l : t.languages) list += l.code + "\t" + l.name + "\n";
    fs::create_directories(out / "texts", ec);
    std::string why;
    if (!engine::writeFileAtomically((out / "languages.txt").string(),
                                     std::vector<uint8_t>(list.begin(), list.end()), why)) {
        error = "cannot write languages.txt: " + why;
        return false;
    }
    for (const auto& [code, lines] : texts)
        if (!engine::writeFileAtomically((out / "texts" / (code + ".txt")).string(),
                                         std::vector<uint8_t>(lines.begin(), lines.end()), why)) {
            error = "cannot write texts/" + code + ".txt: " + why;
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sheets;
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sheets") && i + 1 < argc)
            sheets = argv[++i];
        else
            pos.push_back(argv[i]);
    }
    if (pos.size() != 2) {
        std::fprintf(stderr, "usage: artgen MANIFEST OUTDIR [--sheets DIR]\n");
        return 2;
    }
    std::ifstream in(pos[0]);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<Entry> entries;
    std::string error;
    if (!in || !assets::parseManifest(ss.str(), entries, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.empty() ? "cannot read the manifest" : error.c_str());
        return 2;
    }
    const fs::path out(pos[1]), manifestDir = fs::path(pos[0]).parent_path();
    fs::create_directories(out);
    if (!addTranslations(manifestDir / "voices.tsv", out, entries, error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 2;
    }
    const fs::path tmp = fs::temp_directory_path() / ("velmira-artgen-" + std::to_string(getpid()));
    fs::create_directories(tmp);
    std::vector<Result> results(entries.size());
    std::atomic<size_t> next{0};
    const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t)
        pool.emplace_back([&, t] {
            artgen::Fonts fonts;
            const fs::path wav = tmp / ("speech" + std::to_string(t) + ".wav");
            for (size_t i; (i = next++) < entries.size();) {
                Result& r = results[i];
                if (!build(entries[i], entries, out, manifestDir, wav, fonts, r) && r.error.empty())
                    r.error = "cannot make it";
            }
        });
    for (auto& th : pool) th.join();
    std::error_code ec;
    fs::remove_all(tmp, ec);
    int failed = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!results[i].error.empty()) {
            std::fprintf(stderr, "artgen: could not make %s (%s line %d): %s\n", entries[i].path.c_str(),
                         entries[i].voice.empty() ? "manifest" : "voices.tsv", entries[i].line,
                         results[i].error.c_str());
            ++failed;
        }
    if (!sheets.empty()) {
        std::vector<artgen::SheetItem> items;
        for (size_t i = 0; i < entries.size(); ++i)
            if (results[i].thumb)
                items.push_back({entries[i].path, entries[i].width, entries[i].height, results[i].thumb});
        artgen::Fonts fonts;
        if (!artgen::writeContactSheets(items, sheets, fonts, error)) {
            std::fprintf(stderr, "artgen: could not make the contact sheets in %s: %s\n", sheets.c_str(),
                         error.c_str());
            ++failed;
        }
    }
    for (auto& r : results)
        if (r.thumb) cairo_surface_destroy(r.thumb);
    return failed ? 1 : 0;
}
