// Recipe 6, step 1: the stove, the box of pasta and the tongs, through touches and the clock.

#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

// These are resting places as well as touch points: the box lies at kBox once the stove is on, and
// the tongs and the plate lie at kTongs and kPlate once it is off again. kOverPot serves as the
// drop point for both the box and the tongs.
constexpr Vec2 kPower{455, 99}, kBox{918, 286}, kOverPot{330, 300}, kTongs{733, 437}, kPlate{905, 204};

std::string pasta(int n) {
    return "gfx/SceneMenu6Step1/PastaJadi" + std::to_string(n) + ".png";
}

class Boiling : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu6Step1");
        h().run(0.6);
    }
    ToggleButton* power() const {
        // The predicate accepts nothing but a ToggleButton, which is what makes the static_cast
        // valid; a null result passes through it unchanged.
        return static_cast<ToggleButton*>(
            find([](Node* n) { return dynamic_cast<ToggleButton*>(n) != nullptr; }));
    }
    Sprite* box() const { return sprite("gfx/SceneMenu6Step1/PastaKardusBelakang.png"); }
    Sprite* tongs() const { return sprite("gfx/SceneMenu6Step1/PenjepitBelakang.png"); }
    Sprite* hint() const { return sprite("gfx/SceneMenu6Step1/Petunjuk.png"); }
    // The pot and the plate show the same numbered pictures, so they are told apart by their place
    // in the list: the pot's comes first and the plate's last. Another sprite with that picture
    // before or after them would break both helpers.
    Sprite* potPasta(int n) const { return layerSprites(pasta(n)).front(); }
    Sprite* platePasta(int n) const { return layerSprites(pasta(n)).back(); }
    /// The stove on, the box tipped in, the pasta cooked and the stove off: the tongs in.
    void cookAndSwitchOff() {
        h().tap(kPower);
        h().run(1.1);
        h().drag(kBox, kOverPot, 0.3);
        // The toggle is still refused 5.4 s after the drop and enabled 0.2 s later, so a shorter
        // wait here would make the next tap do nothing.
        h().run(5.6);
        h().tap(kPower);
        h().run(1.6);
    }
    /// Tongs from where they are onto the pot, then onto the plate.
    void carryPortion() {
        // The grab point is looked up anew for each drag because the tongs do not stay at kTongs
        // between the trips. The 1.8 s after each drop lets them become ready to be taken again.
        h().drag(centreOf(tongs()), kOverPot, 0.2);
        h().run(1.8);
        h().drag(centreOf(tongs()), kPlate + Vec2(0, 40), 0.2);
        h().run(1.8);
    }
};

TEST_F(Boiling, OpensWithTheGameplayThemeItsCuesAndABlinkingHint) {
    // SetUp has already run 0.6 s of the scene, so it is started afresh to watch it from its first
    // frame.
    start("SceneMenu6Step1");
    EXPECT_EQ(count(0, "sfx/gameplay.ogg 1"), 1);
    const size_t m = mark();
    // Twice a second: over one second the hint is hidden and shown again twice.
    int changes = 0;
    bool was = hint()->isVisible();
    for (int f = 0; f < 60; ++f) {
        h().frame();
        // The comma keeps both the count and the new state under the if, so a change is counted
        // once and not again on every frame that follows it.
        if (hint()->isVisible() != was) ++changes, was = hint()->isVisible();
    }
    EXPECT_EQ(changes, 4);
    h().run(1.5);
    const auto ev = eventsSince(m);
    std::vector<std::string> cues;
    // Cutting from "sfx/" drops the play id in the middle of the event, leaving the path and the
    // number after it to compare.
    for (const auto& e : ev)
        if (e.find("sound play") == 0) cues.push_back(e.substr(e.find("sfx/")));
    EXPECT_EQ(cues, (std::vector<std::string>{"sfx/bell3.ogg 0", "sfx/title_menu6.ogg 0",
                                              "sfx/menu6_step1.ogg 0"}));
    EXPECT_GT(box()->position().x, 1136 + 80) << "the box waits off stage";
}

