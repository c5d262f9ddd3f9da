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
    std::string error;
    bool missing = false;
    if (!readFile(path, FileKind::Settings, bytes, error, &missing)) {
        if (!missing)
            std::fprintf(stderr, "velmira: cannot read the settings %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    // A damaged file is read as empty, and the next write replaces it.
    std::map<std::string, bool> read;
    if (parse(std::string(bytes.begin(), bytes.end()), read)) values_ = std::move(read);
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, bool>& out) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (value == "true")
            out[key] = true;
        else if (value == "false")
            out[key] = false;
        else
            return false;
    }
    return true;
}

std::string KeyValueStore::format(const std::map<std::string, bool>& values) {
    std::string text;
    for (auto& [k, v] : values) text += k + "=" + (v ? "true" : "false") + "\n";
    return text;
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
    const std::string text = format(values_);
    std::string error;
    if (!writeFileAtomically(path_, std::vector<uint8_t>(text.begin(), text.end()), error, *ops_)) {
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
