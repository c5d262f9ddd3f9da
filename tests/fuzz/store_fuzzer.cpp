// Fuzzes the settings file reader: whatever the bytes, what is read writes back and reads again
// to the same values and the same kept lines.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = engine::KeyValueStore::parse(text);
    const auto again = engine::KeyValueStore::parse(engine::KeyValueStore::format(read));
    if (again.values != read.values || again.kept != read.kept) std::abort();
    return 0;
}
