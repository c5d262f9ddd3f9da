/*
 * Turns the command line into an Options value and writes the usage, help and version texts.
 * parseOptions goes through the arguments from left to right and stops at the first bad one with a
 * message. A parent's settings are not spelled out in its branches: they are looked up with
 * findSettingKey and stored through applySetting, and helpText lists them from settingKeys(). Two
 * small helpers give the audio mix held in the options and the data folder to use by default.
 */
#include "platform/common/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/common/config_file.h"

namespace {

// The whole string must be a finite number: "1.5s" leaves a tail, an empty string moves `end`
// nowhere, and "inf", "nan" or an overflowing "1e999" fail the last test. `out` is written even
// when the result is false.
bool toNumber(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end != s && *end == '\0' && std::isfinite(out);
}

}  // namespace

// Also the opening lines of helpText. The settings are written by hand here, while the help's own
// list comes from settingKeys(), so a new key needs adding to this text too.
const char* usageText() {
    return "usage: velmira [--headless] [--assets DIR] [--data DIR] [--screen WxH] [--seed N] [--start "
           "SCENE]\n"
           "               [--script FILE] [--trace FILE|-] [--until SECONDS] [--shot SECONDS:FILE]...\n"
           "               [--fullscreen] [--kiosk] [--pictures DIR] [--sticky-drag] [--keyboard]\n"
           "               [--music-volume N] [--effects-volume N] [--voices-volume N] [--no-voices]\n"
           "               [--no-hints]\n"
           "               [--language CODE]\n"
           "       velmira --check-assets [DIR]\n"
           "       velmira --help | --version\n"
           "An option's value may also follow '=' (--screen=800x600); --no-KEY turns a yes/no setting off.\n";
}

std::string versionText() {
    return std::string("velmira ") + VELMIRA_VERSION;
}

// The folders come in already worked out, so this reads no environment itself. An empty pictures
// folder, user settings path or language list is allowed: the first two print a placeholder and
// the last drops its section.
std::string helpText(const std::string& assets, const std::string& data, const std::string& pictures,
                     const std::string& systemConfig, const std::string& userConfig,
                     const std::vector<std::pair<std::string, std::string>>& languages) {
    std::string t = usageText();
    t += "\n"
         "Velmira, a cooking game for children. Without options it opens a window and plays.\n"
         "\n"
         "Playing:\n"
         "  --screen WxH        the window's size in pixels (default: 1136x640)\n"
         "  --assets DIR        the pictures, fonts and sounds to play with: a folder holding gfx/,\n"
         "                      fonts/ and sfx/ (default: the pack installed with the program)\n"
         "  --data DIR          where the music setting and the last dish photo are kept\n"
         "                      (default: $XDG_DATA_HOME/velmira, else ~/.local/share/velmira)\n"
         "  --pictures DIR      where every dish photo is kept, one file each, named by date and\n"
         "                      time (default in a window: a Velmira folder in the pictures folder,\n"
         "                      from $XDG_PICTURES_DIR or ~/.config/user-dirs.dirs, else ~/Pictures;\n"
         "                      headless: no photos are kept unless this is given)\n"
         "\n"
         "Testing and tools:\n"
         "  --headless          run without window or sound device on a virtual clock, as fast as\n"
         "                      it can (default: a window in real time)\n"
         "  --until SECONDS     end the run at that time (headless default: 2 s after the script's\n"
         "                      last line; in a window: never)\n"
         "  --script FILE       replay input from FILE: wait, down, move, up, tap, drag, key back,\n"
         "                      background, foreground, shot, wait-scene (default: none)\n"
         "  --trace FILE|-      write every scene change, sound, shell call and saved file, one a\n"
         "                      line with its time; - is standard output (default: none)\n"
         "  --shot SECONDS:FILE save a PNG of the screen at that time; repeatable (default: none)\n"
         "  --seed N            the random generator's seed (default: 1 headless, else the clock)\n"
         "  --start SCENE       start at the scene of that class name instead of the splash\n"
         "  --check-assets [DIR] list the files of an asset folder that are missing, unused or of an\n"
         "                      unexpected size (default: the installed pack); status 1 if any is\n"
         "                      missing\n"
         "  --help              this text\n"
         "  --version           the program's name and version\n"
         "\n"
         "A parent's settings, also kept in the settings files below (one KEY = VALUE a line, '#'\n"
         "starts a comment; the system-wide file, then the user's file, then the command line, each\n"
         "above the one before; a window run only). On the command line each is --KEY VALUE, or\n"
         "--KEY and --no-KEY for yes or no:\n";
    for (const SettingKey& k : settingKeys()) {
        // The kind of value decides what follows the name: a volume shows N, a language CODE, and
        // anything else nothing, since a yes/no key can stand alone.
        std::string line = std::string("  --") + k.name +
                           (std::strcmp(k.value, "0-100") == 0  ? " N"
                            : std::strcmp(k.value, "CODE") == 0 ? " CODE"
                                                                : "");
        // Descriptions start at column 22, as in the text above: "  --music-volume N" is 18
        // characters and gets 4 spaces. A longer name still gets one space, so the two never run
        // together.
        line.resize(std::max<size_t>(line.size() + 1, 22), ' ');
        // A line break inside a description is followed by 22 spaces, which keeps its next line in
        // the same column.
        for (const char* c = k.what; *c; ++c)
            line += *c == '\n' ? std::string("\n") + std::string(22, ' ') : std::string(1, *c);
        t += line + "\n";
    }
    if (!languages.empty()) {
        t += "\nLanguages of the pack (--language CODE):\n";
        // Names line up after 8 columns: "pt_BR" gets 3 spaces, and a code of 8 or more characters
        // gets one.
        for (const auto& [code, name] : languages)
            t += "  " + code + std::string(code.size() < 8 ? 8 - code.size() : 1, ' ') + name + "\n";
    }
    t += "\n"
         "Exit status: 0 when the run went as asked, 2 for a usage error or an unreadable script,\n"
         "3 when a script's wait-scene timed out.\n"
         "\n"
         "Folders on this computer:\n";
    t += "  pack      " + assets + "\n";
    t += "  data      " + data + "\n";
    t += "  pictures  " + (pictures.empty() ? std::string("(none)") : pictures) + "\n";
    t += "  settings  " + systemConfig + "\n";
    t += "            " + (userConfig.empty() ? std::string("(no home folder)") : userConfig) + "\n";
    t += "\n"
         "The game opens no network connection: there are no adverts, no links to a browser, and\n"
         "what it notes of play stays on this computer.\n";
    return t;
}

