// The settings store: values survive a restart, a damaged file reads as empty, and a write
// that fails at any step leaves the old file whole.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/store.h"
#include "test_support.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Drives the process-wide KeyValueStore against real files in the test's own asset folder: a case
// opens the store, sets or reads a switch, then checks the value in memory, the bytes on disk, or
// both. The store outlives each test, so it is closed at every teardown. Trouble comes in two
// ways: odd files put in place before open, and write steps made to fail through a FileOps handed
// to open. Warnings are checked by capturing standard error around the calls.
class StoreTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        KeyValueStore::shared().close();
        EngineTest::TearDown();
    }
    // Nothing here creates the settings folder: tests that write the file themselves make it
    // first, and the others leave that to the store.
    std::string path() const { return (assetDir() / "settings" / "store.txt").string(); }
    // A file that cannot be opened gives an empty string, so a match with non-empty text also
    // proves that the file exists.
    static std::string contents(const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    KeyValueStore& store = KeyValueStore::shared();
};

TEST_F(StoreTest, ValuesSurviveReopening) {
    store.open(path());
    EXPECT_TRUE(store.getBool("MUSIC", true));  // nothing stored yet: the default
    std::vector<std::pair<std::string, bool>> seen;
    store.setObserver([&](const std::string& k, bool v) { seen.push_back({k, v}); });
    EXPECT_TRUE(store.setBool("MUSIC", false));
    EXPECT_TRUE(store.setBool("EFFECTS", true));
    // The observer holds a local by reference, so it is removed before the test returns. From here
    // on nothing more is counted, and the two entries expected below can only come from the two
    // setBool calls.
    store.setObserver(nullptr);
    store.open(path());
    // Each default is the opposite of the stored value, so a store that had lost the value would
    // fail the check.
    EXPECT_FALSE(store.getBool("MUSIC", true));
    EXPECT_TRUE(store.getBool("EFFECTS", false));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StoreTest, DamagedFilesAreReadAsFarAsTheyCanBeAndWhatIsNotUnderstoodIsKept) {
    // Each file is read, then the music is switched over, as the title menu's toggle does.
    const std::string nul("\0\0\0", 3);
    struct Case {
        const char* what;
        std::string bytes;
        bool music;         // what the game reads
        const char* said;   // the one line on standard error, or "" for none
        std::string after;  // the file after the switch
    };
    // After a switch the file holds the understood values in key order, then the lines that were
    // not understood, as they stood. With "MUSIC=maybe" the music reads as the default, true; the
    // switch stores false, and the damaged line is kept last, after EFFECTS and MUSIC. Two bad
    // lines still give one message, naming the first and counting the rest.
    const Case cases[] = {
        {"CRLF", "MUSIC=false\r\n", false, "", "MUSIC=true\n"},
        {"spaces and case", "  music = False \n", false, "", "MUSIC=true\n"},
        {"an unknown line", "MUSIC=false\nVOLUME=7\n", false, "line 2 not understood",
         "MUSIC=true\nVOLUME=7\n"},
        {"NUL bytes after a crash", "MUSIC=false\n" + nul, false, "line 2 not understood",
         "MUSIC=true\n" + nul + "\n"},
        {"a damaged value", "MUSIC=maybe\nEFFECTS=false\n", true, "line 1 not understood",
         "EFFECTS=false\nMUSIC=false\nMUSIC=maybe\n"},
        {"no key", "=true\ngarbage", true, "line 1 and 1 more not understood",
         "MUSIC=false\n=true\ngarbage\n"},
        {"no file yet", "", true, "", "MUSIC=false\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(fs::path(path()).parent_path());
        fs::create_directories(fs::path(path()).parent_path());
        // Empty bytes write no file at all, which is what "no file yet" needs. Binary mode keeps
        // CR, LF and NUL exactly as given.
        if (!c.bytes.empty()) std::ofstream(path(), std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        store.open(path());
        EXPECT_EQ(store.getBool("MUSIC", true), c.music);
        EXPECT_TRUE(store.setBool("MUSIC", !c.music));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(contents(path()), c.after);
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

TEST_F(StoreTest, AFileThatCannotBeReadIsSaidOnceAndNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        {"too large for settings",
         [](const fs::path& p) {
             std::ofstream(p) << "MUSIC=false\n";
             // The file begins with a valid MUSIC=false and grows to 1,048,576 bytes. A store that
             // read it anyway would return false, so the check for true below shows that it was
             // refused whole.
             fs::resize_file(p, 1 << 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(fs::path(path()).parent_path());
        fs::create_directories(fs::path(path()).parent_path());
        c.make(path());
        // The type is compared because reading a FIFO back would wait for a writer. A save that
        // renamed a new file over the path would show up here as a regular file.
        const auto type = fs::symlink_status(path()).type();
        testing::internal::CaptureStderr();
        store.open(path());
        EXPECT_TRUE(store.getBool("MUSIC", true));
        EXPECT_FALSE(store.setBool("MUSIC", false));
        // The second refused write is there for the count below: both together may give only one
        // line of warning.
        EXPECT_FALSE(store.setBool("MUSIC", true));
        EXPECT_TRUE(store.getBool("MUSIC", false));  // the game still sees what it set
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(fs::symlink_status(path()).type(), type);
        // A regular file that was written over would still have the same type, so here the size
        // has to tell.
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path()), 1u << 20);
        }
    }
}

/// Fails one chosen step of the write.
struct FailingOps : FileOps {
    // With None every step goes to the real FileOps. A test can change this between two writes on
    // the same object.
    enum Step { None, Open, Write, ShortWrite, Sync, Close, Rename } fail = None;
    int openTemp(std::string& t) override { return fail == Open ? -1 : FileOps::openTemp(t); }
    bool writeAll(int fd, const void* d, size_t n) override {
        if (fail == Write) return false;
        if (fail == ShortWrite) {
            // Half of the data really reaches the file before failure is reported. If the 12 bytes
            // of "MUSIC=false\n" come in one call, 6 are written: "MUSIC=".
            FileOps::writeAll(fd, d, n / 2);
            return false;
        }
        return FileOps::writeAll(fd, d, n);
    }
    bool sync(int fd) override { return fail != Sync && FileOps::sync(fd); }
    // The real close runs first, so the descriptor is released even when the step is to fail. Sync
    // and rename test the flag first and skip the real call.
    bool close(int fd) override { return FileOps::close(fd) && fail != Close; }
    bool rename(const std::string& a, const std::string& b) override {
        return fail != Rename && FileOps::rename(a, b);
    }
};

TEST_F(StoreTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaries) {
    const FailingOps::Step steps[] = {FailingOps::Open, FailingOps::Write, FailingOps::ShortWrite,
                                      FailingOps::Sync, FailingOps::Close, FailingOps::Rename};
    for (auto step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        FailingOps ops;
        store.open(path(), ops);
        // This write succeeds, as no step fails yet, and leaves the old file that the failed one
        // must not touch.
        store.setBool("MUSIC", true);
        ops.fail = step;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.setBool("MUSIC", false));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save settings"), std::string::npos);
        EXPECT_EQ(contents(path()), "MUSIC=true\n");
        EXPECT_FALSE(store.getBool("MUSIC", true));  // the game still sees what it set
        int others = 0;
        // Counts whatever lies beside the settings file, so a temporary left by any of the failed
        // steps makes this more than zero.
        for (auto& e : fs::directory_iterator(fs::path(path()).parent_path())) others += e.path() != path();
        EXPECT_EQ(others, 0);
    }
}

TEST_F(StoreTest, LeftoverTemporariesAreRemovedOnOpen) {
    fs::create_directories(fs::path(path()).parent_path());
    // The leftover is named after the settings file with ".tmp." and a suffix, and stops in the
    // middle of a value, like a write cut short.
    std::ofstream(path() + ".tmp.abc123") << "MUSIC=fa";
    std::ofstream(path()) << "MUSIC=false\n";
    store.open(path());
    EXPECT_FALSE(fs::exists(path() + ".tmp.abc123"));
    EXPECT_FALSE(store.getBool("MUSIC", true));
}

TEST_F(StoreTest, UnwritableFolderKeepsTheValueInMemory) {
    fs::create_directories(assetDir() / "ro");
    std::ofstream(assetDir() / "ro" / "blocker") << "x";
    // A path whose parent is a plain file can never be created.
    store.open((assetDir() / "ro" / "blocker" / "store.txt").string());
    // The capture just keeps the expected warning out of the test output; its text is not checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.setBool("MUSIC", false));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.getBool("MUSIC", true));
}

}  // namespace
