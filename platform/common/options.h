#pragma once
// The velmira program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
    bool headless = false;
    std::string assets;  ///< empty: the pack built with the program
    std::string data;    ///< empty: $XDG_DATA_HOME/velmira, else ~/.local/share/velmira
    int screenW = 1136, screenH = 640;
    std::optional<uint32_t> seed;
    std::string start, script, trace;
    std::optional<double> until;
    std::vector<std::pair<double, std::string>> shots;
    bool checkAssets = false;
    std::string checkDir;
    bool help = false;
};

/// On a usage error returns false with a one-line message in `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();
/// The default writable folder for settings and photos.
std::string defaultDataDir();
