#include "platform/common/options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool toNumber(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end != s && *end == '\0' && std::isfinite(out);
}

}  // namespace

const char* usageText() {
    return "usage: velmira [--headless] [--assets DIR] [--data DIR] [--screen WxH] [--seed N] [--start "
           "SCENE]\n"
           "               [--script FILE] [--trace FILE|-] [--until SECONDS] [--shot SECONDS:FILE]...\n"
           "               [--fullscreen] [--kiosk] [--sticky-drag] [--keyboard] [--pictures DIR]\n"
           "       velmira --check-assets [DIR]\n"
           "       velmira --help\n";
}

std::string helpText(const std::string& assets, const std::string& data, const std::string& pictures) {
    std::string t = usageText();
    t += "\n"
         "Velmira, a cooking game for children. Without options it opens a window and plays.\n"
         "\n"
         "Playing:\n"
         "  --fullscreen        start in full screen; F11 switches between window and full screen\n"
         "                      at any time (default: a 1136x640 window)\n"
         "  --kiosk             for a child alone at the computer: full screen, and the window's\n"
         "                      close button and the quit keys (Alt+F4, Ctrl+Q, Ctrl+W) act as the\n"
         "                      back key, so the game is left only through its own exit panel\n"
         "                      (default: off)\n"
         "  --sticky-drag       for a child who cannot drag: a click picks a thing up, the pointer\n"
         "                      carries it with no button held, and the next click drops it; a\n"
         "                      button takes two clicks, one to press it and one to let it go\n"
         "                      (default: off)\n"
         "  --keyboard          play by keyboard or switch: the arrows move a large pointer (Shift:\n"
         "                      in small steps), Space puts the finger down and the next Space\n"
         "                      lifts it, Enter taps (default: off)\n"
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
         "\n"
         "Exit status: 0 when the run went as asked, 2 for a usage error or an unreadable script,\n"
         "3 when a script's wait-scene timed out.\n"
         "\n"
         "Folders on this computer:\n";
    t += "  pack      " + assets + "\n";
    t += "  data      " + data + "\n";
    t += "  pictures  " + (pictures.empty() ? std::string("(none)") : pictures) + "\n";
    t += "\n"
         "The game opens no network connection: there are no adverts, no links to a browser, and\n"
         "what it notes of play stays on this computer.\n";
    return t;
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--check-assets") {
            o.checkAssets = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') o.checkDir = argv[++i];
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--kiosk") {
            o.kiosk = true;
        } else if (a == "--sticky-drag") {
            o.sticky_drag = true;
        } else if (a == "--keyboard") {
            o.keyboard = true;
        } else if (a == "--assets" || a == "--data" || a == "--start" || a == "--script" || a == "--trace" ||
                   a == "--pictures") {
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
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = std::string("--screen takes WIDTHxHEIGHT in pixels, not ") + v;
                return false;
            }
            o.screenW = w, o.screenH = h;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long long n = std::strtoull(v, &end, 10);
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
            const char* colon = std::strchr(v, ':');
            double d;
            if (!colon || colon[1] == '\0' || !toNumber(std::string(v, colon).c_str(), d) || d < 0) {
                error = std::string("--shot takes SECONDS:FILE, not ") + v;
                return false;
            }
            o.shots.push_back({d, colon + 1});
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/velmira";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/velmira";
    return ".velmira";
}