TEST_F(Boiling, EachPressOfThePowerToggle) {
    size_t m = mark();
    h().keyBack();  // behind the popup the press is refused and the picture stays "off"
    h().run(1.1);
    h().tap(kPower);
    EXPECT_EQ(power()->selectedIndex(), 0);
    EXPECT_EQ(count(m, "sfx/mendidih"), 0);
    h().tap({487, 128});  // No
    h().run(1.1);

    m = mark();
    h().tap(kPower);
    EXPECT_EQ(power()->selectedIndex(), 1);
    EXPECT_EQ(count(m, "sfx/mendidih.ogg 1"), 1);
    EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 1);
    EXPECT_FALSE(hint()->isVisible());
    h().run(1.1);
    EXPECT_EQ(box()->position(), kBox);
    h().tap(kPower);  // boiling: the toggle is disabled
    // The mark lies before the first press, so the one click is that press; a second would mean
    // the disabled toggle had reacted.
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    EXPECT_EQ(power()->selectedIndex(), 1);

    h().drag(kBox, kOverPot, 0.3);
    h().run(5.4);
    h().tap(kPower);  // 5.4 s after the drop: still not offered
    EXPECT_EQ(count(m, "sfx/klek"), 1);
    h().run(0.2);
    EXPECT_TRUE(power()->isEnabled());
    std::string loop;  // "sound play ID sfx/mendidih.ogg 1"
    for (const auto& e : eventsSince(m))
        if (e.find("sfx/mendidih") != std::string::npos) loop = e;
    // "sound play " is 11 characters long, so the id begins at 11 and ends before the next space:
    // in "sound play 7 sfx/mendidih.ogg 1" the space is found at 12, and 12 - 11 takes the one
    // character "7". The event must have been found, since substr at 11 throws on an empty string.
    const std::string id = loop.substr(11, loop.find(' ', 11) - 11);
    // The mark moves on so that the stop and the slide-in sound below belong to switching off, not
    // to the box coming in earlier.
    m = mark();
    h().tap(kPower);
    EXPECT_EQ(power()->selectedIndex(), 0);
    EXPECT_TRUE(saw(m, "sound stop " + id));
    h().run(1.6);
    EXPECT_EQ(tongs()->position(), kTongs);
    EXPECT_EQ(sprite("gfx/SceneMenu6Step1/PiringPasta.png")->position(), kPlate);
    EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 1);
}

TEST_F(Boiling, TheBoxMissingThePotSquashesAndOnItThePastaCooks) {
    h().tap(kPower);
    h().run(1.1);
    h().drag(kBox, {650, 480}, 0.3);
    // Checked before any time passes: the box is back at once, and 1.2 is the scale at the start
    // of the squash.
    EXPECT_EQ(box()->position(), kBox);
    EXPECT_FLOAT_EQ(box()->scaleX(), 1.2f);
    EXPECT_TRUE(sprite("gfx/SceneMenu6Step1/PastaKardusBayangan.png")->isVisible());
    h().run(1);

    h().drag(kBox, kOverPot, 0.3);
    size_t m = mark();
    // One frame short of 1.5 s there must be no sound, and the next frame must bring all 20, which
    // pins the landing to a single frame.
    h().run(1.5 - 1.0 / 60);
    EXPECT_EQ(count(m, "sfx/kluk"), 0);
    h().frame();
    EXPECT_EQ(count(m, "sfx/kluk"), 20) << "every stick lands in the same frame";
    // Read before cooking begins, so that the 185 to the right measured below is the pointer's
    // whole way.
    const float pointer = sprite("gfx/SceneMenu6Step1/TermoPanasPetunjuk.png")->position().x;
    h().run(1.5);  // cooking begins 3 s after the drop
    h().run(3);
    EXPECT_FLOAT_EQ(sprite("gfx/SceneMenu6Step1/TermoPanasPetunjuk.png")->position().x, pointer + 185);
    EXPECT_EQ(potPasta(3)->opacity(), 255);
    for (auto* s : layerSprites("gfx/SceneMenu6Step1/PanciPasta.png")) EXPECT_EQ(s->opacity(), 0);
    // A blinking hint may be hidden at this very frame, so its running action is checked and not
    // its visibility.
    EXPECT_TRUE(hint()->numberOfRunningActions() > 0);
}

