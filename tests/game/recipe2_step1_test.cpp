// Recipe 2, step 1: choosing a fruit, cutting it its own way and carrying the pile into the
// empty bowl, through touches and the clock.

#include "engine/progress.h"
#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr Vec2 kBowls[4] = {{737, 276}, {989, 331}, {988, 146}, {738, 83}};
constexpr Vec2 kOnBoard{300, 200};
constexpr Vec2 kEmptyBowl{841, 220};
constexpr Vec2 kBoard1[6] = {{171, 263}, {251, 243}, {324, 280}, {330, 192}, {199, 187}, {261, 147}};
constexpr Vec2 kGuides[4] = {{320, 233}, {285, 225}, {247, 208}, {209, 190}};
constexpr Vec2 kBoard3[5] = {{192, 292}, {373, 279}, {273, 201}, {171, 133}, {356, 130}};
constexpr Vec2 kUncut4[13] = {{225, 196}, {272, 269}, {241, 261}, {228, 231}, {301, 241},
                              {270, 236}, {259, 209}, {254, 179}, {295, 206}, {284, 174},
                              {349, 191}, {321, 181}, {327, 217}};
const std::string kDir = "gfx/SceneMenu2Step1/";
/// The picture of each fruit's cut pile.
const std::string kPile[5] = {"", kDir + "Buah1B.png", kDir + "Buah2B.png", kDir + "Buah3C.png",
                              kDir + "Buah4C.png"};

class Cutting : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CustomVar::idxBuahPilihan = 2;  // the launch value
        start("SceneMenu2Step1");
        h().run(0.1);
    }
    /// Sprites of the layer showing `file`, in roster order.
    std::vector<Sprite*> all(const std::string& file) const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == file) out.push_back(s);
        return out;
    }
    Sprite* knife() const {
        Sprite* k = sprite("gfx/SceneMenu5Step2/Pisau2.png");
        return k ? k : sprite("gfx/SceneMenu5Step2/Pisau1.png");
    }
    ProgressDisplay* bar() const {
        return static_cast<ProgressDisplay*>(find([](Node* n) { return dynamic_cast<ProgressDisplay*>(n); }));
    }
    /// Drags fruit `f` from its bowl onto the board and waits for the board to settle (the
    /// knife, for fruits 2 and 3, has slid in).
    void choose(int f) {
        h().drag(kBowls[f - 1], kOnBoard, 0.2);
        h().run(2.1);
    }
    /// Takes the knife where it lies and lets it go at `to`.
    void knifeTo(Vec2 to) {
        h().drag(knife()->position(), to, 0.1);
        h().run(1.05);
    }
    void cutAll(int f) {
        if (f == 1)
            for (Vec2 p : kBoard1) h().tap(p);
        if (f == 2)
            for (Vec2 p : kGuides) knifeTo(p);
        if (f == 3)
            for (Vec2 p : kBoard3) knifeTo(p);
        if (f == 4)
            for (Vec2 p : kUncut4) h().tap(p);
        h().run(1.5);  // the bowl slides in, fruit 3's pieces gather
    }
    /// Takes the pile on its first piece and lets it go with the finger at `finger`.
    void carryPileWithFingerAt(int f, Vec2 finger) {
        h().down(all(kPile[f]).front()->position());
        h().frame();
        h().move(finger);
        h().frame();
        h().up(finger);
        h().frame();
    }
    /// Takes the pile on its first piece and lets it go with the first piece at `first`.
    void carryPile(int f, Vec2 first) {
        const std::vector<Sprite*> pile = all(kPile[f]);
        h().down(pile.front()->position());
        h().frame();
        const Vec2 ref = pile.back()->position(), lead = pile.front()->position();
        h().move(first + (ref - lead));
        h().frame();
        h().up(first + (ref - lead));
        h().frame();
    }
};

TEST_F(Cutting, EachFruitIsCutItsOwnWayAndThePileGoesToStepTwo) {
    const int cuts[5] = {0, 6, 4, 5, 13};
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        start("SceneMenu2Step1");
        h().run(0.1);
        const size_t m = mark();
        choose(f);
        EXPECT_EQ(CustomVar::idxBuahPilihan, f);
        cutAll(f);
        EXPECT_EQ(count(m, "sfx/potong_pisang"), cuts[f]);
        const std::vector<Sprite*> pile = all(kPile[f]);
        ASSERT_EQ(static_cast<int>(pile.size()), f == 2 ? 5 : cuts[f]);
        for (Sprite* s : pile) EXPECT_TRUE(s->isVisible());
        carryPile(f, kEmptyBowl);
        h().run(1.0);
        Sprite* front = sprite(kDir + "MangkokKosongDepan.png");
        EXPECT_EQ(front->localZOrder(), 1);  // over the pieces that dropped in
        for (Sprite* s : pile) EXPECT_TRUE(front->boundingBox().containsPoint(s->position()));
        EXPECT_EQ(count(m, "sfx/jatuh"), static_cast<int>(pile.size()));
        h().run(0.4);
        EXPECT_EQ(h().trace().lastScene(), "SceneMenu2Step1");
        ASSERT_TRUE(h().runUntilScene("SceneMenu2Step2", 0.2));
        EXPECT_EQ(CustomVar::idxBuahPilihan, f);
    }
}

