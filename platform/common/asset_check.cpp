#include "platform/common/asset_check.h"

#include <filesystem>
#include <set>

#include "engine/host/image_file.h"
#include "manifest.h"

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
            ++missing;
        } else if (img.width != e.width || img.height != e.height) {
            out << "size: " << e.path << " is " << img.width << "x" << img.height << ", expected " << e.width
                << "x" << e.height << "\n";
            ++wrongSize;
        }
    }
    int unused = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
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
    return missing ? 1 : 0;
}

bool isAssetPack(const std::string& dir) {
    std::error_code ec;
    for (const char* sub : {"gfx", "fonts", "sfx"})
        if (fs::is_directory(fs::path(dir) / sub, ec)) return true;
    return false;
}
