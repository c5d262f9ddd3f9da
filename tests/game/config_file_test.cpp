// A parent's settings files: the system-wide file beneath the user's, the command line above
// both, bad lines named and skipped, and nothing there that can make the game wait.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/config_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The settings a case looks at, in one comparable string.
std::string settings(const Options& o) {
    // Switches print as 0 or 1. The voices' volume and their switch are shown side by side because
    // they are separate settings: `voices = no` gives "100 off". The language appears only when
    // one is set, so cases without one need not mention it. A setting added here has to be added
    // to each expected string below.
    std::ostringstream s;
    s << "fullscreen=" << o.fullscreen << " kiosk=" << o.kiosk << " sticky-drag=" << o.sticky_drag
      << " keyboard=" << o.keyboard << " music=" << o.musicVolume << " effects=" << o.effectsVolume
      << " voices=" << o.voicesVolume << (o.voices ? " on" : " off") << " hints=" << o.hints;
    if (!o.language.empty()) s << " language=" << o.language;
    return s.str();
}

// Calls the loader directly, without starting the program, and gives it both paths, so the
// settings of the machine the test runs on play no part. The two paths are built from `folder`,
// which must stay declared before them.
class ConfigFile : public ::testing::Test {
protected:
    /// Loads with these files (null: none there) and arguments; the settings and what was said.
    std::string load(const char* system, const char* user, std::vector<const char*> args, std::string& said) {
        // One test calls this many times. Both files are removed first so that null really means
        // no file, and not the one left by the case before.
        fs::remove(systemFile), fs::remove(userFile);
        if (system) std::ofstream(systemFile) << system;
        if (user) std::ofstream(userFile) << user;
        // The loader expects an argument list as main gets it, with the program's name first.
        // `args` is a copy, so the case's own list stays as it was.
        args.insert(args.begin(), "velmira");
        Options o;
        std::string error;
        std::ostringstream err;
        // Loading must succeed even when a file has bad lines: those are only messages in `err`,
        // while `error` explains a load that failed as a whole.
        EXPECT_TRUE(
            loadOptions(static_cast<int>(args.size()), args.data(), systemFile, userFile, o, error, err))
            << error;
        said = err.str();
        return settings(o);
    }
    const TempFolder folder{"conf"};
    const std::string systemFile = (folder.path() / "system.conf").string();
    const std::string userFile = (folder.path() / "user.conf").string();
};

TEST_F(ConfigFile, SystemThenUserThenCommandLineAndBadLinesAreNamedAndSkipped) {
    // One row of the table: the text of each file, the arguments after the program's name, the
    // settings that must come out and the lines that must be complained about.
    struct Case {
        const char* what;
        const char* system;
        const char* user;
        std::vector<const char*> args;
        const char* expected;
        std::vector<std::string> bad;  ///< "system:N" or "user:N", one message each
    };
    const Case cases[] = {
        {"no files: the defaults",
         nullptr,
         nullptr,
         {},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=1",
         {}},
        {"the system file alone",
         "fullscreen = yes\nmusic-volume = 40\n",
         nullptr,
         {},
         "fullscreen=1 kiosk=0 sticky-drag=0 keyboard=0 music=40 effects=100 voices=100 on hints=1",
         {}},
        {"the user's file above the system's",
         "music-volume = 40\nvoices = no\nkeyboard = yes\n",
         "music-volume=70\nkeyboard = no\n",
         {},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=70 effects=100 voices=100 off hints=1",
         {}},
        {"the hand switched off in a file",
         "hints = no\n",
         nullptr,
         {},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=0",
         {}},
        {"the hand on again from the command line",
         "hints = no\n",
         nullptr,
         {"--hints"},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=1",
         {}},
        {"the command line above both",
         "kiosk = yes\nsticky-drag = yes\n",
         "effects-volume = 10\nvoices = off\n",
         {"--no-kiosk", "--effects-volume=55", "--voices", "--voices-volume", "30"},
         "fullscreen=0 kiosk=0 sticky-drag=1 keyboard=0 music=100 effects=55 voices=30 on hints=1",
         {}},
        {"comments, blanks, spaces, other spellings of yes and no",
         nullptr,
         "# a parent's settings\n\n   fullscreen=TRUE   # trailing words\n\tkiosk =1\nvoices\t=\tOff\r\n"
         "keyboard = on\n",
         {},
         "fullscreen=1 kiosk=1 sticky-drag=0 keyboard=1 music=100 effects=100 voices=100 off hints=1",
         {}},
        {"bad lines are skipped and the rest still counts",
         "music-volume = 30\nvolume = 5\n",
         "music-volume = 140\ncolour = blue\nvoices\nkeyboard = maybe\nsticky-drag = on\n= 3\n"
         "effects-volume = -1\neffects-volume =  0  \nvoices-volume = 5.5\nvoices-volume =\n",
         {},
         "fullscreen=0 kiosk=0 sticky-drag=1 keyboard=0 music=30 effects=0 voices=100 on hints=1",
         {"system:2", "user:1", "user:2", "user:3", "user:4", "user:6", "user:7", "user:9", "user:10"}},
        {"a file that is not text",
         nullptr,
         "\x7f"
         "ELF\x02\x01\x01\n\xff\xfe=\n",
         {},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=1",
         {"user:1", "user:2"}},
        {"the language: the user's above the system's, the command line above both, a bad code skipped",
         "language = de\n",
         "language = pt_BR\nlanguage = 12\nlanguage = x\n",
         {},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=1 language=pt_BR",
         {"user:2", "user:3"}},
        {"the language on the command line",
         "language = de\n",
         nullptr,
         {"--language", "es"},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=100 voices=100 on hints=1 language=es",
         {}},
        {"a headless run reads no file",
         "fullscreen = yes\nvoices = no\nbad line\n",
         "music-volume = 5\n",
         {"--headless", "--effects-volume=20"},
         "fullscreen=0 kiosk=0 sticky-drag=0 keyboard=0 music=100 effects=20 voices=100 on hints=1",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        EXPECT_EQ(load(c.system, c.user, c.args, said), c.expected);
        for (const auto& where : c.bad) {
            // An entry is split at its colon: the part before it picks the file, and the rest,
            // such as ":2", is put after that file's path.
            const std::string name = where.substr(0, where.find(':')) == "system" ? systemFile : userFile;
            EXPECT_NE(said.find("velmira: " + name + where.substr(where.find(':')) + ": "), std::string::npos)
                << where << " in\n"
                << said;
        }
        // The other half of the check: the listed lines were all named above, and an equal count
        // leaves no room for a message about a good line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(c.bad.size())) << said;
        // What a file holds never reaches the terminal as control bytes (escape sequences).
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](char ch) {
                                    // Where char is signed, a byte such as 0xFF is negative and
                                    // would count as below 0x20; the cast prevents that.
                                    const auto u = static_cast<unsigned char>(ch);
                                    // Line breaks end the messages and are allowed. 0x7F is a
                                    // control byte above the printable range, so it needs a test
                                    // of its own; the file that is not text begins with it.
                                    return (u < 0x20 && u != '\n') || u == 0x7F;
                                }),
                  0)
            << said;
    }
}

