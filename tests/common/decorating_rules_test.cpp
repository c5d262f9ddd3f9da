// The four decorating steps (recipes 1 to 4), each step's own DecoratingRules, laid out and
// played by the same panel. Each step's stage is built from stand-in pictures of known size at
// the step's positions, on a plain node of a running stand-in scene; touches go straight to the
// panel's handlers.

#include <cmath>

#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "game_test.h"
#include "scenes/common/frame/placement.h"
#include "scenes/finish/decorating_panel.h"
#include "scenes/finish/dish_layer.h"
#include "scenes/recipe1/scene_menu1_step5.h"
#include "scenes/recipe2/scene_menu2_step5.h"
#include "scenes/recipe3/scene_menu3_step4.h"
#include "scenes/recipe4/scene_menu4_step3.h"

namespace {

using namespace engine;

constexpr const char* kTarget = "gfx/SceneMenu1Step5/GelasDepan.png";  // 210 × 320
constexpr const char* kScoop = "gfx/SceneMenu1Step5/Adonan1.png";      // 170 × 220

enum class Step { Recipe1, Recipe2, Recipe3, Recipe4 };

// What one row must look like. Icon 0 stands at x 90 in each row, so only the x of icon 1 and of
// the last icon are listed; scale and rotation are checked on icon 1.
struct RowLayout {
    int icons;
    const char* first;  // icon 0's picture
    float x1, xLast;    // worked out by hand from the pictures' widths
    float scale, rotation;
};
// One step and its expected rows, in the order the panel numbers them. Without category buttons
// the single row is up from the start, so tests must not open or hide it.
struct StepCase {
    const char* name;
    Step step;
    const char* scene;
    std::vector<RowLayout> rows;
    bool buttons;
};

// Icon k stands at icon k − 1 plus 50 + half widths (75 + quarter widths for syrup and wafer).
// None 90; sprinkles 40 (1 ... 20: 205, then +90); fruit 70 (220, then +120); syrup 160
// (90 + 75 + 22.5 + 40 = 227.5, then +155); wafer 60 (202.5, then +105); recipe 3: 1 to 11
// 40 wide, 12 to 20 60 wide, from 90 (+90 ten times to 990, +100 to 1090, +110 eight times).
const StepCase kSteps[] = {
    {"recipe 1",
     Step::Recipe1,
     "SceneMenu1Step5",
     {{21, "gfx/SceneMenu4Step3/None.png", 205, 1915, 1, 0},
      {12, "gfx/SceneMenu4Step3/None.png", 220, 1420, 0.9f, 0},
      {8, "gfx/SceneMenu4Step3/None.png", 227.5f, 1157.5f, 0.5f, 0},
      {14, "gfx/SceneMenu4Step3/None.png", 202.5f, 1462.5f, 0.5f, 15}},
     true},
    {"recipe 2",
     Step::Recipe2,
     "SceneMenu2Step5",
     {{21, "gfx/SceneMenu4Step3/None.png", 205, 1915, 1, 0},
      {12, "gfx/SceneMenu4Step3/None.png", 220, 1420, 0.9f, 0}},
     true},
    {"recipe 3",
     Step::Recipe3,
     "SceneMenu3Step4",
     {{20, "gfx/SceneMenu3Step4/Taburan1.png", 180, 1970, 1, 0}},
     false},
    {"recipe 4",
     Step::Recipe4,
     "SceneMenu4Step3",
     {{21, "gfx/SceneMenu4Step3/None.png", 205, 1915, 1, 0},
      {12, "gfx/SceneMenu4Step3/None.png", 220, 1420, 0.9f, 0}},
     true},
};

// Stage, panel and finger for one step. A test calls build first, and again for each further case;
// row icons can be tapped only once their row is up, through open where the step has buttons.
// Points given to touch and tap leave out the vertical offset, which those helpers add.
class DecoratingRulesTest : public GameTest {
protected:
    /// Builds the step's stage and panel on a plain node of its stand-in scene, as playOpening
    /// leaves it.
    void build(const StepCase& c, Size screen = {1136, 640}) {
        // build runs several times within one test, so a new panel keeps the rows, chosen
        // sprinkles and placed pieces of the last case out of this one.
        panel = DecoratingPanel{};
        start(c.scene, screen);
        h().run(0.1);
        // Read after start, which is given the screen size. It is 0 on the default 1136 × 640
        // screen, which is why some tests there compare with plain coordinates.
        o = static_cast<float>(verticalOffset());
        root = layer()->addChild(Node::create(), 10);
        group = root->addChild(ButtonGroup::create(), 2);
        auto add = [&](Node* parent, const char* file, Vec2 at, int z = 0) {
            auto* s = parent->addChild(Sprite::create(file), z);
            s->setPosition({at.x, at.y + o});
            return s;
        };
        DecoratingStage stage{.layer = root, .offset = static_cast<int>(o), .frozen = [] { return false; }};
        switch (c.step) {
            // The piece is dropped on the drink at (566, 223) but goes home to the front glass at
            // (567, 204), so the drop test can tell the two apart. Only the front glass takes
            // sprinkles.
            case Step::Recipe1: {
                auto* drink = add(root, kScoop, {566, 223});
                stage.decorationClip = root->addChild(ClippingGroup::create(), 1);
                auto* front = add(root, kTarget, {567, 204}, 1);
                stage.sprinkleTargets = {front};
                stage.pieceHome = front;
                stage.dropTargets = {drink};
                stage.picture = add(root, "gfx/SceneMenu1Step5/Saus1Jadi.png", {573, 319}, 1);
                rules = SceneMenu1Step5::decoratingRules({});
                break;
            }
            // The three scoops take both sprinkles and pieces, while a missed piece goes home to
            // the glass in front of them.
            case Step::Recipe2: {
                for (Vec2 at : {Vec2{517, 249}, Vec2{614, 251}, Vec2{570, 341}})
                    stage.sprinkleTargets.push_back(add(root, kScoop, at));
                // Copied only after the loop has filled the list; the same scoops serve both
                // lists.
                stage.dropTargets = stage.sprinkleTargets;
                stage.decorationClip = root->addChild(ClippingGroup::create());
                stage.pieceHome = add(root, kTarget, {568, 254}, 2);
                rules = SceneMenu2Step5::decoratingRules();
                break;
            }
            // No drop targets and no home are set: this step's toppings are placed by touching a
            // pie, not dragged from a home. They become children of the dish, while sprinkles go
            // into the clip.
            case Step::Recipe3: {
                dish = DishLayer::add(*root);
                for (Vec2 at : {Vec2{343, 271}, Vec2{537, 271}, Vec2{733, 271}, Vec2{414, 152},
                                Vec2{608, 152}, Vec2{803, 152}})
                    stage.sprinkleTargets.push_back(
                        add(dish, "gfx/SceneMenu4Step3/Taburan1.png", at + Vec2(0, 0)));
                for (auto* pie : stage.sprinkleTargets) pie->setScale(3);  // 120 × 120 pies
                stage.decorationClip = dish->addChild(ClippingGroup::create());
                stage.pieceParent = dish;
                rules = SceneMenu3Step4::decoratingRules();
                break;
            }
            // All three glasses accept sprinkles and pieces, but home is the middle one, so a
            // piece missed beside glass 3 must travel back to glass 2.
            case Step::Recipe4: {
                dish = DishLayer::add(*root);
                for (Vec2 at : {Vec2{304, 281}, Vec2{564, 281}, Vec2{824, 281}})
                    stage.sprinkleTargets.push_back(add(dish, kTarget, at));
                stage.dropTargets = stage.sprinkleTargets;
                stage.pieceHome = stage.sprinkleTargets[1];
                stage.decorationClip = dish->addChild(ClippingGroup::create());
                stage.pieceParent = dish;
                rules = SceneMenu4Step3::decoratingRules();
                break;
            }
        }
        // Noted before the stage is moved into the panel, because the tests count the sprinkles
        // through it later.
        clip = stage.decorationClip;
        panel.build(std::move(stage), rules, group);
        panel.park();
        if (c.buttons) panel.showButton();
        // Lets the opening slides finish, so tests start with the panel and buttons at their
        // resting places.
        h().run(0.6);
    }
    /// A finger down at the first point, through the middle ones, lifted at the last.
    void touch(std::vector<Vec2> path) {
        // The path needs at least one point. Each event is followed by a frame, so the panel
        // handles the moves one by one as in play.
        Touch t;
        t.location = path.front() + Vec2(0, o);
        panel.onTouchBegan(t);
        h().frame();
        for (size_t i = 1; i < path.size(); ++i) {
            t.location = path[i] + Vec2(0, o);
            panel.onTouchMoved(t);
            h().frame();
        }
        t.location = path.back() + Vec2(0, o);
        panel.onTouchEnded(t);
        h().frame();
    }
    // The same events as touch with a path of a single point: down and up with no move between.
    void tap(Vec2 p) {
        Touch t;
        t.location = p + Vec2(0, o);
        panel.onTouchBegan(t);
        h().frame();
        panel.onTouchEnded(t);
        h().frame();
    }
    /// Raises a row as its category button does.
    void open(int row) {
        panel.open(row);
        h().run(0.6);
    }
    // Counts direct children only, by a part of the picture's file name. The match is a plain
    // substring, so "Taburan1" would count Taburan12 as well; pass enough of the name to be
    // distinct.
    int childrenOf(Node* n, const std::string& part) const {
        int k = 0;
        for (auto& c : n->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->file().find(part) != std::string::npos) ++k;
        return k;
    }

