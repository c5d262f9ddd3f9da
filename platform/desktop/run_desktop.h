#pragma once
// The game in a window: SDL2 for the window, input and the frame's upload, SDL2_mixer for
// sound, the game stepped at a fixed 60 Hz whatever the display's refresh.

#include <string>

#include "platform/common/options.h"

/// Returns the process exit status (as runHeadless).
int runDesktop(const Options& options, const std::string& assetsDir);
