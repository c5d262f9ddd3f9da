// The velmira program as other tools use it: exit statuses, messages, the trace's bytes and
// the asset check.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind. The two streams are kept apart so that a trace on standard output
// can be compared byte for byte while messages are checked on their own.
struct Result {
    int status;
    std::string out, err;
};

// Runs the real program as a separate process through the shell, so a test sees only what another
// tool would see: status, streams and files. GoogleTest builds a new fixture for each test, so
// scripts, pictures and saved data are not shared between tests. `dir` is initialised from
// `folder`, so `folder` must stay declared before it.
class Cli : public ::testing::Test {
protected:
    /// Runs the program with `args`: its status, standard output and standard error.
    Result velmira(const std::string& args) const {
        // popen hands back one stream only, so standard error takes the way round through a file.
        // It is removed after reading, which keeps it out of the next run.
        const fs::path err = dir / "stderr";
        // `args` reaches the shell unquoted. That lets a test add pipes, `&` and `;`, but a path
        // with a space in it would be split in two. The redirection comes last, so in a compound
        // command it belongs to the last command.
        const std::string cmd = std::string(VELMIRA_BINARY) + " " + args + " 2>" + err.string();
        Result r{};
        std::FILE* p = ::popen(cmd.c_str(), "r");
        std::array<char, 4096> buf;
        // The pipe is read to its end before pclose; closing it earlier could break off a program
        // that is still writing its trace. fread counts bytes, so a zero byte in the output is
        // kept as well.
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
        const int st = ::pclose(p);
        // pclose gives a wait status, not an exit code, and WEXITSTATUS has a meaning only when
        // WIFEXITED holds. Any other ending becomes -1, which no exit code can equal, so a check
        // for a certain status fails.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::ifstream e(err);
        r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        fs::remove(err);
        return r;
    }
    // Replaces whatever the file held and returns its full path, ready for a command line. The
    // stream is a temporary, so the text is flushed and the file closed before any program is
    // started on it.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Begins with a space so that it can follow other arguments directly. Runs within one test
    // that use it share the same folder, so a later run may find what an earlier one stored.
    std::string data() const { return " --data " + (dir / "data").string(); }
    const TempFolder folder{"cli"};
    const fs::path& dir = folder.path();
};

TEST_F(Cli, BadScriptsStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", "line 2"},
        {"tap 100\n", "line 1"},
        {"# fine\n\ntap ten 20\n", "line 3"},
        {"drag 1 2 3\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"key home\n", "line 1"},
        // Found by the fuzzer: numbers too large for the game's floats and frames.
        {"move 111111111111111111111111111111111111111111111111111111111111111111111111111111111111111 6\n",
         "line 1"},
        {"wait 1\nwait 1e300\n", "line 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = velmira("--headless --script " + write("bad.txt", c.script) + data());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        // One line break means one message: the fault is reported once, with no usage text or
        // follow-up error after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // none.txt is never written: a script that cannot be found ends with the same status as a
    // malformed one.
    EXPECT_EQ(velmira("--headless --script " + (dir / "none.txt").string() + data()).status, 2);
    // A device is refused by name, at once; a script too large for any real one, too.
    for (const std::string& endless : {std::string("/dev/zero"), write("huge.txt", std::string(17 << 20, '#'))}) {
        SCOPED_TRACE(endless);
        // 17 << 20 is 17,825,792 bytes of `#`, one long comment without a fault in it, so only its
        // size can get it refused. /dev/zero has no end: a program that tried to read all of it
        // would never come back to this test.
        const Result r = velmira("--headless --script " + endless + data());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(endless), std::string::npos) << r.err;
    }
}

TEST_F(Cli, AScriptMayComeDownAPipe) {
    // Another program writes the script into a named FIFO, or the shell pipes it in: the run is
    // the one the same script in a file gives.
    const std::string script = "wait 0.5\\nkey back\\nwait 1\\n";
    // The three runs share everything up to the script's path, which each one appends. The fixed
    // seed and end time are what make their traces comparable.
    const std::string run = "--headless --seed 3 --until 3 --trace - --script ";
    // Here the line breaks are real ones. In `script` above they are still a backslash and an n,
    // which the shell's printf turns into line breaks when it writes.
    const Result file = velmira(run + write("script.txt", "wait 0.5\nkey back\nwait 1\n") + data());
    ASSERT_EQ(file.status, 0) << file.err;
    // Two empty traces would also be equal, so the reference must show a scene before the others
    // are measured against it.
    ASSERT_NE(file.out.find("scene "), std::string::npos) << file.out;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Opening a FIFO blocks until its other end is opened too, so the program goes to the
    // background and printf then opens the writing end. The final `wait` keeps the shell alive
    // until the program is done, so its trace is read in full.
    const Result fifo = velmira(run + (dir / "fifo").string() + data() + " & printf '" + script + "' > " +
                                (dir / "fifo").string() + "; wait");
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(fifo.out, file.out);
    // velmira() always puts the binary first, which leaves no room for a printf before it. A
    // `--version` run with its output thrown away fills that place; the run that counts is the
    // last command of the pipeline, so the status and the standard error are its own.
    const Result piped = velmira("--version >/dev/null; printf '" + script + "' | " + VELMIRA_BINARY + " " + run +
                                 "/dev/stdin" + data());
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, file.out);
}