    // The pointers below belong to the running scene's tree and hold only until the next build.
    // The dish is set by recipes 3 and 4 alone, so read it only after building one of those.
    float o = 0;
    Node* root = nullptr;
    ButtonGroup* group = nullptr;
    ColorLayer* dish = nullptr;
    ClippingGroup* clip = nullptr;
    // Kept beside the panel so that the layout test can compare the buttons with the step's own
    // rules.
    DecoratingRules rules;
    DecoratingPanel panel;
};

TEST_F(DecoratingRulesTest, EachStepIsLaidOutFromItsRules) {
    for (Size screen : {Size{1136, 640}, Size{1024, 768}})
        for (const auto& c : kSteps) {
            SCOPED_TRACE(std::string(c.name) + (screen.height > 640 ? " on 4:3" : ""));
            build(c, screen);
            const IconRowPanel& icons = panel.icons();
            // The strip and the panel agree: 40 + 1056 / 2 = 568 and 156 / 2 = 78, the panel's
            // middle when it is up.
            EXPECT_EQ(icons.strip()->region().origin, Vec2(40, o));
            EXPECT_EQ(icons.strip()->region().size, Size(1056, 156));
            // Up from the start without category buttons; else parked 300 below.
            const float drop = c.buttons ? 300 : 0;
            EXPECT_EQ(icons.panel()->position(), Vec2(568, 78 + o - drop));
            ASSERT_EQ(icons.rowCount(), static_cast<int>(c.rows.size()));
            for (int r = 0; r < icons.rowCount(); ++r) {
                SCOPED_TRACE(r);
                const RowLayout& want = c.rows[r];
                const auto& row = icons.icons(r);
                ASSERT_EQ(static_cast<int>(row.size()), want.icons);
                EXPECT_EQ(row[0]->file(), want.first);
                EXPECT_EQ(row[0]->position(), Vec2(90, 60 + o - drop));
                EXPECT_FLOAT_EQ(row[1]->position().x, want.x1);
                // With 21 icons, 19 gaps follow icon 1: 205 + 19 × 90 = 1915. This catches a wrong
                // gap anywhere along the row.
                EXPECT_FLOAT_EQ(row.back()->position().x, want.xLast);
                EXPECT_FLOAT_EQ(row[1]->scaleX(), want.scale);
                EXPECT_FLOAT_EQ(row[1]->rotation(), want.rotation);
                // Recipe 3 has no category buttons, so there is nothing further to compare.
                if (!c.buttons) continue;
                const CategoryButton& b = rules.rows[r].button;
                ASSERT_NE(panel.button(r), nullptr);
                EXPECT_EQ(panel.button(r)->position(), Vec2(b.pos.x, b.pos.y + o));  // slid in
                EXPECT_TRUE(panel.button(r)->isEnabled());
            }
        }
}

TEST_F(DecoratingRulesTest, ADragOnlyScrollsAndEveryRowSnapsBack) {
    for (const auto& c : kSteps) {
        build(c);
        for (int r = 0; r < panel.icons().rowCount(); ++r) {
            SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(r));
            if (c.buttons) open(r);
            const auto& row = panel.icons().icons(r);
            const float right = panel.icons().row(r).snapRight;
            // Sounds are counted from here on; the choice sound must stay silent, since a drag
            // that starts on an icon must not choose it.
            const size_t m = mark();
            // The finger travels 1800 to the left, which takes the last icon of the longest rows
            // from 1970 to 170 or from 1915 to 115, so the row has to snap back.
            touch({{300, 60}, {0, 60}, {-900, 60}, {-1500, 60}});  // far to the left
            EXPECT_EQ(count(m, "sfx/touch2"), 0);
            h().run(0.3);
            EXPECT_FLOAT_EQ(row.back()->position().x, right);  // the last icon back at the right edge
            // 2500 to the right is more than the longest row spans (1970 − 90 = 1880), so icon 0
            // overshoots its place at 90.
            touch({{0, 60}, {1500, 60}, {2500, 60}});          // far to the right
            h().run(0.3);
            EXPECT_FLOAT_EQ(row.front()->position().x, 90);
            EXPECT_EQ(panel.isPanelOpen(), true);
            if (c.buttons) {
                // Lowered before the loop opens the next row, so that one row at a time is up.
                panel.hide(r);
                h().run(0.6);
            }
        }
    }
}

