// Recipe 3, step 4: decorating six pies from one always-open row, and the finish with this
// step's values, through touches and the clock.

#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/host/image_file.h"
#include "engine/render_target.h"
#include "game_test.h"
#include "scenes/finish/decorating_panel.h"

namespace {

using namespace engine;

// Decorates pies with pieces chosen from a scrolling row of icons and checks where the pieces land
// in the node tree, how the row and panel move, and what the screen shows. A tap on an icon makes
// the choice, and later touches on a pie add pieces of it. Sprinkles go into a clipping group that
// hides what falls beside the pie tops, while toppings go straight into the dish layer. The Next
// button then turns the dish into the finish display. Two tests compare screenshots, as clipping
// and flattening cannot be judged from nodes alone.
constexpr Vec2 kPie1{343, 271}, kPie5{608, 152}, kOffPies{600, 520};

class PieDecorating : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu3Step4");
        h().run(0.6);
    }
    /// The twenty icons, in row order.
    std::vector<Node*> icons() const {
        // The child count tells the row from the confetti, which is also a ClippingRect but holds
        // 75 children. With no match the list comes back empty, so a test should check its size
        // before indexing.
        auto* row =
            find([](Node* n) { return dynamic_cast<ClippingRect*>(n) && n->children().size() == 20; });
        std::vector<Node*> out;
        if (row)
            for (auto& c : row->children()) out.push_back(c.get());
        return out;
    }
    Sprite* panel() const { return sprite("gfx/SceneMenu3Step4/PanelHiasan.png"); }
    ColorLayer* dish() const {
        return dynamic_cast<ColorLayer*>(
            find([](Node* n) { return dynamic_cast<ColorLayer*>(n) != nullptr; }));
    }
    ClippingGroup* clip() const {
        return dynamic_cast<ClippingGroup*>(
            find([](Node* n) { return dynamic_cast<ClippingGroup*>(n) != nullptr; }));
    }
    /// Pieces placed outside the clip: the dish layer's children made from an icon's picture.
    int toppings() const {
        // Counts direct children only, so sprinkles inside the clip are left out although their
        // pictures may share the same path.
        int n = 0;
        for (auto& c : dish()->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get());
                s && s->file().find("SceneMenu3Step4/Taburan") != std::string::npos)
                ++n;
        return n;
    }
    void choose(int icon) {
        // Taps the icon's own position as a screen point, so the icon must already be scrolled
        // into view. The 0.3 s let the choice take effect.
        h().tap(icons()[icon]->position());
        h().run(0.3);
    }
};

TEST_F(PieDecorating, DragsScrollTheRowUntilAChoiceThenOnlyFromThePanel) {
    ASSERT_EQ(icons().size(), 20u);
    EXPECT_EQ(icons()[0]->position(), Vec2(90, 60));
    EXPECT_EQ(icons()[11]->position().x - icons()[11]->contentSize().width / 2,
              1060);                        // the first topping peeks in
    // The row follows the finger one to one: 100 to the left takes the first icon from 90 to -10.
    h().drag({600, 500}, {500, 500}, 0.3);  // anywhere on the screen
    EXPECT_EQ(icons()[0]->position().x, -10);
    size_t m = mark();
    choose(1);
    EXPECT_EQ(count(m, "sfx/touch2"), 1);
    // Starts at the same point as the first drag, which scrolled. With a choice made, only a drag
    // beginning on the panel moves the row, as the one from y = 120 does, taking the icon from -10
    // to -110.
    h().drag({600, 500}, {400, 500}, 0.3);  // the row is idle now
    EXPECT_EQ(icons()[0]->position().x, -10);
    h().drag({1000, 120}, {900, 120}, 0.3);  // from the panel, clear of the pies: awake again
    EXPECT_EQ(icons()[0]->position().x, -110);
}

TEST_F(PieDecorating, OnlyATapOnAnIconChoosesIt) {
    struct Case {
        const char* name;
        Vec2 from, to;
        bool chooses;
    };
    // The limit is 10 along either axis, not a distance: the last case moves 9 across and 9 up,
    // nearly 13 in a straight line, and still counts as a tap.
    for (const Case& c : {Case{"a drag of 10", {270, 60}, {280, 60}, false},
                          Case{"a tap in a gap", {315, 60}, {318, 60}, false},
                          Case{"a tap of 9 on an icon", {270, 60}, {279, 69}, true}}) {
        SCOPED_TRACE(c.name);
        // Starts afresh for each case, so a choice made in one cannot let a later one place a
        // piece.
        start("SceneMenu3Step4");
        h().run(0.6);
        const size_t m = mark();
        h().down(c.from);
        h().frame();
        h().move(c.to);
        h().frame();
        h().up(c.to);
        h().run(0.3);
        EXPECT_EQ(count(m, "sfx/touch2"), c.chooses ? 1 : 0);
        h().tap(kPie1);  // a piece only with a choice
        EXPECT_EQ(clip()->children().size(), c.chooses ? 1u : 0u);
    }
}

