/*
 * Keeps named true or false settings in memory and mirrors them to a text file, one KEY=true or
 * KEY=false to a line. open() or openReadOnly() parses the file into contents_, and setBool()
 * writes the whole text out again when a writable file is open. Keys are compared in upper case.
 * Lines the parser does not understand are carried along and written back, so a rewrite does not
 * drop them.
 */
#include "engine/store.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    return s;
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A key is printable ASCII without spaces or '='.
bool isKey(const std::string& k) {
    return !k.empty() &&
           std::all_of(k.begin(), k.end(), [](unsigned char c) { return c > ' ' && c < 127 && c != '='; });
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore s;
    return s;
}

void KeyValueStore::open(const std::string& path, FileOps& ops) {
    ops_ = &ops;
    removeStaleTemporaries(path);
    read(path);
}

void KeyValueStore::openReadOnly(const std::string& path) {
    ops_ = &FileOps::real();
    read(path);
    // read() sets writable_ to true, so the flag has to be cleared after it.
    writable_ = false;
}

void KeyValueStore::read(const std::string& path) {
    contents_ = {};
    path_ = path;
    reported_ = false;
    writable_ = true;
    std::vector<uint8_t> bytes;
    std::string error;
    bool missing = false;
    if (!readFile(path, FileKind::Settings, bytes, error, &missing)) {
        if (missing) return;  // a first launch: the first set makes the file
        // Something is there that cannot be read: it is left alone, whatever is set this run.
        std::fprintf(stderr, "velmira: cannot read the settings %s (%s); settings are not saved this run\n",
                     path.c_str(), error.c_str());
        writable_ = false;
        reported_ = true;
        return;
    }
    contents_ = parse(std::string(bytes.begin(), bytes.end()));
    if (!contents_.kept.empty()) {
        const size_t n = contents_.kept.size();
        std::fprintf(stderr, "velmira: the settings %s: line %d%s not understood; %s kept as %s\n",
                     path.c_str(), contents_.keptLines.front(),
                     n > 1 ? (" and " + std::to_string(n - 1) + " more").c_str() : "",
                     n > 1 ? "they are" : "it is", n > 1 ? "they are" : "it is");
    }
}

KeyValueStore::Contents KeyValueStore::parse(const std::string& text) {
    Contents out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (trim(line).empty()) continue;
        // Only the first '=' splits the line. "music = True" sets MUSIC to true, while "music=1"
        // is kept as it stands. When a key comes twice, the later line wins.
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : upper(trim(line.substr(eq + 1)));
        if (isKey(key) && (value == "TRUE" || value == "FALSE")) {
            out.values[upper(key)] = value == "TRUE";
        } else {
            out.kept.push_back(line);
            out.keptLines.push_back(number);
        }
    }
    return out;
}

std::string KeyValueStore::format(const Contents& contents) {
    std::string text;
    for (auto& [k, v] : contents.values) text += k + "=" + (v ? "true" : "false") + "\n";
    // Kept lines move to the end, after the known settings; blank lines were dropped in parse().
    for (auto& line : contents.kept) text += line + "\n";
    return text;
}

void KeyValueStore::close() {
    // With no path, later sets stay in memory and count as successful.
    path_.clear();
    contents_ = {};
    writable_ = true;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = contents_.values.find(upper(key));
    return it == contents_.values.end() ? fallback : it->second;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    // Memory and the observer come first, so the new value holds for this run even when the result
    // is false. The observer gets the key as the caller wrote it, not in upper case.
    contents_.values[upper(key)] = value;
    if (observer_) observer_(key, value);
    if (path_.empty()) return true;
    if (!writable_) return false;  // said when the file was opened
    const std::string text = format(contents_);
    std::string error;
    if (!writeFileAtomically(path_, std::vector<uint8_t>(text.begin(), text.end()), error, *ops_)) {
        // One message for a row of failures: a successful write clears the flag, and the next
        // failure is reported again.
        if (!reported_)
            std::fprintf(stderr, "velmira: cannot save settings (kept for this run only): %s\n",
                         error.c_str());
        reported_ = true;
        return false;
    }
    reported_ = false;
    return true;
}

}  // namespace engine