// None of these runs passes a data folder, since each is expected to end before a game begins:
// with 2 for a mistake in the arguments, with 0 for a request for help.
TEST_F(Cli, UsageErrorsAndUnknownScenes) {
    EXPECT_EQ(velmira("--screen 10by20").status, 2);
    EXPECT_EQ(velmira("--seed -4").status, 2);
    EXPECT_EQ(velmira("--frobnicate").status, 2);
    const Result r = velmira("--headless --start SceneNowhere");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("SceneMenu1Step1"), std::string::npos);  // the known names are listed
    EXPECT_EQ(velmira("--help").status, 0);
}

TEST_F(Cli, HelpExplainsEveryOptionAndNamesTheFolders) {
    ::setenv("XDG_DATA_HOME", (dir / "xdg-data").c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (dir / "Bilder").c_str(), 1);
    // The child processes inherit the two variables set above. They are unset again as soon as the
    // three runs are over, before the checks, so the rest of this process does not see the test's
    // folders.
    const Result window = velmira("--help"), headless = velmira("--headless --help"),
                 chosen = velmira("--help --pictures " + (dir / "album").string());
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(window.status, 0);
    // The synopsis is the text before the first blank line. Looking at it apart from the rest
    // shows that an option is listed there and not merely described further down.
    const std::string synopsis = window.out.substr(0, window.out.find("\n\n"));
    for (const char* option :
         {"--headless",      "--assets",      "--data",     "--screen",       "--seed",
          "--start",         "--script",      "--trace",    "--until",        "--shot",
          "--check-assets",  "--fullscreen",  "--kiosk",    "--pictures",     "--help",
          "--version",       "--sticky-drag", "--keyboard", "--music-volume", "--effects-volume",
          "--voices-volume", "--voices",      "--language"}) {
        SCOPED_TRACE(option);
        // In the synopsis, and on a line of its own that says what it does.
        EXPECT_NE(synopsis.find(option), std::string::npos);
        // The line break and the two spaces tie the match to the start of a line, and the space
        // after the name ends it: without that space `--voices` would be found in the line of
        // `--voices-volume`.
        EXPECT_NE(window.out.find(std::string("\n  ") + option + " "), std::string::npos);
    }
    // The program adds a folder of its own below each XDG folder, `velmira` for data and `Velmira`
    // for pictures. A folder given with --pictures is shown as it was given, with nothing added.
    EXPECT_NE(window.out.find("data      " + (dir / "xdg-data/velmira").string() + "\n"), std::string::npos)
        << window.out;
    EXPECT_NE(window.out.find("pictures  " + (dir / "Bilder/Velmira").string() + "\n"), std::string::npos);
    EXPECT_NE(headless.out.find("pictures  (none)\n"), std::string::npos);  // headless keeps no album
    EXPECT_NE(chosen.out.find("pictures  " + (dir / "album").string() + "\n"), std::string::npos);
    EXPECT_EQ(velmira("--pictures").status, 2);
    // The pack's languages, each by its code and its own name.
    for (const char* language :
         {"en      English", "es      Español", "fr      Français", "de      Deutsch", "pt      Português",
          "id      Bahasa Indonesia", "it      Italiano", "nl      Nederlands"})
        EXPECT_NE(window.out.find(std::string("\n  ") + language + "\n"), std::string::npos) << language;
}

