// Recipe 4, step 3: the three glasses decorated with fruit and sprinkles, and the finish that
// shrinks them, through touches and the clock.

#include <string>
#include <vector>

#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/host/image_file.h"
#include "game_test.h"

namespace {

using namespace engine;

// Opens a row of decorations, picks an icon and applies it to the glasses, then checks the result
// through node positions, drawing order and, where clipping matters, the pixels on screen.
// Sprinkles become children of a clipping group, one for each tap, while a fruit piece is a child
// of the dish layer and can be dragged. Choosing an icon needs the row opened first and a pause
// after each tap so the panel can finish moving. The last test leaves the decorating through Next
// and checks the finish layout.
constexpr Vec2 kSprinkleButton{1040, 321}, kFruitButton{99, 323}, kNone{90, 60},
    kFirstIcon[] = {{205, 60}, {220, 60}};
constexpr Vec2 kGlass[] = {{304, 281}, {564, 281}, {824, 281}};
// Added to a glass position to reach the pudding's surface: glass 1 at (304, 281) gives (304,
// 338).
constexpr Vec2 kSurface{0, 57};
constexpr float kPanelDown = 78 - 300, kPanelUp = 78;
// The values serve as indexes into the button and first icon tables and into the pair of "None"
// icons, so their order must match all of these.
enum Row { Sprinkles = 0, Fruit = 1 };
constexpr Vec2 kButton[] = {kSprinkleButton, kFruitButton};

class GlassDecorating : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start("SceneMenu4Step3");
        h().run(0.6);
    }
    Sprite* panel() const { return sprite("gfx/SceneMenu4Step3/PanelHiasan.png"); }
    /// The icons of a row in order: "None" and then its pictures, on the icon strip.
    std::vector<Sprite*> icons(Row row) const {
        const std::string pattern = row == Sprinkles ? "Taburan" : "Buah";
        std::vector<Sprite*> none, out;
        find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            // Only sprites directly inside a clipping rectangle count, which leaves out pictures
            // with a matching name elsewhere in the scene.
            if (!s || !dynamic_cast<ClippingRect*>(n->parent())) return false;
            if (s->file() == "gfx/SceneMenu4Step3/None.png")
                none.push_back(s);
            else if (s->file().find(pattern) != std::string::npos)
                out.push_back(s);
            return false;
        });
        // Both rows use the same "None" picture, so they are told apart by the order in which the
        // walk meets them: sprinkles first, fruit second. With it in front, index 1 is the row's
        // first picture.
        out.insert(out.begin(), none[row]);
        return out;
    }
    ClippingGroup* clip() const {
        return static_cast<ClippingGroup*>(
            find([](Node* n) { return dynamic_cast<ClippingGroup*>(n) != nullptr; }));
    }
    ColorLayer* dish() const {
        return static_cast<ColorLayer*>(
            find([](Node* n) { return dynamic_cast<ColorLayer*>(n) != nullptr; }));
    }
    /// Opens a row with its button and taps its icon `i`.
    void choose(Row row, int i) {
        h().tap(kButton[row]);
        h().run(0.6);
        const float step = row == Sprinkles ? 90 : 120;  // all icons of a row are the same width
        // Icon 0 has its own spot, and the pictures count from 1. Fruit 2 is tapped at x 220 + 120
        // = 340. This holds only while the row has not been scrolled.
        h().tap(i == 0 ? kNone : kFirstIcon[row] + Vec2(step * static_cast<float>(i - 1), 0));
        h().run(0.6);
    }
    /// The colour of one pixel of the screen as it is drawn now.
    uint32_t pixel(Vec2 p) {
        const std::string file = (dataDir / "shot.png").string();
        EXPECT_TRUE(h().shot(file));
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(decodeImageFile(file, img, error)) << error;
        // Scene y grows upwards while image rows run down from the top, so the row is mirrored: y
        // 338 in a picture 640 high is row 301. One image pixel must equal one scene unit.
        return img.pixels[static_cast<size_t>(img.height - 1 - static_cast<int>(p.y)) * img.width +
                          static_cast<size_t>(p.x)];
    }
};

TEST_F(GlassDecorating, NoneKeepsTheRowOpenShortDragsChooseLongOnesScrollAndTheRowsSnapBack) {
    struct Case {
        Row row;
        float rightEdge;
    };
    for (const Case c : {Case{Sprinkles, 1060}, Case{Fruit, 1040}}) {
        SCOPED_TRACE(c.row);
        start("SceneMenu4Step3");
        h().run(0.6);
        // Taken before the choice so that only sounds from this point on are counted.
        size_t m = mark();
        choose(c.row, 0);
        EXPECT_EQ(count(m, "sfx/touch2"), 1);
        EXPECT_FLOAT_EQ(panel()->position().y, kPanelUp);  // still open

        // The sprites are kept while the row scrolls, so the later checks read their current
        // positions.
        auto row = icons(c.row);
        const Vec2 first = row[1]->position();
        h().drag(first, first + Vec2(-15, 0), 0.2);  // 15 along: a scroll, not a choice
        h().run(0.3);
        EXPECT_FLOAT_EQ(panel()->position().y, kPanelUp);
        h().drag({600, 60}, {750, 60}, 0.3);  // "None" pulled right of 90
        h().run(0.3);
        EXPECT_FLOAT_EQ(row.front()->position().x, 90);
        h().drag({900, 60}, {100, 60}, 0.3);  // and the last icon left of the edge
        h().drag({900, 60}, {100, 60}, 0.3);
        h().run(0.3);
        // The two drags pull 800 each, far more than needed, and on release the row must return
        // until its last icon rests at this edge.
        EXPECT_FLOAT_EQ(row.back()->position().x, c.rightEdge);
    }
}

