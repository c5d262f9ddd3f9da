// One whole order of the banana chocolate ice drink, from launch to the served customer,
// played only through touches, keys and the clock.

#include "engine/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

class WholeOrder : public GameTest {
protected:
    /// Launch, the title, Play: the seat of the first customer once it has ordered.
    int toTheFirstOrder(uint32_t seed) {
        startAtTitle(seed);
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        if (!h().runUntilScene("SceneRequest", 0.1)) return -1;
        h().frame();
        const int seat = CustomVar::idxPelangganBerdiri;
        h().run(1.2);
        return seat;
    }
    int dishOn(int seat) const {
        int seen = 0;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/SceneRequest/BallText.png")
                if (seen++ == seat) return s->children().front()->tag();
        return -1;
    }
    void waitFor(const std::string& scene, double seconds) {
        ASSERT_TRUE(h().runUntilScene(scene, seconds)) << "waiting for " << scene;
        h().run(0.6);  // the fade: input opens again
    }
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    uint32_t seed = 0;
    int seat = -1;
    for (uint32_t s = 1; s < 400 && !seed; ++s)
        if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == 1) seed = s, seat = st;
    ASSERT_NE(seed, 0u) << "no seed orders dish 1 first";
    ASSERT_EQ(toTheFirstOrder(seed), seat);
    h().run(3.4);  // the balloon is up
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    std::vector<std::string> scenes;
    for (const auto& e : eventsSince(0))
        if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
    EXPECT_EQ(scenes, (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                                "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    std::vector<std::string> finish;  // what the finish wrote and asked of the shell, in order
    for (const auto& e : eventsSince(cookMark))
        if (e.rfind("file ", 0) == 0 ||
            (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
            finish.push_back(e);
    EXPECT_EQ(finish, (std::vector<std::string>{"file data/data/com.quosa.velmira/imageforphotolib.png",
                                                "bridge copyScreenShot", "bridge showCloseAdsMust"}));

    // The customer is served, and no order is being cooked any more.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    const Sprite* plate = static_cast<Sprite*>(find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->isVisible() && s->file() == "gfx/SceneRequest/1.png" &&
               s->parent() == n->scene()->childByTag(1);
    }));
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    DecodedImage photo;
    std::string error;
    ASSERT_TRUE(decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(),
                                photo, error))
        << error;
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    auto at = [&](int x, int y) { return photo.pixels[static_cast<size_t>(639 - y) * 1136 + x]; };
    auto near = [](uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    };
    EXPECT_TRUE(near(at(566, 150), 0x8d6e63))
        << std::hex << at(566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(at(780, 400), 0x3949ab)) << std::hex << at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(780, 400), 0xfff8e1)) << std::hex << at(780, 400);   // the finish background instead
}

TEST_F(WholeOrder, SushiRollFromLaunchToTheServedCustomer) {
    uint32_t seed = 0;
    int seat = -1;
    for (uint32_t s = 1; s < 400 && !seed; ++s)
        if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == 5) seed = s, seat = st;
    ASSERT_NE(seed, 0u) << "no seed orders dish 5 first";
    ASSERT_EQ(toTheFirstOrder(seed), seat);
    h().run(3.4);  // the balloon is up
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe5(h(), seat, true, why)) << why;

    std::vector<std::string> scenes;
    for (const auto& e : eventsSince(0))
        if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
    EXPECT_EQ(scenes, (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                "SceneMenu5Step1", "SceneMenu5Step2", "SceneRequest"}));
    // Step 2 is told to run in the very frame of step 1's closing, 1.5 s after the last swipe.
    double lastSwipe = -1, handOver = -1;
    for (const auto& l : h().trace().lines()) {
        const double t = std::stod(l.substr(0, l.find(' ')));
        if (l.find("sfx/gulung.ogg") != std::string::npos && l.find(" play ") != std::string::npos)
            lastSwipe = t;
        if (l.find("scene SceneMenu5Step2") != std::string::npos) handOver = t;
    }
    EXPECT_NEAR(handOver - lastSwipe, 1.5, 1e-6);
    std::vector<std::string> finish;
    for (const auto& e : eventsSince(cookMark))
        if (e.rfind("file ", 0) == 0 ||
            (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
            finish.push_back(e);
    EXPECT_EQ(finish, (std::vector<std::string>{"file data/data/com.quosa.velmira/imageforphotolib.png",
                                                "bridge copyScreenShot", "bridge showCloseAdsMust"}));

    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    const Sprite* plate = static_cast<Sprite*>(find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->isVisible() && s->file() == "gfx/SceneRequest/5.png" &&
               s->parent() == n->scene()->childByTag(1);
    }));
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the plated sushi on the finish background, the results panel gone.
    DecodedImage photo;
    std::string error;
    ASSERT_TRUE(decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(),
                                photo, error))
        << error;
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    auto at = [&](int x, int y) { return photo.pixels[static_cast<size_t>(639 - y) * 1136 + x]; };
    auto near = [](uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    };
    // The plate, shrunk to 0.65 about the centre and moved by (-50, -150): its rim at (420, 133).
    EXPECT_TRUE(near(at(420, 133), 0xffffff)) << std::hex << at(420, 133);
    EXPECT_FALSE(near(at(780, 400), 0x3949ab)) << std::hex << at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(780, 400), 0xe0f7fa)) << std::hex << at(780, 400);   // the finish background
}

}  // namespace
