// The restaurant hub, played through touches, keys and the clock.

#include <algorithm>
#include <map>

#include "engine/director.h"
#include "game_test.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

// Indexed by seat number, 236 apart from seat to seat. These points go to tap as they stand,
// without onScreen, so they hold for the 1136 by 640 screen the hub tests launch with.
constexpr Vec2 kBalloon[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};
// Cook and Close are also compared with the buttons' own positions, so each serves as both touch
// point and layer position. No and Yes answer the hub's send-away confirmation and a recipe step's
// leave popup alike.
constexpr Vec2 kCook{664, 213}, kLeave{828, 215}, kClose{940, 497}, kNo{487, 128}, kYes{651, 128},
    kMenu{68, 576};

// Puts the hub into a known state and finds its customers, balloons and dishes by picture,
// position or name. The hub's memory between scenes is in the CustomVar statics, which a launch
// resets, so a test launches first, sets the statics next and builds the hub last. Most lookups
// return nodes whether shown or hidden, and the tests ask for visibility themselves. Waits run on
// the virtual clock at 60 frames a second, so a seed and the same touches give the same run.
class Hub : public GameTest {
protected:
    /// Starts at the hub with seats already taken: {seat, dish} pairs.
    void startWithSeated(std::initializer_list<std::pair<int, int>> seated, uint32_t seed = 1) {
        start({}, {1136, 640}, seed);  // a launch resets the statics; the hub is built next
        // Left as a first opening would leave it, so the hub takes the seats below as they are
        // recorded and does not begin with a first customer.
        CustomVar::sudahMasukSceneRequest = true;
        for (auto [seat, dish] : seated) {
            // The seat and its order are two arrays with the same index and must be set together.
            // Seats run from 0 to 3 and dishes from 1 to 8, with -1 for no order.
            CustomVar::kursiPelanggan[seat] = true;
            CustomVar::idxPesananPelanggan[seat] = dish;
        }
        Director::instance().replaceScene(createScene("SceneRequest"));
        // The lookups search the running scene, so a frame passes before a test looks for anything
        // in the hub.
        h().frame();
    }
    /// The customer drawn on a seat (not the one coming through the door).
    Sprite* seated(int seat) const {
        // Where each customer's picture stands once seated. The comparison below is exact, so
        // these must equal the hub's own numbers.
        constexpr Vec2 kTargets[4] = {{143, 233}, {380, 233}, {657, 233}, {898, 233}};
        // Pictures count from 1 and seats from 0: seat 2 is drawn with Chara3.png.
        const std::string file = "gfx/SceneRequest/Chara" + std::to_string(seat + 1) + ".png";
        return static_cast<Sprite*>(find([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            // Picture and place alone could also match the customer finishing its hop, so that
            // node is ruled out by its pointer. A hidden customer is still returned, which lets a
            // test check that a seat looks empty.
            return s && s->file() == file && s->position() == kTargets[seat] && s != entering();
        }));
    }
    // Collects shown and hidden balloons alike, in the order of the layer's children. The tests
    // use a seat number as the index into this list, so the layer must hold one balloon per seat,
    // in seat order.
    std::vector<Sprite*> balloons() const {
        std::vector<Sprite*> out;
        for (auto& n : layer()->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == "gfx/SceneRequest/BallText.png")
                out.push_back(s);
        return out;
    }
    Sprite* dishOf(int seat) const {
        // The dish picture is the balloon's first child and its tag is the dish number. The order
        // can therefore be read while the balloon is still hidden, but the balloon must have that
        // child.
        return static_cast<Sprite*>(balloons()[seat]->children().front().get());
    }
    /// Taps the seat's balloon and waits for the activity popup to stand.
    void openActivity(int seat) {
        h().tap(kBalloon[seat]);
        // Long enough for the panel to have come down to its resting height of 327, so that the
        // next tap lands on a button that has stopped moving.
        h().run(1.1);
    }
    /// The activity popup, then Leave, and the send-away confirmation stands.
    void openConfirmation(int seat) {
        openActivity(seat);
        h().tap(kLeave);
        h().run(1.1);
    }
    // The node is found by name and stays on the layer, hidden, once its customer is seated, so a
    // test can still ask whether it shows.
    Sprite* entering() const { return static_cast<Sprite*>(layer()->childByName("entering customer")); }
    /// Frames until `cond`, at most `seconds`; false when the time ran out.
    template <class F>
    bool runUntil(F cond, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no time. Four
        // seconds give 240 frames, and the test after the loop still counts a condition met by the
        // last of them.
        for (long i = 0; i < static_cast<long>(seconds * 60); ++i) {
            if (cond()) return true;
            h().frame();
        }
        return cond();
    }
};

