// The dish photo written off the frame, seen from the shell: it is asked to copy the photo only
// once the file is whole on disk (always one frame after the picture, headless), the back key
// stays dead meanwhile, and a game that ends while the photo is being written leaves a whole
// file and never asks the shell.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/host/image_file.h"
#include "platform/common/game_session.h"
#include "scenes/finish/finish_sequence.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr Vec2 kNext{1070, 580}, kPhoto{480, 160};

/// True when the photo in data folder `data` decodes as a whole screen.
bool photoIsWhole(const std::string& data) {
    DecodedImage img;
    std::string error;
    return decodeImageFile(data + "/" + FinishSequence::kPhotoFile, img, error) && img.width == 1136 &&
           img.height == 640;
}

/// A shell that looks at the photo the moment it is asked to copy it, as the phone's does.
struct LookingShell : ShellBridge {
    void callStatic(const char*, const char* method, const char*) override {
        if (std::strcmp(method, "copyScreenShot") != 0) return;
        askedAt.push_back(Director::instance().frameCount());
        wholeThen.push_back(photoIsWhole(DataFolder::root()));
    }
    void callStaticWithString(const char*, const char*, const char*, const std::string&) override {}
    bool canOpenLinks() const override { return true; }
    std::vector<unsigned long> askedAt;
    std::vector<bool> wholeThen;
};

class PhotoSave : public ::testing::Test {
protected:
    void SetUp() override {
        GameSession::Config c;
        c.assets = VELMIRA_TEST_ASSETS;
        c.data = dir.string();
        c.start = "SceneMenu1Step5";
        c.shell = &shell;
        session = std::make_unique<GameSession>(c);
        ASSERT_TRUE(session->launch());
    }
    void TearDown() override { session = nullptr; }
    /// Next, the results, the photo button, then frames up to the one in which the picture is
    /// taken and handed to the worker: that frame's number, 0 when it did not come.
    unsigned long upToThePicture() {
        session->run(0.6);
        session->tap(kNext);
        session->run(5.6);  // the buttons have grown in
        session->tap(kPhoto);
        for (int i = 0; i < 120; ++i) {
            session->frame();
            if (Director::instance().backgroundSaves().pending() > 0)
                return Director::instance().frameCount();
        }
        return 0;
    }
    /// The trace lines without their time stamps, from `from` on.
    std::vector<std::string> events(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& lines = session->trace().lines();
        for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
        return out;
    }

    const TempFolder folder{"photo"};
    const fs::path& dir = folder.path();
    LookingShell shell;
    std::unique_ptr<GameSession> session;
};

TEST_F(PhotoSave, TheShellIsAskedOneFrameAfterThePictureWithTheFileWhole) {
    const unsigned long picture = upToThePicture();
    ASSERT_NE(picture, 0u) << "no picture was taken";
    EXPECT_TRUE(shell.askedAt.empty());  // not in the frame of the picture
    const size_t m = session->trace().lines().size();
    session->keyBack();  // mid-save: the finish is frozen, no leave popup
    session->frame();
    EXPECT_EQ(shell.askedAt, std::vector<unsigned long>{picture + 1});
    EXPECT_EQ(shell.wholeThen, std::vector<bool>{true});
    const auto after = events(m);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "file " + std::string(FinishSequence::kPhotoFile));
    EXPECT_EQ(after[1], "bridge copyScreenShot");
    ASSERT_TRUE(session->runUntilScene("SceneRequest", 1.5));
    for (const auto& e : events(m)) EXPECT_EQ(e.find("are_you_sure"), std::string::npos) << e;  // no popup
    EXPECT_EQ(shell.askedAt.size(), 1u);
}

TEST_F(PhotoSave, AGameEndingWhileThePhotoIsWrittenLeavesAWholeFileAndNoCopy) {
    ASSERT_NE(upToThePicture(), 0u) << "no picture was taken";
    session->end();  // the window closed
    session->frame();
    session = nullptr;  // the host stops: it waits for the file
    EXPECT_TRUE(shell.askedAt.empty());
    EXPECT_TRUE(photoIsWhole(dir.string()));
}

}  // namespace
