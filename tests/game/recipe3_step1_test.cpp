// Recipe 3, step 1: the pie batter, mixed twice with the whisk or the electric mixer, through
// touches and the clock.

#include "engine/progress.h"
#include "game_test.h"
#include "services/custom_var.h"

namespace {

using namespace engine;

constexpr Vec2 kSugar{793, 429}, kPowder{918, 389}, kSalt{683, 122}, kFlour{1044, 274};
constexpr Vec2 kBowl{300, 250}, kAway{600, 520};
constexpr Vec2 kHandMix{368, 320}, kMachineMix{768, 320}, kWhisk{638, 250}, kMixerBody{563, 272};
constexpr Vec2 kBottle{946, 355}, kEggs[3] = {{821, 185}, {954, 164}, {873, 121}};
/// Where the whisk waits for the second mixing: flown up from (638, 350), brought down again.
constexpr Vec2 kWhiskAgain{638, 350};

std::string dir(const std::string& f) {
    return "gfx/SceneMenu3Step1/" + f;
}

class Batter : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu3Step1");
        h().run(1);
    }
    /// A design point on this screen (the vertical offset added).
    Vec2 at(Vec2 p) const { return p + Vec2(0, offset); }
    void dropAll(std::initializer_list<Vec2> items) {
        for (Vec2 p : items) h().drag(at(p), at(kBowl), 0.3);
    }
    /// The four dry items in, the bowl in the middle and the tool buttons down.
    void toFirstTools() {
        dropAll({kSugar, kPowder, kSalt, kFlour});
        h().run(4);  // the flour's 2.4 s, 1 s, the buttons' 0.5 s
    }
    /// `n` stir steps of a finger that is already down, one move a frame.
    void stirs(int n) {
        for (int i = 0; i < n; ++i) {
            h().move(at({i % 2 ? 580.0f : 540.0f, 200}));
            h().frame();
        }
    }
    /// The first mixing by machine, up to the milk and eggs having slid in.
    void mixFirstByMachine() {
        h().tap(at(kMachineMix));
        h().run(1.1);
        h().tap(at(kMixerBody));
        h().run(4.2 + 1 + 1.1);
    }
    /// Three eggs, then the milk, then the bowl in the middle and the buttons down.
    void secondIngredients() {
        for (Vec2 e : kEggs) {
            h().drag(at(e), at(kBowl), 0.3);
            h().run(2.1);
        }
        h().drag(at(kBottle), at(kBowl), 0.3);
        h().run(4.9 + 1.6);
    }
    Sprite* whisk() const {
        if (auto* s = sprite("gfx/Mixer/HandMix.png")) return s;
        return sprite("gfx/Mixer/HandMixFull.png");
    }
    /// The still mixer: the first of the two mixers in draw order.
    Sprite* stillMixer() const { return sprite("gfx/Mixer/HandMixer.png"); }
    ProgressDisplay* ring() const {
        return dynamic_cast<ProgressDisplay*>(
            find([](Node* n) { return dynamic_cast<ProgressDisplay*>(n); }));
    }
    int voices(size_t from) const { return count(from, "feedback_are_you_sure"); }
    float offset = 0;
};

TEST_F(Batter, AMissedItemJumpsBackWithItsShadow) {
    struct Case {
        Vec2 at;
        const char* item;
        const char* shadow;
    };
    for (const Case& c :
         {Case{kSugar, "GulaSendok.png", nullptr},
          Case{kPowder, "BakingPowder.png", "BakingPowderBayangan.png"},
          Case{kSalt, "Salt.png", "SaltBayanagn.png"}, Case{kFlour, "TepungSendokDepan.png", nullptr}}) {
        SCOPED_TRACE(c.item);
        h().down(c.at);
        h().frame();
        h().move(kAway);
        h().frame();
        if (c.shadow) {
            EXPECT_FALSE(sprite(dir(c.shadow))->isVisible());
        }
        h().up(kAway);
        h().frame();
        EXPECT_EQ(sprite(dir(c.item))->position(), c.at);
        if (c.shadow) {
            EXPECT_TRUE(sprite(dir(c.shadow))->isVisible());
        }
    }
}