// Launches with 400 fixed seeds and counts which seat the first customer is meant for. An even
// choice gives about 100 a seat with a standard deviation near 8.7, so the tolerance of 35 is
// about four deviations, and fixed seeds make the result repeatable.
TEST_F(Hub, FirstOpeningLetsOneCustomerInOnAUniformSeat) {
    std::map<int, int> seats;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        start("SceneRequest", {1136, 640}, seed);
        // The static holds the seat of the customer standing at the door, and -1 when nobody
        // stands there.
        ASSERT_NE(CustomVar::idxPelangganBerdiri, -1);
        ++seats[CustomVar::idxPelangganBerdiri];
        EXPECT_TRUE(CustomVar::sudahMasukSceneRequest);
    }
    // A seat that was never chosen would be missing from the map and so skipped by the loop below;
    // the size check catches that.
    ASSERT_EQ(seats.size(), 4u);
    for (auto [seat, n] : seats) EXPECT_NEAR(n, 100, 35) << "seat " << seat;
    EXPECT_EQ(count(0, "sfx/general_welcome.ogg"), 1);  // the last launch's one customer
}

TEST_F(Hub, DoorHopAndBalloonTimings) {
    start("SceneRequest");
    // Read at once, because the value goes back to -1 as soon as the customer starts its hop.
    const int s = CustomVar::idxPelangganBerdiri;
    auto* right = sprite("gfx/SceneRequest/Pintu1.png");
    auto* left = sprite("gfx/SceneRequest/Pintu2.png");
    // The first customer's welcome was played during the start, before this mark, so the one
    // welcome counted at the end belongs to the second customer.
    const size_t m = mark();
    h().run(1 + 1 / 60.0);  // the frame at 1 s: the doors are open
    EXPECT_EQ(right->position().x, 647 + 90);
    EXPECT_EQ(left->position().x, 483 - 90);
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, -1);  // hopping now
    EXPECT_EQ(entering()->localZOrder(), 2);
    // Brings the clock to about 3.97 s, just short of the landing; the next 0.1 s crosses 4 s. The
    // two looks together pin the moment down.
    h().run(2.95);
    EXPECT_FALSE(seated(s)->isVisible());
    h().run(0.1);  // 4 s: seated, and the door closed again
    EXPECT_TRUE(seated(s)->isVisible());
    EXPECT_FALSE(entering()->isVisible());
    EXPECT_FALSE(balloons()[s]->isVisible());
    EXPECT_EQ(right->position().x, 647);
    EXPECT_EQ(left->position().x, 483);
    h().run(0.5);  // 4.5 s: the balloon, and the next customer at the door
    EXPECT_TRUE(balloons()[s]->isVisible());
    EXPECT_EQ(count(m, "sfx/touch3.ogg"), 1);
    EXPECT_EQ(count(m, "sfx/general_welcome.ogg"), 1);
}

