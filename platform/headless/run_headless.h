#pragma once
// Runs the game headless as the command line asks: launch, the script, the trace, the end.

#include "platform/common/options.h"

/// Returns the process exit status: 0 when the run went as asked, 2 for a usage or script
/// error, 3 when a wait-scene timed out.
int runHeadless(const Options& options, const std::string& assetsDir);
