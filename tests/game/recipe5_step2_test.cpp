// Recipe 5, step 2: ten cuts in order, eleven pieces onto the plate, and the finish that starts
// by itself, through touches, keys and the clock.

#include <cmath>

#include "engine/clipping.h"
#include "engine/progress.h"
#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr float kLineX[10] = {794, 748, 698, 647, 596, 544, 494, 443, 391, 341};
constexpr float kPieceX[11] = {813, 765, 715, 665, 615, 565, 515, 465, 415, 365, 322};
constexpr Vec2 kKnife{956, 248};
constexpr const char* kPhoto = "data/data/com.quosa.velmira/imageforphotolib.png";

class Plating : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        begin();
    }
    void begin() {
        start("SceneMenu5Step2");
        h().run(1.1);  // the knife has come in
        pieceList = piecesNow();
    }
    Sprite* knife() const {
        return static_cast<Sprite*>(find([](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return s && s->file().find("SceneMenu5Step2/Pisau") != std::string::npos;
        }));
    }
    std::vector<Sprite*> lines() const { return all("gfx/SceneMenu5Step2/PetunjukGarisPutus.png"); }
    std::vector<Sprite*> all(const std::string& part) const {
        std::vector<Sprite*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* s = dynamic_cast<Sprite*>(n); s && s->file().find(part) != std::string::npos)
                out.push_back(s);
            for (auto& c : n->children()) walk(c.get());
        };
        walk(layer());
        return out;
    }
    const std::vector<Node*>& pieces() const { return pieceList; }
    /// Pieces 0 to 10, in index order while none has changed its z.
    std::vector<Node*> piecesNow() const {
        Node* group = sprite("gfx/SceneMenu5Step2/Piring.png")->parent();
        std::vector<Node*> out;
        for (auto& c : group->children())
            if (c.get() != sprite("gfx/SceneMenu5Step2/Piring.png") &&
                c.get() != sprite("gfx/SceneMenu5Step2/PiringGarnish.png"))
                out.push_back(c.get());
        std::sort(out.begin(), out.end(),
                  [](Node* a, Node* b) { return a->arrivalOrder() < b->arrivalOrder(); });
        return out;
    }
    ProgressDisplay* cover() const {
        return static_cast<ProgressDisplay*>(find([](Node* n) { return dynamic_cast<ProgressDisplay*>(n); }));
    }
    /// Takes the knife where it lies and lets it go centred on cut line `i`.
    void cutAt(int i) { h().drag(knife()->position(), {kLineX[i], 264}, 0.1); }
    void cutAll() {
        for (int i = 0; i < 10; ++i) {
            cutAt(i);
            h().run(1.75);
        }
    }
    /// After the tenth cut: the change-over, input back.
    void toPlating() {
        cutAll();
        h().run(5.1);
    }
    void plate(int i, Vec2 to = {268, 263}) { h().drag(pieces()[i]->position(), to, 0.1); }

    std::vector<Node*> pieceList;
};

TEST_F(Plating, OpeningCuesOnlyTheInstructionAndTheKnifeComesIn) {
    start("SceneMenu5Step2");
    h().run(0.5);
    h().tap(knife()->position());  // still sliding in: not taken
    EXPECT_FALSE(lines()[0]->isVisible());
    EXPECT_EQ(knife()->file(), "gfx/SceneMenu5Step2/Pisau1.png");
    h().run(1);
    const auto plays = soundsPlayed();
    ASSERT_EQ(plays.size(), 2u);  // no music change, no bell, no title
    EXPECT_EQ(plays[0].substr(0, 5), "0.000");
    EXPECT_NE(plays[0].find("sfx/bahan_masuk.ogg"), std::string::npos);
    EXPECT_EQ(plays[1].substr(0, 5), "1.000");
    EXPECT_NE(plays[1].find("sfx/menu5_step5.ogg"), std::string::npos);
    EXPECT_EQ(knife()->position(), kKnife);
}