// Follows four arrivals in turn, noting each seat and order, then waits to see that a full room
// calls nobody.
TEST_F(Hub, FourFullChairsAndNobodyMoreAndOrdersNeverRepeatBackToBack) {
    for (uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        start("SceneRequest", {1136, 640}, seed);
        std::vector<int> orders;
        int lastSeat = -1;
        for (int i = 0; i < 4; ++i) {
            const int seat = CustomVar::idxPelangganBerdiri;
            // The next customer must be at the door in the very frame in which the previous
            // balloon appeared, since no time passes between the end of one round and this check.
            ASSERT_NE(seat, -1);
            ASSERT_NE(seat, lastSeat);
            lastSeat = seat;
            h().run(1.1);
            orders.push_back(dishOf(seat)->tag());
            // A balloon comes 4.5 s after its customer reaches the door. With 1.1 s already run,
            // about 3.4 s remain of the 4 allowed.
            ASSERT_TRUE(runUntil([&] { return balloons()[seat]->isVisible(); }, 4));
        }
        // Compares neighbours alone: 3, 5, 3 passes and 3, 3, 5 does not.
        for (size_t i = 1; i < orders.size(); ++i) EXPECT_NE(orders[i], orders[i - 1]);
        const size_t m = mark();
        // More than four times the 4.5 s one customer takes, so a fifth would have been welcomed
        // by now.
        h().run(20);
        EXPECT_EQ(count(m, "general_welcome"), 0);
        for (auto* b : balloons()) EXPECT_TRUE(b->isVisible());
    }
}

// Walks through both popups in one launch. The panel pointers are kept from step to step, because
// a closed popup is moved out of view and its nodes stay.
TEST_F(Hub, ActivityPopupCloseNoAndTheInertMenu) {
    startWithSeated({{2, 5}});
    h().run(0.2);
    size_t m = mark();
    h().tap({600, 600});  // outside every balloon: claimed, nothing happens
    // The message after the check is evaluated on failure alone, so front() is not called on an
    // empty list.
    EXPECT_TRUE(eventsSince(m).empty()) << eventsSince(m).front();
    h().tap(kBalloon[2]);
    h().run(1.1);
    auto* panel = sprite("gfx/SceneAktifitas/Panel.png");
    EXPECT_EQ(panel->position().y, 327);
    EXPECT_EQ(count(m, "sfx/touch2.ogg"), 1);
    EXPECT_EQ(count(m, "sfx/feedback_lets_get_started.ogg"), 1);
    ASSERT_NE(sprite("gfx/SceneAktifitas/Menu5.png"), nullptr);  // the card of dish 5

    m = mark();
    h().keyBack();  // the menu button and back are inert while a popup is open
    h().tap(kMenu);
    h().tap(kBalloon[2]);
    h().run(0.6);
    EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
    EXPECT_EQ(count(m, "sfx/touch2"), 0);

    h().tap(kLeave);
    h().run(1.1);
    auto* confirm = sprite("gfx/SceneNotifikasi/Panel.png");
    EXPECT_EQ(confirm->position().y, 269);
    h().tap(kNo);  // back to the activity popup, which stayed
    h().run(1.1);
    // Put away, the confirmation rests 800 above its standing height of 269, beyond the screen's
    // top at 640.
    EXPECT_EQ(confirm->position().y, 1069);
    EXPECT_EQ(panel->position().y, 327);
    h().tap(kClose);
    h().run(1.1);
    // The activity panel goes 700 up, from 327 to 1027. Its height differs from the
    // confirmation's, so each has its own expected number.
    EXPECT_EQ(panel->position().y, 1027);
    m = mark();
    h().tap(kBalloon[2]);  // live again
    EXPECT_EQ(count(m, "sfx/touch2.ogg"), 1);
}

