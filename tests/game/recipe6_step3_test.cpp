// Recipe 6, step 3: five ingredients into the pan, the stirring, the pour and the finish,
// through touches and the clock.

#include "engine/clipping.h"
#include "game_test.h"

namespace {

using namespace engine;

constexpr Vec2 kPan{259, 88}, kIntoPan{300, 250}, kSpatula{347, 378}, kPlainPlate{903, 273};
constexpr Vec2 kMargarine{817, 416}, kBottle{1016, 374}, kOnionPlate{818, 278}, kTomatoPlate{818, 148},
    kCanFront{1018, 194};

// One row for each thing that can be dropped into the pan, so the same checks run over all five.
struct Item {
    const char* name;
    Vec2 grab;
    // Not unique: the two plates share one picture, and the margarine shares its own with its
    // lumps, so a sprite has to be found through at().
    const char* picture;  ///< what moves
    const char* shadow;   ///< shown again after a miss; none for the margarine and the bottle
    double seconds;       ///< its sequence, until it has left
};
// The order is part of the contract: addAll() and the tests pick ingredients by index, from 0 for
// the margarine to 4 for the beef can.
const Item kItems[5] = {
    {"margarine", kMargarine, "gfx/SceneMenu6Step3/Margarin.png", nullptr, 2},
    {"bottle", kBottle, "gfx/SceneMenu6Step3/SausBotol.png", nullptr, 3},
    {"onion plate", kOnionPlate, "gfx/SceneMenu6Step3/PiringPotonganBelakang.png",
     "gfx/SceneMenu6Step3/PiringPotonganBayangan.png", 4.5},
    {"tomato plate", kTomatoPlate, "gfx/SceneMenu6Step3/PiringPotonganBelakang.png",
     "gfx/SceneMenu6Step3/PiringPotonganBayangan.png", 4.5},
    {"beef can", kCanFront, "gfx/SceneMenu6Step3/BeefkalengBelakang.png",
     "gfx/SceneMenu6Step3/BeefBayangan.png", 2.6},
};

// The helpers build on each other: addAll() brings the spatula in, stirToTheEnd() needs it there
// and brings the plates in, and only then can the pan be poured.
class Frying : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu6Step3");
        h().run(0.6);
    }
    /// The sprite a touch at `grab` would move (the plates share a picture: the nearest one).
    Sprite* at(const Item& it) const {
        Sprite* best = nullptr;
        // Only the height is compared, which is enough to tell the plates apart, at y 278 and y
        // 148. Call it while the item is at rest: once it has been dragged, its height no longer
        // matches the grab point.
        for (auto* s : layerSprites(it.picture))
            if ((!best || std::abs(s->position().y - it.grab.y) < std::abs(best->position().y - it.grab.y)))
                best = s;
        return best;
    }
    Sprite* pan() const { return sprite("gfx/SceneMenu6Step3/Teflon.png"); }
    Sprite* spatula() const { return sprite("gfx/SceneMenu6Step3/Spatula.png"); }
    /// The pieces that landed in the pan: lumps, slices, beef.
    std::vector<Sprite*> pieces() const {
        // Meant for use after the margarine has been taken, since the z it got then is what keeps
        // it out of the list.
        std::vector<Sprite*> out;
        for (const char* f : {"gfx/SceneMenu6Step3/BeefTeflon.png", "gfx/SceneMenu6Step2/BawangPotongan.png",
                              "gfx/SceneMenu6Step2/TomatPotongan.png"})
            for (auto* s : layerSprites(f)) out.push_back(s);
        // The lumps share the margarine's picture; the margarine itself was lifted to z 1 when taken.
        for (auto* s : layerSprites("gfx/SceneMenu6Step3/Margarin.png"))
            if (s->localZOrder() == 0) out.push_back(s);
        return out;
    }
    void addAll(std::initializer_list<int> order) {
        for (int i : order) {
            // The drops follow each other after 0.1 s, so the sequences overlap; waiting out each
            // one is left to the test that checks them singly.
            h().drag(kItems[i].grab, kIntoPan, 0.2);
            h().run(0.1);
        }
        h().run(4.5);  // every sequence over, the spatula in
    }
    /// `n` stirring moves inside the pan, one a frame.
    void stir(int n) {
        for (int i = 0; i < n; ++i) {
            // x goes from 300 to 395 in steps of 5 and jumps back to 300 on every twentieth move,
            // so any number of moves stays inside the pan. A finger must already be down.
            h().move({300.0f + static_cast<float>(i % 20) * 5, 380});
            h().frame();
        }
    }
    void stirToTheEnd() {
        h().down(kSpatula);
        h().frame();
        // Each move takes one step of opacity: after 205 the pieces are at 255 - 205 = 50 and
        // still visible, and move 206 finishes the sauce.
        stir(206);
        h().up({300, 380});
        h().run(1.1);  // the plates are in
    }
};