TEST_F(Batter, AnItemHeldWhenTheAppGoesToTheBackgroundGoesBack) {
    const size_t m = mark();
    h().down(kSugar);
    h().frame();
    h().move(kBowl);
    h().frame();
    h().background();
    h().frame();
    h().foreground();
    h().run(3);
    EXPECT_EQ(sprite(dir("GulaSendok.png"))->position(), kSugar);
    EXPECT_EQ(count(m, "sfx/gula"), 0);
}

TEST_F(Batter, TheLastItemsOwnWaitDecidesWhenTheBowlSlides) {
    struct Case {
        Vec2 last;
        double wait;
    };
    for (const Case& c : {Case{kPowder, 3.5}, Case{kSugar, 2.4}, Case{kSalt, 2.6}, Case{kFlour, 2.4}}) {
        SCOPED_TRACE(c.wait);
        start("SceneMenu3Step1");
        h().run(1);
        for (Vec2 p : {kSugar, kPowder, kSalt, kFlour})
            if (p != c.last) h().drag(p, kBowl, 0.3);
        h().run(0.2);  // the third still pours: only the fourth's wait counts
        h().drag(c.last, kBowl, 0.3);
        const size_t m = mark();
        h().run(c.wait - 0.05);
        EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 0);
        h().run(0.1);
        EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 1);
        h().run(1);
        EXPECT_EQ(count(m, "sfx/moveDown"), 1);
    }
}

TEST_F(Batter, AnItemStillPouringCannotBeTakenButAnotherCan) {
    h().drag(kPowder, kBowl, 0.3);
    h().run(0.7);  // tipped over the bowl
    auto* powder = sprite(dir("BakingPowder.png"));
    h().drag(centreOf(powder), kAway, 0.3);
    h().drag(kSugar, kBowl, 0.3);
    EXPECT_GT(sprite(dir("GulaSendok.png"))->numberOfRunningActions(), 0);
    h().run(3);
    EXPECT_EQ(powder->position(), kPowder + Vec2(500, 0));
}

TEST_F(Batter, OneToolPerMixingAndEitherToolTheSecondTime) {
    toFirstTools();
    const size_t m = mark();
    h().tap(kHandMix);
    h().tap(kMachineMix);  // both still rising: the second is dead
    h().run(1.1);
    EXPECT_EQ(count(m, "sfx/touch2"), 1);
    EXPECT_EQ(stillMixer()->position().y, 1140);
    EXPECT_EQ(whisk()->position(), kWhisk);

    h().down(kWhisk);
    h().frame();
    stirs(351);
    h().up({560, 200});
    h().run(3.1);
    EXPECT_EQ(count(m, "sfx/menu3_step2"), 1);  // the milk and eggs come in once
    EXPECT_EQ(sprite(dir("SusuBotolDepan.png"))->position(), kBottle);
    secondIngredients();
    h().tap(kMachineMix);  // the other tool this time
    h().run(1.1);
    EXPECT_EQ(stillMixer()->position().y, 140);
    EXPECT_EQ(whisk()->position().y, 1350);
}

TEST_F(Batter, TheWhiskCompletesOnExactStirsAndStopsItsSoundOnEveryLift) {
    toFirstTools();
    h().tap(kHandMix);
    h().run(1.1);
    size_t m = mark();
    h().down(kWhisk);
    h().frame();
    stirs(350);
    EXPECT_EQ(count(m, "sfx/result_2"), 0);
    EXPECT_EQ(count(m, "sfx/kocok_telur.ogg 1"), 1);
    h().up({560, 200});
    h().frame();
    EXPECT_EQ(count(m, "sound stop"), 1);
    h().down({900, 520});  // anywhere: the whisk stays in the hand
    h().frame();
    stirs(1);
    EXPECT_EQ(count(m, "sfx/kocok_telur.ogg 1"), 2);
    EXPECT_EQ(count(m, "sfx/result_2"), 1);
    EXPECT_EQ(whisk()->file(), "gfx/Mixer/HandMixFull.png");
    stirs(20);  // done: nothing more
    h().up({560, 200});
    h().run(3.1);
    secondIngredients();

    h().tap(kHandMix);
    h().run(1.1);
    EXPECT_EQ(whisk()->position(), kWhiskAgain);
    m = mark();
    h().down(kWhiskAgain);
    h().frame();
    stirs(149);
    EXPECT_EQ(count(m, "sfx/result_2"), 0);
    stirs(1);
    EXPECT_EQ(count(m, "sfx/result_2"), 1);
    h().up({560, 200});
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step2", 2.6));
}