TEST_F(PieDecorating, ARowLetGoSnapsToItsEnds) {
    // Pulls the row past its start, then far past its end. After each release 0.25 s are enough
    // for it to return, with the first icon at 90 or the last at 1060.
    h().drag({600, 500}, {700, 500}, 0.3);
    h().run(0.25);
    EXPECT_EQ(icons()[0]->position().x, 90);
    h().drag({1000, 500}, {-200, 500}, 0.6);
    h().run(0.25);
    EXPECT_EQ(icons()[19]->position().x, 1060);
}

TEST_F(PieDecorating, SprinklesTrailOnlyOverThePieTopsAndThePanelStepsAside) {
    choose(0);
    DecodedImage before, after;
    // A failed ASSERT leaves only this lambda, not the test, and is allowed here because the
    // lambda returns nothing.
    auto grab = [&](DecodedImage& img) {
        const std::string shot = (dataDir / "trail.png").string();
        ASSERT_TRUE(h().shot(shot));
        std::string error;
        ASSERT_TRUE(decodeImageFile(shot, img, error)) << error;
    };
    grab(before);
    h().down(kPie1);
    h().frame();
    for (int i = 1; i <= 10; ++i) {
        h().move(kPie1 + Vec2(4.0f * i, 0));
        h().frame();
    }
    h().move({343, 420});  // off the pie: still a piece, but it does not show
    h().frame();
    // Ten moves over the pie and one off it, plus the touch itself, make 12. The first move was to
    // kPie1 + (4, 0), so its piece lies at kPie1 + (9, 5).
    EXPECT_EQ(clip()->children().size(), 12u);  // one at the finger, then one a move at + (5, 5)
    EXPECT_EQ(clip()->children()[1]->position(), kPie1 + Vec2(9, 5));
    // While the finger is down the panel and its icons sink by 200, from 78 to -122 and from 60 to
    // -140; the lift brings them back.
    h().run(0.6);
    EXPECT_EQ(panel()->position().y, -122);
    EXPECT_EQ(icons()[0]->position().y, -140);
    grab(after);
    auto changed = [&](int x, int y) {
        // The picture's rows run from the top and the scene's y from the bottom, so y = 276 is row
        // 363 of the 1136-wide image. The comparison ignores the top byte of a pixel.
        const size_t i = static_cast<size_t>(639 - y) * 1136 + x;
        return (before.pixels[i] & 0xffffff) != (after.pixels[i] & 0xffffff);
    };
    // The first point lies among the pieces trailed over the pie. The second is exactly where the
    // last piece was put, (343, 420) + (5, 5), so an unchanged pixel there proves the clipping.
    EXPECT_TRUE(changed(370, 276));   // on the pie top: sprinkled
    EXPECT_FALSE(changed(348, 425));  // beside it: clipped away
    h().up({343, 420});
    h().run(0.6);
    EXPECT_EQ(panel()->position().y, 78);
    EXPECT_EQ(icons()[0]->position().y, 60);
}

TEST_F(PieDecorating, ALongTrailDrawnIntoOnePictureLooksTheSame) {
    // The same 120-move trail over two pies, its pieces kept apart (no renderer to draw them
    // into one) and drawn into one every few dozen; the screens must match pixel for pixel.
    auto trail = [&](bool flatten) {
        start("SceneMenu3Step4");
        h().run(0.6);
        // The renderer is shared by the whole program, so it is kept here and put back before the
        // screenshot; otherwise the second trail would have nothing to flatten with either.
        FrameRenderer* host = RenderTarget::renderer();
        if (!flatten) RenderTarget::setRenderer(nullptr);
        choose(2);
        h().down(kPie1);
        h().frame();
        for (int i = 0; i < 120; ++i) {
            // Sweeps x from -90 to 105 and y from -10 to 22 around the first pie, the same way in
            // both runs, so any difference in pixels comes from the flattening.
            h().move(kPie1 + Vec2(static_cast<float>(i % 40) * 5 - 90, static_cast<float>(i % 9) * 4 - 10));
            h().frame();
        }
        h().up(kPie1);
        h().run(0.6);
        RenderTarget::setRenderer(host);
        const size_t pieces = clip()->children().size();
        const std::string file = (dataDir / (flatten ? "flat.png" : "apart.png")).string();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a lambda that returns
        // a value.
        EXPECT_TRUE(h().shot(file));
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(decodeImageFile(file, img, error)) << error;
        return std::make_pair(pieces, img.pixels);
    };
    const auto [apart, apartPixels] = trail(false);
    const auto [flat, flatPixels] = trail(true);
    // One piece for the touch and 120 for the moves. Flattened, at most the allowed loose pieces
    // remain, plus the one picture holding the rest.
    EXPECT_EQ(apart, 121u);
    EXPECT_LE(flat, static_cast<size_t>(DecoratingPanel::kLooseTrailPieces) + 1);
    EXPECT_TRUE(apartPixels == flatPixels);
}