TEST_F(Frying, OpensWithTwoVoiceLinesAndTheSameMusic) {
    start("SceneMenu6Step3");
    h().run(4);
    std::vector<std::string> plays;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    for (const auto& e : eventsSince(0))
        if (e.rfind("sound play", 0) == 0) plays.push_back(e.substr(e.find("sfx/")));
    // The whole list is compared, so music started again by this step would show up as an extra
    // entry.
    EXPECT_EQ(plays, (std::vector<std::string>{"sfx/menu6_step3.ogg 0", "sfx/menu6_step3add.ogg 0"}));
}

TEST_F(Frying, AnIngredientMissingThePanGoesBackWithItsShadow) {
    for (const Item& it : kItems) {
        SCOPED_TRACE(it.name);
        // Looked up before the drag, while the item still lies at its grab point.
        Sprite* s = at(it);
        const Vec2 rest = s->position();
        h().drag(it.grab, {600, 560}, 0.2);
        EXPECT_EQ(s->position(), rest);
        if (it.shadow) {
            bool shadowShown = false;
            for (auto* sh : layerSprites(it.shadow)) shadowShown |= sh->isVisible();
            EXPECT_TRUE(shadowShown);
        }
    }
    EXPECT_EQ(count(0, "sfx/bahan_masuk"), 0);
}

TEST_F(Frying, FiveIngredientsInAnyOrderEachLeavesAndTheSpatulaComes) {
    // The reverse order makes the margarine the last one in, so the spatula must not depend on a
    // particular ingredient ending the round.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        start("SceneMenu6Step3");
        h().run(0.6);
        for (int i : order) {
            SCOPED_TRACE(kItems[i].name);
            Sprite* s = at(kItems[i]);
            h().drag(kItems[i].grab, kIntoPan, 0.2);
            h().run(kItems[i].seconds + 0.1);
            // There are two ways to leave: being hidden, or sliding out past the right edge at
            // 1136.
            EXPECT_TRUE(!s->isVisible() || s->position().x > 1136) << "it has left";
        }
        // 33 pieces in all; the two sixes are the slices of the onion and the tomato.
        EXPECT_EQ(pieces().size(), 10u + 6 + 6 + 11);
        for (auto* p : pieces()) EXPECT_TRUE(p->isVisible());
        h().run(3.7);
        EXPECT_EQ(spatula()->position(), kSpatula);
    }
}

TEST_F(Frying, EachDropPlaysItsOwnSoundAndTheUsedMargarineIsNotTakenAgain) {
    h().drag(kOnionPlate, kIntoPan, 0.2);
    h().run(0.3);
    h().drag(kBottle, kIntoPan, 0.2);  // while the plate's slices are still to land
    h().run(5);
    // The bottle came 0.3 s after the plate, so six here and one below show that neither sequence
    // cut off or repeated the other's sounds.
    EXPECT_EQ(count(0, "sfx/pindah"), 6);  // the six slices
    EXPECT_EQ(count(0, "sfx/saos"), 1);    // the bottle, once

    h().drag(kMargarine, kIntoPan, 0.2);
    h().run(2.5);
    // Counts the margarine together with its lumps; a second use would add more sprites with this
    // picture.
    const size_t lumps = layerSprites("gfx/SceneMenu6Step3/Margarin.png").size();
    for (Vec2 p : {Vec2{266, 250}, Vec2{266, 400}, kMargarine}) {
        SCOPED_TRACE(p.x);
        h().drag(p, kIntoPan + Vec2(0, 20), 0.2);
        h().run(2.5);
    }
    EXPECT_EQ(count(0, "sfx/margarin"), 1);
    EXPECT_EQ(layerSprites("gfx/SceneMenu6Step3/Margarin.png").size(), lumps);
    // 815 + 700 = 1515 is a single slide, well past the right edge.
    EXPECT_EQ(sprite("gfx/SceneMenu6Step3/MargarinPiring.png")->position().x, 815 + 700);
}

