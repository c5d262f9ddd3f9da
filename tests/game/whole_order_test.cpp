// Whole orders from launch to the served customer (the banana chocolate ice drink, the pasta
// with beef sauce), played only through touches, keys and the clock.

#include "engine/host/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

/// The saved dish photo, read back.
struct Photo {
    DecodedImage image;
    uint32_t at(int x, int y) const { return image.pixels[static_cast<size_t>(639 - y) * 1136 + x]; }
    /// Within 40 of `rgb` in each channel.
    bool near(int x, int y, uint32_t rgb) const {
        const uint32_t p = at(x, y);
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40)
                return false;
        return true;
    }
};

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
    /// A fresh launch whose first customer orders `dish`, its balloon up: that seat; −1 when no
    /// seed gives one.
    int firstOrderingOf(int dish) {
        for (uint32_t s = 1; s < 400; ++s)
            if (int seat = toTheFirstOrder(s); seat >= 0 && dishOn(seat) == dish) {
                h().run(3.4);
                return seat;
            }
        return -1;
    }
    std::vector<std::string> scenesSeen() const {
        std::vector<std::string> scenes;
        for (const auto& e : eventsSince(0))
            if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
        return scenes;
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
    /// The hub shows `dish`'s plate at a seat.
    bool servesDish(int dish) const {
        const std::string file = "gfx/SceneRequest/" + std::to_string(dish) + ".png";
        return find([&](Node* n) {
                   auto* s = dynamic_cast<Sprite*>(n);
                   return s && s->isVisible() && s->file() == file &&
                          s->parent() == n->scene()->childByTag(1);
               }) != nullptr;
    }
    bool readPhoto(Photo& photo, std::string& error) const {
        return decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(),
                               photo.image, error);
    }
};

const std::vector<std::string> kFinishCalls = {"file data/data/com.quosa.velmira/imageforphotolib.png",
                                               "bridge copyScreenShot", "bridge showCloseAdsMust"};

TEST_F(WholeOrder, BananaChocolateIceDrinkFromLaunchToTheServedCustomer) {
    const int seat = firstOrderingOf(1);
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
    EXPECT_TRUE(servesDish(1));
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    Photo photo;
    std::string error;
    ASSERT_TRUE(readPhoto(photo, error)) << error;
    EXPECT_EQ(photo.image.width, 1136);
    EXPECT_EQ(photo.image.height, 640);
    EXPECT_TRUE(photo.near(566, 150, 0x8d6e63))
        << std::hex << photo.at(566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(photo.near(780, 400, 0x3949ab))
        << std::hex << photo.at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(photo.near(780, 400, 0xfff8e1))
        << std::hex << photo.at(780, 400);  // the finish background instead
}

TEST_F(WholeOrder, PastaWithBeefSauceFromLaunchToTheServedCustomer) {
    const int seat = firstOrderingOf(6);
    ASSERT_GE(seat, 0) << "no seed orders dish 6 first";
    const size_t cookMark = mark();
    std::string why;
    ASSERT_TRUE(orders::playRecipe6(h(), seat, true, why)) << why;

    EXPECT_EQ(scenesSeen(), (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu",
                                                      "SceneRequest", "SceneMenu6Step1", "SceneMenu6Step2",
                                                      "SceneMenu6Step3", "SceneRequest"}));
    EXPECT_EQ(finishCalls(cookMark), kFinishCalls);

    // The customer gets the pasta at that seat, and the seat is free once it has left.
    h().frame();
    EXPECT_TRUE(servesDish(6));
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the sauced pasta on the finish background, no results panel.
    Photo photo;
    std::string error;
    ASSERT_TRUE(readPhoto(photo, error)) << error;
    EXPECT_EQ(photo.image.width, 1136);
    EXPECT_EQ(photo.image.height, 640);
    for (Vec2 p : {Vec2{540, 336}, Vec2{596, 336}}) {  // the sauce, red or its beef
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_TRUE(photo.near(x, y, 0xc62828) || photo.near(x, y, 0x8d4a3a))
            << x << "," << y << ": " << std::hex << photo.at(x, y);
    }
    EXPECT_TRUE(photo.near(568, 250, 0xfafafa))
        << std::hex << photo.at(568, 250);  // the plate's rim below it
    EXPECT_FALSE(photo.near(780, 400, 0x3949ab))
        << std::hex << photo.at(780, 400);  // where the panel stood: gone
}

}  // namespace
