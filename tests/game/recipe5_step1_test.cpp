// Recipe 5, step 1: the seaweed onto the mat, the rice spread, the fillings on their rows and
// the mat rolled, through touches and the clock.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/clipping.h"
#include "engine/director.h"
#include "game_test.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

constexpr Vec2 kSheet{145, 396}, kSeaweedOnMat{572, 266}, kPaddle{264, 317};
constexpr const char* kDir = "gfx/SceneMenu5Step1/";

std::string file(const std::string& name) {
    return kDir + name;
}

class Rolling : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        begin();
    }
    void begin(Size screen = {1136, 640}, uint32_t seed = 1) {
        start("SceneMenu5Step1", screen, seed);
        h().run(0.6);  // the sheet has slid in
        fillings.clear();
        for (auto* s : all([](Sprite* s) {
                 return s->file().find("/Isian") != std::string::npos &&
                        s->file().find("GarisBantu") == std::string::npos;
             }))
            fillings.push_back(s);
    }
    Vec2 at(Vec2 design) const { return onScreen(design); }
    int offset() const { return static_cast<int>((Director::instance().visibleSize().height - 640) * 0.5f); }
    std::vector<Sprite*> all(const std::function<bool(Sprite*)>& pred) const {
        std::vector<Sprite*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* s = dynamic_cast<Sprite*>(n); s && pred(s)) out.push_back(s);
            for (auto& c : n->children()) walk(c.get());
        };
        walk(layer());
        return out;
    }
    Sprite* paddle() const { return sprite(file("NasiCentong.png")); }
    Sprite* load() const { return sprite(file("NasiCentongIsian.png")); }
    Sprite* seaweed() const { return sprite(file("RumputLautJadi.png")); }
    /// The rice mask: the clipping group holding the spread rice.
    ClippingGroup* riceMask() const {
        return dynamic_cast<ClippingGroup*>(sprite(file("NasiJadi.png"))->parent());
    }
    int stamps() const { return static_cast<int>(riceMask()->stencil()->children().size()); }
    ClippingGroup* rollMask() const {
        return dynamic_cast<ClippingGroup*>(sprite(file("AlatGulungBambut.png"))->parent());
    }
    std::vector<Sprite*> lines(int row) const {
        const float y = static_cast<float>(row == 1 ? 328 : 208) + static_cast<float>(offset());
        return all([&](Sprite* s) {
            return s->file().find("GarisBantu") != std::string::npos && std::abs(s->position().y - y) < 1;
        });
    }

    void laySheet() {
        h().drag(at(kSheet), at(kSeaweedOnMat), 0.2);
        h().run(3.1);  // the seaweed grows, the bowl and the paddle come in
    }
    /// Touches at grid points, row by row over the seaweed: each marks a point of its own.
    /// Returns the moves made until the rice was spread; −1 if it never was.
    int spreadRice(int limit = 200) {
        h().down(at(kPaddle));
        h().frame();
        int moves = 0;
        for (int r = 1; r <= 8; ++r)
            for (int c = 7; c <= 19 && moves < limit; ++c) {
                h().move(at({87.0f + 35.0f * static_cast<float>(c), 127.0f + 35.0f * static_cast<float>(r)}));
                h().frame();
                ++moves;
                if (paddle()->numberOfRunningActions() != 0) {  // on its way to the bowl
                    h().up({500, 300});
                    h().frame();
                    return moves;
                }
            }
        h().up({500, 300});
        h().frame();
        return -1;
    }
    int kindOfRow(int row) const { return lines(row).front()->tag(); }
    /// The first filling of `kind` not yet placed.
    Sprite* freeFilling(int kind) const {
        for (Sprite* f : fillings)
            if (f->tag() == kind) return f;
        return nullptr;
    }
    void placeAll() {
        for (int row : {1, 2})
            for (Sprite* line : lines(row)) {
                h().drag(centreOf(freeFilling(line->tag())), line->position(), 0.1);
                h().frame();
            }
    }
    void toRolling() {
        laySheet();
        ASSERT_GT(spreadRice(), 0);
        h().run(2.1);
        placeAll();
        h().run(1.1);
    }
    Sprite* roll() const { return sprite("gfx/SceneMenu5Step2/Gulungan.png"); }
    Sprite* hint() const { return sprite("gfx/SceneMenu5Step2/Petunjuk.png"); }
    /// A swipe from y `from` to y `to` (design, offset added), at x `x` (the roll's by default).
    void swipe(float from, float to, float x = 571) { h().drag(at({x, from}), at({x, to}), 0.1); }

    std::vector<Sprite*> fillings;
};