TEST_F(Frying, StirringInsideThePanFadesThePiecesAndThenTheSauceIsMade) {
    addAll({0, 1, 2, 3, 4});
    h().down(kSpatula);
    h().frame();
    h().move({200, 380});  // left of the pan's band: nothing
    h().frame();
    h().move({300, 250});  // below it
    h().frame();
    // Moves outside the band neither carry the spatula along nor wear the pieces down.
    EXPECT_EQ(spatula()->position(), kSpatula);
    for (auto* p : pieces()) EXPECT_EQ(p->opacity(), 255);
    stir(5);
    h().up({300, 380});
    h().frame();
    // A touch that did not begin on the spatula still stirs: it stays in the hand.
    h().down({440, 300});
    h().frame();
    // With the 5 moves before it this makes 205, one short of the end, and the count carries on
    // across the lifted finger.
    stir(200);
    h().up({300, 380});
    h().frame();
    for (auto* p : pieces()) {
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->opacity(), 50);
        EXPECT_GE(p->scaleX(), 0.0f) << "a piece never turns inside out";
    }
    const size_t m = mark();
    h().down({300, 380});
    h().frame();
    stir(1);
    // The last move hides the pieces at once; they do not fade on from 50 to 0.
    for (auto* p : pieces()) EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(sprite("gfx/SceneMenu6Step3/SausTumis2.png")->isVisible());
    EXPECT_EQ(count(m, "sfx/bahan_masuk"), 1);
    h().run(1.1);
    EXPECT_EQ(sprite("gfx/SceneMenu6Step3/PiringPastaTanpaSaos.png")->position(), kPlainPlate);
}

TEST_F(Frying, ThePourThenTheFinishWithThePanGoneAndTheDishCentred) {
    addAll({0, 1, 2, 3, 4});
    stirToTheEnd();
    h().drag(kPan, {300, 500}, 0.2);  // off the plate: back
    EXPECT_EQ(pan()->position(), kPan);
    const size_t m = mark();
    // Let go 203 to the left of the plate's centre at x 903, which still counts as on the plate.
    h().drag(kPan, {700, 280}, 0.2);
    Sprite* sauced = sprite("gfx/SceneMenu6Step3/PiringPastaTuangSaos.png");
    // The change of plates is held between one frame before 3 s and one frame after it.
    h().run(3 - 1.0 / 60);
    EXPECT_FALSE(sauced->isVisible());
    h().run(2.0 / 60);
    EXPECT_TRUE(sauced->isVisible());
    EXPECT_FALSE(sprite("gfx/SceneMenu6Step3/PiringPastaTanpaSaos.png")->isVisible());
    h().run(1);
    EXPECT_EQ(count(m, "sfx/applause"), 1);
    EXPECT_LT(pan()->position().x, 0.0f);
    // The dish has moved from the plate's place to the middle; 568 is half of the stage width of
    // 1136.
    EXPECT_EQ(sauced->position(), Vec2(568, 320));
    EXPECT_FLOAT_EQ(sauced->scaleX(), 0.8f);
    EXPECT_EQ(sprite("gfx/BG/BGFinish6.jpg") != nullptr, true);
    h().run(5.1);
    Sprite* dimmer = nullptr;
    // The popup uses the same picture, so the results' dimmer is recognised by its z of 2.
    for (auto* d : layerSprites("gfx/BackgroundTransparan.png"))
        if (d->localZOrder() == 2) dimmer = d;
    ASSERT_NE(dimmer, nullptr) << "the results dimmer is the scene's own picture";
    EXPECT_TRUE(dimmer->isVisible());
    const Node* confetti = find([](Node* n) { return dynamic_cast<ClippingRect*>(n) != nullptr; });
    ASSERT_NE(confetti, nullptr);
    EXPECT_LT(confetti->localZOrder(), dimmer->localZOrder()) << "the confetti falls under the results";
}

TEST_F(Frying, TheFinishWaitsForNoAndThenStaysFrozen) {
    addAll({0, 1, 2, 3, 4});
    stirToTheEnd();
    h().drag(kPan, {700, 280}, 0.2);
    h().run(2);
    size_t m = mark();
    h().keyBack();  // the popup opens in the last seconds before the finish ...
    h().run(5);     // ... which waits behind it
    EXPECT_EQ(count(m, "sfx/applause"), 0);
    h().tap({487, 128});  // No
    h().run(2.5);         // the rest of the wait
    EXPECT_EQ(count(m, "sfx/applause"), 1);
    m = mark();
    h().keyBack();
    h().tap({68, 576});
    h().run(1.1);
    EXPECT_EQ(count(m, "sfx/feedback_are_you_sure"), 0);
    EXPECT_FALSE(sprite("gfx/BackgroundTransparan.png")->isVisible());
}

}  // namespace
