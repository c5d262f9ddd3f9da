/*
 * Loads the input script and opens the trace stream for a run, stopping at the first failure with
 * a message on standard error.
 */
#include "platform/common/run_files.h"

#include "engine/files.h"

RunFiles::~RunFiles() {
    if (trace && trace != stdout) std::fclose(trace);
}

bool RunFiles::open(const Options& o) {
    if (!o.script.empty()) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::readFile(o.script, engine::FileKind::Script, bytes, error)) {
            std::fprintf(stderr, "velmira: cannot read the script %s: %s\n", o.script.c_str(), error.c_str());
            return false;
        }
        if (!parseScript(std::string(bytes.begin(), bytes.end()), script, error)) {
            std::fprintf(stderr, "velmira: %s: %s\n", o.script.c_str(), error.c_str());
            return false;
        }
    }
    // Comes after the script has been read and parsed, because mode "w" empties an existing file:
    // a bad script leaves an earlier trace as it was.
    if (o.trace == "-") {
        trace = stdout;
    } else if (!o.trace.empty()) {
        trace = std::fopen(o.trace.c_str(), "w");
        if (!trace) {
            std::fprintf(stderr, "velmira: cannot write the trace %s\n", o.trace.c_str());
            return false;
        }
    }
    return true;
}