TEST_F(Boiling, TheTongsCarryThreePortionsAndNoMore) {
    cookAndSwitchOff();
    ASSERT_EQ(tongs()->position(), kTongs);
    struct Miss {
        const char* name;
        Vec2 to;
    };
    for (const Miss& c : {Miss{"empty on the plate", kPlate}, Miss{"empty on the floor", {600, 100}}}) {
        SCOPED_TRACE(c.name);
        h().drag(kTongs, c.to, 0.2);
        EXPECT_EQ(tongs()->position(), kTongs);
        EXPECT_FLOAT_EQ(tongs()->scaleX(), 1.2f);
        h().run(1);
    }
    // Grabbed by the front part, where the back does not reach.
    h().drag({845, 315}, kOverPot, 0.2);
    // The portion has changed hands by 1.2 s, but the tongs need the full 1.8 s before the next
    // drag, hence the 0.6 s further down.
    h().run(1.2);
    // The pot counts down while the plate counts up: the first take hides pot picture 3 and leaves
    // 2, and the first delivery shows plate picture 1.
    EXPECT_FALSE(potPasta(3)->isVisible());
    EXPECT_EQ(potPasta(2)->opacity(), 255);
    h().run(0.6);
    h().drag(centreOf(tongs()), kOverPot, 0.2);  // full tongs on the pot go back
    EXPECT_FLOAT_EQ(tongs()->scaleX(), 1.2f);
    h().run(1);
    h().drag(centreOf(tongs()), kPlate + Vec2(0, 40), 0.2);
    h().run(1.2);
    EXPECT_TRUE(platePasta(1)->isVisible());
    EXPECT_FALSE(platePasta(2)->isVisible());
    h().run(0.6);

    carryPortion();
    EXPECT_FALSE(potPasta(2)->isVisible());
    EXPECT_EQ(potPasta(1)->opacity(), 255);
    EXPECT_TRUE(platePasta(2)->isVisible());
    const size_t m = mark();
    h().drag(centreOf(tongs()), kOverPot, 0.2);
    h().run(1.8);
    EXPECT_FALSE(potPasta(1)->isVisible()) << "the pot is empty";
    h().drag(centreOf(tongs()), kPlate + Vec2(0, 40), 0.2);
    h().run(1.2);
    EXPECT_TRUE(platePasta(3)->isVisible());
    h().run(0.6);
    const Vec2 rest = tongs()->position();
    // The drag lasts only 0.1 s so that the fourth take still fits in before the scene changes.
    h().drag(rest, kOverPot, 0.1);  // a fourth take: refused, back with the squash
    EXPECT_EQ(tongs()->position(), rest);
    EXPECT_FLOAT_EQ(tongs()->scaleX(), 1.2f);
    // Both sounds belong to the third round trip, since the mark was set after the second; the
    // refused take must add none.
    EXPECT_EQ(count(m, "sfx/penjepit"), 2);
    EXPECT_FALSE(saw(m, "scene SceneMenu6Step2"));
    ASSERT_TRUE(h().runUntilScene("SceneMenu6Step2", 0.5));
}

// Built on GameTest directly because the test starts each step itself and needs no stove scene
// beforehand.
class PastaLeaving : public GameTest {};

TEST_F(PastaLeaving, YesFromEachStepFreesTheSeatAndGoesBackToTheHub) {
    for (const char* step : {"SceneMenu6Step1", "SceneMenu6Step2", "SceneMenu6Step3"}) {
        SCOPED_TRACE(step);
        start(step);
        CustomVar::idxSelectedPelanggan = 2;
        CustomVar::kursiPelanggan[2] = true;
        // A second seat is occupied too, so that freeing every seat instead of the selected one
        // would fail the test.
        CustomVar::kursiPelanggan[1] = true;
        h().run(1.5);
        h().keyBack();
        h().run(1.1);
        const size_t m = mark();
        h().tap({651, 128});  // Yes
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.6));
        EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
        EXPECT_TRUE(CustomVar::kursiPelanggan[1]);
        EXPECT_EQ(count(m, "sfx/theme.ogg 1"), 1);
    }
}

}  // namespace
