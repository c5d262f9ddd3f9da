// The ways of giving the game its touch without dragging (and with fingers), as the desktop host
// feeds them: first the rules, case by case, on made-up clicks, fingers and keys; then a whole
// order of every dish, recorded as a child plays it with a finger at 1136 × 640, played again
// from launch with the sticky mouse's clicks and pointer motions alone, and with the keyboard's
// arrows, Space and Enter alone, each time up to the customer served.

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/director.h"
#include "game_test.h"
#include "order_player.h"
#include "platform/common/pointer_modes.h"
#include "recorded_input.h"
#include "services/custom_var.h"

using namespace engine;

namespace {

using T = PointerTouch;
using Key = PointerModes::Key;

// Turns a list of touches into one line for the failure message. An empty list gives " nothing",
// so that a case which made no touch still prints something readable.
std::string str(const std::vector<T>& ts) {
    std::string out;
    for (const T& t : ts)
        out += std::string(t.kind == T::Down   ? " down "
                           : t.kind == T::Move ? " move "
                                               : " up ") +
               std::to_string(t.p.x) + "," + std::to_string(t.p.y);
    return out.empty() ? " nothing" : out;
}

// One row of the table: `play` drives a new PointerModes built from `config`, and `touches` is
// what take() must still hold afterwards. Touches that `play` takes out itself do not belong in
// the list.
struct RuleCase {
    const char* name;
    PointerModes::Config config;
    std::function<void(PointerModes&)> play;
    std::vector<T> touches;
};

// The values go by position: sticky drag, keyboard, visible size. The small 100 x 50 area lets a
// few arrow presses run past its edges.
constexpr PointerModes::Config kPlain{}, kSticky{true, false, {1136, 640}}, kKeys{false, true, {1136, 640}},
    kSmallKeys{false, true, {100, 50}};
constexpr Vec2 A{100, 200}, B{300, 400}, C{500, 100};

TEST(PointerModes, OneTouchAtATimeMadeAsEachModeSays) {
    const RuleCase cases[] = {
        {"plain mouse: press, motion, release",
         kPlain,
         [](PointerModes& m) {
             m.mouseMotion(C);  // no button held: nothing
             // The last motion comes after the release and must add nothing, so the list ends with
             // the Up at C.
             m.mousePress(A, true), m.mouseMotion(B), m.mouseRelease(C), m.mouseMotion(A);
         },
         {{T::Down, A}, {T::Move, B}, {T::Up, C}}},
        {"plain mouse: a press on a bar starts no touch",
         kPlain,
         [](PointerModes& m) { m.mousePress(A, false), m.mouseMotion(B), m.mouseRelease(C); },
         {}},
        {"the first finger is the touch; a second is ignored, also after the first lifts",
         kPlain,
         [](PointerModes& m) {
             m.fingerDown(7, A, true), m.fingerDown(8, C, true), m.fingerMotion(8, C), m.fingerMotion(7, B);
             // Finger 8 never became the touch, so its events after finger 7 has lifted must not
             // be taken up halfway: a touch starts with a finger going down.
             m.fingerUp(8, C), m.fingerUp(7, B), m.fingerMotion(8, A), m.fingerUp(8, A);
         },
         {{T::Down, A}, {T::Move, B}, {T::Up, B}}},
        {"once the first finger lifts, the next finger down is the touch",
         kPlain,
         [](PointerModes& m) {
             // The second finger goes down at B and lifts at C with no motion between, so the Up
             // carries the place of the lift and no Move is made up for the gap.
             m.fingerDown(7, A, true), m.fingerUp(7, A), m.fingerDown(8, B, true), m.fingerUp(8, C);
         },
         {{T::Down, A}, {T::Up, A}, {T::Down, B}, {T::Up, C}}},
        {"a finger on a bar starts no touch",
         kPlain,
         [](PointerModes& m) { m.fingerDown(7, A, false), m.fingerMotion(7, B), m.fingerUp(7, B); },
         {}},
        {"the mouse is ignored while a finger is down, and a finger while the mouse is",
         kPlain,
         [](PointerModes& m) {
             // Both directions are tried in turn. While finger 7 holds the touch a whole mouse
             // click at C leaves no trace, and below finger 9 comes and goes while the mouse holds
             // it.
             m.fingerDown(7, A, true), m.mousePress(C, true), m.mouseMotion(C), m.mouseRelease(C),
                 m.fingerUp(7, B);
             m.mousePress(B, true), m.fingerDown(9, A, true), m.fingerUp(9, A), m.mouseRelease(C);
         },
         {{T::Down, A}, {T::Up, B}, {T::Down, B}, {T::Up, C}}},
        {"sticky: a click picks up, the pointer carries with no button, the next click drops",
         kSticky,
         [](PointerModes& m) {
             // In sticky mode the press alone counts: the one at A is the Down, and its release
             // makes nothing, which is what lets the motion to B carry.
             m.mouseMotion(C), m.mousePress(A, true), m.mouseRelease(A), m.mouseMotion(B);
             m.mousePress(C, true), m.mouseRelease(C), m.mouseMotion(A);
         },
         {{T::Down, A}, {T::Move, B}, {T::Up, C}}},
        {"sticky: two clicks on one spot are a tap",
         kSticky,
         [](PointerModes& m) {
             // Four calls give two touches: the first press is the Down, the second the Up, and
             // neither release adds any.
             m.mousePress(A, true), m.mouseRelease(A), m.mousePress(A, true), m.mouseRelease(A);
         },
         {{T::Down, A}, {T::Up, A}}},
        {"sticky: a press held and moved still carries after the release, until the next click",
         kSticky,
         [](PointerModes& m) {
             // The case ends on a press without a release, which shows that the drop comes with
             // the press itself.
             m.mousePress(A, true), m.mouseMotion(B), m.mouseRelease(B), m.mouseMotion(C),
                 m.mousePress(C, true);
         },
         {{T::Down, A}, {T::Move, B}, {T::Move, C}, {T::Up, C}}},
        {"sticky: a click on a bar picks nothing up, but drops what is carried",
         kSticky,
         [](PointerModes& m) {
             // The flag of a press matters just when nothing is held: false at A starts no touch,
             // while false at C still ends the one picked up at B.
             m.mousePress(A, false), m.mouseRelease(A), m.mousePress(B, true), m.mousePress(C, false);
         },
         {{T::Down, B}, {T::Up, C}}},
        {"sticky: after the game lost the touch, the next click picks up afresh",
         kSticky,
         [](PointerModes& m) {
             // After touchLost() no Up is made and the motion to B is not a Move. The click at C
             // is a Down again; were the touch still held, it would be an Up.
             m.mousePress(A, true), m.touchLost(), m.mouseMotion(B), m.mousePress(C, true);
         },
         {{T::Down, A}, {T::Down, C}}},
        {"sticky: a finger is still held down as a finger",
         kSticky,
         [](PointerModes& m) { m.fingerDown(1, A, true), m.fingerMotion(1, B), m.fingerUp(1, C); },
         {{T::Down, A}, {T::Move, B}, {T::Up, C}}},
        {"keyboard off: the keys are not taken and touch nothing",
         kPlain,
         [](PointerModes& m) {
             // keyPressed() returns whether the key was taken, and keyboardPointer() is empty when
             // the keyboard mode is off.
             EXPECT_FALSE(m.keyPressed(Key::Space, false, false));
             EXPECT_FALSE(m.keyPressed(Key::Right, false, false));
             EXPECT_FALSE(m.keyboardPointer());
         },
         {}},
        {"keyboard: arrows move the pointer from the middle; Space down, steps move, Space up",
         kKeys,
         [](PointerModes& m) {
             // The pointer starts in the middle of 1136 x 640. The motion to A made before each
             // case does not shift it.
             EXPECT_EQ(m.keyboardPointer(), Vec2(568, 320));
             // Right comes before Space, so its step of 16, from 568 to 584, shows only as the
             // place of the Down.
             m.keyPressed(Key::Right, false, false), m.keyPressed(Key::Space, false, false);
             EXPECT_TRUE(m.keyboardPressed());
             // The second argument asks for the small step: Up goes from 320 to 321. The third
             // marks a repeating key, which for an arrow still moves a full step: Left goes from
             // 584 back to 568.
             m.keyPressed(Key::Up, true, false), m.keyPressed(Key::Left, false, true), m.frameRan(0);
             m.keyPressed(Key::Space, false, true);  // a held Space repeating: still down
             m.keyPressed(Key::Down, false, false), m.keyPressed(Key::Space, false, false);
             EXPECT_FALSE(m.keyboardPressed());
         },
         {{T::Down, {584, 320}},
          {T::Move, {584, 321}},
          {T::Move, {568, 321}},
          {T::Move, {568, 305}},
          {T::Up, {568, 305}}}},
        {"keyboard: Enter taps, its up after the next frame; Enter also lifts what Space put down",
         kKeys,
         [](PointerModes& m) {
             m.keyPressed(Key::Enter, false, false);
             // Taking here shows that the Up has not been made yet, and empties the list, so the
             // Down is missing from the touches expected at the end.
             EXPECT_TRUE((m.take() == std::vector<T>{{T::Down, {568, 320}}}));
             // The first frame brings the Up of the tap; the second must not bring another.
             m.frameRan(0), m.frameRan(0);
             // A touch put down by Space outlasts the frame. Enter then makes just its Up, without
             // starting a tap of its own.
             m.keyPressed(Key::Space, false, false), m.frameRan(0), m.keyPressed(Key::Enter, false, false);
         },
         {{T::Up, {568, 320}}, {T::Down, {568, 320}}, {T::Up, {568, 320}}}},
        {"keyboard: the pointer stops at the visible area's edges",
         kSmallKeys,
         [](PointerModes& m) {
             // From the middle (50, 25), five steps of 16 would go 80 units each way, so x stops
             // at 0 and y at 50. Up raises y.
             for (int i = 0; i < 5; ++i)
                 m.keyPressed(Key::Left, false, false), m.keyPressed(Key::Up, false, false);
             EXPECT_EQ(m.keyboardPointer(), Vec2(0, 50));
             // Ten steps are 160 units, more than the full width of 100 and height of 50, so the
             // pointer crosses to the opposite corner.
             for (int i = 0; i < 10; ++i)
                 m.keyPressed(Key::Right, false, false), m.keyPressed(Key::Down, false, false);
             EXPECT_EQ(m.keyboardPointer(), Vec2(100, 0));
         },
         {}},
        {"keyboard: Space does nothing while the mouse holds the touch, and the mouse while Space does",
         kKeys,
         [](PointerModes& m) {
             // While the mouse holds the touch, Right still moves the keyboard's pointer to (584,
             // 320) but makes no Move. That is why the later Space goes down there and not at A.
             m.mousePress(A, true), m.keyPressed(Key::Space, false, false),
                 m.keyPressed(Key::Right, false, false);
             m.mouseRelease(A), m.keyPressed(Key::Space, false, false), m.mousePress(B, true),
                 m.mouseRelease(B);
         },
         {{T::Down, A}, {T::Up, A}, {T::Down, {584, 320}}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointerModes m(c.config);
        std::vector<T> got;
        // A motion with nothing held must make no touch in any mode, so no list of expected
        // touches mentions it.
        m.mouseMotion(A);
        c.play(m);
        for (const T& t : m.take()) got.push_back(t);
        EXPECT_TRUE(got == c.touches) << "made" << str(got) << "\n  not" << str(c.touches);
    }
}

// ---------------------------------------------------------------------------------------------

enum class Mode { Sticky, Keyboard };

/// The recorded order's input, played through PointerModes as the mode's own clicks or keys.
class PlayedWithoutDragging : public GameTest, public ::testing::WithParamInterface<std::tuple<Mode, int>> {
protected:
    // `served` and `frames` count frames from the launch. `served` is the frame at which the
    // customer had the dish, and `scenes` is the path that the replay must repeat.
    struct Recording {
        std::vector<RecordedInput> input;
        long frames = 0, served = 0;
        std::vector<std::string> scenes;
    };


    /// From launch: the title's Play, the hub, one order of `dish` served (no photo).
    Recording record(int dish) {
        Recording r;
        std::vector<std::string> script;
        // replay() starts with the same arguments; the recorded frame numbers mean the same
        // moments only if both games begin alike.
        start({}, {1136, 640}, 1);
        h().recordScript(&script);
        const long launched = frameNow();
        // The checks here are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. The test looks at HasFailure() before it replays.
        EXPECT_TRUE(h().runUntilScene("SceneMenu", 10));
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        EXPECT_TRUE(h().runUntilScene("SceneRequest", 0.6));
        h().run(1.2);
        std::string why;
        EXPECT_TRUE(orders::nextOrder(h(), dish, false, why)) << why;
        r.served = frameNow() - launched;
        EXPECT_NE(servedPlate(dish), nullptr);
        // The extra second makes `frames` larger than `served`, so the replay's loop reaches the
        // frame in which it checks the served customer.
        h().run(1);
        r.frames = frameNow() - launched;
        // `script` is a local, so recording into it has to stop before this method returns.
        h().recordScript(nullptr);
        r.input = parseRecordedInput(script);
        r.scenes = scenes();
        return r;
    }

    // Hands the touches made since the last take() to the game in their order. It needs `modes_`
    // to be built, which replay() does.
    void deliver() {
        for (const PointerTouch& t : modes_->take()) {
            if (t.kind == T::Down) h().down(t.p);
            if (t.kind == T::Move) h().move(t.p);
            if (t.kind == T::Up) h().up(t.p);
        }
    }

    /// The keyboard pointer walked to `to` (rounded to whole units) by arrow presses, the larger
    /// distance first at each press, big steps while they fit and then small ones, close to the
    /// straight way there; while the touch is down every press is a move.
    int walkKeys(Vec2 to) {
        // The steps are whole units, so the exact comparison with zero below could never hold for
        // a target with a fraction.
        const Vec2 target{std::round(to.x), std::round(to.y)};
        int presses = 0;
        for (;;) {
            const Vec2 at = *modes_->keyboardPointer(), d = target - at;
            if (d.x == 0 && d.y == 0) return presses;
            // For a distance of (40, -20) this gives Right, Right, Down in big steps, leaving (8,
            // -4), then 12 small presses: 15 in all. A tie goes along x.
            const bool alongX = std::abs(d.x) >= std::abs(d.y);
            const float left = std::abs(alongX ? d.x : d.y);
            const Key k = alongX ? (d.x > 0 ? Key::Right : Key::Left) : (d.y > 0 ? Key::Up : Key::Down);
            // The small step starts when less than a big one is left, so the pointer does not
            // overshoot and swing back and forth.
            modes_->keyPressed(k, left < PointerModes::kStep, false);
            // The pointer stops at the visible edges, so a target beyond them would keep this loop
            // going for ever.
            if (++presses > 5000) {
                ADD_FAILURE() << "the pointer never reached " << target.x << ", " << target.y;
                return presses;
            }
        }
    }

    /// Plays `r` from a fresh launch in `mode`; counts what the child pressed.
    void replay(const Recording& r, Mode mode, int dish) {
        start({}, {1136, 640}, 1);
        PointerModes::Config c;
        c.stickyDrag = mode == Mode::Sticky;
        c.keyboard = mode == Mode::Keyboard;
        // Read after start(), so that it is the size of the game now running.
        c.visible = Director::instance().visibleSize();
        modes_.emplace(c, Director::instance().input().lostCount());
        // A place off the screen, so that the first recorded input differs from it and sends a
        // motion.
        Vec2 mouse{-1, -1};
        size_t next = 0;
        // True between a tap played as Enter and its recorded up, which must then not be pressed
        // as well.
        bool skipUp = false;
        for (long f = 0; f < r.frames; ++f) {
            if (f == r.served) {
                EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
                EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1) << "an order is still being cooked";
                EXPECT_NE(servedPlate(dish), nullptr) << "no customer is served dish " << dish;
            }
            // Inputs of frame `f` go in before that frame runs, in recorded order. `next` carries
            // on from frame to frame.
            for (; next < r.input.size() && r.input[next].frame == f; ++next) {
                const RecordedInput& in = r.input[next];
                // The back key is no touch, so it goes straight to the game.
                if (in.kind == 'b') {
                    h().keyBack();
                    continue;
                }
                if (mode == Mode::Sticky) {
                    if (in.p != mouse) modes_->mouseMotion(in.p), mouse = in.p, ++motions_;
                    // A recorded down and a recorded up each become one full click: the first
                    // picks up, the second drops. Moves need the motion alone.
                    if (in.kind != 'm') modes_->mousePress(in.p, true), modes_->mouseRelease(in.p), ++clicks_;
                } else {
                    presses_ += walkKeys(in.p);
                    // A tap (down, then up on the same spot a frame later) is Enter; the rest Space.
                    const bool tap = in.kind == 'd' && next + 1 < r.input.size() &&
                                     r.input[next + 1].kind == 'u' && r.input[next + 1].frame == f + 1 &&
                                     r.input[next + 1].p == in.p;
                    // Nothing is pressed for this up, because frameRan() has already made it. Its
                    // place equals that of the down, so the walk above took no presses.
                    if (in.kind == 'u' && skipUp) {
                        skipUp = false;
                    } else if (in.kind != 'm') {
                        // Space switches between down and up, so the same key serves a recorded
                        // down and its later up.
                        modes_->keyPressed(tap ? Key::Enter : Key::Space, false, false);
                        ++(tap ? enters_ : spaces_);
                        skipUp = tap;
                    }
                }
                deliver();
            }
            h().frame();
            // An Enter pressed in frame 10 gets its Up here, after that frame has run, and the
            // game sees it in frame 11, just as the tap was recorded.
            modes_->frameRan(Director::instance().input().lostCount());
            deliver();
        }
        // The same list of scenes in the same order, so a replay that strayed and came back is
        // noticed too.
        EXPECT_EQ(scenes(), r.scenes) << "the replay went another way";
        EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
    }

    // Optional because it can be built only once the game has started and its visible size is
    // known.
    std::optional<PointerModes> modes_;
    int clicks_ = 0, motions_ = 0, presses_ = 0, enters_ = 0, spaces_ = 0;
};

TEST_P(PlayedWithoutDragging, AWholeOrderIsServed) {
    const auto [mode, dish] = GetParam();
    const Recording r = record(dish);
    // A recording that went wrong cannot tell anything about the mode, so nothing is replayed from
    // it.
    if (HasFailure()) return;
    replay(r, mode, dish);
    if (mode == Mode::Sticky)
        std::printf("dish %d by sticky mouse: %d clicks, %d pointer motions\n", dish, clicks_, motions_);
    else
        std::printf("dish %d by keyboard: %d arrow presses, %d Enter, %d Space\n", dish, presses_, enters_,
                    spaces_);
}

// Range leaves out its end, so the dishes are 1 to 8, each in both modes: 16 tests.
INSTANTIATE_TEST_SUITE_P(EveryDish, PlayedWithoutDragging,
                         ::testing::Combine(::testing::Values(Mode::Sticky, Mode::Keyboard),
                                            ::testing::Range(1, 9)),
                         [](const ::testing::TestParamInfo<std::tuple<Mode, int>>& i) {
                             // Gives names such as StickyDragRecipe3, without spaces or signs,
                             // which GoogleTest does not accept in a test name.
                             return std::string(std::get<0>(i.param) == Mode::Sticky ? "StickyDrag"
                                                                                     : "Keyboard") +
                                    "Recipe" + std::to_string(std::get<1>(i.param));
                         });

/// A sticky click that the game never gets (it came during a fade) holds nothing afterwards: the
/// child's next two clicks are a tap again.
TEST_F(GameTest, AStickyClickTheGameDroppedInAFadeLeavesTheNextClicksATap) {
    startAtTitle();
    h().run(2.1);
    PointerModes::Config c;
    c.stickyDrag = true;
    PointerModes modes(c, Director::instance().input().lostCount());
    const auto click = [&](Vec2 p) {
        modes.mouseMotion(p);
        modes.mousePress(p, true);
        modes.mouseRelease(p);
        for (const PointerTouch& t : modes.take()) {
            if (t.kind == T::Down) h().down(t.p);
            if (t.kind == T::Move) h().move(t.p);
            if (t.kind == T::Up) h().up(t.p);
        }
        h().frame();
        // Passing on the count of lost touches is how the modes learn that the game did not keep a
        // click. Otherwise the click in the fade would stay held, the first click on the menu
        // button would be its Up and the second a new Down.
        modes.frameRan(Director::instance().input().lostCount());
    };
    const Vec2 play = centreOf(button("gfx/Button/ButtonPlay1.png"));
    click(play);
    click(play);  // pressed and let go: Play
    // The short limit keeps the next click inside the fade, which is still running when the
    // scene's name first appears.
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.2));
    click(play);  // during the fade into the hub: the game never has it
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 1));
    h().run(1.5);
    // The title scene was already traced at the start, so the search must begin from here to find
    // the return to it.
    const size_t m = mark();
    const Vec2 menu = centreOf(button("gfx/Button/ButtonMenu1.png"));
    click(menu);
    click(menu);
    h().run(0.1);
    EXPECT_TRUE(saw(m, "scene SceneMenu")) << "the two clicks were not a tap on the menu button";
}

}  // namespace
