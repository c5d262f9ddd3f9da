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
           "       velmira --check-assets [DIR]\n"
           "       velmira --help\n";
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
        } else if (a == "--assets" || a == "--data" || a == "--start" || a == "--script" || a == "--trace") {
            if (!value(v)) return false;
            (a == "--assets"   ? o.assets
             : a == "--data"   ? o.data
             : a == "--start"  ? o.start
             : a == "--script" ? o.script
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
