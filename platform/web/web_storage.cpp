#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace {

// Emscripten starts its file-creation mask at 0777, so every file written would have no
// permission bits. The file system in memory lets the file's maker use it regardless, but the
// browser's copy keeps the bits, and after a reload the settings could not be read. The mask is
// set as a computer's usual one before any other static initialiser reads it (the engine reads it
// once, before main).
[[maybe_unused]] const struct UsualMask {
    UsualMask() { ::umask(022); }
} gUsualMask __attribute__((init_priority(101)));

EM_JS(void, persistDataFolder, (), {
    if (Module["velmiraPersist"]) Module["velmiraPersist"]();
});

struct PersistingOps : engine::FileOps {
    bool rename(const std::string& from, const std::string& to) override {
        if (!engine::FileOps::rename(from, to)) return false;
        webstorage::persist();
        return true;
    }
};

}  // namespace

namespace webstorage {

engine::FileOps& fileOps() {
    static PersistingOps ops;
    return ops;
}

void persist() {
    persistDataFolder();
}

}  // namespace webstorage
