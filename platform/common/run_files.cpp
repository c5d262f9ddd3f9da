#include "platform/common/run_files.h"

#include <fstream>
#include <sstream>

RunFiles::~RunFiles() {
    if (trace && trace != stdout) std::fclose(trace);
}

bool RunFiles::open(const Options& o) {
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "velmira: cannot read the script %s\n", o.script.c_str());
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseScript(text.str(), script, error)) {
            std::fprintf(stderr, "velmira: %s: %s\n", o.script.c_str(), error.c_str());
            return false;
        }
    }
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