// --language chooses the recordings a headless run plays; the locale does not (its trace depends
// only on its arguments); a language the pack lacks is English; a bad code is a usage error.
TEST_F(Cli, LanguageChoosesTheVoicesAndOnlyTheArgumentsCountHeadless) {
    // `data()` is already part of the shared arguments, so each variant only has to append its
    // --language.
    const std::string run = "--headless --trace - --start SceneMenu1Step1 --until 4" + data();
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // LANG is French during these runs. If the locale counted, the run without --language would
    // ask for sfx/fr/title_menu1.ogg; the English recordings lie in sfx itself, with no folder for
    // the language.
    const Result english = velmira(run), spanish = velmira(run + " --language es"),
                 brazil = velmira(run + " --language pt_BR"), klingon = velmira(run + " --language tlh");
    ::unsetenv("LANG");
    EXPECT_NE(english.out.find("sound play 3 sfx/title_menu1.ogg 0"), std::string::npos) << english.out;
    EXPECT_NE(spanish.out.find("sound play 3 sfx/es/title_menu1.ogg 0"), std::string::npos) << spanish.out;
    // The region is dropped when the folder is chosen: pt_BR plays from sfx/pt.
    EXPECT_NE(brazil.out.find("sound play 3 sfx/pt/title_menu1.ogg 0"), std::string::npos) << brazil.out;
    // `tlh` has the form of a language code but no recordings in the pack, so the whole trace must
    // equal the English one. `42` does not even have the form, hence the status 2 below.
    EXPECT_EQ(klingon.out, english.out);
    EXPECT_EQ(velmira(run + " --language 42").status, 2);
}

// A PNG's width and height, from its header.
std::pair<int, int> pngSize(const fs::path& file) {
    // A PNG begins with an 8-byte signature, then the first chunk's 4-byte length and 4-byte name,
    // so the width is at byte 16 and the height at byte 20. The 24 bytes read end just after the
    // height. The buffer starts zeroed, so a file that is missing gives 0 by 0 and fails the size
    // checks.
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    // PNG stores its numbers with the highest byte first: 0, 0, 4, 112 is 4 * 256 + 112 = 1136.
    const auto be32 = [&](int at) {
        return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
    };
    return {be32(16), be32(20)};
}

