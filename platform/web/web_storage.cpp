#include "platform/web/web_storage.h"

#include <emscripten.h>

namespace {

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