// Reopens the popup 0.2 s into its way out. The buttons are checked along with the panel, since a
// button stopped part way would miss its touch point even with the panel in place.
TEST_F(Hub, ABalloonTappedWhileTheActivityPopupLeavesBringsItWholeBack) {
    startWithSeated({{2, 5}});
    h().run(0.2);
    h().tap(kBalloon[2]);
    h().run(1.1);
    h().tap(kClose);
    h().run(0.2);  // the popup is on its way up
    h().tap(kBalloon[2]);
    h().run(1.5);
    EXPECT_EQ(sprite("gfx/SceneAktifitas/Panel.png")->position(), Vec2(568, 327));
    EXPECT_EQ(button("gfx/Button/ButtonClose1.png")->position(), kClose);
    EXPECT_EQ(button("gfx/Button/ButtonCook1.png")->position(), kCook);
    const size_t m = mark();
    h().tap(kClose);
    EXPECT_EQ(count(m, "sfx/touch.ogg"), 1);
}

// Seat 2 is the only one taken, so Yes empties the room. The seat and balloon must vanish with the
// tap itself, and the looks at 1.9 s and 2.1 s bracket the 2 s wait for the next welcome.
TEST_F(Hub, YesSendsTheCustomerAwayAndAnEmptyRoomCallsTheNextOne2sLater) {
    startWithSeated({{2, 5}});
    h().run(0.2);
    openConfirmation(2);
    const size_t m = mark();
    h().tap(kYes);
    EXPECT_FALSE(seated(2)->isVisible());
    EXPECT_FALSE(balloons()[2]->isVisible());
    h().run(1.9);
    EXPECT_EQ(count(m, "general_welcome"), 0);
    h().run(0.2);
    EXPECT_EQ(count(m, "general_welcome"), 1);
}

TEST_F(Hub, YesWithOthersSeatedBringsNobody) {
    startWithSeated({{0, 1}, {3, 4}});
    h().run(0.2);
    openConfirmation(0);
    const size_t m = mark();
    h().tap(kYes);
    // Three times the 2 s after which an empty room would have called someone.
    h().run(6);
    EXPECT_EQ(count(m, "general_welcome"), 0);
    EXPECT_TRUE(balloons()[3]->isVisible());
}

// A fresh launch for each dish, so no selection carries over from the one before.
TEST_F(Hub, CookOpensStepOneOfTheOrderedDish) {
    for (int dish = 1; dish <= 8; ++dish) {
        SCOPED_TRACE(dish);
        startWithSeated({{1, dish}});
        h().run(0.2);
        h().tap(kBalloon[1]);
        h().run(1.1);
        h().tap(kCook);
        const std::string step = "SceneMenu" + std::to_string(dish) + "Step1";
        EXPECT_EQ(h().trace().lastScene(), step);
        EXPECT_EQ(CustomVar::idxSelectedPelanggan, 1);
        EXPECT_EQ(CustomVar::idxSelectedPesanan, dish);
        EXPECT_EQ(CustomVar::RequestMenu, dish);
        // Cooking does not free the chair: seat and order stay recorded, so the hub can serve or
        // dismiss this customer when the child comes back.
        EXPECT_TRUE(CustomVar::kursiPelanggan[1]);
        EXPECT_EQ(CustomVar::idxPesananPelanggan[1], dish);
    }
}