TEST_F(Cli, ScreensOfExtremeShapesPlayWithAFrameOfBoundedSize) {
    // Beyond the narrowest and the widest shape the game shows the limit with bars: the frame
    // never grows with the screen's odd side.
    struct Case {
        const char* screen;
        int minW, maxW, minH, maxH;
    };
    // One side keeps its base length, 1136 wide or 640 high, and the other grows up to a limit:
    // 1136x1515 is about 3:4, 1536x640 is 12:5. The minimum of the growing side is one above its
    // base length, so a frame that stayed at 1136x640 fails both cases.
    const Case cases[] = {{"1x16384", 1136, 1136, 641, 1515}, {"16384x1", 1137, 1536, 640, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const fs::path shot = dir / "shot.png";
        // Both cases use the same name. Without this, a run that wrote no picture would be judged
        // by the one left from the case before.
        fs::remove(shot);
        // The picture is asked for at 0.5 and the run lasts until 1, so the moment lies inside the
        // run.
        const Result r = velmira(std::string("--headless --screen ") + c.screen +
                                 " --start SceneMenu --until 1 --shot 0.5:" + shot.string() + data());
        EXPECT_EQ(r.status, 0) << r.err;
        const auto [w, h] = pngSize(shot);
        EXPECT_GE(w, c.minW);
        EXPECT_LE(w, c.maxW);
        EXPECT_GE(h, c.minH);
        EXPECT_LE(h, c.maxH);
    }
}

TEST_F(Cli, SameSeedSameTraceByteForByte) {
    const std::string script = write("s.txt", "wait 6\ntap 208 229\nwait 1\nkey back\nwait 1\n");
    const std::string args = "--headless --seed 42 --until 12 --trace - --script " + script + data();
    // Both runs use the same data folder, so the second starts with whatever the first stored
    // there, and its trace must still be the same.
    const Result a = velmira(args), b = velmira(args);
    EXPECT_EQ(a.status, 0);
    // Guards the comparison below: two traces that were empty or cut short would be equal too.
    EXPECT_GT(std::count(a.out.begin(), a.out.end(), '\n'), 15);
    EXPECT_EQ(a.out, b.out);
}

TEST_F(Cli, VersionAndValuesAfterAnEqualsSign) {
    const Result v = velmira("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string("velmira ") + VELMIRA_VERSION + "\n");
    EXPECT_EQ(v.err, "");

    // Every option that takes a value takes it after '=' just as well.
    const fs::path spaced = dir / "spaced.png", joined = dir / "joined.png";
    const std::string script = write("s.txt", "wait 6\ntap 208 229\nwait 1\n");
    // The two runs differ only in how the values are attached and in the picture's name, so any
    // other difference in the result comes from reading the options.
    const Result a =
        velmira("--headless --screen 800x600 --seed 7 --until 8 --trace - --shot 7:" + spaced.string() +
                " --script " + script + " --music-volume 40" + data());
    // The data folder is spelled out here because data() would put its value after a space.
    const Result b =
        velmira("--headless --screen=800x600 --seed=7 --until=8 --trace=- --shot=7:" + joined.string() +
                " --script=" + script + " --music-volume=40 --data=" + (dir / "data").string());
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_GT(std::count(a.out.begin(), a.out.end(), '\n'), 10);
    // The pictures have different names, so a trace that mentioned them would fail here.
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(pngSize(spaced), pngSize(joined));
    // 800x600 lies between the two shape limits, so the width stays at 1136 and the height follows
    // the screen: 1136 * 600 / 800 = 852.
    EXPECT_EQ(pngSize(joined), std::make_pair(1136, 852));

    struct Bad {
        const char* args;
        const char* message;
    };
    // 101 is one above the allowed range, and `--voices-volume` stands last, with no argument
    // after it to take. The `--no-` form is refused for an option that is not a switch, and also
    // when it is given a value; both are reported as unknown options, the second without its
    // `=yes`.
    const Bad bad[] = {{"--screen=", "--screen takes WIDTHxHEIGHT"},
                       {"--screen=800", "--screen takes WIDTHxHEIGHT"},
                       {"--headless=yes", "--headless takes no value"},
                       {"--version=2", "--version takes no value"},
                       {"--music-volume=101", "--music-volume takes a whole number from 0 to 100"},
                       {"--voices-volume", "--voices-volume needs a value"},
                       {"--fullscreen=maybe", "--fullscreen takes yes or no"},
                       {"--no-music-volume", "unknown option --no-music-volume"},
                       {"--no-voices=yes", "unknown option --no-voices"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args);
        const Result r = velmira(c.args);
        EXPECT_EQ(r.status, 2);
        // rfind from position 0 can match only at the very start, so the message must open with
        // the program's name. More text may follow it.
        EXPECT_EQ(r.err.rfind(std::string("velmira: ") + c.message, 0), 0u) << r.err;
    }
}

TEST_F(Cli, SilencedVoicesAndVolumesLeaveTheTraceAsItWas) {
    // The game waits for spoken lines (the hub's greeting, recipe 5's instructions): unheard,
    // they still last as long, so everything happens on the same frame.
    const std::string script = write("s.txt", "wait 6\ntap 208 229\nwait 4\n");
    // Each start is paired with a piece of trace that proves speech took part. The line break in
    // the first keeps `sound end 2` from matching a longer number such as 20.
    const std::pair<const char*, const char*> runs[] = {
        {"", "sound end 2\n"}, {" --start SceneMenu5Step1 --until 20", "sfx/menu5_step1.ogg"}};
    for (const auto& [start, spoken] : runs) {
        SCOPED_TRACE(start);
        const std::string args = std::string("--headless --trace - --script ") + script + start + data();
        const Result plain = velmira(args);
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_NE(plain.out.find(spoken), std::string::npos);  // a spoken line was played out
        // Switched off, turned down to zero and merely lowered: each is compared with the one
        // `plain` run of the same start.
        for (const char* mix : {" --no-voices", " --voices-volume=0 --effects-volume=0 --music-volume=0",
                                " --voices-volume 35 --effects-volume 70 --music-volume 10"}) {
            SCOPED_TRACE(mix);
            const Result quiet = velmira(args + mix);
            EXPECT_EQ(quiet.status, 0);
            // The whole trace is compared, sound lines included, so it has to record what the game
            // asks to be played and not what can be heard.
            EXPECT_EQ(quiet.out, plain.out);
        }
    }
}

TEST_F(Cli, WaitSceneTimesOutWithStatusThree) {
    // The number after the scene's name limits the wait. The menu comes up by itself within 6; the
    // settings scene below does not come within 3, as nothing in that script taps its way there.
    // Status 3 tells this apart from a malformed script, which gives 2.
    const Result ok = velmira("--headless --script " + write("w.txt", "wait-scene SceneMenu 6\n") + data());
    EXPECT_EQ(ok.status, 0) << ok.err;
    const Result late =
        velmira("--headless --script " + write("w2.txt", "wait-scene SceneSetting 3\n") + data());
    EXPECT_EQ(late.status, 3);
    EXPECT_NE(late.err.find("line 1"), std::string::npos);
}

TEST_F(Cli, UnwritableDataFolderIsReportedOnceAndTheGameGoesOn) {
    // `file` is a regular file, so a folder `file/sub` beneath it cannot be made by anyone, not
    // even by root, whom permission bits would not stop.
    write("file", "x");
    // Turn the music off and on through the title's switch: two writes that cannot be kept.
    const std::string script =
        write("m.txt", "wait-scene SceneMenu\nwait 2.5\ntap 123 43\nwait 1\ntap 123 43\nwait 1\n");
    const Result r =
        velmira("--headless --trace - --script " + script + " --data " + (dir / "file" / "sub").string());
    EXPECT_EQ(r.status, 0);
    // Two writes fail but one line is printed. The trace still shows both values, false and then
    // true, so the switch keeps working during the run although nothing is saved.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.out.find("store MUSIC false"), std::string::npos);
    EXPECT_NE(r.out.find("store MUSIC true"), std::string::npos);
}

TEST_F(Cli, AFolderThatIsNoPackIsOneUsageError) {
    fs::create_directories(dir / "empty");
    write("file", "x");
    // An empty folder, a path that was never created and a plain file must all get the same
    // message, with the path as it was given.
    for (const fs::path& notPack : {dir / "empty", dir / "missing", dir / "file"}) {
        SCOPED_TRACE(notPack.string());
        const Result r = velmira("--headless --until 3 --assets " + notPack.string() + data());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(notPack.string() + " is not an asset pack"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Cli, ScreenshotsGoOnlyToRegularFilesOrNewNamesAndNothingElseIsReplaced) {
    // `--shot` and the script's `shot` at a device, a FIFO, a folder or links: only a new name
    // and a regular file (directly or through a link) get the picture; the others stay as they are.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    write("old.png", "old");
    fs::create_symlink(dir / "old.png", dir / "to-file");
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // A device node of our own when the test may make one (as root): the null device's numbers.
    const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        const char* name;
        bool written;
    };
    // `new.png` and the target of `dangling` are both missing, yet only the first is written: a
    // link that leads nowhere is not a new name. `to-fifo` shows that a link is judged by what it
    // points to.
    const Case cases[] = {{"new.png", true}, {"old.png", true},  {"to-file", true},   {"fifo", false},
                          {"folder", false}, {"to-fifo", false}, {"dangling", false}, {"null", false}};
    for (const bool byScript : {false, true}) {
        for (const auto& c : cases) {
            // Making a device node takes privileges; without them this one case is left out and
            // the others still run.
            if (std::string(c.name) == "null" && !device) continue;
            SCOPED_TRACE(std::string(c.name) + (byScript ? " by the script" : " by --shot"));
            const fs::path at = dir / c.name;
            // symlink_status looks at the name itself and does not follow a link, so a link
            // replaced by a picture would show up as a changed type.
            const auto before = fs::symlink_status(at).type();
            const std::string how = byScript
                                        ? "--script " + write("s.txt", "wait 0.1\nshot " + at.string() + "\n")
                                        : "--until 0.2 --shot 0.1:" + at.string();
            const Result r = velmira("--headless " + how + data());
            // A refused picture does not fail the run: the status is 0 either way, and only the
            // message tells of it.
            EXPECT_EQ(r.status, 0);
            if (c.written) {
                EXPECT_EQ(r.err, "");
                std::string head(4, '\0');
                std::ifstream(at, std::ios::binary).read(head.data(), 4);
                // The first four bytes of a PNG. The old text was "old", so a file left untouched
                // cannot pass. The hex escape ends before `P`, which is no hex digit.
                EXPECT_EQ(head, "\x89PNG");
            } else {
                EXPECT_NE(r.err.find(at.string() + " is not a regular file"), std::string::npos) << r.err;
            }
            // A name that was free must now be a regular file, and every other name must keep its
            // type: `to-file` is still a link after the picture went through it to old.png.
            EXPECT_EQ(fs::symlink_status(at).type(),
                      before == fs::file_type::not_found ? fs::file_type::regular : before);
            // Makes the name new again for the round in which the script takes the pictures.
            if (std::string(c.name) == "new.png") fs::remove(at);
        }
        // Puts the text back, for old.png itself and for `to-file`, which leads to it, so the
        // second round has to write a picture of its own.
        write("old.png", "old");
    }
}

TEST_F(Cli, AssetCheckPassesOnThePackAndAMissingFileFailsItWithoutCrashingTheGame) {
    const Result good = velmira("--check-assets");
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find(" 0 missing, 0 unused, 0 of another size"), std::string::npos) << good.out;

    const fs::path copy = dir / "pack";
    // The damage is done to a copy, so the pack that other tests read stays whole.
    fs::copy(VELMIRA_TEST_ASSETS, copy, fs::copy_options::recursive);
    fs::remove(copy / "gfx/SceneMenu/Title.png");
    fs::remove(copy / "sfx/title.ogg");
    fs::remove(copy / "sfx/de/menu1_step1.ogg");  // heard in English
    fs::remove(copy / "sfx/fr/title.ogg");        // not in English either
    std::ofstream(copy / "gfx/extra.png") << "x";
    const Result bad = velmira("--check-assets " + copy.string());
    // Status 1 means that the check ran and found something missing; 2 is kept for mistakes in the
    // arguments.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("missing: gfx/SceneMenu/Title.png"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("missing: sfx/title.ogg"), std::string::npos);
    EXPECT_NE(bad.out.find("unused: gfx/extra.png"), std::string::npos);
    // Each language: its lines heard in English, and those that are nowhere.
    EXPECT_NE(
        bad.out.find("language de (Deutsch): 73 of 74 voice lines recorded, 1 heard in English or missing\n"
                     "  falls back to English: sfx/menu1_step1.ogg\n"),
        std::string::npos)
        << bad.out;
    // French, like German, lost one file of its own, so both count 73 of 74; only the line beneath
    // differs. The missing English title.ogg does not lower the German count, because German has
    // its own recording. A voice line added to the pack changes these numbers.
    EXPECT_NE(
        bad.out.find("language fr (Français): 73 of 74 voice lines recorded, 1 heard in English or missing\n"
                     "  missing: sfx/title.ogg (in English too)\n"),
        std::string::npos);
    EXPECT_NE(good.out.find(
                  "language it (Italiano): 74 of 74 voice lines recorded, 0 heard in English or missing\n"),
              std::string::npos);

    const std::string script =
        write("t.txt", "wait-scene SceneMenu\nwait 1\ntap 608 495\ntap 614 115\nwait 2\n");
    // The damaged pack is played, not just checked. The lost title sound is still asked for in the
    // trace, the taps still lead on to the next scene, and the lost picture is named on standard
    // error.
    const Result play =
        velmira("--headless --trace - --assets " + copy.string() + " --script " + script + data());
    EXPECT_EQ(play.status, 0);
    EXPECT_NE(play.out.find("sound play -1 sfx/title.ogg 0"), std::string::npos);
    EXPECT_NE(play.out.find("scene SceneRequest"), std::string::npos);
    EXPECT_NE(play.err.find("gfx/SceneMenu/Title.png"), std::string::npos);
}

}  // namespace
