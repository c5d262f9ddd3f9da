// Recipe 3, step 3: ladling seven pies into the mould, cooking them under the lid and serving
// them onto the plate, through touches and the clock.

#include "game_test.h"

namespace {

using namespace engine;

// Plays the pie mould scene through its stages by dragging, tapping and running the clock, then
// reads back positions, tags, visibility, switch state and the log of sounds and scenes. The
// stages only work in order: seven scoops and pours, the lid, the switch on, the switch off, then
// the pies carried to the plate. The fixture's helpers build on one another in that order, so a
// test can begin at the stage it needs. The waits in them give a move time to finish before the
// next touch.
constexpr Vec2 kLadle{766, 290}, kBowl{899, 300}, kMould{251, 338}, kAfterScoop{899, 537};
constexpr Vec2 kLidArrived{851, 338}, kPower{420, 75}, kPlate{814, 304};
constexpr Vec2 kContents[7] = {{253, 423}, {371, 384}, {135, 381}, {251, 340},
                               {370, 294}, {134, 294}, {251, 248}};

std::string dir(const std::string& f) {
    return "gfx/SceneMenu3Step3/" + f;
}

class Mould : public GameTest {
protected:
    // The 1.1 s lets the scene settle before the first touch and before the pies are collected.
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu3Step3");
        h().run(1.1);
        pies = all("CetakanAdonanMatang.png");  // in table order while none has moved
    }
    // Filled once per test, so pies[i] goes on matching kContents[i] even after serving has
    // changed the drawing order. The pointers belong to the scene started in SetUp.
    std::vector<Sprite*> pies;
    Sprite* ladle() const { return sprite(dir("CentongAdonanBelakang.png")); }
    Sprite* lid() const { return sprite(dir("CetakanTutup.png")); }
    // Looks only at the layer's direct children and keeps their order, which is what lets callers
    // index the result by hollow.
    std::vector<Sprite*> all(const std::string& f) const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == dir(f)) out.push_back(s);
        return out;
    }
    // Finds the switch by its type, so it relies on the first toggle button in the scene being the
    // stove's; the result is null when there is none.
    ToggleButton* power() const {
        return dynamic_cast<ToggleButton*>(
            find([](Node* n) { return dynamic_cast<ToggleButton*>(n) != nullptr; }));
    }
    /// Scoop and pour `n` times, pouring at `at` (anywhere on the mould).
    void ladleIn(int n, Vec2 at = kMould) {
        // The ladle rests in a different place after a pour than at the start, so its position is
        // read anew for each round. A scoop ends at kAfterScoop whatever came before, so the
        // second drag can use the constant.
        for (int i = 0; i < n; ++i) {
            h().drag(centreOf(ladle()), kBowl, 0.2);
            h().run(1.8);
            h().drag(kAfterScoop, at, 0.2);
            h().run(1.2);
        }
    }
    /// All seven in, the lid arrived and put on the mould.
    void lidOn() {
        // The seventh pour sends the ladle away and brings the lid, which the 3 s cover. The lid
        // is let go 10 to the right of the mould's centre and the last 0.6 s let it settle there.
        ladleIn(7);
        h().run(3);
        h().drag(kLidArrived, kMould + Vec2(10, 0), 0.2);
        h().run(0.6);
    }
    // The first press cooks and the switch takes no second press until about 4 s later, hence the
    // 4.1 s. The second press opens the mould, and 1.6 s later the plate has arrived and pies can
    // be served.
    void cookAndOpen() {
        lidOn();
        h().tap(kPower);
        h().run(4.1);
        h().tap(kPower);
        h().run(1.6);
    }
};

// Tag 100 on the ladle is the sign that it is loaded. A wait of 0 in the table demands that a
// refused drop puts the ladle back at once, while a scoop and a pour get time to play. The pour
// aimed at (150, 250) must still end above hollow 1, at (253, 423) + (0, 150) = (253, 573).
TEST_F(Mould, TheLadleCarriesOneLoadAtATime) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool loadedAfter;
        Vec2 restsAt;  // where it is once its move is over
        double wait;
    };
    // Played in order: each case starts where the last left the ladle.
    const Case cases[] = {
        {"elsewhere: back at once", kLadle, {600, 550}, false, kLadle, 0},
        {"empty on the mould: back", kLadle, kMould, false, kLadle, 0},
        {"empty on the bowl: a scoop", kLadle, kBowl, true, kAfterScoop, 1.8},
        {"full on the bowl: back", kAfterScoop, kBowl + Vec2(0, 20), true, kAfterScoop, 0},
        {"full on the mould: a pour into hollow 1",
         kAfterScoop,
         {150, 250},
         false,
         kContents[0] + Vec2(0, 150),
         1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().drag(c.from, c.to, 0.2);
        h().run(c.wait);
        EXPECT_EQ(ladle()->position(), c.restsAt);
        EXPECT_EQ(ladle()->tag() == 100, c.loadedAfter);
    }
    // Busy: scooping, it cannot be taken.
    h().drag(ladle()->position(), kBowl, 0.2);
    // Well inside the 1.8 s a scoop is given, so the next drag meets the ladle in mid-move. It
    // must neither follow the finger nor lose its scoop, which still ends at kAfterScoop.
    h().run(0.6);
    const Vec2 during = ladle()->position();
    h().drag(during, {600, 550}, 0.2);
    EXPECT_NE(ladle()->position(), Vec2(600, 550));
    h().run(1.2);
    EXPECT_EQ(ladle()->position(), kAfterScoop);
}

