// Recipe 8, step 2: seasoning, grilling, brushing and plating, through touches and the clock.

#include "engine/clipping.h"
#include "game_test.h"
#include "order_player.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr Vec2 kMeat{322, 350}, kSpoon{885, 423}, kBottle{1060, 327}, kShaker{970, 161}, kPower{517, 97};
constexpr Vec2 kBrush{973, 494}, kShakerAgain{822, 225}, kTongsFront{868, 320}, kTongsBack{835, 310};
constexpr Vec2 kPlate{899, 248}, kAway{700, 560}, kNo{487, 128}, kYes{651, 128};
constexpr const char* kDir2 = "gfx/SceneMenu8Step2/";
constexpr const char* kDir3 = "gfx/SceneMenu8Step3/";

enum Tool { Spoon, Bottle, Shaker };
constexpr Vec2 kTools[3] = {kSpoon, kBottle, kShaker};

class Grilling : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu8Step2");
        h().run(0.1);
    }
    Sprite* step2(const std::string& f) const { return sprite(kDir2 + f); }
    Sprite* step3(const std::string& f) const { return sprite(kDir3 + f); }
    ToggleButton* power() const {
        return static_cast<ToggleButton*>(
            find([](Node* n) { return dynamic_cast<ToggleButton*>(n) != nullptr; }));
    }
    ClippingGroup* sauceMask() const {
        return static_cast<ClippingGroup*>(
            find([](Node* n) { return dynamic_cast<ClippingGroup*>(n) && n->children().size() == 1; }));
    }
    size_t sauceStamps() const { return sauceMask()->stencil()->children().size(); }
    Sprite* background() const { return static_cast<Sprite*>(layer()->children().front().get()); }
    bool popupOpen() const { return sprite("gfx/BackgroundTransparan.png")->isVisible(); }
    void drop(Tool t) { h().drag(kTools[t], kMeat, 0.2); }
    /// The three tools, the last one d (up to 3 s) ago, the grill ready.
    void seasonAll() {
        drop(Spoon);
        h().run(0.1);
        drop(Bottle);
        h().run(0.6);
        drop(Shaker);
        h().run(3.2);
    }
    void grillOnAndOff() {
        h().tap(kPower);
        h().run(5.1);
        h().tap(kPower);
        h().run(1.6);  // the brush, the bowl and the shaker are in
    }
    /// Takes the brush and moves it over `n` distinct grid points of the meat.
    void brush(int n, bool lift = true) {
        h().down(kBrush);
        h().frame();
        for (Vec2 p : orders::grill::brushStrokes(n)) {
            h().move(p);
            h().frame();
        }
        if (lift) {
            h().up({400, 400});
            h().frame();
        }
    }
    void pepperAgain() { h().drag(kShakerAgain, kMeat, 0.2); }
    /// Everything up to the tongs at rest.
    void toTheTongs() {
        seasonAll();
        grillOnAndOff();
        brush(40);
        pepperAgain();
        h().run(4.8);
    }
    void pickUp() {
        h().drag(kTongsFront, {400, 330}, 0.3);
        h().run(1.1);
    }
    void plate() { h().drag({395, 263}, kPlate, 0.3); }
};

TEST_F(Grilling, TheThreeToolsInAnyOrderEachWithItsOwnSound) {
    const struct {
        const char* name;
        Tool order[3];
        double gap;  // between one drop and the next
    } kCases[] = {
        {"spoon, bottle, shaker", {Spoon, Bottle, Shaker}, 3.1},
        {"shaker, bottle, spoon", {Shaker, Bottle, Spoon}, 3.1},
        {"bottle, shaker, spoon", {Bottle, Shaker, Spoon}, 3.1},
        {"shaker, spoon, bottle", {Shaker, Spoon, Bottle}, 3.1},
        {"bottle, then spoon and shaker in quick succession", {Bottle, Spoon, Shaker}, 0.55},
        {"spoon and shaker at once, then the bottle", {Spoon, Shaker, Bottle}, 0.05},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu8Step2");
        h().run(0.1);
        const size_t m = mark();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(power()->isEnabled()) << "before tool " << i;
            drop(c.order[i]);
            if (i < 2) h().run(c.gap);
        }
        EXPECT_TRUE(power()->isEnabled());  // at once, before the grill changes
        EXPECT_FALSE(step2("TermoPanas.png")->isVisible());
        h().run(3.5);
        EXPECT_EQ(count(m, "sfx/kluk2.ogg"), 1);
        EXPECT_EQ(count(m, "sfx/saos.ogg"), 1);
        EXPECT_EQ(count(m, "sfx/tuang_merica.ogg"), 1);
        for (const char* f : {"BumbuCair.png", "BBQ.png"}) EXPECT_TRUE(step2(f)->isVisible()) << f;
        EXPECT_TRUE(step3("Merica.png")->isVisible());
        EXPECT_TRUE(step2("TermoPanas.png")->isVisible());
        for (Vec2 rest : kTools) {  // every tool has left the stage
            h().drag(rest, kMeat, 0.2);
            h().run(0.1);
        }
        EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 3);
    }
}

