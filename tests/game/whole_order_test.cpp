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
    /// A fresh launch whose first customer orders `dish`, its balloon up: that customer's seat.
    int launchOrdering(int dish) {
        uint32_t seed = 0;
        int seat = -1;
        for (uint32_t s = 1; s < 400 && !seed; ++s)
            if (int st = toTheFirstOrder(s); st >= 0 && dishOn(st) == dish) seed = s, seat = st;
        if (!seed || toTheFirstOrder(seed) != seat) return -1;
        h().run(3.4);  // the balloon is up
        return seat;
    }
    /// Every scene the trace saw, in order.
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const auto& e : eventsSince(0))
            if (e.rfind("scene ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    /// What the finish wrote and asked of the shell since `from`, in order.
    std::vector<std::string> finishCalls(size_t from) const {
        std::vector<std::string> out;
        for (const auto& e : eventsSince(from))
            if (e.rfind("file ", 0) == 0 ||
                (e.rfind("bridge ", 0) == 0 && e.find("logEvent") == std::string::npos))
                out.push_back(e);
        return out;
    }
    /// The customer's plate in the hub: dish `dish`'s picture, shown on the layer.
    const Sprite* servedPlate(int dish) const {
        const std::string file = "gfx/SceneRequest/" + std::to_string(dish) + ".png";
        return static_cast<Sprite*>(find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->isVisible() && s->file() == file && s->parent() == n->scene()->childByTag(1);
        }));
    }
    /// Loads the photo; false (with a failure) when it cannot be read.
    bool loadPhoto() {
        std::string error;
        const bool ok = decodeImageFile(
            (dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(), photo, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    uint32_t photoAt(int x, int y) const { return photo.pixels[static_cast<size_t>(639 - y) * 1136 + x]; }
    static bool near(uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
    const std::vector<std::string> kFinishCalls = {"file data/data/com.quosa.velmira/imageforphotolib.png",
                                                   "bridge copyScreenShot", "bridge showCloseAdsMust"};
    DecodedImage photo;
};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(1);
    ASSERT_GE(seat, 0) << "no seed orders dish 1 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe1(h(), seat, true, why)) << why;

    // The trace: every scene in order, and the finish's shell calls.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                                  "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer is served, and no order is being cooked any more.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(1), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    ASSERT_TRUE(loadPhoto());
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    EXPECT_TRUE(near(photoAt(566, 150), 0x8d6e63))
        << std::hex << photoAt(566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(photoAt(780, 400), 0x3949ab))
        << std::hex << photoAt(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(photoAt(780, 400), 0xfff8e1))
        << std::hex << photoAt(780, 400);  // the finish background instead
}

TEST_F(WholeOrder, PiesFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(3);
    ASSERT_GE(seat, 0) << "no seed orders dish 3 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe3(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu3Step1", "SceneMenu3Step2", "SceneMenu3Step3",
                                                  "SceneMenu3Step4", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer gets the pies: the plate 65 below the chair, the check mark, gone 1.5 s later.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    const Sprite* plate = servedPlate(3);
    ASSERT_NE(plate, nullptr);
    constexpr float kChairX[4] = {146, 380, 660, 896};
    EXPECT_EQ(plate->position(), Vec2(kChairX[seat], 223 - 65));
    h().run(0.6);
    EXPECT_TRUE(sprite("gfx/Ceklis.png")->isVisible());
    EXPECT_TRUE(plate->isVisible());  // still eating
    h().run(1);
    EXPECT_FALSE(plate->isVisible());
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the shrunk pies on the finish background, no results panel.
    ASSERT_TRUE(loadPhoto());
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    // Pie 1 lands with its centre near (422, 163); this point of it is clear of the sprinkles.
    EXPECT_TRUE(near(photoAt(394, 176), 0xd7a86e)) << std::hex << photoAt(394, 176);
    EXPECT_TRUE(near(photoAt(780, 400), 0xfff8e1)) << std::hex << photoAt(780, 400);  // where the panel stood
}

TEST_F(WholeOrder, ChocolatePuddingFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(4);
    ASSERT_GE(seat, 0) << "no seed orders dish 4 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe4(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu4Step1", "SceneMenu4Step2", "SceneMenu4Step3",
                                                  "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer gets the pudding on a plate 25 below the chair, a check mark, and leaves.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    const Sprite* plate = servedPlate(4);
    ASSERT_NE(plate, nullptr);
    constexpr float kChairX[4] = {146, 380, 660, 896};
    EXPECT_EQ(plate->position(), Vec2(kChairX[seat], 223 - 25));
    h().run(0.6);
    EXPECT_TRUE(sprite("gfx/Ceklis.png")->isVisible());
    h().run(1.0);
    EXPECT_FALSE(plate->isVisible());  // gone 1.5 s after serving
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the shrunk glasses on the finish background, without the results panel.
    ASSERT_TRUE(loadPhoto());
    EXPECT_TRUE(near(photoAt(565, 166), 0x87716b))
        << std::hex << photoAt(565, 166);  // glass 2, shrunk and lowered
    EXPECT_TRUE(near(photoAt(780, 400), 0xfff8e1)) << std::hex << photoAt(780, 400);  // where the panel stood
}

TEST_F(WholeOrder, FruitYogurtIceFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(2);
    ASSERT_GE(seat, 0) << "no seed orders dish 2 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe2(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu2Step1", "SceneMenu2Step2", "SceneMenu2Step3",
                                                  "SceneMenu2Step4", "SceneMenu2Step5", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);
    EXPECT_EQ(CustomVar::idxBuahPilihan, 3);  // the fruit chosen on the board, kept to the end
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(2), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the decorated ice in the mango's colour on the finish background, no panel.
    ASSERT_TRUE(loadPhoto());
    ASSERT_EQ(photo.width, 1136);
    ASSERT_EQ(photo.height, 640);
    auto at = [&](int x, int y) { return photoAt(x, y); };
    EXPECT_TRUE(near(at(614, 240), 0xffb74d)) << std::hex << at(614, 240);   // a scoop of mango ice
    EXPECT_FALSE(near(at(780, 400), 0x3949ab)) << std::hex << at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(780, 400), 0xfce4ec) || near(at(780, 400), 0xf8bbd0)) << std::hex << at(780, 400);
}

