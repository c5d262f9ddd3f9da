// One whole order of the banana chocolate ice drink, from launch to the served customer,
// played only through touches, keys and the clock.

#include "engine/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

// Where the photo of the popsicles shows the middle popsicle and the plate under it.
constexpr int kPopsicleX = 625, kPopsicleY = 150, kPlateX = 554, kPlateY = 80;
constexpr uint32_t kPopsicle = 0xf9b757;  // the middle popsicle as the pack draws it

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
    /// A launch whose first customer orders `dish`, played up to that balloon: its seat, or −1.
    int launchOrdering(int dish) {
        uint32_t seed = 0;
        int seat = -1;
        for (uint32_t s = 1; s < 400 && !seed; ++s)
            if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == dish) seed = s, seat = st;
        if (!seed || toTheFirstOrder(seed) != seat) return -1;
        h().run(3.4);  // the balloon is up
        return seat;
    }
    std::vector<std::string> scenesSince(size_t from) const {
        std::vector<std::string> scenes;
        for (const auto& e : eventsSince(from))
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
    /// The plate that the served customer on `seat` holds in the hub, and the seat freed.
    void expectServed(int dish, int seat) {
        EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
        const std::string plateFile = "gfx/SceneRequest/" + std::to_string(dish) + ".png";
        const Node* plate = find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->isVisible() && s->file() == plateFile && s->parent() == n->scene()->childByTag(1);
        });
        EXPECT_NE(plate, nullptr);
        EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);
    }
    /// The saved photo, decoded; its pixel at design (x, y).
    bool loadPhoto(DecodedImage& photo) const {
        std::string error;
        return decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(), photo,
                               error);
    }
    static uint32_t pixel(const DecodedImage& photo, int x, int y) {
        return photo.pixels[static_cast<size_t>(639 - y) * 1136 + x];
    }
    static bool near(uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(1);
    ASSERT_GE(seat, 0) << "no seed orders dish 1 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    EXPECT_EQ(scenesSince(0),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                        "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark),
              (std::vector<std::string>{"file data/data/com.quosa.velmira/imageforphotolib.png",
                                        "bridge copyScreenShot", "bridge showCloseAdsMust"}));
    // The customer is served, and no order is being cooked any more.
    expectServed(1, seat);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    DecodedImage photo;
    ASSERT_TRUE(loadPhoto(photo));
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    EXPECT_TRUE(near(pixel(photo, 566, 150), 0x8d6e63))
        << std::hex << pixel(photo, 566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(pixel(photo, 780, 400), 0x3949ab))
        << std::hex << pixel(photo, 780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(pixel(photo, 780, 400), 0xfff8e1))
        << std::hex << pixel(photo, 780, 400);  // the finish background instead
}

TEST_F(WholeOrder, FruitPopsiclesFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(7);
    ASSERT_GE(seat, 0) << "no seed orders dish 7 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe7(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesSince(0),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu7Step1", "SceneMenu7Step2", "SceneMenu7Step3",
                                        "SceneMenu7Step4", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark),
              (std::vector<std::string>{"file data/data/com.quosa.velmira/imageforphotolib.png",
                                        "bridge copyScreenShot", "bridge showCloseAdsMust"}));
    // The music: the gameplay theme from the first step, the party at the celebration, the main
    // theme back in the hub.
    std::vector<std::string> music;
    for (const auto& e : eventsSince(cookMark))
        if (e.find(".ogg 1") != std::string::npos && e.find("sfx/mixer") == std::string::npos)
            music.push_back(e.substr(e.find("sfx/")));
    EXPECT_EQ(music,
              (std::vector<std::string>{"sfx/gameplay.ogg 1", "sfx/gameplay2.ogg 1", "sfx/theme.ogg 1"}));
    expectServed(7, seat);

    // The photo: the plate and the popsicles on the finish background, no results panel.
    DecodedImage photo;
    ASSERT_TRUE(loadPhoto(photo));
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    EXPECT_TRUE(near(pixel(photo, kPopsicleX, kPopsicleY), kPopsicle))
        << std::hex << pixel(photo, kPopsicleX, kPopsicleY);
    EXPECT_TRUE(near(pixel(photo, kPlateX, kPlateY), 0xffffff)) << std::hex << pixel(photo, kPlateX, kPlateY);
    EXPECT_FALSE(near(pixel(photo, 780, 400), 0x3949ab)) << std::hex << pixel(photo, 780, 400);
}

}  // namespace