TEST_F(Cutting, OnlyADropStrictlyInsideTheBoardHalfChoosesAndAMissWobblesTheBowl) {
    struct Case {
        Vec2 release;
        bool chosen;
    };
    const Case cases[] = {
        {{300, 200}, true}, {{567, 399}, true},  {{568, 200}, false},
        {{300, 0}, false},  {{300, 400}, false}, {{800, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << ", " << c.release.y);
        start("SceneMenu2Step1");
        h().run(0.1);
        Sprite* fruit = sprite(kDir + "Buah4A.png");
        Sprite* back = sprite(kDir + "MangkokBuah4Belakang.png");
        const size_t m = mark();
        h().drag(kBowls[3], c.release, 0.2);
        EXPECT_EQ(count(m, "feedback_good_choice"), c.chosen ? 1 : 0);
        EXPECT_EQ(CustomVar::idxBuahPilihan, c.chosen ? 4 : 2);
        if (c.chosen) continue;
        EXPECT_EQ(fruit->position(), kBowls[3] + Vec2(-8, 25));  // back at once, in its bowl
        EXPECT_FLOAT_EQ(back->scaleX(), 1.1f);
        EXPECT_EQ(sprite(kDir + "MangkokBuah4Depan.png")->localZOrder(), 1);
        h().drag(kBowls[3], kOnBoard, 0.2);  // the bowl still wobbles: not taken
        EXPECT_EQ(CustomVar::idxBuahPilihan, 2);
        EXPECT_EQ(fruit->position(), kBowls[3] + Vec2(-8, 25));
        h().run(0.6);
        h().drag(kBowls[3], kOnBoard, 0.2);
        EXPECT_EQ(CustomVar::idxBuahPilihan, 4);
    }
}

TEST_F(Cutting, TheFruitsInstructionIsSpokenOnceHoweverSoonTheFruitIsChosen) {
    // Chosen before the opening reaches its instruction, the child is past "choose a fruit".
    struct Case {
        int fruit;
        double waitBeforeChoosing;
        int chooseSpoken;
    };
    const Case cases[] = {
        {1, 0.1, 0}, {2, 0.1, 0}, {3, 0.1, 0}, {4, 0.1, 0}, {4, 1.9, 0}, {3, 3, 1},
    };
    const char* const fruitCue[5] = {"", "sfx/menu2_step3", "sfx/menu2_step2", "sfx/menu2_step2",
                                     "sfx/menu2_step3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fruit " << c.fruit << " after " << c.waitBeforeChoosing << " s");
        start("SceneMenu2Step1");
        const size_t m = mark();
        h().run(c.waitBeforeChoosing);
        h().drag(kBowls[c.fruit - 1], kOnBoard, 0.2);
        h().run(4);
        EXPECT_EQ(count(m, "sfx/menu2_step1"), c.chooseSpoken);
        EXPECT_EQ(count(m, fruitCue[c.fruit]), 1);
        EXPECT_EQ(count(m, "sfx/title_menu2"), 1);
    }
}

TEST_F(Cutting, TheChoiceIsFinal) {
    choose(3);
    const size_t m = mark();
    for (Vec2 b : kBowls) h().drag(b, kOnBoard, 0.2);
    EXPECT_EQ(count(m, "feedback_good_choice"), 0);
    EXPECT_EQ(CustomVar::idxBuahPilihan, 3);
    EXPECT_GT(sprite(kDir + "MangkokBuah1Belakang.png")->position().x, 1136 + 120);  // gone
}

TEST_F(Cutting, LeavingBeforeTheChoiceKeepsTheFruitAndFreesTheSeat) {
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan = {true, true, false, false};
    h().drag(kBowls[0], {800, 500}, 0.2);  // a missed drop first
    h().keyBack();
    h().run(1.1);
    tapOn(button("gfx/Button/ButtonOk1.png"));
    EXPECT_EQ(CustomVar::kursiPelanggan, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(CustomVar::idxBuahPilihan, 2);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.6));
}

