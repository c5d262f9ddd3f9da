// Recipe 4, step 2: wafers into three glasses with the tongs, then one pour of the pot fills all
// three, through touches and the clock.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clipping.h"
#include "game_test.h"

namespace {

using namespace engine;

// Drives the scene with simulated drags and a stepped clock, then reads the outcome back from
// sprites found by picture file: their position, tag and visibility. The fixture opens the scene,
// and its helpers build on one another, from one grab and one drop up to a state where the pot is
// ready to pour. Order matters: the pot comes in after the third wafer, and the tongs refuse a
// touch while busy, so the waits between gestures are part of the sequence. Sounds and scene
// changes are checked through the event trace, counted from a mark.
constexpr Vec2 kTongsHome{925, 326}, kBowl{900, 170}, kTongsOnBowl{925, 275}, kAway{700, 500};
constexpr Vec2 kGlass[] = {{143, 250}, {343, 250}, {543, 250}};  // over each glass back
constexpr Vec2 kPotFront{960, 219}, kPotHome{924, 372};
// Tags on the tongs' sprite; the tests read from them whether the tongs carry a wafer.
constexpr int kEmpty = 99, kLoaded = 100;

class Glasses : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu4Step2");
        h().run(1);
    }
    Sprite* tongs() const { return sprite("gfx/SceneMenu4Step2/PenjapitBelakang.png"); }
    Sprite* pot() const { return sprite("gfx/SceneMenu4Step2/AdonanBelakang.png"); }
    Node* stream() const {
        return find([](Node* n) { return n->name() == "pouring stream"; });
    }
    // Looks at the layer's direct children alone and keeps their order, which lets callers use the
    // index in the result as the glass number, left to right.
    std::vector<Sprite*> all(const std::string& file) const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == file) out.push_back(s);
        return out;
    }
    std::vector<Sprite*> glassWafers() const { return all("gfx/SceneMenu4Step2/GelasSajiWafer.png"); }
    int bowlWafersLeft() const {
        int n = 0;
        for (Sprite* s : all("gfx/SceneMenu4Step2/WaferMangkokok.png")) n += s->isVisible();
        return n;
    }
    // The predicate always returns false, so the search never settles on a node and serves as a
    // walk that collects matches on the way. The parent check keeps only the backs held by a
    // clipping group.
    std::vector<Sprite*> puddingBacks() const {
        std::vector<Sprite*> out;
        find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            if (s && s->file() == "gfx/SceneMenu4Step2/GelasSajiWaferAdonanBelakang.png" &&
                dynamic_cast<ClippingGroup*>(n->parent()))
                out.push_back(s);
            return false;
        });
        return out;
    }
    // The wait of 1.1 s outlasts the squash on the bowl; a drag started sooner would be refused.
    void grab() {
        h().drag(tongs()->position(), kBowl, 0.3);
        h().run(1.1);
    }
    // `glass` chooses where the tongs are let go, not which glass is filled: the leftmost empty
    // one gets the wafer. The wait outlasts the wafer's 1.0 s fall, so the tongs can be taken
    // again on return.
    void dropOn(int glass) {
        h().drag(tongs()->position(), kGlass[glass], 0.3);
        h().run(1.1);
    }
    /// Three wafers in, the pot slid in.
    void wafersIn() {
        for (int g : {0, 1, 2}) {
            grab();
            dropOn(g);
        }
        // The pot is still sliding 2.1 s after the last drop returns and cannot be taken then, so
        // a shorter wait would lose the pour that follows.
        h().run(3);
    }
};