TEST_F(GlassDecorating, SprinklesFallOnePerTapOnlyOnThePuddingsAndAFruitChoiceDisarmsThem) {
    choose(Sprinkles, 1);
    EXPECT_FLOAT_EQ(panel()->position().y, kPanelDown);
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const Vec2 onSurface = kGlass[g] + kSurface;
        const Vec2 belowIt = kGlass[g] + Vec2(0, -100);  // in the glass, under the pudding's surface
        // Both colours are read before either tap, as the second tap is judged against the picture
        // without any sprinkle in this glass.
        const uint32_t before = pixel(onSurface), beside = pixel(belowIt);
        const size_t n = clip()->children().size();
        h().tap(onSurface);
        h().tap(belowIt);
        // The count shows that the tap below the surface also made a sprinkle, so its unchanged
        // pixel proves clipping and not an ignored tap.
        EXPECT_EQ(clip()->children().size(), n + 2);  // one a tap
        EXPECT_NE(pixel(onSurface), before);
        EXPECT_EQ(pixel(belowIt), beside);  // clipped away
    }
    // Counted before the fruit is chosen, so the taps on the button and the icon must not drop a
    // sprinkle either.
    const size_t n = clip()->children().size();
    choose(Fruit, 1);
    h().tap(kGlass[0] + kSurface);
    EXPECT_EQ(clip()->children().size(), n);
}

TEST_F(GlassDecorating, AFruitPieceStaysOnlyOverAGlassesPuddingElseItJumpsToTheMiddleGlassInFront) {
    struct Case {
        const char* name;
        Vec2 to;
        bool stays;
    };
    // The cases close in on the accepted area: 30 to the side is kept and 40 is not, 80 above the
    // glass position is kept and 90 is not, and 20 below it is refused.
    const Case cases[] = {
        {"inside glass 1", kGlass[0] + Vec2(20, 40), true},
        {"inside glass 3", kGlass[2] + Vec2(-30, 80), true},
        {"40 to the side", kGlass[0] + Vec2(40, 40), false},
        {"20 too low", kGlass[0] + Vec2(0, -20), false},
        {"90 too high", kGlass[0] + Vec2(0, 90), false},
        {"outside every glass", {700, 520}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting gives every case a single new piece at the middle glass, where the drag
        // begins.
        start("SceneMenu4Step3");
        h().run(0.6);
        choose(Fruit, 2);
        Sprite* piece = sprite("gfx/SceneMenu4Step3/Buah2.png");
        ASSERT_EQ(piece->parent(), dish());
        EXPECT_EQ(piece->position(), kGlass[1]);
        EXPECT_EQ(piece->localZOrder(), 1);  // behind the glass fronts (2)
        h().drag(kGlass[1], c.to, 0.3);
        // No time is run after the drag, so the jump back must happen at the release itself.
        EXPECT_EQ(piece->position(), c.stays ? c.to : kGlass[1]);
        // A refused piece also rises from 1 to 3, past the glass fronts at 2, while an accepted
        // one stays behind them.
        EXPECT_EQ(piece->localZOrder(), c.stays ? 1 : 3);
    }
}

TEST_F(GlassDecorating, TheFinishShrinksTheDishAndTheTableclothAndThrowsConfettiAboveThem) {
    // Opening a row first makes the finish close the panel as well, which the check for its
    // lowered position relies on.
    h().tap(kFruitButton);
    h().run(0.6);
    h().tap({1070, 580});  // Next, with the fruit row open
    h().run(0.6);
    EXPECT_FLOAT_EQ(panel()->position().y, kPanelDown);
    EXPECT_FLOAT_EQ(button("gfx/Button/ButtonMenu1.png")->position().x, 68 - 200);
    // the category buttons out of sight
    EXPECT_LT(button("gfx/Button/ButtonBuah1.png")->position().x + 75, 0);
    // The margin of 75 asks for more than the position being outside: x must be above 1211 here,
    // and below -75 for the fruit button.
    EXPECT_GT(button("gfx/Button/ButtonSpringkle1.png")->position().x - 75, 1136);
    Sprite* cloth = sprite("gfx/BG/BG43Taplak.png");
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_FLOAT_EQ(cloth->scale(), 0.75f);
    EXPECT_FLOAT_EQ(cloth->position().y, 185 - 90);
    EXPECT_FLOAT_EQ(dish()->scale(), 0.75f);
    EXPECT_EQ(dish()->position(), Vec2(0, -125));
    // The background is exchanged and not just covered: the old picture can no longer be found,
    // and the finish picture can.
    EXPECT_EQ(sprite("gfx/BG/BG11.jpg"), nullptr);
    EXPECT_NE(sprite("gfx/BG/BGFinish4.jpg"), nullptr);
    // The icon strip is a clipping rectangle too, so the confetti is recognised by its first
    // child, whose image path must begin with the finish folder. The check for children comes
    // first because taking the front of an empty list is undefined.
    const Node* confetti = find([](Node* n) {
        return dynamic_cast<ClippingRect*>(n) && !n->children().empty() &&
               dynamic_cast<Sprite*>(n->children().front().get()) &&
               static_cast<Sprite*>(n->children().front().get())->file().rfind("gfx/Finish/", 0) == 0;
    });
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->localZOrder(), 1);
    EXPECT_GT(confetti->arrivalOrder(), dish()->arrivalOrder());  // drawn above the dish (z 0)
}

}  // namespace