// The ladle is over the bowl when the app leaves, where an ordinary release would scoop. The 2 s
// afterwards outlast a whole scoop, so one started by mistake would show in the position or the
// tag.
TEST_F(Mould, ALadleHeldWhenTheAppGoesToTheBackgroundGoesBackEmpty) {
    h().down(kLadle);
    h().frame();
    h().move(kBowl);
    h().frame();
    h().background();
    h().frame();
    h().foreground();
    h().run(2);
    EXPECT_EQ(ladle()->position(), kLadle);
    EXPECT_NE(ladle()->tag(), 100);
    h().drag(kLadle, kBowl, 0.2);  // and it scoops as before
    h().run(1.8);
    EXPECT_EQ(ladle()->tag(), 100);
}

TEST_F(Mould, HollowsFillInOrderWhereverThePourAndTheBowlEmpties) {
    // None of these spots matches the hollow being filled. The first pour, for example, lands on
    // (251, 248), the place of the last hollow, yet must fill hollow 0.
    const Vec2 spots[] = {{251, 248}, {134, 300}, {371, 387}, {253, 430}, {251, 338}, {135, 381}, {372, 270}};
    auto raw = all("CetakanAdonan.png");
    ASSERT_EQ(raw.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        ladleIn(1, spots[i]);
        // Checks the full set after each pour: with i = 2, hollows 0 to 2 show batter and 3 to 6
        // do not, so an early fill or a lost one is caught as well.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(raw[j]->isVisible(), j <= i) << "after pour " << i + 1;
    }
    EXPECT_NEAR(sprite(dir("Adonan.png"))->scaleY(), 0.65f, 1e-5);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(raw[j]->position(), kContents[j]);
}

TEST_F(Mould, TheLidStaysBesideTheMouldAndOnceOnItStays) {
    ladleIn(7);
    // Marked after the pours, so that their sounds stay out of the count below.
    const size_t m = mark();
    h().run(2.7);
    EXPECT_EQ(count(m, "sfx/bahan_masuk"), 2);  // the ladle leaving, the lid coming
    h().run(1);
    EXPECT_EQ(lid()->position(), kLidArrived);
    EXPECT_FALSE(power()->isEnabled());
    // Unlike the ladle, a lid dropped off the mould stays where it was let go, so the next drag
    // has to start from (700, 520). Released 30 and 20 off centre, it snaps exactly onto kMould,
    // and only then does the switch come alive.
    h().drag(kLidArrived, {700, 520}, 0.2);
    EXPECT_EQ(lid()->position(), Vec2(700, 520));
    h().drag({700, 520}, kMould + Vec2(30, 20), 0.2);
    h().run(0.6);
    EXPECT_EQ(lid()->position(), kMould);
    EXPECT_TRUE(power()->isEnabled());
    EXPECT_GT(sprite(dir("Petunjuk.png"))->numberOfRunningActions(), 0);  // blinking
    h().drag(kMould, {700, 520}, 0.2);
    EXPECT_EQ(lid()->position(), kMould);
}

