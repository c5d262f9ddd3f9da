// Recipe 6, step 2: the onion and the tomato onto the board, cut along five lines, plated as
// piles, through touches and the clock.

#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kBoard{556, 179}, kKnifeHome{952, 59};
constexpr Vec2 kLines[5] = {{518, 212}, {498, 218}, {479, 220}, {461, 216}, {442, 216}};

struct Kind {
    const char* name;
    Vec2 grab;          ///< the whole one, where a finger takes it
    const char* whole;  ///< its picture on the plate of whole ones
    const char* slice;
    const char* stage;  ///< after cuts 1 to 4, numbered
    float leftEdge;     ///< of the one on the board
    Vec2 reference;     ///< slice 5 once cut
    Vec2 plate;         ///< its small plate's back, slid in
    Vec2 landing;       ///< where slice 5 lies on the plate
};
const Kind kOnion{"onion",
                  {1024, 246},
                  "gfx/SceneMenu6Step2/BawangA.png",
                  "gfx/SceneMenu6Step2/BawangPotongan.png",
                  "gfx/SceneMenu6Step2/BawangB%d.png",
                  397,
                  {682, 213},
                  {140, 248},
                  {165, 238}};
const Kind kTomato{"tomato",
                   {954, 243},
                   "gfx/SceneMenu6Step2/Tomat.png",
                   "gfx/SceneMenu6Step2/TomatPotongan.png",
                   "gfx/SceneMenu6Step2/TomatPotong%d.png",
                   406,
                   {593, 253},
                   {140, 88},
                   {90, 118}};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

class Chopping : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu6Step2");
        h().run(1.1);
    }
    Sprite* knife() const {
        auto* k = sprite("gfx/SceneMenu6Step2/Pisau1.png");
        return k ? k : sprite("gfx/SceneMenu6Step2/Pisau2.png");
    }
    std::vector<Sprite*> lines() const { return layerSprites("gfx/SceneMenu6Step2/PetunjukGarisBantu.png"); }
    /// The ingredient on the board: the second copy of the tomato's picture, or the onion's stage.
    Sprite* onBoard(const Kind& k) const {
        return static_cast<Sprite*>(find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            if (!s) return false;
            const std::string f = s->file();
            // The whole tomato and the one on the board share a picture; the board's is left of x 800.
            if (&k == &kTomato)
                return s->position().x < 800 && (f == k.whole || f.find("TomatPotong") != f.npos);
            return f.find("gfx/SceneMenu6Step2/BawangB") == 0;
        }));
    }
    void cutLine(int i) {
        h().drag(centreOf(knife()), kLines[i], 0.2);
        h().frame();
    }
    void putAndCut(const Kind& k) {
        h().drag(k.grab, kBoard, 0.2);
        for (int i = 0; i < 5; ++i) cutLine(i);
        h().run(0.6);
    }
};

TEST_F(Chopping, EitherIngredientFirstTheOtherWaitsAndAMissGoesBackWithoutWobble) {
    for (const Kind* first : {&kOnion, &kTomato}) {
        SCOPED_TRACE(first->name);
        start("SceneMenu6Step2");
        h().run(1.1);
        const Kind* other = first == &kOnion ? &kTomato : &kOnion;
        Sprite* whole = sprite(first->whole);
        const Vec2 rest = whole->position();
        h().drag(first->grab, {700, 500}, 0.2);
        EXPECT_EQ(whole->position(), rest);
        EXPECT_FLOAT_EQ(whole->scaleX(), 1.0f);
        EXPECT_EQ(sprite("gfx/SceneMenu6Step2/PiringBahanUtuhDepan.png")->localZOrder(), 1);
        const size_t m = mark();
        h().drag(first->grab, kBoard, 0.2);
        EXPECT_EQ(count(m, "sfx/pindah"), 1);
        EXPECT_FALSE(whole->isVisible());
        EXPECT_TRUE(onBoard(*first)->isVisible());
        Sprite* otherWhole = sprite(other->whole);
        const Vec2 otherRest = otherWhole->position();
        h().drag(other->grab, kBoard, 0.2);  // one at a time
        EXPECT_EQ(otherWhole->position(), otherRest);
        EXPECT_TRUE(otherWhole->isVisible());
    }
}

