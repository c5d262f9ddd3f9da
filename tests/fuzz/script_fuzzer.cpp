// Fuzzes the input-script parser: any text either parses into well-formed commands or is
// refused with a message that names a line.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/common/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, commands, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const auto& c : commands) {
        if (c.line < 1 || !std::isfinite(c.seconds) || c.seconds < 0) std::abort();
        if (!std::isfinite(c.from.x) || !std::isfinite(c.from.y)) std::abort();
    }
    return 0;
}
