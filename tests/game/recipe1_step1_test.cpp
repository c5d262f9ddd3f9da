// Recipe 1, step 1: bananas over the bowl, five cuts each, through touches and the clock.

#include "game_test.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

constexpr Vec2 kBananas[3] = {{840, 235}, {833, 200}, {831, 150}};
constexpr Vec2 kGuides[5] = {{222, 396}, {271, 364}, {319, 365}, {372, 373}, {426, 396}};
constexpr Vec2 kKnife{828, 50}, kBowl{327, 182};

class Slicing : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu1Step1");
        h().run(0.1);
    }
    /// Where the knife must be for its tip to cross guide mark k (0..4).
    static Vec2 knifeOver(int k) { return kGuides[k] + Vec2(23, -132); }
    Sprite* banana(int i) const {
        Sprite* found = nullptr;
        int seen = 0;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get());
                s && s->localZOrder() == 1 && s->file() == "gfx/SceneMenu1Step1/PisangUtuh.png")
                if (seen++ == i) found = s;
        return found;
    }
    Sprite* knife() const { return sprite("gfx/SceneMenu1Step1/Pisau.png"); }
    void bringBanana(int i) {
        h().drag(kBananas[i], kBowl, 0.2);
        h().run(0.6);
    }
    /// Takes the knife and draws it through `marks` in that order, then lets go.
    void cutThrough(std::initializer_list<int> marks) {
        h().down(kKnife);
        h().frame();
        for (int k : marks) {
            h().move(knifeOver(k) + Vec2(0, 40));  // approach from above the mark
            h().frame();
            h().move(knifeOver(k));
            h().frame();
        }
        h().up(knifeOver(*(marks.end() - 1)) + Vec2(200, 0));
        h().frame();
    }
};

TEST_F(Slicing, OpeningCuesAndTheGameTheme) {
    start("SceneMenu1Step1");
    const size_t m = mark();
    h().run(3.5);
    const auto plays = soundsPlayed();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_NE(plays[0].find("sfx/gameplay.ogg 1"), std::string::npos);
    EXPECT_EQ(plays[1].substr(0, 5), "0.300");
    EXPECT_NE(plays[1].find("sfx/bell3.ogg"), std::string::npos);
    EXPECT_EQ(plays[2].substr(0, 5), "1.000");
    EXPECT_EQ(plays[3].substr(0, 5), "3.300");
    EXPECT_NE(plays[3].find("sfx/menu1_step1.ogg"), std::string::npos);
    (void)m;
}

TEST_F(Slicing, ABananaThatMissesJumpsBackAndAPlacedOneStaysPut) {
    h().drag(kBananas[2], {640, 520}, 0.2);  // neither the bowl nor the place over it
    EXPECT_EQ(banana(2)->position(), kBananas[2]);
    EXPECT_FALSE(sprite("gfx/SceneMenu1Step1/PisangUtuh.png")->isVisible());  // nothing to cut yet

    h().drag(kBananas[2], kBowl, 0.2);
    h().down(kBowl);  // while it still moves over the bowl: not picked
    h().frame();
    h().move({700, 500});
    h().frame();
    h().up({700, 500});
    h().frame();
    h().run(0.6);
    EXPECT_FALSE(banana(2)->isVisible());
    EXPECT_EQ(banana(2)->tag(), 100);
    EXPECT_TRUE(sprite("gfx/SceneMenu1Step1/PisangUtuh.png")->isVisible());  // now over the bowl
}

TEST_F(Slicing, CutsCountOnlyInOrderAndTheKnifeMustBeTaken) {
    bringBanana(2);
    size_t m = mark();
    h().drag({600, 300}, knifeOver(0), 0.2);  // a touch away from the knife does not move it
    EXPECT_EQ(count(m, "potong_pisang"), 0);
    EXPECT_FLOAT_EQ(knife()->rotation(), -75);

    cutThrough({2, 3});  // marks 3 and 4 before mark 1
    EXPECT_EQ(count(m, "potong_pisang"), 0);
    EXPECT_EQ(knife()->position(), kKnife);  // let go away from the mark: home again
    cutThrough({0, 1, 2});
    EXPECT_EQ(count(m, "potong_pisang"), 3);
    EXPECT_EQ(sprite("gfx/SceneMenu1Step1/PisangPotong4.png")->textureRect().size.width, 128);
}

TEST_F(Slicing, AKnifeLetGoOverTheMarkStaysAndMustBeTakenAgain) {
    bringBanana(2);
    const size_t m = mark();
    h().drag(kKnife, kGuides[0], 0.2);  // the blade lies over mark 1, its tip above it: no cut
    EXPECT_EQ(count(m, "potong_pisang"), 0);
    EXPECT_EQ(knife()->position(), kGuides[0]);  // left lying there
    EXPECT_FLOAT_EQ(knife()->rotation(), 0);
    h().drag({900, 500}, knifeOver(0), 0.2);  // a touch elsewhere does not take it
    EXPECT_EQ(knife()->position(), kGuides[0]);
    h().drag(kGuides[0], knifeOver(0), 0.2);  // taken again, it cuts
    EXPECT_EQ(count(m, "potong_pisang"), 1);
}

TEST_F(Slicing, FifteenCutsFinishTheStepAndBlendingFollows) {
    const size_t m = mark();
    for (int b = 2; b >= 0; --b) {
        bringBanana(b);
        cutThrough({0, 1, 2, 3, 4});
        EXPECT_EQ(knife()->position(), kKnife);
        EXPECT_FLOAT_EQ(knife()->rotation(), -75);
    }
    EXPECT_EQ(count(m, "potong_pisang"), 15);
    int slices = 0;
    for (auto& n : layer()->children())
        if (auto* s = dynamic_cast<Sprite*>(n.get());
            s && s->file() == "gfx/SceneMenu1Step1/PisangPotongan.png" && s->isVisible())
            ++slices;
    EXPECT_EQ(slices, 18);  // five cuts and a last piece, three times
    h().run(1.4);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu1Step1");
    ASSERT_TRUE(h().runUntilScene("SceneMenu1Step2", 0.2));
    EXPECT_TRUE(TarveloAudio::isBackgroundMusicPlaying());  // the game theme plays on
}

}  // namespace
