// Broken assets and an unusable data folder: the game goes on, says once what is wrong with
// each, and keeps the one setting it stores.

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "engine/director.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "game_test.h"
#include "scenes/finish/finish_sequence.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class BadInput : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        onlyNamedFiles = true;
        pack = dataDir / "pack";
        fs::copy(VELMIRA_TEST_ASSETS, pack, fs::copy_options::recursive);
    }
    void spoil(const std::string& file, const std::string& bytes) {
        std::ofstream(pack / file, std::ios::binary | std::ios::trunc) << bytes;
    }
    void truncate(const std::string& file, size_t keep) {
        std::ifstream in(pack / file, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        spoil(file, all.substr(0, keep));
    }
    void startWith(const std::string& scene, const fs::path& data) {
        GameSession::Config c;
        c.assets = pack.string();
        c.data = data.string();
        c.start = scene;
        session = std::make_unique<GameSession>(c);
        ASSERT_TRUE(session->launch());
    }
    fs::path pack;
    std::unique_ptr<GameSession> session;
};

TEST_F(BadInput, BrokenPicturesSoundsAndFontsAreSaidOnceAndTheGameGoesOn) {
    fs::remove(pack / "gfx/SceneMenu/Title.png");  // missing PNG
    spoil("gfx/SceneMenu/Chara.png", "");          // empty PNG
    truncate("gfx/BG/BGMenu.jpg", 200);            // JPEG cut in its header
    truncate("gfx/BG/BGFinish1.jpg", fs::file_size(pack / "gfx/BG/BGFinish1.jpg") / 2);  // JPEG cut half way
    spoil("gfx/Button/ButtonPlay1.png", "\x89PNG\r\n\x1a\nrubbish");                     // corrupt PNG
    spoil("sfx/title.ogg", "OggS and then nothing useful");                              // corrupt OGG
    truncate("sfx/theme.ogg", 300);                                                      // truncated OGG
    spoil("fonts/snaphand-v1-free.ttf", "not a font");                                   // corrupt TTF
    testing::internal::CaptureStderr();
    startWith("SceneMenu", dataDir / "data");
    session->run(3);
    session->tap({614, 115});  // where Play would be: its picture is broken, the button has no size
    session->run(1);
    session = nullptr;
    startWith("SceneMenu1Step5", dataDir / "data");
    session->run(0.6);
    session->tap({1070, 580});
    session->run(5.6);
    session->renderer().renderFrame(Director::instance());  // the title label is drawn without its font
    session->run(1);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* file :
         {"gfx/SceneMenu/Title.png", "gfx/SceneMenu/Chara.png", "gfx/BG/BGMenu.jpg", "gfx/BG/BGFinish1.jpg",
          "gfx/Button/ButtonPlay1.png", "sfx/title.ogg", "fonts/snaphand-v1-free.ttf"}) {
        SCOPED_TRACE(file);
        size_t n = 0;
        for (size_t at = err.find(file); at != std::string::npos; at = err.find(file, at + 1)) ++n;
        EXPECT_EQ(n, 1u) << err;
    }
    EXPECT_FALSE(session->ended());
}

TEST_F(BadInput, AnUnusableDataFolderStillHandsThePhotoToTheShellAndKeepsTheSetting) {
    // The setting is stored once in a good folder...
    startWith("SceneMenu", dataDir / "data");
    session->run(2.2);
    session->tap({123, 43});  // music off
    session = nullptr;
    EXPECT_EQ(std::ifstream(dataDir / "data" / "settings.txt").good(), true);
    // ...and the photo goes to a folder that cannot be made (a file is in its way).
    std::ofstream(dataDir / "blocked") << "x";
    testing::internal::CaptureStderr();
    startWith("SceneMenu1Step5", dataDir / "blocked" / "sub");
    session->run(0.6);
    session->tap({1070, 580});
    session->run(5.6);
    session->tap({480, 160});  // the photo
    ASSERT_TRUE(session->runUntilScene("SceneRequest", 2.5));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("imageforphotolib.png"), std::string::npos) << err;
    // The picture is held for the shell, which keeps it where it can (the album on a computer).
    const auto& lines = session->trace().lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("bridge copyScreenShot") != std::string::npos; }),
              1);
    session = nullptr;
    // The stored setting is still there for the next launch in the good folder.
    KeyValueStore::shared().open((dataDir / "data" / "settings.txt").string());
    EXPECT_FALSE(KeyValueStore::shared().getBool("MUSIC", true));
    KeyValueStore::shared().close();
}

TEST_F(BadInput, FifosDevicesAndHugeFilesAreRefusedByNameWithoutWaiting) {
    // What a family's computer can have where a file should be: the game must neither wait on it
    // nor read it until memory runs out.
    enum Make { Fifo, EndlessDevice, Huge };
    struct Case {
        const char* what;
        Make make;
        bool inPack;  // else the settings file in the data folder
        const char* file;
    };
    const Case cases[] = {
        {"a FIFO as a picture", Fifo, true, "gfx/SceneMenu/Title.png"},
        {"a FIFO as a sound", Fifo, true, "sfx/title_sub1.ogg"},
        {"a FIFO as the settings", Fifo, false, "settings.txt"},
        {"/dev/zero as a picture", EndlessDevice, true, "gfx/SceneMenu/Chara.png"},
        {"/dev/zero as the settings", EndlessDevice, false, "settings.txt"},
        {"a picture of 5 GB", Huge, true, "gfx/BG/BGMenu.jpg"},
        {"settings of 1 MB", Huge, false, "settings.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dataDir / "data";
        fs::create_directories(data);
        const fs::path at = c.inPack ? pack / c.file : data / c.file;
        fs::remove(at);
        if (c.make == Fifo) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        }
        if (c.make == EndlessDevice) fs::create_symlink("/dev/zero", at);
        if (c.make == Huge) {
            std::ofstream(at).close();
            fs::resize_file(at, c.inPack ? (5ull << 30) : (1u << 20));  // sparse: no disk used
        }
        TextureCache::instance().clear();  // pictures are read again, as at a new launch
        testing::internal::CaptureStderr();
        startWith("SceneMenu", data);
        session->run(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_EQ(session->trace().lastScene(), "SceneMenu");
        session = nullptr;
        fs::remove(at);
        if (c.inPack) {
            fs::copy_file(fs::path(VELMIRA_TEST_ASSETS) / c.file, at);
        }
    }
}

TEST_F(BadInput, AnUnreadableSettingsFileCountsAsEmpty) {
    fs::create_directories(dataDir / "data" / "settings.txt");  // a folder where the file should be
    startWith("SceneMenu", dataDir / "data");
    session->run(3);
    EXPECT_TRUE(KeyValueStore::shared().getBool("MUSIC", true));
    EXPECT_TRUE(session->trace().lastScene() == "SceneMenu");
}

}  // namespace