TEST_F(Plating, CutsGoInOrderAndAMissLeavesTheKnifeAndItsLine) {
    h().drag(kKnife, {kLineX[3], 264}, 0.1);  // line 3 before line 0
    EXPECT_EQ(knife()->file(), "gfx/SceneMenu5Step2/Pisau2.png");
    EXPECT_EQ(knife()->position(), Vec2(kLineX[3], 264));  // lies where let go
    EXPECT_TRUE(lines()[0]->isVisible());
    EXPECT_FALSE(lines()[3]->isVisible());
    EXPECT_FLOAT_EQ(cover()->percentage(), 100);

    const size_t m = mark();
    cutAt(0);
    EXPECT_FALSE(lines()[0]->isVisible());
    h().run(0.6);
    h().tap(knife()->position());  // sawing: not taken, the next line stays hidden
    EXPECT_FALSE(lines()[1]->isVisible());
    h().run(1.0 - 2.0 / 60);  // 1.6 s after the cut: the cover still whole
    EXPECT_FLOAT_EQ(cover()->percentage(), 100);
    h().run(0.1);  // 1.7 s
    EXPECT_FLOAT_EQ(cover()->percentage(), 90);
    EXPECT_EQ(count(m, "sfx/pindah"), 1);
    EXPECT_EQ(knife()->position(), Vec2(kLineX[0], 219));  // resting 45 below the line
}

TEST_F(Plating, EachCutShiftsItsPieceAndAlmostDoneRepeatsAtFive) {
    for (int i = 0; i < 5; ++i) {
        cutAt(i);
        h().run(1.75);
    }
    size_t m = mark();
    h().tap({100, 500});
    h().tap({100, 500});
    EXPECT_EQ(count(m, "feedback_almost_done"), 2);  // on every touch end at five cuts
    for (int i = 5; i < 10; ++i) {
        cutAt(i);
        h().run(1.75);
    }
    h().run(1);
    const auto p = pieces();
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const float shift = i < 10 ? 15.0f - static_cast<float>(i) : 0;
        EXPECT_FLOAT_EQ(p[i]->position().x, kPieceX[i] + shift);
    }
    EXPECT_FLOAT_EQ(cover()->percentage(), 0);
}

TEST_F(Plating, TheChangeOverAtThreeSecondsAndInputBackAtFive) {
    cutAll();  // 1.75 s after the tenth cut
    EXPECT_EQ(count(0, "feedback_nice_work"), 1);
    const size_t m = mark();
    h().run(1.25);  // 3 s: nextStep
    EXPECT_EQ(count(m, "sfx/bahan_masuk"), 1);
    h().run(1);  // 4 s
    EXPECT_EQ(count(m, "sfx/menu5_step6"), 1);
    EXPECT_EQ(count(m, "sfx/bahan_masuk"), 2);
    h().run(0.9);  // 4.9 s: still frozen
    Node* last = pieces()[10];
    const Vec2 home = last->position();
    h().drag(home, {900, 500}, 0.05);
    EXPECT_EQ(last->position(), home);
    h().run(0.1);
    h().drag(home, {268, 263}, 0.05);  // 5 s on: taken, onto the plate
    EXPECT_EQ(last->tag(), 100);
}

TEST_F(Plating, PiecesGoOnThePlateOnceAndTheFinishStartsByItself) {
    toPlating();
    Node* first = pieces()[0];
    const Vec2 home = first->position();
    plate(0, {700, 500});  // beside the plate: back at once, squashed
    EXPECT_EQ(first->position(), home);
    EXPECT_FLOAT_EQ(first->scaleX(), 1.2f);
    EXPECT_EQ(first->localZOrder(), 1);
    h().run(0.8);
    plate(0, {200, 300});
    EXPECT_EQ(static_cast<Sprite*>(first)->file(), "gfx/SceneMenu5Step2/PiringSushiJadi.png");
    ASSERT_EQ(first->children().size(),
              2u);  // the rolled fillings (cucumber and carrot unless told) stay on it
    EXPECT_EQ(static_cast<Sprite*>(first->children()[0].get())->file(),
              "gfx/SceneMenu5Step2/IsianPotongan1.png");
    EXPECT_EQ(static_cast<Sprite*>(first->children()[1].get())->file(),
              "gfx/SceneMenu5Step2/IsianPotongan2.png");
    EXPECT_EQ(first->position(), Vec2(200, 300));  // stays where it was dropped
    h().run(0.8);
    h().drag({200, 300}, {700, 500}, 0.1);  // a plated piece is not taken again
    EXPECT_EQ(first->position(), Vec2(200, 300));

    for (int i = 1; i < 11; ++i) {
        plate(i, {150.0f + 20.0f * static_cast<float>(i), 260});
        h().frame();
    }
    const size_t m = mark();
    h().run(1.45);
    EXPECT_EQ(sprite("gfx/BG/BGFinish5.jpg"), nullptr);
    h().run(0.1);  // 1.5 s after the eleventh
    ASSERT_NE(sprite("gfx/BG/BGFinish5.jpg"), nullptr);
    EXPECT_EQ(count(m, "sfx/applause"), 1);
    Node* group = sprite("gfx/SceneMenu5Step2/Piring.png")->parent();
    EXPECT_FLOAT_EQ(group->scale(), 0.65f);
    Node* confetti = find([](Node* n) { return dynamic_cast<ClippingRect*>(n); });
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->localZOrder(), 1);  // under the results at z 2
    EXPECT_EQ(sprite("gfx/SceneFinish/ResultsPanel.png")->localZOrder(), 2);
}