TEST_F(Cutting, ACutPieceWaitsUntilEveryPieceIsCut) {
    for (int f : {1, 4}) {
        SCOPED_TRACE(f);
        start("SceneMenu2Step1");
        h().run(0.1);
        choose(f);
        const Vec2 first = f == 1 ? kBoard1[0] : kUncut4[0];
        const size_t m = mark();
        h().tap(first);
        h().drag(first, {600, 500}, 0.2);  // cut already: neither cut again nor carried
        EXPECT_EQ(count(m, "sfx/potong_pisang"), 1);
        EXPECT_EQ(all(kPile[f]).front()->position(), f == 1 ? kBoard1[0] : Vec2(410, 309));
        EXPECT_GT(sprite(kDir + "MangkokKosongBelakang.png")->position().x, 1136);  // no bowl yet
    }
}

TEST_F(Cutting, TheKnifeCutsFruit2OnlyOnItsLineAndTheBarShrinksByASlice) {
    choose(2);
    const size_t m = mark();
    h().drag(knife()->position(), {500, 480}, 0.1);  // nowhere near line 1
    h().run(1.05);
    EXPECT_EQ(knife()->position(), Vec2(500, 480));  // left where it was let go
    EXPECT_TRUE(all(kDir + "PetunjukGarisBantu.png")[0]->isVisible());
    EXPECT_EQ(count(m, "sfx/potong_pisang"), 0);
    EXPECT_FLOAT_EQ(bar()->percentage(), 100);

    const float after[4] = {80, 60, 40, 0};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        h().drag(knife()->position(), kGuides[k], 0.1);
        h().drag(knife()->position(), kGuides[(k + 1) % 4], 0.1);  // while it chops: not taken
        h().run(1.05);
        EXPECT_FLOAT_EQ(bar()->percentage(), after[k]);
        EXPECT_EQ(count(m, "sfx/potong_pisang"), k + 1);
    }
    int shown = 0;
    for (Sprite* s : all(kPile[2])) shown += s->isVisible();
    EXPECT_EQ(shown, 5);
}

TEST_F(Cutting, TheKnifeOverFruit3CutsOnlyTheFirstUncutPieceItCovers) {
    choose(3);
    const std::vector<Sprite*> pieces = all(kDir + "Buah3A.png");
    const size_t m = mark();
    knifeTo({232, 246});  // over pieces 1 and 3
    EXPECT_EQ(pieces[0]->file(), kDir + "Buah3C.png");
    EXPECT_EQ(pieces[2]->file(), kDir + "Buah3A.png");
    knifeTo({160, 300});  // over piece 1 only, cut already
    EXPECT_EQ(count(m, "sfx/potong_pisang"), 1);
    knifeTo({232, 246});
    EXPECT_EQ(pieces[2]->file(), kDir + "Buah3C.png");
    EXPECT_EQ(count(m, "sfx/potong_pisang"), 2);
}

TEST_F(Cutting, APileLetGoWithTheFingerOverTheBowlLandsWhicheverPieceLeads) {
    // The finger over the bowl, the pile's first piece beside it.
    struct Case {
        int fruit;
        Vec2 finger;
    };
    const Case cases[] = {
        {1, {950, 160}}, {2, {950, 200}}, {3, {745, 200}}, {3, {760, 280}}, {4, {725, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fruit " << c.fruit << " at " << c.finger.x << ", " << c.finger.y);
        start("SceneMenu2Step1");
        h().run(0.1);
        choose(c.fruit);
        cutAll(c.fruit);
        const size_t m = mark();
        carryPileWithFingerAt(c.fruit, c.finger);
        h().run(1.0);
        EXPECT_EQ(count(m, "sfx/jatuh"), static_cast<int>(all(kPile[c.fruit]).size()));
        EXPECT_TRUE(h().runUntilScene("SceneMenu2Step2", 0.6));
    }
}

TEST_F(Cutting, APileBesideTheBowlComesBackWholeAndALandedPileStaysInIt) {
    choose(4);
    cutAll(4);
    const std::vector<Sprite*> pile = all(kPile[4]);
    std::vector<Vec2> before;
    for (Sprite* s : pile) before.push_back(s->position());
    carryPile(4, {700, 500});
    for (size_t i = 0; i < pile.size(); ++i) EXPECT_EQ(pile[i]->position(), before[i]);

    carryPile(4, kEmptyBowl);  // taken again at once, and landed
    h().run(0.6);
    const Vec2 landed = pile.back()->position();
    h().run(0.5);  // resting in the bowl, not yet closing
    const Vec2 resting = pile.back()->position();
    h().down(resting);
    h().frame();
    h().move({200, 500});
    h().frame();
    h().up({200, 500});
    h().frame();
    EXPECT_EQ(pile.back()->position(), resting);
    EXPECT_NE(landed, before.back());
    ASSERT_TRUE(h().runUntilScene("SceneMenu2Step2", 1.0));
}

}  // namespace
