// One whole order of the banana chocolate ice drink, from launch to the served customer,
// played only through touches, keys and the clock.

#include "engine/image_file.h"
#include "engine/scene.h"
#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr Vec2 kBalloon[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};
constexpr Vec2 kGuides[5] = {{222, 396}, {271, 364}, {319, 365}, {372, 373}, {426, 396}};
constexpr Vec2 kBananas[3] = {{840, 235}, {833, 200}, {831, 150}};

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
    h().tap(kBalloon[seat]);
    h().run(1.1);
    h().tap({664, 213});  // Cook
    waitFor("SceneMenu1Step1", 0.1);

    for (int b = 2; b >= 0; --b) {  // fifteen cuts
        h().drag(kBananas[b], {327, 182}, 0.2);
        h().run(0.6);
        h().down({828, 50});
        h().frame();
        for (const Vec2& g : kGuides) {
            h().move(g + Vec2(23, -92));
            h().frame();
            h().move(g + Vec2(23, -132));
            h().frame();
        }
        h().up({500, 100});
        h().frame();
    }
    waitFor("SceneMenu1Step2", 2);

    h().run(0.4);
    h().drag({821, 181}, {300, 200}, 0.3);  // the bananas
    h().run(4);
    h().drag({1020, 297}, {300, 200}, 0.3);  // the milk
    h().run(5.7);
    h().drag({691, 200}, {264, 295}, 0.3);  // the lid
    h().run(0.6);
    h().tap({290, 39});
    h().run(3.6);
    h().tap({290, 39});
    h().run(2.5);
    h().drag({836, 207}, {300, 200}, 0.3);  // the chocolate
    h().run(5.8);
    h().drag({691, 200}, {264, 295}, 0.3);
    h().run(0.6);
    h().tap({290, 39});
    h().run(3.6);
    h().tap({290, 39});
    waitFor("SceneMenu1Step3", 1.2);

    h().drag({830, 285}, {258, 200}, 0.2);  // the pour
    waitFor("SceneMenu1Step4", 5);

    h().tap({930, 244});  // the fridge
    waitFor("SceneMenu1Step5", 8);

    h().tap({1040, 365});  // a sprinkle
    h().run(0.6);
    h().tap({205, 60});
    h().run(0.6);
    h().tap({567, 204});
    h().tap({1040, 167});  // a fruit piece, onto the drink
    h().run(0.6);
    h().tap({220, 60});
    h().run(0.8);
    h().drag({667, 234}, {560, 230}, 0.3);
    h().tap({95, 167});  // a syrup
    h().run(0.6);
    h().tap({227, 60});
    h().run(0.6);
    h().tap({95, 365});  // a wafer
    h().run(0.6);
    h().tap({202, 60});
    h().run(1);
    const size_t finishMark = mark();
    h().tap({1070, 580});  // Next
    h().run(5.6);
    h().tap({480, 160});  // the photo
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 2.5));
    h().frame();

    // The trace: every scene in order, and the finish's shell calls.
    std::vector<std::string> scenes;
    for (const auto& e : eventsSince(0))
        if (e.rfind("scene ", 0) == 0) scenes.push_back(e.substr(6));
    EXPECT_EQ(scenes, (std::vector<std::string>{"SceneSplash", "SceneLoading", "SceneMenu", "SceneRequest",
                                                "SceneMenu1Step1", "SceneMenu1Step2", "SceneMenu1Step3",
                                                "SceneMenu1Step4", "SceneMenu1Step5", "SceneRequest"}));
    std::vector<std::string> calls;
    for (const auto& e : eventsSince(finishMark))
        if (e.rfind("bridge ", 0) == 0 || e.rfind("file ", 0) == 0) calls.push_back(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"file data/data/com.quosa.velmira/imageforphotolib.png",
                                               "bridge copyScreenShot", "bridge showCloseAdsMust",
                                               "bridge logEvent SceneRequest"}));

    // The customer is served.
    EXPECT_EQ(CustomVar::idxSelectedPelanggan, seat);
    const Sprite* plate = static_cast<Sprite*>(find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->isVisible() && s->file() == "gfx/SceneRequest/1.png" && s->parent() == n->scene()->childByTag(1);
    }));
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(CustomVar::kursiPelanggan[seat]);

    // The photo: the screen's size, the drink on the finish background, no results panel.
    DecodedImage photo;
    std::string error;
    ASSERT_TRUE(decodeImageFile((dataDir / "data/data/com.quosa.velmira/imageforphotolib.png").string(), photo, error))
        << error;
    EXPECT_EQ(photo.width, 1136);
    EXPECT_EQ(photo.height, 640);
    auto at = [&](int x, int y) { return photo.pixels[static_cast<size_t>(639 - y) * 1136 + x]; };
    auto near = [](uint32_t p, uint32_t rgb) {
        for (int s : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)) > 40) return false;
        return true;
    };
    EXPECT_TRUE(near(at(566, 150), 0x8d6e63)) << std::hex << at(566, 150);  // the drink, under the glass's front
    EXPECT_FALSE(near(at(780, 400), 0x3949ab)) << std::hex << at(780, 400);  // where the panel stood: gone
    EXPECT_TRUE(near(at(780, 400), 0xfff8e1)) << std::hex << at(780, 400);   // the finish background instead
}

}  // namespace