TEST_F(DecoratingRulesTest, NoneClosesTheRowUnlessTheStepKeepsItOpen) {
    // Recipe 3 is left out because its row starts with a sprinkle and has no "None" icon.
    const struct {
        Step step;
        bool closes;
    } kCases[] = {{Step::Recipe1, true}, {Step::Recipe2, true}, {Step::Recipe4, false}};
    for (const auto& k : kCases)
        for (const auto& c : kSteps)
            if (c.step == k.step) {
                SCOPED_TRACE(c.name);
                build(c);
                open(0);
                tap({205, 60});  // arms the first sprinkles
                h().run(0.6);
                // Raised again so that "None" is tapped on an open row, whatever the first choice
                // did to it.
                open(0);
                const size_t m = mark();
                tap({90, 60});  // "None"
                EXPECT_EQ(count(m, "sfx/touch2"), 1);
                EXPECT_EQ(panel.isPanelOpen(), !k.closes);
                // The tap at x 205 chose icon 1, and "None" leaves that choice in place.
                EXPECT_EQ(panel.sprinkleType(), 1);  // still armed
            }
}

TEST_F(DecoratingRulesTest, APieceDroppedWellStaysAndAMissedOneGoesHome) {
    // Being over a target is not enough in recipes 2 and 4. At (668, 300) the piece is inside the
    // scoop at (614, 251), which spans x 529 to 699 and y 141 to 361, yet 100 from the glass's
    // middle at 568, so it goes home. In recipe 4, (884, 300) is inside glass 3 (x 719 to 929) but
    // 60 from its middle; 10 away, at 834, the piece stays. The home field is not read when a
    // piece stays.
    const struct {
        const char* name;
        Step step;
        Vec2 release;
        bool stays;
        Vec2 home;
        int z;
        Vec2 squash;  // the scale at once after the release
    } kDrops[] = {
        {"recipe 1, on the drink", Step::Recipe1, {566, 223}, true, {}, 0, {1, 1}},
        {"recipe 1, away", Step::Recipe1, {900, 500}, false, {567, 204}, 2, {1, 1}},
        {"recipe 2, over a scoop near the glass", Step::Recipe2, {568, 314}, true, {}, 1, {1, 1}},
        {"recipe 2, over a scoop but 100 to the side",
         Step::Recipe2,
         {668, 300},
         false,
         {568, 254},
         1,
         {0.8f, 1.2f}},
        {"recipe 4, in glass 3", Step::Recipe4, {834, 331}, true, {}, 1, {1, 1}},
        {"recipe 4, in glass 3's box but 60 to the side",
         Step::Recipe4,
         {884, 300},
         false,
         {564, 281},
         3,
         {1, 1}},
        {"recipe 4, outside every glass", Step::Recipe4, {1000, 560}, false, {564, 281}, 3, {1, 1}},
    };
    for (const auto& d : kDrops)
        for (const auto& c : kSteps)
            if (c.step == d.step) {
                SCOPED_TRACE(d.name);
                build(c);
                open(1);
                tap({220, 60});  // the first fruit
                h().run(0.8);
                ASSERT_EQ(panel.placed().size(), 1u);
                Sprite* piece = panel.placed()[0].get();
                // The icon is shown at 0.9, but the piece put on the dish has full size.
                EXPECT_FLOAT_EQ(piece->scaleX(), 1);
                // The finger takes the piece by its middle, so a piece that stays ends exactly at
                // the release point. The offset is taken off because touch adds it again.
                const Vec2 from = piece->position() - Vec2(0, o);
                touch({from, (from + d.release) * 0.5f, d.release});
                const Vec2 want = d.stays ? d.release : d.home;
                EXPECT_EQ(piece->position(), Vec2(want.x, want.y + o));
                EXPECT_EQ(piece->localZOrder(), d.z);
                // The tolerance is for the frame that touch runs after the lift, by which time the
                // squash of recipe 2 may already have begun to ease.
                EXPECT_NEAR(piece->scaleX(), d.squash.x, 0.05);
                EXPECT_NEAR(piece->scaleY(), d.squash.y, 0.05);
            }
}