TEST_F(ConfigFile, WhatIsNotARegularFileIsSkippedWithAMessageAndNeverOpened) {
    // A FIFO would hold a blocking open until someone wrote to it; a folder cannot be read.
    ASSERT_EQ(::mkfifo(systemFile.c_str(), 0600), 0);
    // A folder takes the place of the user's file, so each of the two paths has its own reason to
    // be refused.
    fs::create_directory(userFile);
    const char* args[] = {"velmira", "--fullscreen"};
    Options o;
    std::string error;
    std::ostringstream err;
    ASSERT_TRUE(loadOptions(2, args, systemFile, userFile, o, error, err));
    // The command line is still applied after both files were passed over.
    EXPECT_TRUE(o.fullscreen);
    const std::string said = err.str();
    EXPECT_NE(said.find(systemFile + ": not a regular file"), std::string::npos) << said;
    EXPECT_NE(said.find(userFile + ": not a regular file"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    // A missing file, or one under a missing folder, is simply no settings.
    std::ostringstream quiet;
    EXPECT_EQ(readSettingsFile((folder.path() / "none.conf").string(), o, quiet), 0);
    EXPECT_EQ(readSettingsFile((folder.path() / "none/velmira.conf").string(), o, quiet), 0);
    // Both calls wrote to the same stream, so this one check covers the missing file and the
    // missing folder.
    EXPECT_EQ(quiet.str(), "");
}

TEST_F(ConfigFile, TheFilesAreWhereTheFamilysDesktopKeepsThem) {
    // Null stands for a variable that is not set, "" for one that is set but empty; the rows need
    // both.
    struct Case {
        const char* xdg;
        const char* home;
        const char* system;
        const char* expectedUser;
        const char* expectedSystem;
        const char* expectedData;
    };
    // `xdg` is given as both XDG_CONFIG_HOME and XDG_DATA_HOME; a relative one is to be ignored.
    const Case cases[] = {
        {"/x/conf", "/home/ana", nullptr, "/x/conf/velmira/velmira.conf", "/etc/velmira/velmira.conf",
         "/x/conf/velmira"},
        {"", "/home/ana", "/opt/site.conf", "/home/ana/.config/velmira/velmira.conf", "/opt/site.conf",
         "/home/ana/.local/share/velmira"},
        {"relative/xdg", "/home/ana", nullptr, "/home/ana/.config/velmira/velmira.conf",
         "/etc/velmira/velmira.conf", "/home/ana/.local/share/velmira"},
        {nullptr, nullptr, nullptr, "", "/etc/velmira/velmira.conf", ".velmira"},
    };
    // Copies, not pointers: what getenv returns may change once setenv is called. A variable that
    // was not set is kept as an empty string and unset again at the end, so later tests do not
    // inherit the last row.
    const std::string xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string xdgData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Null has to mean unset here, since setenv needs a string. The 1 makes it overwrite the value
    // of the row before.
    auto set = [](const char* name, const char* v) { v ? ::setenv(name, v, 1) : ::unsetenv(name); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedUser);
        set("XDG_CONFIG_HOME", c.xdg);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        set("VELMIRA_SYSTEM_CONFIG", c.system);
        // An empty or relative XDG folder is passed over and the path is built from HOME. In the
        // last row there is no HOME either: the user's path comes out empty, meaning there is
        // none.
        EXPECT_EQ(userConfigPath(), c.expectedUser);
        // VELMIRA_SYSTEM_CONFIG replaces the whole path, file name included, and not just the
        // folder.
        EXPECT_EQ(systemConfigPath(), c.expectedSystem);
        // Unlike the settings path, this one is never empty in these rows: with neither variable
        // set it is `.velmira`, relative to the current folder.
        EXPECT_EQ(defaultDataDir(), c.expectedData);
    }
    set("XDG_CONFIG_HOME", xdg.empty() ? nullptr : xdg.c_str());
    set("XDG_DATA_HOME", xdgData.empty() ? nullptr : xdgData.c_str());
    set("HOME", home.empty() ? nullptr : home.c_str());
    ::unsetenv("VELMIRA_SYSTEM_CONFIG");
}

}  // namespace
