/*
 * Reads the game's settings from text files of KEY = VALUE lines and joins them with the command
 * line. loadOptions() applies the system file, then the user's file, then the command line to one
 * Options, so a later source wins. A file goes through readSettingsFile() and applySettings(),
 * which hands one key and value at a time to applySetting(). A bad line is reported and skipped;
 * only a bad command line makes loadOptions() return false.
 */
#include "platform/common/config_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/files.h"

namespace {

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Takes the words in upper or lower case and writes to the result only when one matches, so a bad
// value leaves the setting as it was.
bool yesNo(std::string v, bool& out) {
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
    return false;
}

bool volume(const std::string& v, int& out) {
    // At most three digits, so atoi cannot overflow. "007" gives 7 and "100" passes; "101" gets
    // past this test but not the next.
    if (v.empty() || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int n = std::atoi(v.c_str());
    if (n > 100) return false;
    out = n;
    return true;
}

}  // namespace

// The list of keys a settings file may use: applySetting() refuses a name that is not here. It is
// built on first use and not changed after, so the pointers findSettingKey() returns stay valid.
const std::vector<SettingKey>& settingKeys() {
    static const std::vector<SettingKey> keys = {
        {"fullscreen", "yes|no",
         "start in full screen; F11 switches between window and full screen\n"
         "at any time (default: no, a 1136x640 window)"},
        {"kiosk", "yes|no",
         "for a child alone at the computer: full screen, and the window's\n"
         "close button and the quit keys (Alt+F4, Ctrl+Q, Ctrl+W) act as the\n"
         "back key, so the game is left only through its own exit panel\n"
         "(default: no)"},
        {"sticky-drag", "yes|no",
         "for a child who cannot drag: a click picks a thing up, the pointer\n"
         "carries it with no button held, and the next click drops it; a\n"
         "button takes two clicks, one to press it and one to let it go\n"
         "(default: no)"},
        {"keyboard", "yes|no",
         "play by keyboard or switch: the arrows move a large pointer (Shift:\n"
         "in small steps), Space puts the finger down and the next Space\n"
         "lifts it, Enter taps (default: no)"},
        {"music-volume", "0-100", "the music's volume, 0 silent (default: 100)"},
        {"effects-volume", "0-100", "the sound effects' volume, 0 silent (default: 100)"},
        {"voices-volume", "0-100", "the spoken lines' volume, 0 silent (default: 100)"},
        {"language", "CODE",
         "the language the game speaks and writes in, a code of the pack's\n"
         "(listed below); a language the pack lacks is English (default: the\n"
         "system's, from LC_ALL, LC_MESSAGES or LANG; else English)"},
        {"voices", "yes|no",
         "the spoken lines are heard; with no they are silent, and the game\n"
         "waits for each as long as it would have lasted (default: yes)"},
        {"hints", "yes|no",
         "when a child has not touched a step for a few seconds, a hand\n"
         "shows what to do next; the game plays the same without it\n"
         "(default: yes)"},
    };
    return keys;
}

const SettingKey* findSettingKey(const std::string& name) {
    for (const SettingKey& k : settingKeys())
        if (name == k.name) return &k;
    return nullptr;
}

bool applySetting(Options& o, const std::string& key, const std::string& value, std::string& problem) {
    const SettingKey* k = findSettingKey(key);
    if (!k) {
        problem = "unknown setting \"" + key + "\"";
        return false;
    }
    // Only the form of the code is checked, not whether the pack has the language.
    if (key == "language") {
        // "es", "pt-BR", "pt_BR": letters, then parts of letters and digits.
        const bool ok = value.size() >= 2 && value.size() <= 20 &&
                        std::isalpha(static_cast<unsigned char>(value[0])) &&
                        std::all_of(value.begin(), value.end(),
                                    [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
        if (ok) {
            o.language = value;
            return true;
        }
        problem = "takes a language code such as es or pt-BR, not \"" + value + "\"";
        return false;
    }
    bool* flag = key == "fullscreen"    ? &o.fullscreen
                 : key == "kiosk"       ? &o.kiosk
                 : key == "sticky-drag" ? &o.sticky_drag
                 : key == "keyboard"    ? &o.keyboard
                 : key == "voices"      ? &o.voices
                 : key == "hints"       ? &o.hints
                                        : nullptr;
    if (flag) {
        if (yesNo(value, *flag)) return true;
        problem = "takes yes or no, not \"" + value + "\"";
        return false;
    }
    // A known key that is neither the language, a flag, music nor effects ends here as the voices'
    // volume. A new key in settingKeys() therefore needs a branch of its own, or it would set that
    // volume.
    int& level = key == "music-volume"     ? o.musicVolume
                 : key == "effects-volume" ? o.effectsVolume
                                           : o.voicesVolume;
    if (volume(value, level)) return true;
    problem = "takes a whole number from 0 to 100, not \"" + value + "\"";
    return false;
}

std::string systemConfigPath() {
    // A variable that is set but empty counts as unset.
    if (const char* s = std::getenv("VELMIRA_SYSTEM_CONFIG"); s && *s) return s;
    return "/etc/velmira/velmira.conf";
}

std::string userConfigPath() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/')
        return std::string(x) + "/velmira/velmira.conf";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/velmira/velmira.conf";
    // readSettingsFile() takes an empty path to mean that there is nothing to read.
    return {};
}

namespace {

/// A message as it may reach a terminal: control bytes written as \xNN (so that a file cannot
/// send escape sequences), and at most 120 bytes of it.
std::string printable(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size() && out.size() < 120; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The escape byte 0x1B becomes the four characters \x1B. Bytes from 0x80 up pass
        // unchanged, so accented letters in UTF-8 are not escaped.
        if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (out.size() >= 120) out += "...";
    return out;
}

}  // namespace

int applySettings(const std::string& text, const std::string& name, Options& o, std::ostream& err) {
    std::istringstream in(text);
    int bad = 0, n = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++n;
        // Everything from the first # is dropped, so no value can hold one. Without a #, find()
        // gives npos and substr() keeps the whole line.
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::string problem;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem = "not KEY = VALUE: \"" + line + "\"";
        } else {
            const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
            if (applySetting(o, key, value, problem)) continue;
            // For a known key the problem is worded without its name, so the name is put in front;
            // the message for an unknown one already has it. "music-volume = 130" ends as:
            // music-volume takes a whole number from 0 to 100, not "130".
            if (findSettingKey(key)) problem = key + " " + problem;
        }
        err << "velmira: " << name << ":" << n << ": " << printable(problem) << "; the line is skipped\n";
        ++bad;
    }
    return bad;
}

