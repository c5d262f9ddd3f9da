// Pictures written off the frame: the call-back runs on the main thread, from a frame, once the
// file is whole; a failure calls back with false; a call-back whose owner is gone never runs, and
// its file is still finished.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "engine/actions.h"
#include "engine/background_saves.h"
#include "engine/files.h"
#include "engine/host/frame_renderer.h"
#include "engine/host/image_file.h"
#include "engine/render_target.h"
#include "test_support.h"

namespace {

using namespace engine;
using Delivery = BackgroundSaves::Delivery;

constexpr int kW = 1136, kH = 640;  // a whole screen: the write takes a while

/// A picture in which every pixel differs from its neighbours, so that a file cut short or mixed
/// up does not decode to it.
std::vector<uint32_t> patternOf(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) & 0xFFFFFF);
    return px;
}

struct Pattern : FrameRenderer {
    bool renderTree(Node&, int w, int h, std::vector<uint32_t>& px, Vec2) override {
        px = patternOf(w, h);
        return true;
    }
};

class BackgroundSavesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderTarget::setRenderer(&pattern);
        RenderTarget::setSaveObserver([this](const std::string& p) { events.push_back("written " + p); });
        expected = patternOf(kW, kH);
    }
    void TearDown() override {
        EngineTest::TearDown();
        RenderTarget::setRenderer(nullptr);
        RenderTarget::setSaveObserver(nullptr);
    }
    std::string path(const std::string& name) const { return (assetDir() / "data" / name).string(); }
    /// True when `file` decodes to the whole pattern.
    bool whole(const std::string& file) const {
        DecodedImage img;
        std::string error;
        return decodeImageFile(file, img, error) && img.width == kW && img.height == kH &&
               img.pixels == expected;
    }
    /// Renders `layer` and saves it in the background to `file`, owned by `owner`; the call-back
    /// notes the frame, whether it ran on this thread and whether the file was whole then.
    void save(Node& layer, const std::string& file, const Node* owner) {
        auto target = RenderTarget::create(kW, kH);
        target->beginWithClear();
        target->visit(layer);
        target->end();
        target->saveToFileInBackground(file, owner, [this, file](bool ok) {
            events.push_back(std::string(ok ? "done " : "failed ") + file);
            calledAt.push_back(director.frameCount());
            onMainThread.push_back(std::this_thread::get_id() == mainThread);
            wholeThen.push_back(whole(file));
        });
    }

    Pattern pattern;
    std::vector<uint32_t> expected;
    std::vector<std::string> events;
    std::vector<unsigned long> calledAt;
    std::vector<bool> onMainThread, wholeThen;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BackgroundSavesTest, TheCallBackRunsOnTheMainThreadFromAFrameOnceTheFileIsWhole) {
    for (Delivery d : {Delivery::NextFrame, Delivery::WhenDone, Delivery::Synchronous}) {
        SCOPED_TRACE(d == Delivery::NextFrame ? "next frame" : d == Delivery::WhenDone ? "when done" : "synchronous");
        director.reset();
        director.backgroundSaves().setDelivery(d);
        events.clear(), calledAt.clear(), onMainThread.clear(), wholeThen.clear();
        Layer* layer = runNewScene();
        const std::string a = path("a.png"), b = path("b.png");
        layer->runAction(CallFunc::create([&] {
            save(*layer, a, layer);
            save(*layer, b, layer);
        }));
        drive.frames(1);
        const unsigned long saved = director.frameCount();
        EXPECT_TRUE(events.empty());  // never inside the frame that asked
        if (d == Delivery::WhenDone) director.backgroundSaves().waitUntilWritten();
        drive.frames(1);
        // Headless: exactly one frame later, whatever the machine's speed; a window: the first
        // frame after the worker has finished, here the next one as well; without a worker
        // (the web page), written at once and still told one frame later.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"written " + a, "done " + a, "written " + b, "done " + b}));
        EXPECT_EQ(calledAt, (std::vector<unsigned long>{saved + 1, saved + 1}));
        EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));
        EXPECT_EQ(wholeThen, (std::vector<bool>{true, true}));
        drive.frames(2);
        EXPECT_EQ(calledAt.size(), 2u);  // once each
    }
}