/// The band's usual screen and a 4:3 one, whose vertical offset moves every design point up.
struct ScreenCase {
    Size screen;
    float offset;
};
const ScreenCase kScreens[] = {{{1136, 640}, 0}, {{1024, 768}, 106}};

class BatterOnScreens : public Batter {
protected:
    /// The step started afresh on `c`'s screen, the dry items in and `tool` chosen.
    void firstToolOn(const ScreenCase& c, Vec2 tool) {
        start("SceneMenu3Step1", c.screen);
        offset = c.offset;
        h().run(1);
        toFirstTools();
        h().tap(at(tool));
        h().run(1.1);
    }
};

TEST_F(BatterOnScreens, TheSecondWhiskComesDownUprightWhereTheChildSeesIt) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.offset);
        firstToolOn(c, kHandMix);
        h().down(at(kWhisk));
        h().frame();
        stirs(351);  // the last stir tilts the whisk
        h().up(at({560, 200}));
        h().run(3.1);
        secondIngredients();
        h().tap(at(kHandMix));
        h().run(1.1);
        EXPECT_EQ(whisk()->position(), at(kWhiskAgain));
        EXPECT_EQ(whisk()->rotation(), 0);
        const size_t m = mark();
        h().down(centreOf(whisk()));  // taken where it is seen, and it mixes to the end
        h().frame();
        EXPECT_EQ(whisk()->file(), "gfx/Mixer/HandMix.png");
        stirs(150);
        EXPECT_EQ(count(m, "sfx/result_2"), 1);
        h().up(at({560, 200}));
        EXPECT_TRUE(h().runUntilScene("SceneMenu3Step2", 2.6));
    }
}

TEST_F(BatterOnScreens, TheMixerBodySitsOnItsBeatersAndStartsTheMixerWhereItIsSeen) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.offset);
        firstToolOn(c, kMachineMix);
        Sprite* still = stillMixer();
        Node* running = sprite("gfx/Mixer/4A.png")->parent();
        auto onScreen = [](const Node* n) {
            Rect b = n->boundingBox();
            b.origin = n->parent()->convertToWorldSpace(b.origin);
            return b;
        };
        const float leftBeater = onScreen(sprite("gfx/Mixer/4A.png")).midX();
        const float rightBeater = onScreen(sprite("gfx/Mixer/4B.png")).midX();
        for (Node* mixer : {static_cast<Node*>(still), running}) {
            SCOPED_TRACE(mixer == still ? "still" : "running");
            Node* body = nullptr;
            for (auto& child : mixer->children())
                if (auto* s = dynamic_cast<Sprite*>(child.get()); s && s->file() == "gfx/Mixer/MixerBody.png")
                    body = s;
            ASSERT_NE(body, nullptr);
            const Rect box = onScreen(body), cell = onScreen(still);
            EXPECT_TRUE(box.intersectsRect(cell));  // joined to the beaters' bar, not floating
            EXPECT_GT(box.maxY(), cell.maxY());     // standing above it
            EXPECT_LT(leftBeater, box.midX());
            EXPECT_LT(box.midX(), rightBeater);
        }
        const Sprite* body = sprite("gfx/Mixer/MixerBody.png");
        EXPECT_TRUE(onScreen(ring()).containsPoint(centreOf(body)));  // the hint rings the body
        const size_t m = mark();
        h().tap(centreOf(body));
        EXPECT_EQ(count(m, "sfx/mixer"), 1);
        EXPECT_TRUE(running->isVisible());
    }
}