class Finish : public Plating {
protected:
    /// Through the plating to the results panel with its praise spoken.
    void toResults() {
        toPlating();
        for (int i = 0; i < 11; ++i) {
            plate(i, {150.0f + 20.0f * static_cast<float>(i), 260});
            h().frame();
        }
        h().run(1.5 + 5 + 2);
    }
};

TEST_F(Finish, UnderTheResultsTheBackKeyAsksNothingAndThePhotoIsTakenOnce) {
    toResults();
    size_t m = mark();
    h().keyBack();  // the results are the end of the dish
    h().tap({68, 576});
    h().run(1.1);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
    EXPECT_EQ(h().trace().lastScene(), "SceneMenu5Step2");

    m = mark();
    h().tap({480, 160});  // the photo, twice
    h().tap({480, 160});
    h().keyBack();  // during the flash: no popup
    h().run(0.2);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 2.5));
    EXPECT_EQ(count(m, "file " + std::string(kPhoto)), 1);
    EXPECT_EQ(count(m, "copyScreenShot"), 1);
    EXPECT_EQ(count(m, "showCloseAdsMust"), 1);
}

TEST_F(Finish, TheLastCutOrPieceHeldWhenThePopupOpensCountsOnlyWhenMadeAgainAfterNo) {
    struct Case {
        const char* name;
        bool lastPiece;
    };
    for (const Case& c : {Case{"the tenth cut", false}, Case{"the eleventh piece", true}}) {
        SCOPED_TRACE(c.name);
        begin();
        if (c.lastPiece) {
            toPlating();
            for (int i = 0; i < 10; ++i) {
                plate(i, {150.0f + 20.0f * static_cast<float>(i), 260});
                h().frame();
            }
        } else {
            for (int i = 0; i < 9; ++i) {
                cutAt(i);
                h().run(1.75);
            }
        }
        const Vec2 from = c.lastPiece ? pieces()[10]->position() : knife()->position();
        const Vec2 to = c.lastPiece ? Vec2{300, 260} : Vec2{kLineX[9], 264};
        const auto gesture = [&](bool backOnTheWay) {
            h().down(from);
            h().frame();
            if (backOnTheWay) {
                h().keyBack();  // the popup opens over the held knife or piece
                h().frame();
            }
            h().move(to);
            h().frame();
            h().up(to);  // the drag ends on its target
            h().frame();
        };
        gesture(true);
        h().run(c.lastPiece ? 1.5 + 5 + 2.5 : 5.5);  // as long as the finish or the plating would take
        EXPECT_TRUE(sprite("gfx/BackgroundTransparan.png")->isVisible());
        EXPECT_EQ(h().trace().lastScene(), "SceneMenu5Step2");
        if (c.lastPiece) {
            EXPECT_NE(pieces()[10]->tag(), 100);  // not plated
        } else {
            EXPECT_TRUE(lines()[9]->isVisible());  // not cut
            Node* p = pieces()[10];
            const Vec2 home = p->position();
            h().drag(home, {268, 263}, 0.05);  // behind the popup: not taken
            EXPECT_EQ(p->position(), home);
        }
        h().tap({487, 128});  // No
        h().run(1.1);
        gesture(false);  // the same gesture, whole
        h().run(c.lastPiece ? 1.5 + 5 + 2.5 : 5.5);
        if (c.lastPiece) {
            EXPECT_NE(count(0, "sfx/result_"), 0);  // the dish was finished
            h().keyBack();                          // and the question no longer opens
            h().run(0.2);
            EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
        } else {
            h().drag(pieces()[10]->position(), {268, 263}, 0.05);
            EXPECT_EQ(pieces()[10]->tag(), 100);
        }
    }
}

TEST_F(Plating, YesFreesTheSeatWhileCuttingAndWhilePlating) {
    for (bool plating : {false, true}) {
        SCOPED_TRACE(plating ? "plating" : "cutting");
        begin();
        if (plating) toPlating();
        CustomVar::idxSelectedPelanggan = 1;
        CustomVar::kursiPelanggan[1] = true;
        h().keyBack();
        h().run(1.1);
        h().tap({651, 128});  // Yes
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
        EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
    }
}

}  // namespace