TEST_F(BackgroundSavesTest, AWindowsFrameNeverWaitsForTheWorker) {
    auto& saves = director.backgroundSaves();
    saves.setDelivery(Delivery::WhenDone);
    runNewScene();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::vector<bool> reported;
    BackgroundSaves::Job held;
    held.path = "held.png";
    held.write = [open](std::string&) {
        open.wait();
        return true;
    };
    held.done = [&](bool ok) { reported.push_back(ok); };
    saves.submit(std::move(held));
    drive.frames(3);  // the write is held: these frames go on without it
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(saves.pending(), 1u);
    gate.set_value();
    saves.waitUntilWritten();
    EXPECT_TRUE(reported.empty());  // reported from a frame only
    drive.frames(1);
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_EQ(saves.pending(), 0u);
}

TEST_F(BackgroundSavesTest, AFailedWriteCallsBackWithFalseAndSaysSo) {
    Layer* layer = runNewScene();
    std::filesystem::create_directories(assetDir() / "data");
    std::ofstream(assetDir() / "data" / "blocked") << "a file where a folder should be";
    const std::string blocked = path("blocked/photo.png");
    testing::internal::CaptureStderr();
    layer->runAction(CallFunc::create([&] {
        save(*layer, blocked, layer);
        RenderTarget::setRenderer(nullptr);  // nothing can draw
        save(*layer, path("nothing.png"), layer);
        RenderTarget::setRenderer(&pattern);
    }));
    drive.frames(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + blocked, "failed " + path("nothing.png")}));
    EXPECT_NE(err.find(blocked), std::string::npos) << err;
    EXPECT_NE(err.find("no renderer"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(path("nothing.png")));
}

TEST_F(BackgroundSavesTest, AGoneOwnerLosesItsCallBackButTheFileIsFinished) {
    enum class Gone { Replaced, GameEnds, LayerRemoved };
    const struct {
        const char* name;
        Gone how;
    } kCases[] = {{"the scene replaced in the frame of the save", Gone::Replaced},
                  {"the game ends in that frame", Gone::GameEnds},
                  {"the owning layer removed from its scene", Gone::LayerRemoved}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        director.reset();
        events.clear(), calledAt.clear();
        const long nodesBefore = Node::liveCount();
        Layer* layer = runNewScene();
        const std::string file = path(std::string("gone") + std::to_string(static_cast<int>(c.how)) + ".png");
        layer->runAction(CallFunc::create([&] {
            // The call-back would touch the layer: after its scene is released that is a use
            // after free, which the sanitizers catch.
            auto target = RenderTarget::create(kW, kH);
            target->beginWithClear();
            target->visit(*layer);
            target->saveToFileInBackground(file, layer, [&events = events, layer](bool) {
                events.push_back("called");
                layer->setTag(7);
            });
            if (c.how == Gone::Replaced) director.replaceScene(makeScene());
            if (c.how == Gone::GameEnds) director.end();
            if (c.how == Gone::LayerRemoved) layer->removeFromParent();
        }));
        drive.frames(3);
        if (c.how == Gone::GameEnds) {
            // No frame runs any more: nothing is reported; the host's end waits for the file.
            EXPECT_EQ(director.backgroundSaves().pending(), 1u);
            director.reset();
            EXPECT_TRUE(events.empty());
        } else {
            EXPECT_EQ(events, std::vector<std::string>{"written " + file});  // the file is still traced
        }
        EXPECT_TRUE(whole(file));
        director.reset();
        EXPECT_EQ(Node::liveCount(), nodesBefore);  // the old scene went, its save did not hold it
    }
}

}  // namespace