TEST_F(WholeOrder, PastaWithBeefSauceFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(6);
    ASSERT_GE(seat, 0) << "no seed orders dish 6 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe6(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu6Step1", "SceneMenu6Step2", "SceneMenu6Step3",
                                                  "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer gets the pasta at that seat, and the seat is free once it has left.
    h().frame();
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(6), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the sauced pasta on the finish background, no results panel.
    ASSERT_TRUE(loadPhoto());
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    for (Vec2 p : {Vec2{540, 336}, Vec2{596, 336}}) {  // the sauce, red or its beef
        const uint32_t c = photoAt(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(near(c, 0xc62828) || near(c, 0x8d4a3a)) << p.x << "," << p.y << ": " << std::hex << c;
    }
    EXPECT_TRUE(near(photoAt(568, 250), 0xfafafa)) << std::hex << photoAt(568, 250);   // the plate's rim
    EXPECT_FALSE(near(photoAt(780, 400), 0x3949ab)) << std::hex << photoAt(780, 400);  // the panel: gone
}

TEST_F(WholeOrder, GrilledMeatFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(8);
    ASSERT_GE(seat, 0) << "no seed orders dish 8 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe8(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu8Step1", "SceneMenu8Step2", "SceneRequest"}));
    // The music (the gameplay theme from step 1, the party tune at the celebration, the main
    // theme in the hub) and the finish's shell calls, in order.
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

    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(8), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the grilled meat on the plate on the finish background; no grill, no seasoning,
    // no results panel.
    ASSERT_TRUE(loadPhoto());
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    EXPECT_TRUE(near(photoAt(620, 100), 0x8d4a2b)) << std::hex << photoAt(620, 100);  // the grilled meat
    EXPECT_TRUE(near(photoAt(405, 128), 0xfafafa)) << std::hex << photoAt(405, 128);  // the plate beside it
    DecodedImage ground;  // the finish background itself
    std::string error;
    ASSERT_TRUE(decodeImageFile(std::string(VELMIRA_TEST_ASSETS) + "/gfx/BG/BGFinish8.jpg", ground, error))
        << error;
    auto bg = [&](int x, int y) { return ground.pixels[static_cast<size_t>(639 - y) * 1136 + x]; };
    // Where the grill, the seasonings and the results panel stood.
    for (auto [x, y] : {std::pair{150, 400}, std::pair{300, 300}, std::pair{322, 365}, std::pair{780, 400}})
        EXPECT_TRUE(near(photoAt(x, y), bg(x, y))) << x << "," << y;
}

TEST_F(WholeOrder, SushiRollFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(5);
    ASSERT_GE(seat, 0) << "no seed orders dish 5 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe5(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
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
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(5), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the plate shrunk to 0.65 about the centre and moved by (-50, -150), its rim at
    // (420, 133), on the finish background; the results panel gone.
    ASSERT_TRUE(loadPhoto());
    ASSERT_EQ(photo.width, 1136);
    ASSERT_EQ(photo.height, 640);
    EXPECT_TRUE(near(photoAt(420, 133), 0xffffff)) << std::hex << photoAt(420, 133);
    EXPECT_FALSE(near(photoAt(780, 400), 0x3949ab)) << std::hex << photoAt(780, 400);
    EXPECT_TRUE(near(photoAt(780, 400), 0xe0f7fa)) << std::hex << photoAt(780, 400);
}

TEST_F(WholeOrder, FruitPopsiclesFromLaunchToTheServedCustomer) {
    const int seat = launchOrdering(7);
    ASSERT_GE(seat, 0) << "no seed orders dish 7 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe7(h(), seat, true, why)) << why;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                  "SceneMenu7Step1", "SceneMenu7Step2", "SceneMenu7Step3",
                                                  "SceneMenu7Step4", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);
    // The music: the gameplay theme from the first step, the party at the celebration, the main
    // theme back in the hub.
    std::vector<std::string> music;
    for (const auto& e : eventsSince(cookMark))
        if (e.find(".ogg 1") != std::string::npos && e.find("sfx/mixer") == std::string::npos)
            music.push_back(e.substr(e.find("sfx/")));
    EXPECT_EQ(music,
              (std::vector<std::string>{"sfx/gameplay.ogg 1", "sfx/gameplay2.ogg 1", "sfx/theme.ogg 1"}));
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    ASSERT_NE(servedPlate(7), nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the plate and the popsicles on the finish background, without the results panel.
    ASSERT_TRUE(loadPhoto());
    ASSERT_EQ(photo.width, 1136);
    ASSERT_EQ(photo.height, 640);
    EXPECT_TRUE(near(photoAt(625, 150), 0xf9b757)) << std::hex << photoAt(625, 150);  // the middle popsicle
    EXPECT_TRUE(near(photoAt(554, 80), 0xffffff)) << std::hex << photoAt(554, 80);    // the plate under it
    EXPECT_FALSE(near(photoAt(780, 400), 0x3949ab))
        << std::hex << photoAt(780, 400);  // where the panel stood
}

}  // namespace