TEST_F(Glasses, TheTongsTakeFromTheBowlAndDropIntoAGlassAndOtherwiseStayWhereLetGo) {
    struct Case {
        const char* name;
        bool loaded;
        Vec2 to;
        int tag;
        Vec2 at;  // where the tongs are 0.6 s later
        int wafersInGlasses;
    };
    const Case cases[] = {
        {"empty on the bowl", false, kBowl, kLoaded, kTongsOnBowl, 0},
        {"full on a glass", true, kGlass[1], kEmpty, {143, 378}, 1},  // glass 1 first, 200 above it
        {"empty on a glass", false, kGlass[1], kEmpty, kGlass[1], 0},
        {"full on the bowl", true, kBowl, kLoaded, kBowl, 0},
        {"empty elsewhere", false, kAway, kEmpty, kAway, 0},
        {"full elsewhere", true, kAway, kLoaded, kAway, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so wafers dropped in one row do not count in the next.
        start("SceneMenu4Step2");
        h().run(1);
        if (c.loaded) {
            grab();
            ASSERT_EQ(tongs()->tag(), kLoaded);
        }
        h().drag(tongs()->position(), c.to, 0.3);
        h().run(0.6);
        EXPECT_EQ(tongs()->tag(), c.tag);
        EXPECT_EQ(tongs()->position(), c.at);
        // Now 1.2 s after the release, past the end of the fall, so a dropped wafer shows in its
        // glass.
        h().run(0.6);
        int shown = 0;
        for (Sprite* w : glassWafers()) shown += w->isVisible();
        EXPECT_EQ(shown, c.wafersInGlasses);
    }
}

TEST_F(Glasses, TheTongsAreNotTakenWhileTheyMoveNorWhileTheirWaferIsStillFalling) {
    h().drag(kTongsHome, kBowl, 0.3);
    h().drag(kTongsOnBowl, kAway, 0.1);  // still squashing
    EXPECT_NE(tongs()->position(), kAway);
    h().run(1.1);
    h().drag(kTongsOnBowl, kGlass[0], 0.3);
    h().run(0.6);  // the tongs are still, their wafer falls until 1.0 s
    const Vec2 above = tongs()->position();
    // This drag ends 0.9 s after the release, still inside the 1.0 s fall, so the touch must be
    // ignored from start to end.
    h().drag(above, kBowl, 0.3);
    EXPECT_EQ(tongs()->position(), above);
    EXPECT_EQ(tongs()->tag(), kEmpty);
    h().run(0.5);
    grab();  // now it is taken again, and carries a wafer that shows
    EXPECT_EQ(tongs()->tag(), kLoaded);
    EXPECT_TRUE(tongs()->children().front()->isVisible());
}

TEST_F(Glasses, EachGrabEmptiesFourBowlWafersAndGlassesFillLeftToRight) {
    // Round 0 lets go over glass 3 yet fills glass 1, and round 2 lets go over glass 1 yet fills
    // glass 3. The bowl goes from 12 to 8, 4 and 0.
    const int hit[] = {2, 2, 0};  // wherever the tongs are let go
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        grab();
        EXPECT_EQ(bowlWafersLeft(), 12 - 4 * (round + 1));
        dropOn(hit[round]);
        const auto w = glassWafers();
        ASSERT_EQ(w.size(), 3u);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(w[g]->isVisible(), g <= round) << "glass " << g + 1;
    }
}

TEST_F(Glasses, ThePotComesOnlyAfterTheWafersAndStaysShadowlessWhereItIsLetGo) {
    for (int g : {0, 1}) {
        grab();
        dropOn(g);
    }
    h().drag(kPotFront, {600, 450}, 0.3);  // still off-screen
    EXPECT_EQ(pot()->position(), kPotHome + Vec2(700, 0));
    grab();
    dropOn(2);
    h().run(2.1);  // sliding in
    const Vec2 sliding = pot()->position();
    // The touch point is shifted by as much as the pot still is from home, so the finger lands on
    // the moving pot; a plain miss would prove nothing about the refusal.
    h().drag(kPotFront + (sliding - kPotHome), {600, 450}, 0.1);
    EXPECT_NE(pot()->position(), Vec2(600, 450));
    h().run(1);
    EXPECT_EQ(pot()->position(), kPotHome);
    h().drag(kPotFront, {760, 500}, 0.3);
    h().run(0.5);
    EXPECT_EQ(pot()->position(), Vec2(760, 500));  // taken by its front, it comes to the finger
    EXPECT_FALSE(sprite("gfx/SceneMenu4Step2/AdonanBayangan.png")->isVisible());
}

