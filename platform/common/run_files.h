#pragma once
// The files a run reads and writes beside the game, as the command line names them: the input
// script, read and parsed before anything starts, and the stream the trace goes to. Both hosts
// open them here, so a script or a trace that cannot be used is reported the same way in a
// window and headless: one line on standard error, and the caller exits with status 2.

#include <cstdio>
#include <vector>

#include "platform/common/input_script.h"
#include "platform/common/options.h"

class RunFiles {
public:
    RunFiles() = default;
    ~RunFiles();  ///< closes the trace's file (never standard output)
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    /// Reads and parses `--script` and opens `--trace` for writing ("-": standard output). False,
    /// after the message naming the file (and the script's line), when either cannot be used.
    bool open(const Options& options);

    std::vector<ScriptCommand> script;  ///< empty without --script
    std::FILE* trace = nullptr;         ///< none without --trace
};