TEST_F(Rolling, OpeningCuesTheGameThemeAndInputOpenAtOnce) {
    start("SceneMenu5Step1");
    EXPECT_TRUE(TarveloAudio::isBackgroundMusicPlaying());
    h().tap(at({68, 576}));  // the menu button answers from the first frame
    EXPECT_EQ(count(0, "feedback_are_you_sure"), 1);
    start("SceneMenu5Step1");
    h().run(2.5);
    const auto plays = soundsPlayed();
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_NE(plays[0].find("sfx/gameplay.ogg 1"), std::string::npos);
    EXPECT_NE(plays[1].find("sfx/bahan_masuk2.ogg"), std::string::npos);
    const char* cues[3][2] = {
        {"0.300", "sfx/bell3"}, {"1.000", "sfx/title_menu5"}, {"2.000", "sfx/menu5_step1"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cues[i][1]);
        EXPECT_EQ(plays[2 + i].substr(0, 5), cues[i][0]);
        EXPECT_NE(plays[2 + i].find(cues[i][1]), std::string::npos);
    }
}

TEST_F(Rolling, TheSheetIsTakenOnlyAtRestAndGoesBackAtOnceAfterAMiss) {
    start("SceneMenu5Step1");
    h().run(0.2);
    Sprite* sheet = sprite(file("RumputLaut.png"));
    const Vec2 sliding = sheet->position();
    h().drag(sliding, at(kSeaweedOnMat), 0.2);  // still sliding in: not taken
    h().run(0.5);
    EXPECT_EQ(sheet->position(), at(kSheet));
    EXPECT_FALSE(seaweed()->isVisible());

    h().drag(at(kSheet), at({150, 560}), 0.2);  // off the mat
    EXPECT_EQ(sheet->position(), at(kSheet));
    const size_t m = mark();
    h().drag(at(kSheet), at({330, 300}), 0.2);  // its box just meets the mat's
    h().run(2.05);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(seaweed()->isVisible());
    EXPECT_FLOAT_EQ(seaweed()->scale(), 1);
    EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 2);  // the drop, then the rice coming in
    h().run(0.8);  // the rice's instruction follows the opening's, still speaking at the drop
    EXPECT_EQ(count(m, "sfx/menu5_step2"), 1);
}