TEST_F(Hub, TripToTheTitleMenuKeepsSeatedHoppingAndWaitingCustomers) {
    start("SceneRequest", {1136, 640}, 5);
    const int first = CustomVar::idxPelangganBerdiri;
    // The second customer arrives at 4.5 s and would begin its hop a second later, so at 4.6 s one
    // customer sits and the other still waits.
    h().run(4.6);  // the first sits; the second is at the door
    const int second = CustomVar::idxPelangganBerdiri;
    ASSERT_NE(second, -1);
    const int firstDish = dishOf(first)->tag();
    h().tap(kMenu);
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
    EXPECT_TRUE(CustomVar::kursiPelanggan[first]);
    EXPECT_FALSE(CustomVar::kursiPelanggan[second]);  // not on its chair yet
    h().run(2);
    tapOn(button("gfx/Button/ButtonPlay1.png"));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    h().frame();
    // Seated as they were, with their orders; the one at the door comes in first.
    EXPECT_TRUE(seated(first)->isVisible());
    EXPECT_TRUE(balloons()[first]->isVisible());
    EXPECT_EQ(dishOf(first)->tag(), firstDish);
    auto* e = entering();
    EXPECT_TRUE(e->isVisible());
    EXPECT_FLOAT_EQ(e->scaleX(), 0.65f);
    EXPECT_EQ(e->position(), Vec2(565, 395));
    // Together with the next wait this brackets the start of the hop: still at the door after
    // about 0.47 s, away from it after about 0.67 s.
    h().run(0.45);
    EXPECT_EQ(e->position(), Vec2(565, 395));
    h().run(0.2);  // its hop started 0.5 s after the opening
    EXPECT_NE(e->position(), Vec2(565, 395));
    EXPECT_EQ(CustomVar::idxPelangganBerdiri, -1);
}

// Once it has left the door, a customer counts as having its chair, unlike one still waiting
// there. The rebuilt hub shows it seated at once and does not play the hop again.
TEST_F(Hub, TripWhileACustomerHopsSeatsItWithItsBalloon) {
    start("SceneRequest", {1136, 640}, 7);
    const int seat = CustomVar::idxPelangganBerdiri;
    h().run(2);  // half way through the hop
    h().tap(kMenu);
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
    EXPECT_TRUE(CustomVar::kursiPelanggan[seat]);
    h().run(2);
    tapOn(button("gfx/Button/ButtonPlay1.png"));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    h().frame();
    EXPECT_TRUE(seated(seat)->isVisible());
    EXPECT_TRUE(balloons()[seat]->isVisible());
    EXPECT_FALSE(entering()->isVisible());
}

// Sets the statics as a finished recipe leaves them, with seat 1 selected and its dish 3 cooked,
// and opens the hub on them. The chairs and the selection must agree for the hub to serve.
TEST_F(Hub, ServedCustomerGetsThePlateTheCheckMarkBlinksAndTheyLeave) {
    start({}, {1136, 640});
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::idxSelectedPesanan = 3;
    CustomVar::sudahMasukSceneRequest = true;
    CustomVar::kursiPelanggan = {true, true, false, false};
    CustomVar::idxPesananPelanggan = {5, 3, -1, -1};
    // Marked before the hub is built, because the eating sound comes with its opening.
    const size_t m = mark();
    Director::instance().replaceScene(createScene("SceneRequest"));
    h().frame();
    auto* plate = static_cast<Sprite*>(find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        // The parent check tells the plate from a dish picture in a balloon: the plate hangs
        // directly on the layer, the other on its balloon.
        return s && s->file() == "gfx/SceneRequest/3.png" && s->isVisible() &&
               s->parent() == n->scene()->childByTag(1);
    }));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->position(), Vec2(380, 223 - 65));
    EXPECT_EQ(count(m, "sfx/chara_menu1.ogg 0"), 1);
    EXPECT_FALSE(balloons()[1]->isVisible());
    EXPECT_TRUE(balloons()[0]->isVisible());  // the other customer keeps its balloon
    auto* check = sprite("gfx/Ceklis.png");
    EXPECT_EQ(check->position(), Vec2(380, 223));
    // The mark is off at 0.4 s and on again at 0.6 s, which shows that it blinks. By 1.6 s mark,
    // customer and plate are gone and the chair is free.
    h().run(0.4);
    EXPECT_FALSE(check->isVisible());
    h().run(0.2);
    EXPECT_TRUE(check->isVisible());
    h().run(1.0);  // 1.6 s
    EXPECT_FALSE(check->isVisible());
    EXPECT_FALSE(seated(1)->isVisible());
    EXPECT_FALSE(plate->isVisible());
    EXPECT_FALSE(CustomVar::kursiPelanggan[1]);
    h().run(5);
    EXPECT_EQ(count(m, "general_welcome"), 0);  // someone still sits: nobody new
}