TEST_F(Grilling, AMissPutsTheToolBackWithItsShadowAndTheSquash) {
    const struct {
        Tool tool;
        const char* picture;
        const char* shadow;  // none for the spoon
    } kCases[] = {{Spoon, "BumbuSendokBelakang.png", nullptr},
                  {Bottle, "BBGSaos.png", "BBQBayangan.png"},
                  {Shaker, "Paper.png", "PaperBayangan.png"}};
    h().run(4.1);  // the voice lines have been spoken
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.picture);
        const size_t m = mark();
        h().drag(kTools[c.tool], kAway, 0.2);
        Sprite* tool = step2(c.picture);
        EXPECT_EQ(tool->position(), kTools[c.tool]);
        EXPECT_GT(tool->scaleX(), 1.1f);
        EXPECT_LT(tool->scaleY(), 0.9f);
        if (c.shadow) {
            EXPECT_TRUE(step2(c.shadow)->isVisible());
            EXPECT_GT(step2(c.shadow)->scaleX(), 1.1f);
        }
        h().run(0.9);
        EXPECT_FLOAT_EQ(tool->scaleX(), 1);
        EXPECT_EQ(count(m, "sound play"), 0);  // a miss is silent
    }
}

TEST_F(Grilling, TheBottleFreezesTouchesMenuAndBackForHalfASecond) {
    drop(Bottle);
    h().run(0.1);
    const size_t m = mark();
    h().drag(kSpoon, kMeat, 0.1);
    h().keyBack();
    h().tap({68, 576});
    h().run(0.1);
    EXPECT_EQ(step2("BumbuSendokBelakang.png")->position(), kSpoon);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(count(m, "sfx/kluk2.ogg"), 0);
    h().run(0.2);  // 0.5 s after the drop
    drop(Spoon);
    h().run(1.1);
    EXPECT_EQ(count(m, "sfx/kluk2.ogg"), 1);
}

TEST_F(Grilling, ThePowerSwitchFromTheThirdToolToTheSecondPress) {
    drop(Spoon);
    h().run(0.1);
    drop(Bottle);
    h().run(0.6);
    size_t m = mark();
    h().tap(kPower);  // two seasonings in: the switch is dead
    EXPECT_EQ(count(m, "sfx/klek.ogg"), 0);
    drop(Shaker);
    h().run(0.3);  // the pepper shows 0.9 s after the drop
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek.ogg"), 1);
    h().run(3);
    for (Sprite* s : {step2("BumbuCair.png"), step2("BBQ.png"), step3("Merica.png")})
        EXPECT_FALSE(s->isVisible()) << s->file();  // nothing comes back onto the grilling meat
    EXPECT_EQ(step2("Daging2.png"), nullptr);       // the meat shows its grilling picture
    EXPECT_NE(step3("Daging.png"), nullptr);

    m = mark();
    h().run(1.6);  // 4.5 s after the press: the bell; the switch stays dead for 0.5 s more
    EXPECT_TRUE(count(m, "sfx/bel.ogg") > 0);
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek.ogg"), 0);
    EXPECT_FALSE(power()->isEnabled());
    h().run(0.4);
    EXPECT_TRUE(power()->isEnabled());
    EXPECT_GT(step2("Petunjuk.png")->numberOfRunningActions(), 0u);  // the hint blinks
    h().tap(kPower);
    EXPECT_EQ(count(m, "sfx/klek.ogg"), 2);  // the press and the switch's sound
    EXPECT_FALSE(power()->isEnabled());
    EXPECT_FALSE(step2("Petunjuk.png")->isVisible());
    EXPECT_FALSE(step2("TermoPanas.png")->isVisible());
    h().run(0.6);
    EXPECT_TRUE(count(m, "sfx/menu8_step3.ogg") > 0);
    h().run(1);
    EXPECT_EQ(step3("KecapKuas.png")->position(), kBrush);
    EXPECT_EQ(step2("Paper.png")->position(), kShakerAgain);
    EXPECT_EQ(step2("PaperBayangan.png")->position(), Vec2(822, 175));
    EXPECT_FALSE(power()->isEnabled());  // for good
}

