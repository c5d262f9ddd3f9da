// One whole order of each built recipe, from launch to the served customer, played only
// through touches, keys and the clock.

#include "engine/host/image_file.h"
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
    /// Launches with the first seed whose first customer orders `dish`, up to the balloon;
    /// the customer's seat, or −1.
    int launchToFirstOrderOf(int dish) {
        for (uint32_t seed = 1; seed < 400; ++seed)
            if (int st = toTheFirstOrder(seed); st >= 0 && dishOn(st) == dish) {
                if (toTheFirstOrder(seed) != st) return -1;
                h().run(3.4);  // the balloon is up
                return st;
            }
        return -1;
    }
    std::vector<std::string> scenesSeen() const {
        std::vector<std::string> scenes;
        for (const auto& e : eventsSince(0))
            if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
        return scenes;
    }
    /// What the finish wrote and asked of the shell, in order.
    std::vector<std::string> finishCalls(size_t from) const {
        std::vector<std::string> finish;
        for (const auto& e : eventsSince(from))
            if (e.rfind("file ", 0) == 0 ||
                (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
                finish.push_back(e);
        return finish;
    }
    /// The saved photo, checked to be of the screen's size.
    DecodedImage photo() {
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(),
                                    img, error))
            << error;
        EXPECT_EQ(img.width, 1136);
        EXPECT_EQ(img.height, 640);
        return img;
    }
    static uint32_t at(const DecodedImage& img, int x, int y) {
        return img.pixels[static_cast<size_t>(639 - y) * 1136 + x];
    }
    static bool near(uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
    const std::vector<std::string> kFinishCalls = {"file data/data/com.quosa.velmira/imageforphotolib.png",
                                                   "bridge copyScreenShot", "bridge showCloseAdsMust"};

    void waitFor(const std::string& scene, double seconds) {
        ASSERT_TRUE(h().runUntilScene(scene, seconds)) << "waiting for " << scene;
        h().run(0.6);  // the fade: input opens again
    }
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = launchToFirstOrderOf(1);
    ASSERT_GE(seat, 0) << "no seed orders dish 1 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    EXPECT_EQ(scenesSeen(),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                        "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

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
    const DecodedImage img = photo();
    EXPECT_TRUE(near(at(img, 566, 150), 0x8d6e63))
        << std::hex << at(img, 566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(at(img, 780, 400), 0x3949ab))
        << std::hex << at(img, 780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(img, 780, 400), 0xfff8e1))
        << std::hex << at(img, 780, 400);  // the finish background instead
}

TEST_F(WholeOrder, ChocolatePuddingFromLaunchToTheServedCustomer) {
    const int seat = launchToFirstOrderOf(4);
    ASSERT_GE(seat, 0) << "no seed orders dish 4 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe4(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesSeen(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu",
                                                      "SceneRequest", "SceneMenu4Step1", "SceneMenu4Step2",
                                                      "SceneMenu4Step3", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer gets the pudding on a plate 25 below the chair, a check mark, and leaves.
    const Sprite* plate = static_cast<Sprite*>(find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->isVisible() && s->file() == "gfx/SceneRequest/4.png" &&
               s->parent() == n->scene()->childByTag(1);
    }));
    ASSERT_NE(plate, nullptr);
    const Node* chair = find([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->file() == "gfx/SceneRequest/Kursi.png" && s->position().x == plate->position().x;
    });
    ASSERT_NE(chair, nullptr);
    EXPECT_FLOAT_EQ(plate->position().y, chair->position().y - 25);
    h().run(0.6);
    EXPECT_TRUE(sprite("gfx/Ceklis.png")->isVisible());
    h().run(1.0);
    EXPECT_FALSE(plate->isVisible());  // gone 1.5 s after serving
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the shrunk glasses on the finish background, without the results panel.
    const DecodedImage img = photo();
    EXPECT_TRUE(near(at(img, 565, 166), 0x87716b))
        << std::hex << at(img, 565, 166);  // glass 2, shrunk and lowered
    EXPECT_TRUE(near(at(img, 780, 400), 0xfff8e1)) << std::hex << at(img, 780, 400);  // where the panel stood
}

}  // namespace