TEST_F(PieDecorating, AToppingIsOnePiecePerTouchUnclippedUnderTheRims) {
    // Brings icon 11 into reach: its left edge starts at 1060 and moves 500 to the left.
    h().drag({1000, 500}, {500, 500}, 0.4);
    h().run(0.3);
    choose(11);
    h().down(kPie5);
    h().frame();
    // The finger travels 27 across the pie, which would leave a trail of sprinkles but must add no
    // second topping.
    for (int i = 0; i < 10; ++i) {
        h().move(kPie5 + Vec2(3.0f * i, 0));
        h().frame();
    }
    h().up(kPie5);
    h().frame();
    EXPECT_EQ(toppings(), 1);
    EXPECT_TRUE(clip()->children().empty());
    // In the dish after the clip, below every rim.
    Node* topping = nullptr;
    for (auto& c : dish()->children())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file() == "gfx/SceneMenu3Step4/Taburan12.png")
            topping = s;
    // Stops the test here if the topping was not found, as the checks below dereference it.
    ASSERT_NE(topping, nullptr);
    EXPECT_EQ(topping->localZOrder(), 0);
    // A later arrival puts the topping over the sprinkles, and its z order of 0 keeps it under the
    // rims, which are at 1.
    EXPECT_GT(topping->arrivalOrder(), clip()->arrivalOrder());
    for (auto& c : dish()->children())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file() == "gfx/SceneMenu3Step4/PaiDepan.png") {
            EXPECT_EQ(s->localZOrder(), 1);
        }
    h().tap(kOffPies);  // away from every pie: nothing
    EXPECT_EQ(toppings(), 1);
}

TEST_F(PieDecorating, NextShrinksTheDishHidesTheClothAndRainsConfettiAboveIt) {
    const size_t m = mark();
    // This is the Next button. The 0.6 s cover the dish shrinking, the panel sinking by 300 and
    // the menu button leaving 200 to the left.
    h().tap({1070, 580});
    h().run(0.6);
    EXPECT_FLOAT_EQ(dish()->scale(), 0.65f);
    EXPECT_EQ(dish()->position(), Vec2(0, -125));
    EXPECT_FALSE(sprite("gfx/BG/BG34Taplak.png")->isVisible());
    EXPECT_EQ(sprite("gfx/BG/BGFinish3.jpg")->position(), Vec2(568, 320));
    EXPECT_EQ(panel()->position().y, 78 - 300);
    EXPECT_EQ(button("gfx/Button/ButtonMenu1.png")->position(), Vec2(68 - 200, 576));
    // Here 75 children mark the confetti, where the icon row would have 20.
    auto* confetti =
        find([](Node* n) { return dynamic_cast<ClippingRect*>(n) && n->children().size() == 75; });
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->localZOrder(), 1);
    EXPECT_GT(confetti->localZOrder(), dish()->localZOrder());
    EXPECT_EQ(count(m, "sfx/applause"), 1);
}

TEST_F(PieDecorating, NextSendsThePanelDownWhateverItWasDoing) {
    // The panel that steps aside for a finger on a pie comes back by a move to its resting
    // height; a Next pressed before it is back must still send it, and every icon, below.
    struct Case {
        const char* name;
        Size screen;
        float offset;
        double sinceStart;  // from the scene's start to the finger on a pie, or to Next
        bool sprinkle;
        double sinceLift;
    };
    for (const Case& c : {Case{"at rest", {1136, 640}, 0, 0.6, false, 0},
                          Case{"still sliding in at the opening", {1136, 640}, 0, 0.2, false, 0},
                          Case{"just after a lift", {1136, 640}, 0, 0.6, true, 0},
                          Case{"a quarter second after a lift", {1136, 640}, 0, 0.6, true, 0.25},
                          Case{"0.4 s after a lift", {1136, 640}, 0, 0.6, true, 0.4},
                          Case{"0.4 s after a lift, 1024 x 768", {1024, 768}, 106, 0.6, true, 0.4}}) {
        SCOPED_TRACE(c.name);
        start("SceneMenu3Step4", c.screen);
        const float offset = c.offset;
        h().run(c.sinceStart);
        if (c.sprinkle) {
            choose(0);
            h().down(kPie1 + Vec2(0, offset));
            h().run(0.6);  // the panel aside
            h().up(kPie1 + Vec2(0, offset));
            h().frame();
            h().run(c.sinceLift);
        }
        h().tap(Vec2(1070, 580 + offset));
        for (double t : {0.6, 5.0}) {  // the dish shrunk, then the results up
            h().run(t);
            EXPECT_EQ(panel()->position().y, offset + 78 - 300);
            int lowered = 0;
            for (Node* icon : icons()) lowered += icon->position().y == offset + 60 - 300;
            EXPECT_EQ(lowered, 20);
        }
    }
}

}  // namespace
