#pragma once
// A persistent store of booleans by key. Every set is written through at once, atomically; a
// missing or unreadable file reads as empty and is replaced by the next write.

#include <functional>
#include <map>
#include <string>

#include "engine/files.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& shared();

    /// Reads the file at `path` (keeping nothing from before). Leftover temporaries are removed.
    void open(const std::string& path, FileOps& ops = FileOps::real());
    /// Forgets the file: values live in memory only.
    void close();
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool fallback) const;
    /// Returns false when the value could not be written (it is still kept in memory). A
    /// failing file is reported on standard error once, until a write succeeds again.
    bool setBool(const std::string& key, bool value);

    /// Reads the file format: one "KEY=true" or "KEY=false" a line. False when the text is
    /// damaged anywhere (the whole file then counts as empty).
    static bool parse(const std::string& text, std::map<std::string, bool>& out);
    static std::string format(const std::map<std::string, bool>& values);

    /// Called after every set, with the key and value.
    void setObserver(std::function<void(const std::string&, bool)> fn) { observer_ = std::move(fn); }

private:
    std::map<std::string, bool> values_;
    std::string path_;
    FileOps* ops_ = &FileOps::real();
    bool reported_ = false;
    std::function<void(const std::string&, bool)> observer_;
};

}  // namespace engine