// Returns the number of skipped lines, with 1 for a whole file that cannot be read and 0 for one
// that does not exist.
int readSettingsFile(const std::string& path, Options& o, std::ostream& err) {
    if (path.empty()) return 0;
    std::vector<uint8_t> bytes;
    std::string error;
    bool missing = false;
    if (!engine::readFile(path, engine::FileKind::Settings, bytes, error, &missing)) {
        if (missing) return 0;  // no settings there
        err << "velmira: " << path << ": " << error << "; its settings are skipped\n";
        return 1;
    }
    return applySettings(std::string(bytes.begin(), bytes.end()), path, o, err);
}

bool loadOptions(int argc, const char* const* argv, const std::string& systemFile,
                 const std::string& userFile, Options& out, std::string& error, std::ostream& err) {
    Options commandLine;
    // Parsed alone first: this shows whether the game will play at all, and a mistake here ends
    // the load before any settings file is read.
    if (!parseOptions(argc, argv, commandLine, error)) return false;
    const bool plays =
        !commandLine.headless && !commandLine.help && !commandLine.version && !commandLine.checkAssets;
    // Runs that do not play take the command line alone, so the files can neither change them nor
    // add messages.
    if (!plays) {
        out = commandLine;
        return true;
    }
    Options o;
    // The counts of bad lines are not used, so a faulty settings file does not stop the load.
    readSettingsFile(systemFile, o, err);
    readSettingsFile(userFile, o, err);
    if (!parseOptions(argc, argv, o, error)) return false;  // the command line above both
    out = o;
    return true;
}
