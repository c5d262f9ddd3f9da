// The desktop shell's album: where the pictures folder is, every photo kept under a name of
// its own and never a part of one, and a disk that refuses the write said once.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/files.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/photo_album.h"
#include "platform/desktop/pictures_folder.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the album code against real folders and files under one temporary folder, then looks at
// what is left on the disk. The two suites below are aliases of this fixture: one compares the
// pictures folder chosen for made-up homes, the other has an album keep photos through normal
// writes, refused writes, leftovers and calls to the shell. write() lays out the disk before the
// code runs, and read() and names() look at it afterwards. Environment changes go through Env,
// which must live as long as the code that reads them.
class TempDir : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // code under test sees the full content.
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The error code keeps a missing folder from throwing: it gives an empty list, the same as an
    // empty folder. Sorting is needed because a directory is listed in no fixed order.
    std::vector<std::string> names(const fs::path& d) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Must stay above `dir`, which refers to its path: members are initialised in the order they
    // are declared.
    const TempFolder folder{"album"};
    const fs::path& dir = folder.path();
};

// Sets environment variables for one case and puts the old values back.
class Env {
public:
    // The old value is copied before the change, as setenv may invalidate what getenv returned. No
    // value means unset, not empty. `name` is kept as a bare pointer and has to outlive this
    // object; the callers pass literals.
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~Env() {
        // Newest first, so a variable set twice ends with the value it had before the first
        // change.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            it->second ? ::setenv(it->first, it->second->c_str(), 1) : ::unsetenv(it->first);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

using PicturesFolder = TempDir;

TEST_F(PicturesFolder, FollowsTheUserDirectoriesElsePictures) {
    struct Case {
        const char* name;
        std::optional<std::string> pictures, configHome;
        const char* userDirs;  ///< content of user-dirs.dirs; null: no file
        std::string expected;  ///< "~" stands for the home folder
    };
    const Case cases[] = {
        {"no user-dirs file", {}, {}, nullptr, "~/Pictures"},
        {"translated folder",
         {},
         {},
         "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "~/Bilder"},
        {"absolute folder",
         {},
         {},
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos/\"\n",
         "/srv/photos"},
        {"commented out", {}, {}, "#XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n", "~/Pictures"},
        {"relative path is not used", {}, {}, "XDG_PICTURES_DIR=\"Bilder\"\n", "~/Pictures"},
        {"the environment first",
         std::string("/mnt/pics"),
         {},
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/mnt/pics"},
        {"XDG_CONFIG_HOME", {}, std::string("cfg"), "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n", "~/Kuvat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path home = dir / c.name;
        fs::create_directories(home);
        Env env;
        env.set("HOME", home.string());
        env.set("XDG_PICTURES_DIR", c.pictures);
        // The table gives this folder relative to the home, but the variable gets the full path:
        // `cfg` becomes home/cfg, and the file below is written there instead of in .config.
        env.set("XDG_CONFIG_HOME",
                c.configHome ? std::optional((home / *c.configHome).string()) : std::nullopt);
        if (c.userDirs)
            write(home / (c.configHome ? *c.configHome : ".config") / "user-dirs.dirs", c.userDirs);
        std::string expected = c.expected;
        if (expected[0] == '~') expected = home.string() + expected.substr(1);
        EXPECT_EQ(userPicturesFolder(), expected);
        EXPECT_EQ(photoAlbumFolder(), expected + "/Velmira");
    }
}

using Album = TempDir;

TEST_F(Album, EveryPhotoIsKeptUnderANameOfItsOwn) {
    const fs::path source = dir / "data/imageforphotolib.png";
    std::time_t clock = 1766512800;  // 2025-12-23 18:00:00 UTC
    Env env;
    // The expected names are in UTC; the zone is fixed here and reread by tzset so the machine's
    // own zone cannot shift them.
    env.set("TZ", std::string("UTC"));
    ::tzset();
    // The clock is captured by reference, so adding to it later moves the album's time too.
    PhotoAlbum album((dir / "Pictures/Velmira").string(), [&] { return clock; });
    std::vector<std::pair<std::string, std::string>> kept;  // path, content at the time
    // Three photos from one path within one second: the first gets the plain name, the next two
    // (2) and (3).
    for (const char* content : {"first dish", "second dish", "third dish"}) {
        write(source, content);
        kept.push_back({album.keep(source.string()), content});
    }
    clock += 61;
    write(source, "fourth dish");
    kept.push_back({album.keep(source.string()), "fourth dish"});

    // A space sorts before a dot, so the numbered names come ahead of the plain one. Comparing the
    // full list also shows that no temporary was left behind.
    EXPECT_EQ(names(dir / "Pictures/Velmira"),
              (std::vector<std::string>{
                  "Velmira 2025-12-23 18-00-00 (2).png", "Velmira 2025-12-23 18-00-00 (3).png",
                  "Velmira 2025-12-23 18-00-00.png", "Velmira 2025-12-23 18-01-01.png"}));
    for (const auto& [path, content] : kept) {
        SCOPED_TRACE(path);
        EXPECT_EQ(read(path), content);  // each keeps its own dish, not the data folder's latest
    }
    struct stat st {};
    ASSERT_EQ(::stat(kept[0].first.c_str(), &st), 0);
    // umask hands back the mask only when it sets a new one, hence the set and put back. With a
    // mask of 022 the photo must be 0644, not a private 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// A disk that refuses one step of the write.
struct RefusingOps : engine::FileOps {
    enum Step { Write, Sync } step;
    explicit RefusingOps(Step s) : step(s) {}
    bool writeAll(int fd, const void* d, size_t n) override {
        if (step != Write) return FileOps::writeAll(fd, d, n);
        // Half the bytes do go to the file before the refusal, so there is a partial file to clear
        // up. errno is set last because the real write may change it.
        FileOps::writeAll(fd, d, n / 2);
        errno = ENOSPC;
        return false;
    }
    // Refuses without setting errno, which is why that case looks for `cannot write` and not for a
    // system reason.
    bool sync(int fd) override { return step != Sync && FileOps::sync(fd); }
};

TEST_F(Album, ARefusedWriteLeavesNothingAndIsSaidOnce) {
    struct Case {
        const char* name;
        std::optional<RefusingOps::Step> step;
        bool folderIsAFile, sourceMissing;
        const char* said;
    };
    const Case cases[] = {
        {"full disk", RefusingOps::Write, false, false, "No space left on device"},
        {"flush refused", RefusingOps::Sync, false, false, "cannot write"},
        {"folder cannot be made", {}, true, false, "Velmira"},
        {"no photo to keep", {}, false, true, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir / c.name;
        const fs::path source = root / "photo.png";
        if (!c.sourceMissing) write(source, "a dish");
        if (c.folderIsAFile) write(root / "Pictures", "not a folder");
        RefusingOps refusing(c.step.value_or(RefusingOps::Write));
        engine::FileOps& ops = c.step ? refusing : engine::FileOps::real();
        PhotoAlbum album((root / "Pictures/Velmira").string(), {}, ops);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(album.keep(source.string()), "");
        // The second failure must also return an empty path but print nothing: one newline over
        // both calls.
        EXPECT_EQ(album.keep(source.string()), "");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        if (!c.folderIsAFile) {
            EXPECT_EQ(names(root / "Pictures/Velmira"), std::vector<std::string>{});
        }
    }
}

TEST_F(Album, TemporariesOfAnInterruptedRunAreCleared) {
    const fs::path folder = dir / "Velmira";
    write(folder / ".velmira-photo.old123", "half a dish");
    write(folder / ".velmira-photo.new456", "being written by another copy");
    fs::last_write_time(folder / ".velmira-photo.old123",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    // Constructing the album is enough to clear leftovers. Both files share the prefix; the
    // two-hour-old one goes, while the fresh one stays, as another running copy may still be
    // writing it.
    PhotoAlbum album(folder.string());
    EXPECT_EQ(names(folder), std::vector<std::string>{".velmira-photo.new456"});
}

TEST_F(Album, TheShellKeepsThePhotoOnlyWhenAskedToCopyIt) {
    engine::DataFolder::setRoot(dir.string());
    write(dir / "data/data/com.quosa.velmira/imageforphotolib.png", "the dish");
    PhotoAlbum album((dir / "album").string());
    DesktopShell shell(&album);
    for (const char* m : {"showBanner", "hideBanner", "showInterstitial", "showCloseAdsMust", "showRate",
                          "showMore", "showMail", "showFacebook", "showTwitter"})
        shell.callStatic("com/tarvelo/wrapper/CreativeWrapper", m, "()V");
    shell.callStaticWithString("com/tarvelo/wrapper/CreativeWrapper", "logEvent", "(Ljava/lang/String;)V",
                               "SceneMenu");
    EXPECT_EQ(names(dir / "album"), std::vector<std::string>{});
    shell.callStatic("com/tarvelo/wrapper/CreativeWrapper", "copyScreenShot", "()V");
    ASSERT_EQ(names(dir / "album").size(), 1u);
    EXPECT_EQ(read(dir / "album" / names(dir / "album")[0]), "the dish");
    // The root is static state that outlives the test, so it must not go on naming the temporary
    // folder.
    engine::DataFolder::setRoot("");
}

}  // namespace