TEST_F(Hub, AbandoningTheDishInItsRecipeSendsThatCustomerAway) {
    startWithSeated({{1, 6}, {2, 3}});
    h().run(0.2);
    h().tap(kBalloon[1]);
    h().run(1.1);
    h().tap(kCook);
    ASSERT_TRUE(h().runUntilScene("SceneMenu6Step1", 0.1));
    h().run(0.6);
    h().keyBack();  // the step's leave popup
    h().run(1.1);
    h().tap(kYes);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    h().frame();
    EXPECT_FALSE(seated(1)->isVisible());
    EXPECT_FALSE(balloons()[1]->isVisible());
    EXPECT_TRUE(seated(2)->isVisible());  // the others stay as they were
    EXPECT_TRUE(balloons()[2]->isVisible());
    EXPECT_EQ(dishOf(2)->tag(), 3);
}

// The recipe is entered through Cook, so the selected seat is set, and then jumps to its third
// step. No launch comes between, so the statics still name seat 0 when the leave popup is
// answered.
TEST_F(Hub, AbandoningRecipeOneInAMiddleStepFreesThatSeat) {
    startWithSeated({{0, 1}, {3, 7}});
    h().run(0.2);
    h().tap(kBalloon[0]);
    h().run(1.1);
    h().tap(kCook);
    ASSERT_TRUE(h().runUntilScene("SceneMenu1Step1", 0.1));
    h().run(0.6);
    Director::instance().replaceScene(createScene("SceneMenu1Step3"));  // on to the middle of the recipe
    ASSERT_TRUE(h().runUntilScene("SceneMenu1Step3", 0.1));
    h().run(0.6);
    h().keyBack();
    h().run(1.1);
    h().tap(kYes);
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    h().frame();
    EXPECT_FALSE(seated(0)->isVisible());
    EXPECT_TRUE(seated(3)->isVisible());
    EXPECT_TRUE(balloons()[3]->isVisible());
}

// Sets no statics by hand. The seed settles seat and dish, and the test reads both from the
// running game, so another seed would need no new numbers.
TEST_F(Hub, FromLaunchPlayACustomerCookTheOrderedDish) {
    startAtTitle(9);
    h().run(2.1);
    tapOn(button("gfx/Button/ButtonPlay1.png"));
    ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
    const int seat = CustomVar::idxPelangganBerdiri;
    ASSERT_TRUE(runUntil([&] { return balloons()[seat]->isVisible(); }, 6));
    const int dish = dishOf(seat)->tag();
    h().tap(kBalloon[seat]);
    h().run(1.1);
    h().tap(kCook);
    ASSERT_TRUE(h().runUntilScene("SceneMenu" + std::to_string(dish) + "Step1", 0.1));
}

