/*
 * Checks an asset folder in three passes and writes each finding as a line. The first goes through
 * the built-in manifest for files that are absent, cannot be decoded or have another size; the
 * second counts the voice recordings of the pack's languages; the third walks the folder for files
 * that nothing named. The first two fill the set of names the third tests against, so the walk has
 * to come last.
 */
#include "platform/common/asset_check.h"

#include <filesystem>
#include <set>

#include "engine/host/image_file.h"
#include "manifest.h"
#include "services/languages.h"

namespace fs = std::filesystem;

int checkAssets(const std::string& dir, std::ostream& out) {
    const auto& entries = assets::builtInManifest();
    std::set<std::string> named;
    int missing = 0, wrongSize = 0;
    for (const auto& e : entries) {
        named.insert(e.path);
        const fs::path p = fs::path(dir) / e.path;
        if (!fs::is_regular_file(p)) {
            out << "missing: " << e.path << "\n";
            ++missing;
            continue;
        }
        if (e.kind != assets::Entry::Image) continue;
        engine::DecodedImage img;
        std::string error;
        if (!engine::decodeImageFile(p.string(), img, error)) {
            out << "unreadable: " << e.path << " (" << error << ")\n";
            // An image that cannot be decoded counts as missing, so it too makes the result 1.
            ++missing;
        } else if (img.width != e.width || img.height != e.height) {
            out << "size: " << e.path << " is " << img.width << "x" << img.height << ", expected " << e.width
                << "x" << e.height << "\n";
            ++wrongSize;
        }
    }
    // Each language's recordings of the voice lines; a line it lacks is heard in English.
    for (const auto& [code, name] : Languages::ofPack(dir)) {
        named.insert("texts/" + code + ".txt");
        if (code == Languages::kEnglish) continue;
        int lines = 0, recorded = 0;
        std::string report;
        for (const auto& e : entries) {
            if (e.kind != assets::Entry::Sound || e.sound != "voice") continue;
            ++lines;
            const fs::path p(e.path);
            // For the code es, a voice line at sfx/hello.ogg is looked for at sfx/es/hello.ogg.
            // The name goes into the set whether or not the file exists.
            const std::string own = (p.parent_path() / code / p.filename()).generic_string();
            named.insert(own);
            if (fs::is_regular_file(fs::path(dir) / own)) {
                ++recorded;
            } else if (fs::is_regular_file(fs::path(dir) / e.path)) {
                report += "  falls back to English: " + e.path + "\n";
            } else {
                report += "  missing: " + e.path + " (in English too)\n";
                ++missing;
            }
        }
        out << "language " << code << " (" << name << "): " << recorded << " of " << lines
            << " voice lines recorded, " << lines - recorded << " heard in English or missing\n"
            << report;
    }
    named.insert("languages.txt");
    int unused = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // The generic form has forward slashes on every platform, like the names built above.
        const std::string rel = fs::relative(it->path(), dir).generic_string();
        if (!named.count(rel)) {
            out << "unused: " << rel << "\n";
            ++unused;
        }
    }
    if (ec && !fs::exists(dir)) {
        out << "no such folder: " << dir << "\n";
        return 1;
    }
    out << entries.size() << " files named, " << missing << " missing, " << unused << " unused, " << wrongSize
        << " of another size\n";
    // Unused files and other sizes are reported but do not change the result.
    return missing ? 1 : 0;
}

bool isAssetPack(const std::string& dir) {
    // With an error code is_directory() does not throw, and a folder that cannot be looked at
    // counts as absent.
    std::error_code ec;
    for (const char* sub : {"gfx", "fonts", "sfx"})
        if (fs::is_directory(fs::path(dir) / sub, ec)) return true;
    return false;
}
