// Whole orders (the banana chocolate ice drink, the grilled meat), from launch to the served
// customer, played only through touches, keys and the clock.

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
    /// Launch until the first customer orders `dish`: its seat, with the balloon up.
    int toTheFirstOrderOf(int dish) {
        uint32_t seed = 0;
        int seat = -1;
        for (uint32_t s = 1; s < 400 && !seed; ++s)
            if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == dish) seed = s, seat = st;
        if (!seed || toTheFirstOrder(seed) != seat) return -1;
        h().run(3.4);  // the balloon is up
        return seat;
    }
    static bool near(uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
    /// Every scene the director was told to run, in order.
    std::vector<std::string> scenesSeen() const {
        std::vector<std::string> scenes;
        for (const auto& e : eventsSince(0))
            if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
        return scenes;
    }
    /// The customer on `seat` holds the plate of `dish`, its seat is free and no order is being cooked.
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
    /// The dish photo, of the screen's size; (x, y) from the bottom left.
    bool readPhoto() {
        std::string error;
        if (!decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(), photo,
                             error)) {
            ADD_FAILURE() << error;
            return false;
        }
        EXPECT_EQ(photo.width, 1136);
        EXPECT_EQ(photo.height, 640);
        return photo.width == 1136 && photo.height == 640;
    }
    uint32_t at(float x, float y) const {
        return photo.pixels[static_cast<size_t>(639 - static_cast<int>(y)) * 1136 + static_cast<int>(x)];
    }
    DecodedImage photo;
    void waitFor(const std::string& scene, double seconds) {
        ASSERT_TRUE(h().runUntilScene(scene, seconds)) << "waiting for " << scene;
        h().run(0.6);  // the fade: input opens again
    }
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = toTheFirstOrderOf(1);
    ASSERT_GE(seat, 0) << "no seed orders dish 1 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    EXPECT_EQ(scenesSeen(),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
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
    expectServed(1, seat);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    ASSERT_TRUE(readPhoto());
    EXPECT_TRUE(near(at(566, 150), 0x8d6e63))
        << std::hex << at(566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(at(780, 400), 0x3949ab)) << std::hex << at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(780, 400), 0xfff8e1)) << std::hex << at(780, 400);   // the finish background instead
}

TEST_F(WholeOrder, GrilledMeatFromLaunchToTheServedCustomer) {
    const int seat = toTheFirstOrderOf(8);
    ASSERT_GE(seat, 0) << "no seed orders dish 8 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe8(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesSeen(),
              (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                        "SceneMenu8Step1", "SceneMenu8Step2", "SceneRequest"}));
    // The music and the finish's shell calls, in order.
    std::vector<std::string> kinds;
    for (const auto& e : eventsSince(cookMark)) {
        if (e.find("sfx/gameplay.ogg") != std::string::npos)
            kinds.push_back("gameplay");
        else if (e.find("sfx/gameplay2.ogg") != std::string::npos)
            kinds.push_back("gameplay2");
        else if (e.find("sfx/theme.ogg") != std::string::npos)
            kinds.push_back("theme");
        else if (e.rfind("file ", 0) == 0 ||
                 (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
            kinds.push_back(e);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"gameplay", "gameplay2",
                                               "file data/data/com.quosa.velmira/imageforphotolib.png",
                                               "bridge copyScreenShot", "bridge showCloseAdsMust", "theme"}));

    expectServed(8, seat);

    // The photo: the grilled meat on the plate on the finish background; no grill, no seasoning,
    // no results panel.
    ASSERT_TRUE(readPhoto());
    std::string error;
    EXPECT_TRUE(near(at(620, 100), 0x8d4a2b)) << std::hex << at(620, 100);  // the grilled meat
    EXPECT_TRUE(near(at(405, 128), 0xfafafa)) << std::hex << at(405, 128);  // the plate beside it
    DecodedImage ground;                                                    // the finish background itself
    ASSERT_TRUE(decodeImageFile(std::string(VELMIRA_TEST_ASSETS) + "/gfx/BG/BGFinish8.jpg", ground, error))
        << error;
    auto bg = [&](float x, float y) {
        return ground.pixels[static_cast<size_t>(639 - static_cast<int>(y)) * 1136 + static_cast<int>(x)];
    };
    for (Vec2 p :
         {Vec2{150, 400}, Vec2{300, 300}, Vec2{322, 365}})  // where the grill and the seasonings stood
        EXPECT_TRUE(near(at(p.x, p.y), bg(p.x, p.y))) << p.x << "," << p.y;
    EXPECT_TRUE(near(at(780, 400), bg(780, 400))) << std::hex << at(780, 400);  // where the panel stood
}

}  // namespace