TEST_F(Hub, ASeatWhoseDishWasServedOrAbandonedIsNotServedAgainUncooked) {
    // A later customer on the same seat orders the same dish; the child goes to the title menu
    // and back through Play. That customer waits with its balloon: nobody cooked for it.
    struct Case {
        const char* name;
        int seat, dish;
        bool finished;  // the dish was served, else abandoned through its recipe's leave popup
    };
    // The abandoned case must use dish 1, because its branch below waits for that recipe's first
    // step by name.
    const Case cases[] = {{"abandoned in its recipe", 0, 1, false}, {"served", 1, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.finished) {
            start({}, {1136, 640});
            CustomVar::idxSelectedPelanggan = c.seat;
            CustomVar::idxSelectedPesanan = c.dish;
            CustomVar::sudahMasukSceneRequest = true;
            CustomVar::kursiPelanggan[c.seat] = true;
            CustomVar::idxPesananPelanggan[c.seat] = c.dish;
            Director::instance().replaceScene(createScene("SceneRequest"));  // back from the finish
            h().frame();
            h().run(2);  // served and gone
        } else {
            startWithSeated({{c.seat, c.dish}});
            h().run(0.2);
            h().tap(kBalloon[c.seat]);
            h().run(1.1);
            h().tap(kCook);
            ASSERT_TRUE(h().runUntilScene("SceneMenu1Step1", 0.1));
            h().run(0.6);
            h().keyBack();
            h().run(1.1);
            h().tap(kYes);
            ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
            h().run(0.6);
        }
        // Both branches must end with the seat empty, or the later checks could be met by the old
        // customer.
        ASSERT_FALSE(seated(c.seat)->isVisible());
        h().tap(kMenu);
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 0.1));
        h().run(1);
        // What the hub would have recorded of a new customer there with the same order.
        CustomVar::kursiPelanggan = {false, false, false, false};
        // The statics are rewritten while the title menu runs, after the hub has stored its state
        // and before Play builds it anew. The selected seat and dish are left alone on purpose,
        // since a stale selection is what could serve this customer uncooked.
        CustomVar::idxPesananPelanggan = {-1, -1, -1, -1};
        CustomVar::idxPelangganBerdiri = -1;
        CustomVar::kursiPelanggan[c.seat] = true;
        CustomVar::idxPesananPelanggan[c.seat] = c.dish;
        const size_t m = mark();
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
        h().frame();
        EXPECT_TRUE(seated(c.seat)->isVisible());
        EXPECT_TRUE(balloons()[c.seat]->isVisible());
        EXPECT_EQ(dishOf(c.seat)->tag(), c.dish);
        EXPECT_EQ(count(m, "sfx/chara_menu1.ogg"), 0);
        EXPECT_FALSE(sprite("gfx/Ceklis.png")->isVisible());
        // Longer than the 1.6 s in which a served customer has eaten and left.
        h().run(2);
        EXPECT_TRUE(seated(c.seat)->isVisible());  // still waiting, not eating
        EXPECT_FALSE(sprite("gfx/Ceklis.png")->isVisible());
    }
}

TEST_F(Hub, APopupThatClosesTakesNoSecondPress) {
    {
        SCOPED_TRACE("Yes twice, in consecutive frames");
        startWithSeated({{2, 5}});
        h().run(0.2);
        openConfirmation(2);
        const size_t m = mark();
        // Two full presses with one frame each and no pause, so the second comes while the
        // confirmation is only starting to leave. If it were taken, a second customer would be
        // called and the counts below would double.
        h().down(kYes);
        h().frame();
        h().up(kYes);
        h().down(kYes);
        h().frame();
        h().up(kYes);
        h().frame();
        h().run(2.1);  // the empty room calls one customer, through one pair of doors
        EXPECT_EQ(count(m, "general_welcome"), 1);
        EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 1);
        h().run(3);
        EXPECT_EQ(count(m, "general_welcome"), 1);
        EXPECT_EQ(count(m, "sfx/bahan_masuk.ogg"), 2);
    }
    {
        SCOPED_TRACE("Close, then Cook while the popup slides away");
        startWithSeated({{2, 5}});
        h().run(0.2);
        openActivity(2);
        const size_t m = mark();
        h().tap(kClose);
        // No time is run after Close, so Cook and Leave are pressed while their buttons are still
        // close to their places.
        h().tap(kCook);
        h().tap(kLeave);
        h().run(1.1);
        EXPECT_EQ(h().trace().lastScene(), "SceneRequest");
        EXPECT_EQ(count(m, "sfx/touch.ogg"), 1);  // the Close alone
        // Either state passes: the panel hidden, or shown but parked above the screen's top edge
        // at 640.
        EXPECT_FALSE(sprite("gfx/SceneNotifikasi/Panel.png")->isVisible() &&
                     sprite("gfx/SceneNotifikasi/Panel.png")->position().y < 640);
    }
}

