// Whole orders, from launch to the served customer, played only through touches, keys and the
// clock: the banana chocolate ice drink and the sushi roll.

#include "engine/host/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr const char* kPhoto = "data/data/com.quosa.velmira/imageforphotolib.png";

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
    /// A fresh launch whose first customer orders `dish`, its balloon up; the seat, −1 for none.
    int launchOrdering(int dish) {
        uint32_t seed = 0;
        int seat = -1;
        for (uint32_t s = 1; s < 400 && !seed; ++s)
            if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == dish) seed = s, seat = st;
        if (!seed || toTheFirstOrder(seed) != seat) return -1;
        h().run(3.4);  // the balloon is up
        return seat;
    }
    std::vector<std::string> scenesInOrder() const {
        std::vector<std::string> scenes;
        for (const auto& e : eventsSince(0))
            if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
        return scenes;
    }
    /// What the finish wrote and asked of the shell since `from`, in order.
    std::vector<std::string> finishCalls(size_t from) const {
        std::vector<std::string> finish;
        for (const auto& e : eventsSince(from))
            if (e.rfind("file ", 0) == 0 ||
                (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
                finish.push_back(e);
        return finish;
    }
    /// The customer on `seat` has its plate of `dish`, and no order is being cooked any more.
    void expectServed(int dish, int seat) const {
        EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
        const std::string file = "gfx/SceneRequest/" + std::to_string(dish) + ".png";
        const Node* plate = find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->isVisible() && s->file() == file && s->parent() == n->scene()->childByTag(1);
        });
        EXPECT_NE(plate, nullptr);
        EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);
    }
    /// Whether the saved photo's pixel at design (x, y) is within 40 of `rgb` in each channel.
    bool photoNear(int x, int y, uint32_t rgb) {
        if (photo_.pixels.empty()) {
            std::string error;
            EXPECT_TRUE(decodeImageFile((dataDir / kPhoto).string(), photo_, error)) << error;
            EXPECT_EQ(photo_.width, 1136);
            EXPECT_EQ(photo_.height, 640);
            if (photo_.pixels.size() != 1136u * 640u) return false;
        }
        const uint32_t p = photo_.pixels[static_cast<size_t>(639 - y) * 1136 + x];
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
    const std::vector<std::string> kFinishCalls = {std::string("file ") + kPhoto, "bridge copyScreenShot",
                                                   "bridge showCloseAdsMust"};

private:
    DecodedImage photo_;
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(1);
    ASSERT_GE(seat, 0) << "no seed orders dish 1 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesInOrder(),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                        "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);
    expectServed(1, seat);

    // The photo: the drink on the finish background, no results panel.
    EXPECT_TRUE(photoNear(566, 150, 0x8d6e63));   // the drink, under the glass's front
    EXPECT_FALSE(photoNear(780, 400, 0x3949ab));  // where the panel stood: gone
    EXPECT_TRUE(photoNear(780, 400, 0xfff8e1));   // the finish background instead
}

TEST_F(WholeOrder, SushiRollFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(5);
    ASSERT_GE(seat, 0) << "no seed orders dish 5 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe5(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesInOrder(),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu5Step1", "SceneMenu5Step2", "SceneRequest"}));
    // Step 2 is told to run in the very frame of step 1's closing, 1.5 s after the last swipe.
    double lastSwipe = -1, handOver = -1;
    for (const auto& l : h().trace().lines()) {
        const double t = std::stod(l.substr(0, l.find(' ')));
        if (l.find(" play ") != std::string::npos && l.find("sfx/gulung.ogg") != std::string::npos)
            lastSwipe = t;
        if (l.find("scene SceneMenu5Step2") != std::string::npos) handOver = t;
    }
    EXPECT_NEAR(handOver - lastSwipe, 1.5, 1e-6);
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);
    expectServed(5, seat);

    // The photo: the plate shrunk to 0.65 about the centre and moved by (−50, −150), its rim at
    // (420, 133), on the finish background; the results panel gone.
    EXPECT_TRUE(photoNear(420, 133, 0xffffff));
    EXPECT_FALSE(photoNear(780, 400, 0x3949ab));
    EXPECT_TRUE(photoNear(780, 400, 0xe0f7fa));
}

}  // namespace
