/*
 * Looks for an absolute pictures path in the environment and then in the user-dirs.dirs file,
 * which is scanned as plain text and not run as the shell script it resembles. An empty string
 * means "none" at every stage, and photoAlbumFolder passes it on instead of making a path from it.
 */
#include "platform/desktop/pictures_folder.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/files.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// One value of user-dirs.dirs: "$HOME/Pictures" or "/absolute/path", quoted. Anything else
// (a relative path, a missing quote) is not used. "$HOME/" alone means the home folder itself.
std::string valueOf(const std::string& line, const std::string& home) {
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    // With a single quote mark both searches find the same place, so this also turns away an
    // unclosed value.
    if (open == std::string::npos || close <= open) return "";
    std::string v = line.substr(open + 1, close - open - 1);
    if (v.rfind("$HOME", 0) == 0) {
        if (home.empty()) return "";
        // Skips the five characters of "$HOME": with home /home/me, "$HOME/Pictures" becomes
        // /home/me/Pictures.
        v = home + v.substr(5);
    }
    if (v.empty() || v[0] != '/') return "";
    while (v.size() > 1 && v.back() == '/') v.pop_back();
    return v;
}

}  // namespace

std::string userPicturesFolder() {
    if (std::string v = env("XDG_PICTURES_DIR"); !v.empty() && v[0] == '/') return v;
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] != '/') config.clear();  // relative: invalid, ignored
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        std::vector<uint8_t> bytes;
        std::string error;
        engine::readFile(config + "/user-dirs.dirs", engine::FileKind::Text, bytes, error);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        for (std::string line; std::getline(in, line);) {
            const auto start = line.find_first_not_of(" \t");
            // 17 is the length of the key with its equals sign; a line commented out with # does
            // not match.
            if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
            // An unusable value does not end the search, so a later line can still supply the
            // folder.
            if (std::string v = valueOf(line, home); !v.empty()) return v;
        }
    }
    return home.empty() ? "" : home + "/Pictures";
}

std::string photoAlbumFolder() {
    const std::string p = userPicturesFolder();
    return p.empty() ? "" : p + "/Velmira";
}
