// Fuzzes the settings file reader: any bytes either read as a set of booleans that writes back
// and reads again to the same set, or count as a damaged (empty) file.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, bool> values, again;
    if (!engine::KeyValueStore::parse(text, values)) return 0;
    if (!engine::KeyValueStore::parse(engine::KeyValueStore::format(values), again) || again != values)
        std::abort();
    return 0;
}