TEST_F(Hub, ACustomerRaisedForItsHopStaysUnderAnOpenPopup) {
    start("SceneRequest", {1136, 640}, 5);
    const int first = CustomVar::idxPelangganBerdiri;
    h().run(4.6);  // the first sits with its balloon; the second is at the door
    ASSERT_NE(CustomVar::idxPelangganBerdiri, -1);
    h().tap(kBalloon[first]);
    // From 4.6 s to 5.8 s. The second customer came at 4.5 s and hops a second later, so its raise
    // to order 2 happens under a popup that is already open.
    h().run(1.2);  // the second is raised for its hop while the popup is open
    ASSERT_EQ(entering()->localZOrder(), 2);
    ASSERT_TRUE(entering()->isVisible());
    const auto& drawn = layer()->children();  // in draw order
    // Gives a node's place among the layer's children, where a larger number is drawn later and so
    // on top. The node must be a direct child: one not found gets the list's size.
    auto index = [&](const Node* n) {
        return std::find_if(drawn.begin(), drawn.end(), [&](const auto& c) { return c.get() == n; }) -
               drawn.begin();
    };
    const Node* dimmer = find([](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->file() == "gfx/BackgroundTransparan.png" && s->isVisible();
    });
    ASSERT_NE(dimmer, nullptr);
    EXPECT_LT(index(entering()), index(dimmer));
    EXPECT_LT(index(entering()), index(sprite("gfx/SceneAktifitas/Panel.png")));
    // The Cook button sits inside a container, so its parent is the node with a place among the
    // layer's children.
    EXPECT_LT(index(entering()), index(button("gfx/Button/ButtonCook1.png")->parent()));
}

// Play is pressed once before and once after the title starts the theme. Counting from the launch
// shows that exactly one of the two scenes starts it, and with the music off neither does.
TEST_F(Hub, TheMainThemePlaysInTheHubHoweverSoonPlayIsPressed) {
    struct Case {
        const char* name;
        bool music;
        double beforePlay;  // seconds on the title menu
    };
    const Case cases[] = {{"Play at once", true, 0.5},
                          {"Play after the title started the theme", true, 2.5},
                          {"Play at once, music off", false, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAtTitle();
        // Switched off after the launch and before the theme is due, so no start is traced at all.
        if (!c.music) TarveloAudio::setMusicEnabled(false);
        h().run(c.beforePlay);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.1));
        h().run(3);
        EXPECT_EQ(count(0, "sfx/theme.ogg"), c.music ? 1 : 0);  // started once, never restarted
        EXPECT_EQ(TarveloAudio::isBackgroundMusicPlaying(), c.music);
    }
}

// Here no time at all passes between closing and reopening, and the confirmation is put through
// the same as the activity popup. A slide out that went on beside the new slide in would leave a
// panel or button at the wrong height.
TEST_F(Hub, APopupOpenedAgainWhileItSlidesAwayEndsInView) {
    startWithSeated({{2, 5}});
    h().run(0.2);
    h().tap(kBalloon[2]);
    h().run(1.1);
    h().tap(kClose);
    h().tap(kBalloon[2]);  // live again at once: the popup comes back while it slides away
    h().run(1.2);
    EXPECT_EQ(sprite("gfx/SceneAktifitas/Panel.png")->position().y, 327);
    EXPECT_EQ(button("gfx/Button/ButtonCook1.png")->position(), Vec2(664, 213));
    h().tap(kLeave);
    h().run(1.1);
    // No returns to the activity popup, whose Leave must work at once for the confirmation to be
    // called back while it is still moving.
    h().tap(kNo);
    h().tap(kLeave);  // the confirmation again, while it slides away
    h().run(1.2);
    EXPECT_EQ(sprite("gfx/SceneNotifikasi/Panel.png")->position().y, 269);
    EXPECT_EQ(button("gfx/Button/ButtonOk1.png")->position(), Vec2(651, 128));
}

}  // namespace