TEST_F(Glasses, OnePourFillsTheThreeGlassesLeftToRightAndCloses) {
    wafersIn();
    h().drag(kPotFront, {400, 250}, 0.3);  // over glass 2
    struct Moment {
        double at;  // seconds from the drop
        int contents;
        float streamX;  // where the stream stands; 0 when hidden
        int risen, fronts;
    };
    // A glass's front can show before its back has finished rising: at 2.2 s two fronts are
    // visible but one back is up.
    const Moment moments[] = {
        {0.3, 1, 0, 0, 0},   {0.6, 2, 0, 0, 0},   {0.85, 3, 0, 0, 0},  {1.1, 4, 143, 0, 0},
        {1.8, 4, 343, 1, 1}, {2.2, 5, 343, 1, 2}, {2.7, 6, 543, 2, 3}, {3.2, 6, 0, 3, 3},
    };
    // Read right after the drop, before the contents start to shift; the offsets below are
    // measured from here.
    const Vec2 base = pot()->children().front()->position();
    // Indexed by the number of the contents picture, so the first two entries are fillers: picture
    // 4 sits at base + (-74, 5).
    const Vec2 offsets[] = {{}, {}, {0, 10}, {-39, -9}, {-74, 5}, {-80, 7}, {-86, 8}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Moments count from the drop, so each turn runs only the difference: 0.6 to 0.85 advances
        // 0.25 s.
        h().run(m.at - now);
        now = m.at;
        auto* contents = static_cast<Sprite*>(pot()->children().front().get());
        if (m.contents > 1) {
            EXPECT_EQ(contents->file(), "gfx/SceneMenu4Step2/" + std::to_string(m.contents) + ".png");
            EXPECT_EQ(contents->position(), base + offsets[m.contents]);
        }
        // A 0 is checked as hidden only after 3 s; the early rows leave the stream unchecked.
        if (m.streamX > 0) {
            EXPECT_TRUE(stream()->isVisible());
            EXPECT_FLOAT_EQ(stream()->position().x, m.streamX);
            // It hangs from the tipped pot's lip (the rim's left end, (49, 70) in the pot's space).
            const Size cell = stream()->contentSize();
            const Vec2 top = stream()->convertToWorldSpace({cell.width / 2, cell.height});
            const Vec2 lip = pot()->convertToWorldSpace({49, 70});
            EXPECT_LT(std::hypot(top.x - lip.x, top.y - lip.y), 15.0f) << top.x << "," << top.y;
        } else if (m.at > 3) {
            EXPECT_FALSE(stream()->isVisible());  // the pour is over
        }
        const auto backs = puddingBacks();
        ASSERT_EQ(backs.size(), 3u);
        for (int g = 0; g < 3; ++g) {
            // Compared both ways: backs of glasses not yet filled must still be below the line.
            EXPECT_EQ(backs[g]->position().y > 154.9f, g < m.risen) << "glass " << g + 1;
        }
        int fronts = 0;
        for (Sprite* f : all("gfx/SceneMenu4Step2/GelasSajiWaferAdonanDepan.png")) fronts += f->isVisible();
        EXPECT_EQ(fronts, m.fronts);
    }
    // The last moment is at 3.2 s, so this runs 1.2 s more without a change of scene; the next
    // call then covers 4.4 to 4.6 s.
    EXPECT_FALSE(h().runUntilScene("SceneMenu4Step3", 4.4 - now));
    EXPECT_TRUE(h().runUntilScene("SceneMenu4Step3", 0.2));  // 4.5 s after the drop
}

TEST_F(Glasses, ThePourEndsWithItsPraiseNeverUnderTheQuestionAndStopsOnlyASoundStillPlaying) {
    enum class During { Nothing, ItPlaysOut, TheQuestion };
    struct Case {
        const char* name;
        During during;  // what happens half-way through the pour
        int stops;      // of the pouring sound
    };
    const Case cases[] = {{"still pouring", During::Nothing, 1},
                          {"played out by itself", During::ItPlaysOut, 0},
                          {"the question asked and answered No", During::TheQuestion, 1}};  // as it opened
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu4Step2");
        h().run(1);
        wafersIn();
        const size_t m = mark();
        h().drag(kPotFront, {400, 250}, 0.3);
        h().run(1.5);  // pouring into the glasses
        int pour = -1;
        // The event reads "sound play ID FILE LOOP"; stoi takes the digits after "play " and stops
        // at the space. The id ties the later stop to this very sound.
        for (const std::string& e : eventsSince(m))
            if (e.find("sfx/tuang_air.ogg") != std::string::npos)
                pour = std::stoi(e.substr(e.find("play ") + 5));
        ASSERT_GT(pour, 0);
        if (c.during == During::ItPlaysOut) {
            auto* audio = dynamic_cast<HeadlessAudioBackend*>(AudioPlayer::instance().backend());
            ASSERT_NE(audio, nullptr);
            // Ends the sound as if it had run its length, after which the step has nothing left to
            // stop.
            audio->finishNow(pour);
        }
        if (c.during == During::TheQuestion) {
            h().keyBack();
            // Longer than the 3 s the step had left, so a pour that ran on under the panel would
            // have reached its praise by now.
            h().run(5);
            EXPECT_EQ(count(m, "sfx/feedback_nice_work"), 0) << "praised under the panel";
            h().tap({487, 128});  // No
        }
        // Without the question this is 4.0 s after the drop, half a second before the scene
        // changes.
        h().run(2.5);  // the pot is upright again; the step has not closed yet
        ASSERT_EQ(count(m, "scene SceneMenu4Step3"), 0);
        const auto events = eventsSince(m);
        EXPECT_EQ(count(m, "sfx/feedback_nice_work"), 1);
        // Matches the whole event with its id, so stops of other sounds are not counted. In the
        // question case the single stop comes as the panel opens, and the end of the pour must not
        // add a second.
        EXPECT_EQ(std::count(events.begin(), events.end(), "sound stop " + std::to_string(pour)), c.stops);
    }
}

}  // namespace