TEST_F(DecoratingRulesTest, TheRowThatIsUpFromTheStartSprinklesTrailsAndToppings) {
    // Recipe 3, whose row is up without a call to open.
    build(kSteps[2]);
    const auto& row = panel.icons().icons(0);
    Sprite* panelPicture = panel.icons().panel();
    // Before a choice a drag anywhere scrolls the row.
    touch({{600, 500}, {650, 500}, {700, 500}});
    // The row follows the finger one to one: 600 to 700 moves icon 0 from 90 to 190. It is read
    // before any time passes, as the snap then brings it back.
    EXPECT_FLOAT_EQ(row[0]->position().x, 190);
    h().run(0.3);
    EXPECT_FLOAT_EQ(row[0]->position().x, 90);
    // A touch on a pie with nothing chosen does nothing.
    tap({343, 271});
    EXPECT_EQ(clip->children().size(), 0u);
    // A choice makes the row idle: a drag elsewhere no longer scrolls it.
    const size_t m = mark();
    // Icons are counted from 0, so icon 2 stands at 90 + 2 × 90 = 270.
    tap({270, 60});  // icon 2
    EXPECT_EQ(count(m, "sfx/touch2"), 1);
    EXPECT_EQ(panel.sprinkleType(), 2);
    touch({{600, 500}, {650, 500}, {700, 500}});
    EXPECT_FLOAT_EQ(row[0]->position().x, 90);
    // A finger on a pie drops one sprinkle, one more per move at +(5, 5), and sends the panel down
    // until it lifts.
    Touch t;
    // Sent by hand instead of through touch, since the finger has to stay down while the panel
    // sinks.
    t.location = {343, 271};
    panel.onTouchBegan(t);
    h().run(0.6);
    // 200 below its raised place: 78 − 200 = −122.
    EXPECT_EQ(panelPicture->position(), Vec2(568, -122));
    for (Vec2 p : {Vec2{350, 275}, Vec2{360, 280}, Vec2{370, 285}}) {
        t.location = p;
        panel.onTouchMoved(t);
        h().frame();
    }
    panel.onTouchEnded(t);
    h().run(0.6);
    EXPECT_EQ(panelPicture->position(), Vec2(568, 78));
    // One sprinkle for the touch and three for the moves; the last move at (370, 285) leaves its
    // sprinkle at (375, 290).
    ASSERT_EQ(clip->children().size(), 4u);
    EXPECT_EQ(clip->children().back()->position(), Vec2(375, 290));
    // Icons count from 0 and picture files from 1, so type 2 drops Taburan3 and type 11 below
    // places Taburan12.
    EXPECT_EQ(static_cast<Sprite*>(clip->children()[0].get())->file(), "gfx/SceneMenu3Step4/Taburan3.png");
    // A touch on the panel makes the row active again; a topping is one unclipped piece per touch.
    tap({1090, 60});  // icon 11, the first topping
    EXPECT_EQ(panel.sprinkleType(), 11);
    // The dish already holds the pies and the clip, so only the increase is checked.
    const size_t before = dish->children().size();
    // Two moves follow the touch, yet one topping appears; the clip's count must stay at 4 because
    // toppings do not go into it.
    touch({{537, 271}, {540, 275}, {545, 280}});
    EXPECT_EQ(clip->children().size(), 4u);
    ASSERT_EQ(dish->children().size(), before + 1);
    EXPECT_EQ(childrenOf(dish, "Taburan12"), 1);
}

}  // namespace
