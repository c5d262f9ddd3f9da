#pragma once
// A parent's settings: `key = value` lines in a system-wide file and the user's own file, read
// beneath the command line. Each key is named as its long option is ("music-volume = 40" is
// "--music-volume 40"); '#' starts a comment. A bad line is named on standard error
// ("FILE:LINE: what is wrong") and skipped; the other lines still count.

#include <ostream>
#include <string>
#include <vector>

#include "platform/common/options.h"

/// One key of the settings file, as --help and the manual page list it.
struct SettingKey {
    const char* name;   ///< the key, and the long option of the same name
    const char* value;  ///< what it takes: "yes|no" or "0-100"
    const char* what;   ///< one line: what it does and its default
};
const std::vector<SettingKey>& settingKeys();
/// The key of that name, or null.
const SettingKey* findSettingKey(const std::string& name);

/// The system-wide file: $VELMIRA_SYSTEM_CONFIG when set (tests), else /etc/velmira/velmira.conf.
std::string systemConfigPath();
/// The user's file: $XDG_CONFIG_HOME/velmira/velmira.conf, else ~/.config/velmira/velmira.conf;
/// empty when neither variable is set.
std::string userConfigPath();

/// Applies the settings text `text` (read from `name`) to `o`; bad lines are reported to `err`.
/// Returns the number of bad lines.
int applySettings(const std::string& text, const std::string& name, Options& o, std::ostream& err);

/// Reads the file at `path` into `o`. A missing file is no settings; anything there that is not a
/// regular file (a folder, a FIFO, a device), or a file too large for settings, is skipped with a
/// message and never waited on. Returns the number of problems reported.
int readSettingsFile(const std::string& path, Options& o, std::ostream& err);

/// The whole command line with the settings beneath it: the system file, then the user's file,
/// then the arguments. A headless run (tests and tools) reads no settings file, so that its trace
/// depends only on its arguments. On a usage error returns false with the message in `error`.
bool loadOptions(int argc, const char* const* argv, const std::string& systemFile,
                 const std::string& userFile, Options& out, std::string& error, std::ostream& err);
