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
    bool fullscreen = false;  ///< window only: start in full screen (F11 switches)
    bool kiosk = false;       ///< window only: full screen; closing and quit keys act as the back key
    /// Window only: a click picks up, the next click drops (PointerModes).
    bool sticky_drag = false;
    /// Window only: the arrows, Space and Enter drive a pointer drawn over the frame.
    bool keyboard = false;
    /// Where dish photos are kept. Empty: the Velmira folder of the user's pictures folder in a
    /// window, none headless (a headless run keeps photos only when this is given).
    std::string pictures;
};

/// On a usage error returns false with a one-line message in `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
/// The short synopsis, printed after a usage error.
const char* usageText();
/// The whole --help: every option, what it does and its default, and the folders in use.
std::string helpText(const std::string& assetsDir, const std::string& dataDir,
                     const std::string& picturesDir);
/// The default writable folder for settings and photos.
std::string defaultDataDir();
