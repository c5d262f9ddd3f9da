// The desktop shell through whole orders: two dishes photographed leave two photos in the
// album, each a PNG of the screen's size, while the data folder keeps its one photo under its
// own name. The same play, replayed by the program itself under strace, opens no socket.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host/image_file.h"
#include "order_player.h"
#include "platform/common/game_session.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/photo_album.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DesktopShellOrders : public ::testing::Test {
protected:
    static std::vector<fs::path> files(const fs::path& d) {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static void expectPhotos(const fs::path& album, size_t count) {
        const auto kept = files(album);
        ASSERT_EQ(kept.size(), count);
        for (const auto& p : kept) {
            SCOPED_TRACE(p.string());
            EXPECT_EQ(p.extension(), ".png");
            EXPECT_EQ(p.filename().string().rfind("Velmira ", 0), 0u);
            engine::DecodedImage image;
            std::string error;
            ASSERT_TRUE(engine::decodeImageFile(p.string(), image, error)) << error;
            EXPECT_EQ(image.width, 1136);  // the screen, in design units
            EXPECT_EQ(image.height, 640);
        }
    }
    const TempFolder folder{"shell"};
    const fs::path& dir = folder.path();
};

TEST_F(DesktopShellOrders, TwoDishesLeaveTwoPhotosAndNoSocket) {
    const fs::path album = dir / "Pictures/Velmira", data = dir / "data";
    PhotoAlbum photos(album.string());
    DesktopShell shell(&photos);
    GameSession::Config c;
    c.assets = VELMIRA_TEST_ASSETS;
    c.data = data.string();
    c.seed = 7;
    c.shell = &shell;
    std::vector<std::string> script;
    {
        GameSession s(c);
        s.recordScript(&script);
        ASSERT_TRUE(s.launch());
        ASSERT_TRUE(s.runUntilScene("SceneMenu", 10));
        s.run(2.1);
        s.tap({614, 115});  // Play
        ASSERT_TRUE(s.runUntilScene("SceneRequest", 1));
        s.run(0.6);
        for (int dish = 0; dish < 2; ++dish) {
            SCOPED_TRACE(dish);
            std::string why;
            ASSERT_TRUE(orders::nextOrder(s, 1, true, why)) << why;  // a drink, with its photo
            s.run(3);                                                // the customer gets the plate and leaves
        }
    }
    expectPhotos(album, 2);
    // The data folder's copy is still the one file the game has always written.
    EXPECT_EQ(files(data / "data/data/com.quosa.velmira"),
              std::vector<fs::path>{data / "data/data/com.quosa.velmira/imageforphotolib.png"});

    // The same play by the program itself, every system call about the network traced.
    if (::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const fs::path scriptFile = dir / "two-orders.txt", straced = dir / "network.txt";
    {
        std::ofstream out(scriptFile);
        for (const auto& l : script) out << l << "\n";
    }
    const fs::path album2 = dir / "replay/Pictures", data2 = dir / "replay/data";
    // LeakSanitizer cannot look for leaks in a process that strace already traces.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=%network -e signal=none -o " +
                            straced.string() + " " + VELMIRA_BINARY + " --headless --seed 7 --script " +
                            scriptFile.string() + " --data " + data2.string() + " --pictures " +
                            album2.string() + " >/dev/null 2>&1";
    const int st = ::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    expectPhotos(album2, 2);
    std::ifstream in(straced);
    ASSERT_TRUE(in) << "strace wrote nothing";
    std::stringstream calls;
    calls << in.rdbuf();
    EXPECT_EQ(calls.str(), "") << "network system calls during two whole orders";
}

TEST_F(DesktopShellOrders, APhotoTheDataFolderCannotTakeStillGoesToTheAlbum) {
    const fs::path album = dir / "Pictures/Velmira";
    std::ofstream(dir / "blocked") << "x";  // a file where the data folder would be made
    PhotoAlbum photos(album.string());
    DesktopShell shell(&photos);
    GameSession::Config c;
    c.assets = VELMIRA_TEST_ASSETS;
    c.data = (dir / "blocked" / "data").string();
    c.start = "SceneMenu1Step5";
    c.shell = &shell;
    testing::internal::CaptureStderr();
    {
        GameSession s(c);
        ASSERT_TRUE(s.launch());
        s.run(0.6);
        s.tap({1070, 580});  // done decorating
        s.run(5.6);
        s.tap({480, 160});  // the photo
        ASSERT_TRUE(s.runUntilScene("SceneRequest", 2.5));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    expectPhotos(album, 1);
    EXPECT_NE(err.find("kept in the album as " + files(album).front().string()), std::string::npos) << err;
}

}  // namespace