// Starts at 1 to pass over the program's name. On failure `o` keeps whatever the earlier arguments
// set, so a caller should not use it after false. --help and --version only set their flags; a bad
// argument after them is still an error.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // "--name=value" is "--name value".
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may hold more of them. "--screen=800x600" leaves
        // `a` as "--screen" with "800x600" aside, and "--data=" counts as given an empty value.
        // From here on `a` is the bare name, which is also what messages show.
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        // Holds the text that `v` points into, so it has to outlive the lambda below; the pointer
        // is good only until the next argument.
        std::string given;
        auto value = [&](const char*& v) {
            if (inlineValue) {
                given = *inlineValue;
            } else if (i + 1 < argc) {
                // Takes the next argument whatever it looks like, which is what lets "--trace -"
                // work, and steps `i` so that it is not read again as an option.
                given = argv[++i];
            } else {
                error = a + " needs a value";
                return false;
            }
            v = given.c_str();
            return true;
        };
        // Leaves `i` alone, so the word after a flag is read as an argument of its own;
        // "--headless=yes" is refused.
        auto flag = [&](bool& field) {
            if (inlineValue) {
                error = a + " takes no value";
                return false;
            }
            field = true;
            return true;
        };
        const char* v = nullptr;
        // The name is tried whole first and only then without "no-", so a key that itself began
        // with "no-" would be found as it stands.
        const bool isSetting =
            a.rfind("--", 0) == 0 &&
            (findSettingKey(a.substr(2)) || (a.rfind("--no-", 0) == 0 && findSettingKey(a.substr(5))));
        if (a == "--headless") {
            if (!flag(o.headless)) return false;
        } else if (a == "--help" || a == "-h") {
            if (!flag(o.help)) return false;
        } else if (a == "--version") {
            if (!flag(o.version)) return false;
        } else if (a == "--check-assets") {
            // The folder is optional, so the next argument is taken only if it does not start with
            // '-'. A folder whose name does can be given with '='.
            o.checkAssets = true;
            if (inlineValue)
                o.checkDir = *inlineValue;
            else if (i + 1 < argc && argv[i + 1][0] != '-')
                o.checkDir = argv[++i];
        } else if (isSetting) {
            // A yes/no setting is --KEY, --no-KEY or --KEY=yes|no; a volume takes its number.
            std::string key = a.substr(2), problem;
            const SettingKey* known = findSettingKey(key);
            const bool negated = !known;  // only "no-" + a key gets here unknown
            // Also cuts `key` itself down to the bare name ("no-hints" becomes "hints"), which
            // applySetting needs below. isSetting has already found one of the two forms, so
            // `known` is not null after this.
            if (negated) known = findSettingKey(key = key.substr(3));
            const bool yesNo = std::strcmp(known->value, "yes|no") == 0;
            // "no" makes sense only for a yes/no key and without a value, so "--no-music-volume"
            // and "--no-hints=yes" are both turned away as unknown.
            if (negated && (inlineValue || !yesNo)) {
                error = "unknown option " + a;
                return false;
            }
            std::string setting;
            // A yes/no key never takes the next argument: in "--hints no" the "no" is read
            // separately and refused, so the value has to be written "--hints=no". Other keys
            // accept either form.
            if (yesNo && !inlineValue) {
                setting = negated ? "no" : "yes";
            } else {
                if (!value(v)) return false;
                setting = v;
            }
            // applySetting supplies the rest of the message in `problem`; the option's name is put
            // in front of it.
            if (!applySetting(o, key, setting, problem)) {
                error = a + " " + problem;
                return false;
            }
        } else if (a == "--assets" || a == "--data" || a == "--start" || a == "--script" || a == "--trace" ||
                   a == "--pictures") {
            // One branch serves all the plain text options. The chain below ends in o.trace
            // without a test, so a name added to the condition must be added to the chain too, or
            // its value would land in the trace file's name.
            if (!value(v)) return false;
            (a == "--assets"     ? o.assets
             : a == "--data"     ? o.data
             : a == "--start"    ? o.start
             : a == "--script"   ? o.script
             : a == "--pictures" ? o.pictures
                                 : o.trace) = v;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char tail = 0;
            // `tail` is there to catch extra text: "800x600" fills two fields, "800x600px" three
            // and "800" one, and just two is accepted. Each side may be 1 to 16384.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = std::string("--screen takes WIDTHxHEIGHT in pixels, not ") + v;
                return false;
            }
            o.screenW = w, o.screenH = h;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long n = std::strtoull(v, &end, 10);
            // strtoull accepts a minus sign and wraps the number round, hence the test for '-'. A
            // number too long for it comes back as the largest value, which the upper limit
            // refuses.
            if (*v == '-' || end == v || *end != '\0' || n > 0xFFFFFFFFull) {
                error = std::string("--seed takes a whole number from 0 to 4294967295, not ") + v;
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--until") {
            if (!value(v)) return false;
            double d;
            if (!toNumber(v, d) || d < 0) {
                error = std::string("--until takes a number of seconds, not ") + v;
                return false;
            }
            o.until = d;
        } else if (a == "--shot") {
            if (!value(v)) return false;
            // Splits at the first colon, so the file name may contain others: "2.5:out/a:b.png" is
            // 2.5 seconds and "out/a:b.png". A missing colon is tested before the pointer is used.
            // Each --shot adds to the list instead of replacing the one before.
            const char* colon = std::strchr(v, ':');
            double d;
            if (!colon || colon[1] == '\0' || !toNumber(std::string(v, colon).c_str(), d) || d < 0) {
                error = std::string("--shot takes SECONDS:FILE, not ") + v;
                return false;
            }
            o.shots.push_back({d, colon + 1});
        } else {
            // Stray words end here as well, since a word on its own is accepted only as the value
            // of the option before it.
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

engine::AudioMix audioMix(const Options& o) {
    // Filled by position, so the order must follow the fields of AudioMix.
    return {o.musicVolume, o.effectsVolume, o.voicesVolume, o.voices};
}

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/velmira";
    // An empty HOME counts as unset. With neither variable usable, the result is a folder relative
    // to the working directory. Nothing is created here.
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/velmira";
    return ".velmira";
}