TEST_F(Chopping, TheKnifeCutsTheLinesInOrderOnlyWhileAnIngredientWaits) {
    h().drag(centreOf(knife()), kLines[0], 0.2);  // nothing on the board yet
    EXPECT_EQ(knife()->position(), kKnifeHome);
    EXPECT_FALSE(lines()[0]->isVisible());

    h().drag(kOnion.grab, kBoard, 0.2);
    h().drag(centreOf(knife()), kLines[3] + Vec2(0, 150), 0.2);  // off every line: the knife stays there
    EXPECT_EQ(knife()->position(), kLines[3] + Vec2(0, 150));
    EXPECT_EQ(knife()->file(), "gfx/SceneMenu6Step2/Pisau2.png");
    EXPECT_TRUE(lines()[0]->isVisible());
    EXPECT_FALSE(lines()[3]->isVisible());
    h().drag(centreOf(knife()), {kLines[3].x - 30, 100}, 0.2);  // on line 3 but not on line 0
    EXPECT_TRUE(lines()[0]->isVisible()) << "lines are cut in order";
    EXPECT_EQ(count(0, "sfx/pindah"), 1);  // only the onion onto the board

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        cutLine(i);
        EXPECT_EQ(knife()->position(), kLines[i]);
        EXPECT_FALSE(lines()[i]->isVisible());
        EXPECT_TRUE(layerSprites(kOnion.slice)[i + 1]->isVisible());
        EXPECT_EQ(onBoard(kOnion)->file(), "gfx/SceneMenu6Step2/BawangB" + std::to_string(i + 1) + ".png");
        EXPECT_FLOAT_EQ(onBoard(kOnion)->boundingBox().origin.x, kOnion.leftEdge);
    }
    const size_t m = mark();
    cutLine(4);
    EXPECT_TRUE(layerSprites(kOnion.slice)[5]->isVisible());
    EXPECT_FALSE(layerSprites(kOnion.slice)[0]->isVisible());
    EXPECT_FALSE(onBoard(kOnion)->isVisible());
    EXPECT_EQ(knife()->position(), kKnifeHome);
    EXPECT_EQ(knife()->file(), "gfx/SceneMenu6Step2/Pisau1.png");
    EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 1);
    h().run(0.6);
    EXPECT_EQ(layerSprites("gfx/SceneMenu6Step2/PiringPotonganBelakang.png")[0]->position(), kOnion.plate);
    h().drag(kKnifeHome, kLines[0], 0.2);  // after the fifth cut: the knife stays home
    EXPECT_EQ(knife()->position(), kKnifeHome);
}

TEST_F(Chopping, TheTomatoShrinksFromTheRightToo) {
    h().drag(kTomato.grab, kBoard, 0.2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        cutLine(i);
        EXPECT_EQ(onBoard(kTomato)->file(),
                  "gfx/SceneMenu6Step2/TomatPotong" + std::to_string(i + 1) + ".png");
        EXPECT_FLOAT_EQ(onBoard(kTomato)->boundingBox().origin.x, kTomato.leftEdge);
    }
}

TEST_F(Chopping, PilesGoBackOffTheirPlateAndLieOnItThenTheStepClosesOnce) {
    h().drag(kOnion.grab, kBoard, 0.2);
    auto slices = layerSprites(kOnion.slice);
    std::vector<Vec2> before;
    for (auto* s : slices) before.push_back(s->position());
    h().drag(kOnion.reference, kOnion.plate, 0.2);  // early: uncut, the plate is off stage
    for (size_t i = 0; i < slices.size(); ++i) expectNear(slices[i]->position(), before[i]);
    for (int i = 0; i < 5; ++i) cutLine(i);
    h().run(0.6);
    h().drag(kOnion.reference, {600, 500}, 0.2);  // off the plate: back, the arrangement kept
    for (size_t i = 0; i < slices.size(); ++i) expectNear(slices[i]->position(), before[i]);

    for (const Kind* k : {&kOnion, &kTomato}) {
        SCOPED_TRACE(k->name);
        if (k == &kTomato) putAndCut(kTomato);
        slices = layerSprites(k->slice);
        before.clear();
        for (auto* s : slices) before.push_back(s->position());
        h().drag(k->reference, k->plate, 0.2);
        for (size_t i = 0; i < slices.size(); ++i)
            expectNear(slices[i]->position(), before[i] + (k->landing - k->reference));
        if (k == &kTomato) break;
        h().drag(k->landing, {600, 500}, 0.2);  // a plated pile is not taken again
        expectNear(slices[5]->position(), k->landing);
    }
    const size_t m = mark();
    h().run(1 - 2.0 / 60);  // from the release of the second pile
    EXPECT_FALSE(saw(m, "scene SceneMenu6Step3"));
    ASSERT_TRUE(h().runUntilScene("SceneMenu6Step3", 0.1));
    h().run(2);
    EXPECT_EQ(count(m, "scene SceneMenu6Step3"), 1);
}

}  // namespace