TEST_F(Rolling, EachInstructionStartsOnlyOnceTheOneBeforeHasEnded) {
    struct Case {
        const char* name;
        double beforeSheet, beforeRice;  // how long the child listens before each task
        bool waits[2];                   // instructions 2 and 3 are asked for while the one before speaks
    };
    const Case cases[] = {
        {"a quick child", 0, 0, {true, true}},
        {"a child who listens", 3, 1.5, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        h().run(c.beforeSheet);
        h().drag(at(kSheet), at(kSeaweedOnMat), 0.1);
        h().run(3.0 + c.beforeRice);  // the seaweed grows, the paddle comes to rest
        ASSERT_GT(spreadRice(), 0);
        h().run(4);

        // Each instruction is asked for in the call that brings the next props in with
        // "sfx/bahan_masuk", so the last such sound before it marks when it was asked for.
        struct Line {
            double at;
            std::string event;
        };
        std::vector<Line> trace;
        for (const std::string& l : h().trace().lines())
            trace.push_back({std::stod(l.substr(0, l.find(' '))), l.substr(l.find(' ') + 1)});
        auto played = [&](const std::string& name) {
            return std::find_if(trace.begin(), trace.end(), [&](const Line& l) {
                return l.event.starts_with("sound play ") && l.event.find(name) != std::string::npos;
            });
        };
        auto idOf = [](const Line& l) {  // "sound play ID FILE LOOP"
            return l.event.substr(11, l.event.find(' ', 11) - 11);
        };
        for (int k = 2; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const auto before = played("sfx/menu5_step" + std::to_string(k - 1));
            const auto cue = played("sfx/menu5_step" + std::to_string(k));
            ASSERT_NE(before, trace.end());
            ASSERT_NE(cue, trace.end());
            const auto ended = std::find_if(
                before, trace.end(), [&](const Line& l) { return l.event == "sound end " + idOf(*before); });
            ASSERT_NE(ended, trace.end());
            const auto asked = std::find_if(std::make_reverse_iterator(cue), trace.rend(), [](const Line& l) {
                return l.event.find("sfx/bahan_masuk.ogg") != std::string::npos;
            });
            ASSERT_NE(asked, trace.rend());
            EXPECT_EQ(ended->at > asked->at, c.waits[k - 2]);
            EXPECT_LT(ended - trace.begin(), cue - trace.begin());  // never over the one before
            // and no later: when asked for, or as the one before ends (within the frame its
            // length is rounded to)
            EXPECT_NEAR(cue->at, std::max(asked->at, ended->at), 1.0 / 60 + 1e-6);
        }
    }
}

TEST_F(Rolling, SpreadingNeedsTheSeaweedAndATravellingPaddle) {
    laySheet();
    size_t m = mark();
    h().down(at(kPaddle));
    h().frame();
    for (int i = 0; i < 20; ++i) {  // beside the seaweed: the paddle follows, nothing spreads
        h().move({150, 500 - 10.0f * i});
        h().frame();
    }
    EXPECT_EQ(paddle()->position(), Vec2(150, 310));
    EXPECT_EQ(load()->position(), Vec2(89, 272));
    EXPECT_EQ(stamps(), 0);
    EXPECT_EQ(count(m, "sfx/spread"), 0);

    for (int i = 0; i < 600; ++i) {  // one spot, a long time: one grid point, the load shrinks to nothing
        h().move({500.0f + static_cast<float>((i + 1) % 2), 300});
        h().frame();
    }
    EXPECT_GT(stamps(), 0);                // (drawn into one picture as they pile up)
    EXPECT_EQ(count(m, "sfx/spread"), 1);  // the loop started once
    EXPECT_FLOAT_EQ(load()->scale(), 0);
    EXPECT_EQ(paddle()->numberOfRunningActions(), 0);  // not spread
    h().up({500, 300});
    h().frame();
    EXPECT_EQ(count(m, "sound stop"), 1);             // the finger lifted: the loop stops
    EXPECT_EQ(paddle()->position(), Vec2(500, 300));  // let go over the seaweed it stays

    // 74 more distinct points are not enough after the first; 75 in all are.
    h().drag(Vec2(500, 300), Vec2(150, 500), 0.05);  // off the seaweed: back where it was taken
    EXPECT_EQ(paddle()->position(), Vec2(500, 300));
    begin();
    laySheet();
    EXPECT_EQ(spreadRice(), 75);
    EXPECT_TRUE(riceMask()->isInverted());
    EXPECT_FALSE(riceMask()->stencil()->isVisible());
    EXPECT_FALSE(load()->isVisible());
}

TEST_F(Rolling, ThePaddleIsRefusedOnceTheRiceIsSpread) {
    laySheet();
    ASSERT_EQ(spreadRice(), 75);
    h().run(0.55);  // resting at the bowl
    const int before = stamps();
    h().drag(paddle()->position(), at({500, 300}), 0.3);
    EXPECT_EQ(stamps(), before);
    h().run(3);
    for (size_t i = 0; i < fillings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(std::abs(fillings[i]->position().x - 985), 60);  // moved in once, not twice
    }
}

TEST_F(Rolling, TheSpreadFinishesOnA4To3AndA19And5To9Screen) {
    for (Size screen : {Size{1024, 768}, Size{2340, 1080}}) {
        SCOPED_TRACE(screen.width);
        begin(screen);
        laySheet();
        EXPECT_GT(spreadRice(), 0);
    }
}

TEST_F(Rolling, RowsAreTwoDifferentKindsAcrossSeeds) {
    std::set<std::pair<int, int>> seen;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        begin({1136, 640}, seed);
        laySheet();
        ASSERT_GT(spreadRice(), 0);
        h().run(1.1);
        const int a = kindOfRow(1), b = kindOfRow(2);
        EXPECT_NE(a, b);
        seen.insert({a, b});
        for (int row : {1, 2})
            for (Sprite* line : lines(row)) {
                const int kind = row == 1 ? a : b;
                EXPECT_TRUE(line->isVisible());
                EXPECT_EQ(line->tag(), kind);
                EXPECT_EQ(line->file(), file("Isian" + std::to_string(kind) + "GarisBantu.png"));
                EXPECT_FLOAT_EQ(line->scale(), kind == 3 ? 0.85f : 1.0f);
            }
    }
    EXPECT_GT(seen.size(), 2u);
}