TEST_F(Batter, TheMachineRunsFourSecondsToExactScalesWithItsHint) {
    toFirstTools();
    h().tap(kMachineMix);
    h().run(1);
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_NEAR(ring()->percentage(), 0, 0.01);
    h().run(0.5);
    EXPECT_NEAR(ring()->percentage(), 50, 2);
    h().run(0.45);
    EXPECT_NEAR(ring()->percentage(), 100, 5);
    h().run(0.15);  // into its second fill
    const size_t m = mark();
    h().tap(kMixerBody);
    EXPECT_FALSE(ring()->isVisible());
    EXPECT_EQ(count(m, "sfx/mixer"), 1);
    h().run(4.1);
    auto* batter = sprite(dir("AdonanGantiWarna.png"));
    EXPECT_FLOAT_EQ(batter->scale(), 0.85f);
    EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 0);
    h().run(0.15);
    EXPECT_EQ(count(m, "sfx/bahan_masuk2"), 1);  // moveLeft, 4.2 s after the start
    h().run(2);
    secondIngredients();
    h().tap(kMachineMix);
    h().run(1.1);
    h().tap(kMixerBody);
    h().run(4.1);
    EXPECT_FLOAT_EQ(batter->scale(), 1.0f);
    EXPECT_TRUE(h().runUntilScene("SceneMenu3Step2", 1.3));
}

TEST_F(Batter, AnEarlyStartedMixerKeepsItsHintAway) {
    toFirstTools();
    h().tap(kMachineMix);
    h().run(0.9);  // still coming down, its body already under the finger
    h().tap({563, 410});
    auto* arrow = sprite("gfx/Mixer/PerintahMixerPanah.png");
    for (int i = 0; i < 6; ++i) {
        h().run(0.5);
        EXPECT_FALSE(arrow->isVisible());
        EXPECT_FALSE(ring()->isVisible());
    }
}

TEST_F(Batter, ACrackedEggFreezesInputAndThePopupForTwoSeconds) {
    toFirstTools();
    mixFirstByMachine();
    size_t m = mark();
    h().drag(kEggs[0], kBowl, 0.3);
    h().keyBack();
    h().drag(kEggs[1], kBowl, 0.3);  // refused: it stays where it lies
    EXPECT_EQ(count(m, "sfx/pecah_telur"), 1);
    h().run(1.3);
    EXPECT_EQ(voices(m), 0);
    EXPECT_EQ(count(m, "sfx/pecah_telur"), 1);
    h().run(0.4);
    h().keyBack();
    h().frame();
    EXPECT_EQ(voices(m), 1);
}

TEST_F(Batter, TheContentsKeepTheirPlacesInTheBowlWhileItSlides) {
    toFirstTools();
    EXPECT_EQ(sprite(dir("WadahAdonanBelakang.png"))->position().x, 568);
    EXPECT_EQ(sprite(dir("WadahAdonanDepan.png"))->position().x, 568);
    EXPECT_EQ(sprite(dir("AdonanBelumDicampur.png"))->position().x, 570);
    EXPECT_EQ(sprite(dir("Mix.png"))->position().x, 574);
    mixFirstByMachine();
    EXPECT_EQ(sprite(dir("WadahAdonanBelakang.png"))->position().x, 290);
    EXPECT_EQ(sprite(dir("AdonanGantiWarna.png"))->position().x, 292);
    secondIngredients();
    // The yolks lie 30 apart to the right of where they fell, carried 278 with the bowl.
    std::vector<float> xs;
    for (auto& n : layer()->children())
        if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == dir("TelurPecahIsian.png"))
            xs.push_back(s->position().x);
    EXPECT_EQ(xs, (std::vector<float>{552, 582, 612}));
    EXPECT_EQ(sprite(dir("Susu.png"))->position().x, 579);
}

TEST_F(Batter, ThePopupsYesFreesTheSeatAndGoesBack) {
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan = {true, true, false, false};
    h().keyBack();
    h().run(1.1);
    tapOn(button("gfx/Button/ButtonOk1.png"));
    EXPECT_EQ(CustomVar::kursiPelanggan, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_TRUE(h().runUntilScene("SceneRequest", 0.6));
}

}  // namespace