TEST_F(Grilling, APressRefusedWhileFrozenLeavesTheSwitchShowingOff) {
    const struct {
        const char* name;
        bool popup;  // else the bottle's half second
    } kCases[] = {{"the bottle's half second", false}, {"the leave popup", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu8Step2");
        h().run(0.1);
        drop(Spoon);
        h().run(0.1);
        drop(Shaker);
        h().run(0.1);
        drop(Bottle);  // the third: the switch is live, the scene frozen for 0.5 s
        h().run(0.1);
        if (c.popup) {
            h().run(0.5);
            h().keyBack();
            h().run(1.1);
        }
        const size_t m = mark();
        h().tap(kPower);
        EXPECT_EQ(count(m, "sfx/klek.ogg"), 0);
        EXPECT_EQ(power()->selectedIndex(), 0);  // still "off"
        if (c.popup) {
            h().tap(kNo);
            h().run(0.1);
        } else {
            h().run(0.4);
        }
        h().tap(kPower);
        EXPECT_EQ(count(m, "sfx/klek.ogg"), 1);
        EXPECT_EQ(power()->selectedIndex(), 1);  // "on", with the grill
        EXPECT_NE(step3("Daging.png"), nullptr);
    }
}

TEST_F(Grilling, BrushingPaintsOnlyOverTheMeatAndFortyPointsFinishIt) {
    seasonAll();
    grillOnAndOff();
    // Off the meat: the brush moves, nothing paints, counts or sounds.
    size_t m = mark();
    h().down(kBrush);
    h().frame();
    for (Vec2 p : {Vec2{900, 560}, Vec2{950, 590}, Vec2{1000, 560}}) {
        h().move(p);
        h().frame();
    }
    EXPECT_EQ(step3("KecapKuas.png")->position(), Vec2(1000, 560));
    EXPECT_EQ(sauceStamps(), 0u);
    EXPECT_EQ(count(m, "sfx/selai.ogg"), 0);
    h().up({1000, 560});
    h().frame();
    h().run(0.8);

    // Lifted early: back to its rest, the paint and the marks kept, the sound stopped.
    m = mark();
    brush(20);
    EXPECT_EQ(count(m, "sfx/selai.ogg"), 1);  // once, looping
    EXPECT_EQ(count(m, "sound stop"), 1);
    EXPECT_EQ(step3("KecapKuas.png")->position(), kBrush);
    EXPECT_GT(step3("KecapKuas.png")->scaleX(), 1.1f);  // squashed
    EXPECT_EQ(sauceStamps(), 20u);
    EXPECT_FALSE(sauceMask()->isInverted());
    h().run(0.8);

    // The same twenty again count nothing new; twenty more finish it, still held.
    m = mark();
    brush(20, false);
    EXPECT_EQ(count(m, "sfx/selai.ogg"), 1);  // started again on the first move over the meat
    EXPECT_FALSE(sauceMask()->isInverted());
    for (Vec2 p : orders::grill::brushStrokes(40)) {
        h().move(p);
        h().frame();
    }
    EXPECT_TRUE(sauceMask()->isInverted());  // the soy sauce whole
    EXPECT_FALSE(sauceMask()->stencil()->isVisible());
    EXPECT_EQ(count(m, "sound stop"), 1);
    h().up({400, 400});
    h().frame();
    h().run(1.3);
    EXPECT_GT(step3("KecapKuas.png")->position().x, 1136 + 50);
    EXPECT_GT(step3("KecapWadah.png")->position().x, 1136 + 80);
}

TEST_F(Grilling, TheTongsComeAfterWhicheverSeasoningFinishedLast) {
    const struct {
        const char* name;
        bool pepperFirst;
        double tongsAfter;  // from the last seasoning's end
    } kCases[] = {{"brushing last", true, 2.0}, {"pepper last", false, 4.6}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        start("SceneMenu8Step2");
        h().run(0.1);
        seasonAll();
        grillOnAndOff();
        if (c.pepperFirst) {
            pepperAgain();
            h().run(2.7);
            brush(40, false);  // the last move finishes it
        } else {
            brush(40);
            h().run(0.5);
            pepperAgain();
        }
        Sprite* front = step3("PenjepitDepan.png");
        h().run(c.tongsAfter - 0.1);
        EXPECT_NE(front->position(), kTongsFront);
        h().run(0.1);
        EXPECT_EQ(front->position(), kTongsFront);
        EXPECT_EQ(step3("PenjepitBelakang.png")->position(), kTongsBack);
        EXPECT_EQ(step3("Daging.png")->opacity(), 0);  // the grilled meat shows
        if (c.pepperFirst) {
            h().up({400, 400});
            h().frame();
        }
    }
}

TEST_F(Grilling, TheTongsPickTheMeatUpAndLayItOnThePlate) {
    toTheTongs();
    Sprite* front = step3("PenjepitDepan.png");
    Sprite* meat = step3("Daging2.png");
    Sprite* dish = step3("PiringSaji.png");
    // Empty and let go away from the meat: back to rest. The plate waits off stage.
    h().drag(kTongsFront, kAway, 0.2);
    EXPECT_EQ(front->position(), kTongsFront);
    EXPECT_EQ(step3("PenjepitBelakang.png")->position(), kTongsBack);
    h().run(0.8);
    h().drag(kTongsFront, {1000, 200}, 0.2);  // over the plate's place: nothing there yet
    EXPECT_EQ(front->position(), kTongsFront);
    EXPECT_GT(dish->position().x, 1136 + 180);
    h().run(0.8);

    size_t m = mark();
    pickUp();
    EXPECT_EQ(front->tag(), 100);
    EXPECT_EQ(front->position(), Vec2(395, 263));
    EXPECT_TRUE(count(m, "sfx/penjepit.ogg") > 0);
    EXPECT_EQ(dish->position(), kPlate);

    // Loaded and let go away from the plate: tongs and meat stay; the next drag carries on.
    h().drag({395, 263}, {600, 500}, 0.3);
    EXPECT_EQ(front->position(), Vec2(600, 500));
    EXPECT_EQ(meat->position(), Vec2(600 - 73, 500 + 87));
    h().run(0.8);
    m = mark();
    h().drag({600, 500}, kPlate, 0.3);
    h().run(0.6);
    EXPECT_EQ(meat->position(), kPlate);
    EXPECT_FLOAT_EQ(meat->scaleX(), 0.9f);
    h().run(0.8);  // 1.4 s after plating
    EXPECT_EQ(background()->file(), "gfx/BG/BG82.jpg");
    h().run(0.1);
    EXPECT_EQ(background()->file(), "gfx/BG/BGFinish8.jpg");
    EXPECT_EQ(meat->position(), Vec2(568, 123));
    EXPECT_FALSE(step2("Kompor1.png")->isVisible());
    EXPECT_FALSE(power()->isVisible());
    EXPECT_GT(front->position().x, 1136 + 110);
    // From now on the menu button and the back key are dead.
    h().keyBack();
    h().tap({68, 576});
    h().run(0.6);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure.ogg"), 0);
}

TEST_F(Grilling, ThePopupRaisedBeforeTheFinishBegins) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        start("SceneMenu8Step2");
        h().run(0.1);
        CustomVar::idxSelectedPelanggan = 1;
        CustomVar::kursiPelanggan[1] = true;
        toTheTongs();
        pickUp();
        plate();
        h().run(0.5);
        h().keyBack();  // in the 1.5 s before the finish
        h().run(1.1);
        ASSERT_TRUE(popupOpen());
        EXPECT_NE(background()->file(), "gfx/BG/BGFinish8.jpg");  // the finish waits behind it
        if (yes) {
            const size_t m = mark();
            h().tap(kYes);
            h().run(0.6);
            EXPECT_TRUE(saw(m, "scene SceneRequest"));
            EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
            continue;
        }
        h().run(6);
        size_t m = mark();
        EXPECT_NE(background()->file(), "gfx/BG/BGFinish8.jpg");
        h().tap(kNo);
        h().run(1.1);  // the rest of the 1.5 s
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(background()->file(), "gfx/BG/BGFinish8.jpg");
        h().run(5.6);  // the results, their buttons grown
        m = mark();
        h().keyBack();  // the finish: the question no longer opens
        h().run(1.1);
        EXPECT_FALSE(popupOpen());
        h().tap({480, 160});  // the photo
        h().run(2.5);
        EXPECT_TRUE(saw(m, "file data/data/com.quosa.velmira/imageforphotolib.png"));
        EXPECT_TRUE(saw(m, "scene SceneRequest"));
    }
}

TEST_F(Grilling, BackWhileTheBottleIsHeldLeavesTheSceneFrozenUntilNo) {
    h().down(kBottle);
    h().frame();
    h().move({600, 400});
    h().frame();
    h().keyBack();
    h().run(0.1);
    ASSERT_TRUE(popupOpen());
    h().move(kMeat);
    h().frame();
    h().up(kMeat);  // the bottle pours; its unfreeze comes 0.5 s later, under the panel
    h().frame();
    h().run(1.5);
    const size_t m = mark();
    h().drag(kSpoon, kMeat, 0.2);
    h().run(1.2);
    EXPECT_EQ(count(m, "sfx/kluk2.ogg"), 0);  // the scene takes no touch behind the panel
    h().tap(kNo);
    h().run(0.1);
    drop(Spoon);
    h().run(1.1);
    EXPECT_EQ(count(m, "sfx/kluk2.ogg"), 1);
}

}  // namespace