TEST_F(Rolling, FillingsGoOnlyOnAFreeLineOfTheirOwnRow) {
    laySheet();
    ASSERT_GT(spreadRice(), 0);
    h().run(2.1);
    const int a = kindOfRow(1), b = kindOfRow(2), distractor = 6 - a - b;
    const auto row1 = lines(1), row2 = lines(2);
    Sprite* firstA = freeFilling(a);
    const Vec2 homeA = firstA->position();
    h().drag(centreOf(firstA), row1[0]->position(), 0.1);
    ASSERT_EQ(firstA->tag(), 100);

    struct Case {
        const char* name;
        int kind;
        Vec2 to;
        bool placed;
    };
    const Case cases[] = {
        {"on the other row", a, row2[1]->position(), false},
        {"on a used line", a, row1[0]->position(), false},
        {"on bare mat", b, at({571, 460}), false},
        {"a distractor on row 1", distractor, row1[2]->position(), false},
        {"a distractor on row 2", distractor, row2[2]->position(), false},
        {"on its own row", b, row2[3]->position(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* f = freeFilling(c.kind);
        const Vec2 home = f->position();
        const size_t m = mark();
        h().drag(centreOf(f), c.to, 0.1);
        EXPECT_EQ(f->position(), c.placed ? c.to : home);
        EXPECT_EQ(f->tag() == 100, c.placed);
        EXPECT_FLOAT_EQ(f->scaleX(), 1.1f);  // squashed either way
        EXPECT_FLOAT_EQ(f->scaleY(), 0.8f);
        EXPECT_EQ(count(m, "sfx/pindah"), c.placed ? 1 : 0);
        h().run(0.8);
    }
    h().drag(row1[0]->position(), at({571, 460}), 0.1);  // a placed filling is not taken again
    EXPECT_EQ(firstA->position(), row1[0]->position());
    EXPECT_NE(firstA->position(), homeA);
}

TEST_F(Rolling, SwipesByBandDirectionAndCountThenTheFinalRollHandsOver) {
    toRolling();
    EXPECT_TRUE(hint()->isVisible());
    ClippingGroup* mask = rollMask();
    Node* stencil = mask->stencil();
    auto hiddenTop = [&] {  // the top edge of the rolled-up band, design units
        const Node* copy = stencil->children().front().get();
        return stencil->position().y + copy->position().y + copy->contentSize().height / 2 -
               static_cast<float>(offset());
    };
    EXPECT_FLOAT_EQ(hiddenTop(), -197);
    struct Case {
        const char* name;
        float from, to;
        int countAfter;
        float x = 571;
    };
    // The roll lies at y 109, 175, 325 and 450 by count, 90 high.
    const Case cases[] = {
        {"count 0: down", 150, 100, 0},        {"count 0: beside the roll", 150, 160, 0, 200},
        {"count 0: no movement", 150, 150, 0}, {"count 0: up", 150, 160, 1},
        {"count 1: down", 200, 150, 1},        {"count 1: up", 200, 300, 2},
        {"count 2: down", 340, 300, 2},        {"count 2: up", 340, 440, 3},
        {"count 3: up", 460, 500, 3},
    };
    int swipes = 0;
    const float tops[] = {153, 303, 478};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t m = mark();
        swipe(c.from, c.to, c.x);
        const bool counted = c.countAfter > swipes;
        EXPECT_EQ(count(m, "sfx/gulung"), counted ? 1 : 0);
        if (counted) {
            swipes = c.countAfter;
            EXPECT_FALSE(hint()->isVisible());
            swipe(c.from, c.to);  // while the hint is hidden: nothing
            EXPECT_EQ(count(m, "sfx/gulung"), 1);
            h().run(1.05);
            EXPECT_TRUE(hint()->isVisible());
            EXPECT_FLOAT_EQ(hiddenTop(), tops[swipes - 1]);
            EXPECT_EQ(hint()->isFlipY(), swipes == 3);
        }
    }
    const size_t m = mark();
    swipe(460, 400);  // count 3: down, the final roll
    EXPECT_EQ(count(m, "sfx/gulung"), 1);
    EXPECT_FALSE(hint()->isVisible());
    h().run(1.2);
    EXPECT_FLOAT_EQ(hiddenTop(), 12);  // under the mat's bottom edge at 23: the mat whole again
    EXPECT_FALSE(roll()->isVisible());
    EXPECT_TRUE(sprite("gfx/SceneMenu5Step2/HasilGulungan.png")->isVisible());
    for (Sprite* f : fillings) EXPECT_FALSE(f->isVisible());
    ASSERT_TRUE(h().runUntilScene("SceneMenu5Step2", 0.35));
    EXPECT_FALSE(Director::instance().isTransitionRunning());  // at once, without a fade
    EXPECT_TRUE(TarveloAudio::isBackgroundMusicPlaying());
}

// The pieces cut in the next step show the two fillings that were rolled, not a fixed set.
TEST_F(Rolling, ThePiecesOfTheNextStepShowTheFillingsRolled) {
    std::set<std::pair<int, int>> seen;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        begin({1136, 640}, seed);
        toRolling();
        const int a = kindOfRow(1), b = kindOfRow(2);
        seen.insert({std::min(a, b), std::max(a, b)});
        for (float from : {150.0f, 200.0f, 340.0f}) {
            swipe(from, from + 100);
            h().run(1.05);
        }
        swipe(460, 400);
        ASSERT_TRUE(h().runUntilScene("SceneMenu5Step2", 2));
        const auto pieces =
            all([](Sprite* s) { return s->file().find("HasilJadiPotongan") != std::string::npos; });
        ASSERT_EQ(pieces.size(), 11u);
        for (Sprite* piece : pieces) {
            std::multiset<std::string> shown;
            for (auto& c : piece->children()) shown.insert(static_cast<Sprite*>(c.get())->file());
            EXPECT_EQ(shown, (std::multiset<std::string>{
                                 "gfx/SceneMenu5Step2/IsianPotongan" + std::to_string(a) + ".png",
                                 "gfx/SceneMenu5Step2/IsianPotongan" + std::to_string(b) + ".png"}));
        }
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(Rolling, YesFreesTheSeatInEveryPhase) {
    struct Case {
        const char* name;
        int phase;
    };
    for (const Case& c : {Case{"sheet", 1}, Case{"rice spread", 3}, Case{"rolling", 4}}) {
        SCOPED_TRACE(c.name);
        begin();
        if (c.phase >= 3) {
            laySheet();
            ASSERT_GT(spreadRice(), 0);
            h().run(0.3);  // the paddle on its way home, the next step already chosen
        }
        if (c.phase == 4) {
            h().run(1.8);
            placeAll();
        }
        CustomVar::idxSelectedPelanggan = 2;
        CustomVar::kursiPelanggan[2] = true;
        h().keyBack();
        h().run(1.1);
        h().tap(at({651, 128}));  // Yes
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
        EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
    }
}

}  // namespace
