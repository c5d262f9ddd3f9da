#include "engine/store.h"

#include <cstdio>
#include <sstream>

namespace engine {

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore s;
    return s;
}

void KeyValueStore::open(const std::string& path, FileOps& ops) {
    values_.clear();
    path_ = path;
    reported_ = false;
    ops_ = &ops;
    removeStaleTemporaries(path);
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return;
    // One "KEY=true" or "KEY=false" a line. Anything else means the file is damaged: it is
    // read as empty, and the next write replaces it.
    std::map<std::string, bool> read;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (value == "true")
            read[key] = true;
        else if (value == "false")
            read[key] = false;
        else
            return;
    }
    values_ = std::move(read);
}

void KeyValueStore::close() {
    path_.clear();
    values_.clear();
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool KeyValueStore::setBool(const std::string& key, bool value) {
    values_[key] = value;
    if (observer_) observer_(key, value);
    if (path_.empty()) return true;
    std::string text;
    for (auto& [k, v] : values_) text += k + "=" + (v ? "true" : "false") + "\n";
    std::string error;
    if (!writeFileAtomically(path_, std::vector<uint8_t>(text.begin(), text.end()), error, *ops_)) {
        if (!reported_) std::fprintf(stderr, "velmira: cannot save settings (kept for this run only): %s\n", error.c_str());
        reported_ = true;
        return false;
    }
    reported_ = false;
    return true;
}

}  // namespace engine