// Index 0 is the stove off and 1 is on. The click count and the index are checked together,
// because a refused press must leave both the sound and the picture unchanged.
TEST_F(Mould, TheSwitchIsLiveOnlyWhenAPressIsWantedAndKeepsTellingTheTruth) {
    h().tap(kPower);  // no lid yet
    EXPECT_EQ(power()->selectedIndex(), 0);
    lidOn();
    // Behind the open popup a press is refused, and the switch still shows the stove off.
    h().keyBack();
    h().run(1.1);
    size_t m = mark();
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek"), 0);
    EXPECT_EQ(power()->selectedIndex(), 0);
    tapOn(button("gfx/Button/ButtonClose1.png"));
    h().run(1.1);

    m = mark();
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    EXPECT_EQ(power()->selectedIndex(), 1);
    EXPECT_FALSE(power()->isEnabled());  // cooking
    EXPECT_FALSE(sprite(dir("Petunjuk.png"))->isVisible());
    // The pies are fully opaque by now though the switch is still dead, so the tap below must be
    // refused. The 1.6 s after it bring the total to the 4.1 s at which the switch is live again.
    h().run(2.5);
    for (Sprite* pie : pies) EXPECT_EQ(pie->opacity(), 255);
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    h().run(1.6);
    EXPECT_EQ(sprite(dir("TermoPanasPetunjuk.png"))->position().x, 336);
    EXPECT_TRUE(power()->isEnabled());
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek"), 2);
    EXPECT_EQ(count(m, "sfx/menu5_step6"), 1);
    EXPECT_FALSE(power()->isEnabled());
    h().run(1.6);
    EXPECT_EQ(sprite(dir("PiringSaji.png"))->position(), kPlate);
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek"), 2);
}

TEST_F(Mould, APieIsServedOnlyWhenLetGoStrictlyInsideThePlatesBox) {
    cookAndOpen();
    struct Case {
        Vec2 release;
        bool served;
    };
    // The next pie to serve. It advances only on success, since a refused pie returns to its
    // hollow and can be dragged again: pie 0 is served, pie 1 is refused twice and then served,
    // and pie 2 is refused twice.
    int pie = 0;
    // The box reaches 200 to either side of the plate's centre and 100 up and down, edges
    // excluded: (199, 99) is inside, while (200, 0) and (0, -100) lie on the edge and fail.
    for (const Case& c : {Case{kPlate + Vec2(199, 99), true}, Case{kPlate + Vec2(200, 0), false},
                          Case{kPlate + Vec2(0, -100), false}, Case{kPlate + Vec2(-199, -99), true},
                          Case{kPlate + Vec2(-201, 0), false}, Case{kPlate + Vec2(0, 101), false}}) {
        SCOPED_TRACE(testing::Message() << c.release.x << ", " << c.release.y);
        h().drag(kContents[pie], c.release, 0.2);
        EXPECT_EQ(pies[pie]->position(), c.served ? c.release : kContents[pie]);
        if (c.served) ++pie;
    }
    // A served pie is not taken again.
    h().drag(kPlate + Vec2(199, 99), {600, 550}, 0.2);
    EXPECT_EQ(pies[0]->position(), kPlate + Vec2(199, 99));
}

TEST_F(Mould, APieLetGoInTheBoxBesideASmallPlatesPictureIsServedWhereItWasLetGo) {
    // The serving box is 400 x 200 whatever the plate looks like: with a smaller picture, a pie
    // let go between the picture's edge and the box's is served and stays there.
    replacePicture(dir("PiringSaji.png"), {300, 140});
    start("SceneMenu3Step3");
    h().run(1.1);
    pies = all("CetakanAdonanMatang.png");
    ASSERT_EQ(sprite(dir("PiringSaji.png"))->contentSize(), Size(300, 140));
    cookAndOpen();
    const Vec2 margin[7] = {{180, 0}, {-180, 0}, {0, 85}, {0, -85}, {190, 90}, {-190, -90}, {160, -95}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "pie " << i + 1);
        h().drag(kContents[i], kPlate + margin[i], 0.2);
        EXPECT_EQ(pies[i]->position(), kPlate + margin[i]);
    }
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step4", 0.1));
}

TEST_F(Mould, TheSeventhServedPieClosesAtOnce) {
    cookAndOpen();
    // Spreads six pies at x offsets -150, -100 and so on up to 100. Pie 3 lands on offset 0,
    // directly above the place where the seventh is let go.
    for (int i = 0; i < 6; ++i) h().drag(kContents[i], kPlate + Vec2(-150.0f + 50 * i, 0), 0.2);
    EXPECT_FALSE(h().runUntilScene("SceneMenu3Step4", 0.5));
    ASSERT_EQ(pies.size(), 7u);
    // Played by hand, one frame at a time, so the drawing order can be read right after the
    // release. Pie 6 ends 30 below pie 3 and must be in front of it.
    h().down(kContents[6]);
    h().frame();
    h().move(kPlate + Vec2(0, -30));
    h().frame();
    h().up(kPlate + Vec2(0, -30));
    h().frame();
    // Lower pies in front of the higher ones they overlap.
    EXPECT_GT(pies[6]->localZOrder(), pies[3]->localZOrder());
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step4", 0.6));
}

}  // namespace
