#pragma once
// A persistent store of booleans by key. Every set is written through at once, atomically. The
// file is read leniently: lines it does not understand are skipped, said once, and written back
// as they were; a file that is there but cannot be read is never written over.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& shared();

    /// Reads the file at `path` (keeping nothing from before). Leftover temporaries are removed.
    void open(const std::string& path, FileOps& ops = FileOps::real());
    /// Reads the file at `path` and never writes it (a folder the program cannot write to).
    void openReadOnly(const std::string& path);
    /// Forgets the file: values live in memory only.
    void close();
    const std::string& path() const { return path_; }

    /// Keys are read and written without regard to case ("music" is "MUSIC").
    bool getBool(const std::string& key, bool fallback) const;
    /// Returns false when the value could not be written (it is still kept in memory). A
    /// failing file is reported on standard error once, until a write succeeds again.
    bool setBool(const std::string& key, bool value);

    /// What a settings file holds: one "KEY=true" or "KEY=false" a line, with spaces around
    /// either side, CRLF endings and any case allowed. Other non-blank lines are kept verbatim
    /// (without their "\n") with their line numbers, to be written back after the values.
    struct Contents {
        std::map<std::string, bool> values;  ///< keys in upper case
        std::vector<std::string> kept;
        std::vector<int> keptLines;  ///< 1-based line numbers of `kept` in the text read
    };
    static Contents parse(const std::string& text);
    static std::string format(const Contents& contents);

    /// Called after every set, with the key and value.
    void setObserver(std::function<void(const std::string&, bool)> fn) { observer_ = std::move(fn); }

private:
    void read(const std::string& path);

    Contents contents_;
    std::string path_;
    FileOps* ops_ = &FileOps::real();
    bool writable_ = true;  // false when the file could not be read, or its folder cannot be written
    bool reported_ = false;
    std::function<void(const std::string&, bool)> observer_;
};

}  // namespace engine
