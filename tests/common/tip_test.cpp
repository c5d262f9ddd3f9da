// The tip-and-pour timeline: each row's call-backs fire at their moments, in order — tipped once
// the vessel stands over the target at its full tilt, ending once the hold is over, upright once
// it has turned back, atHome at home, gone once it has moved away — and a part a row leaves out
// takes no time. A spoon's bowl leaves with the spoon from the moment the spoon reaches it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "scenes/common/gestures/tip.h"
#include "test_support.h"

namespace {

using namespace engine;

/// A call-back as it fired: its moment's name, the frame (the row's first step is frame 0) and
/// where the vessel stood.
struct Fired {
    std::string moment;
    int frame;
    Vec2 at;
    float rotation;
};

class TipTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = runNewScene();
        vessel = layer->addChild(Node::create());
    }
    /// The call-backs of every moment, each recording itself.
    Tip recording(Tip row) {
        row.tipped = {note("tipped")};
        row.ending = {note("ending")};
        row.upright = {note("upright")};
        row.atHome = {note("atHome")};
        row.gone = {note("gone")};
        return row;
    }
    std::function<void()> note(std::string moment) {
        return [this, moment] {
            fired.push_back(
                {moment, static_cast<int>(drive.frame() - start), vessel->position(), vessel->rotation()});
        };
    }
    /// Runs `row` on the vessel until it is still; the frame it ended on, counting from its
    /// first step (frame 0), bounded.
    int run(const Tip& row) {
        start = drive.frame() + 1;
        vessel->runAction(tip(row));
        for (int f = 0; f < 1000; ++f) {
            drive.frames(1);
            if (vessel->numberOfRunningActions() == 0) return f;
        }
        ADD_FAILURE() << "the tip still runs after 1000 frames";
        return -1;
    }
    Layer* layer = nullptr;
    Node* vessel = nullptr;
    unsigned long start = 0;
    std::vector<Fired> fired;
};

TEST_F(TipTest, EachMomentFiresWhereTheVesselStandsThen) {
    struct Case {
        const char* name;
        Tip row;
        float startRotation;
        std::vector<Fired> expected;  // frames at 60 a second; the row's first step is frame 0
        int frames;                   // the frame the vessel is still from
    };
    const std::vector<Case> cases = {
        // 0.5 s over, 0.5 s tilting, 1 s held, 0.5 s back, 0.5 s home, 1 s away.
        {"a still hold, then home and away",
         {.over = {100, 50}, .tilt = -60, .hold = 1, .home = Vec2{10, 20}, .away = {500, 0}},
         0,
         {{"tipped", 60, {100, 50}, -60},
          {"ending", 120, {100, 50}, -60},
          {"upright", 150, {100, 50}, 0},
          {"atHome", 180, {10, 20}, 0},
          {"gone", 240, {510, 20}, 0}},
         240},
        // 0.5 s over while tilting, a 0.7 s shake that ends where it began, 0.5 s back by 105°
        // (upright at 5°), no home: 1 s away from over the target.
        {"tilted on the way, shaken, turned back by its own angle, away from over the target",
         {.over = {100, 50},
          .tilt = -100,
          .together = true,
          .untilt = 105,
          .holding = {JumpBy::create(0.7, {0, 0}, 20, 2)},
          .away = {1000, 0}},
         0,
         {{"tipped", 30, {100, 50}, -100},
          {"ending", 72, {100, 50}, -100},
          {"upright", 102, {100, 50}, 5},
          {"gone", 162, {1100, 50}, 5}},
         162},
        // From 30°: a 0.5 s hop over, a 0.2 s turn to −60°, 0.5 s held, 0.2 s to 0°; no home, no
        // away: it stays over the target and the sequence ends as it stands upright.
        {"to an angle from a turned start, hopping over, staying there",
         {.over = {100, 0}, .tilt = -60, .turn = 0.2, .hop = 30, .toAngle = true, .hold = 0.5},
         30,
         {{"tipped", 42, {100, 0}, -60}, {"ending", 72, {100, 0}, -60}, {"upright", 84, {100, 0}, 0}},
         84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        vessel->setPosition({0, 0});
        vessel->setRotation(c.startRotation);
        EXPECT_EQ(run(recording(c.row)), c.frames);
        ASSERT_EQ(fired.size(), c.expected.size());
        for (size_t i = 0; i < fired.size(); ++i) {
            SCOPED_TRACE(c.expected[i].moment);
            EXPECT_EQ(fired[i].moment, c.expected[i].moment);
            EXPECT_EQ(fired[i].frame, c.expected[i].frame);
            EXPECT_NEAR(fired[i].at.x, c.expected[i].at.x, 1e-3);
            EXPECT_NEAR(fired[i].at.y, c.expected[i].at.y, 1e-3);
            EXPECT_NEAR(fired[i].rotation, c.expected[i].rotation, 1e-3);
        }
    }
}

TEST_F(TipTest, TheCallsOfOneMomentFireInTheOrderWritten) {
    std::vector<std::string> order;
    const auto say = [&order](const char* what) { return [&order, what] { order.push_back(what); }; };
    run({.over = {100, 50},
         .tilt = -65,
         .hold = 0.5,
         .tipped = {say("front up"), say("pour sound")},
         .ending = {say("front down"), say("sound stopped")},
         .upright = {say("input back"), say("moving sound")}});
    EXPECT_EQ(order, (std::vector<std::string>{"front up", "pour sound", "front down", "sound stopped",
                                               "input back", "moving sound"}));
}

TEST_F(TipTest, ASpoonsBowlLeavesWithTheSpoonOnceItIsBack) {
    const Vec2 bowlAt{300, 20};
    Node* bowl = layer->addChild(Node::create());
    bowl->setPosition(bowlAt);
    vessel->setPosition(bowlAt);
    std::vector<float> tiltAtSound;
    Tip spoon = spoonTip({100, 50}, bowlAt, [&] { tiltAtSound.push_back(vessel->rotation()); });
    bool home = false;
    spoon.atHome = {[&] { home = true; }};
    vessel->runAction(tip(spoon));
    bowl->runAction(leavesWithSpoon());
    int together = 0;
    for (int f = 0; f < 300 && (vessel->numberOfRunningActions() > 0 || bowl->numberOfRunningActions() > 0);
         ++f) {
        drive.frames(1);
        if (!home) {
            EXPECT_EQ(bowl->position(), bowlAt) << "the bowl moved before the spoon was back, frame " << f;
        } else {
            EXPECT_NEAR(bowl->position().x, vessel->position().x, 1e-3) << "frame " << f;
            EXPECT_NEAR(bowl->position().y, vessel->position().y, 1e-3) << "frame " << f;
            ++together;
        }
    }
    EXPECT_EQ(tiltAtSound, std::vector<float>{-5});
    EXPECT_GT(together, 1) << "the spoon never came back";
    EXPECT_NEAR(bowl->position().x, bowlAt.x + 600, 1e-3);
}

}  // namespace
