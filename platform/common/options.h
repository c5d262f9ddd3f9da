#pragma once
// The velmira program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"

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
    bool version = false;
    bool fullscreen = false;  ///< window only: start in full screen (F11 switches)
    bool kiosk = false;       ///< window only: full screen; closing and quit keys act as the back key
    /// Window only: a click picks up, the next click drops (PointerModes).
    bool sticky_drag = false;
    /// Window only: the arrows, Space and Enter drive a pointer drawn over the frame.
    bool keyboard = false;
    /// Where dish photos are kept. Empty: the Velmira folder of the user's pictures folder in a
    /// window, none headless (a headless run keeps photos only when this is given).
    std::string pictures;
    // A parent's settings (with the four above, also in the settings files; see config_file.h).
    int musicVolume = 100, effectsVolume = 100, voicesVolume = 100;  ///< each 0 to 100
    bool voices = true;  ///< spoken lines heard (off: silent, but timed as though heard)
    bool hints = true;   ///< a hand shows the next gesture after a few idle seconds
    /// The language spoken and written, a code ("es"); empty: the system's (a window) or English
    /// (headless, whose trace depends only on its arguments).
    std::string language;
};

/// On a usage error returns false with a one-line message in `error`. Options that take a value
/// take it as the next argument or after '=' ("--screen=800x600"). Only what is given changes `out`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
/// Sets the parent's setting `key` (a settings-file key, the long option without "--") from
/// `value`; false with what is wrong in `problem` when the key is unknown or the value bad.
bool applySetting(Options& o, const std::string& key, const std::string& value, std::string& problem);
/// "velmira VERSION".
std::string versionText();
/// The short synopsis, printed after a usage error.
const char* usageText();
/// The whole --help: every option, what it does and its default, and the folders in use.
/// `languages` are the pack's, {code, own name}.
std::string helpText(const std::string& assetsDir, const std::string& dataDir, const std::string& picturesDir,
                     const std::string& systemConfig = {}, const std::string& userConfig = {},
                     const std::vector<std::pair<std::string, std::string>>& languages = {});
/// The volumes and voices switch of `o` for the audio player.
engine::AudioMix audioMix(const Options& o);
/// The default writable folder for settings and photos.
std::string defaultDataDir();
