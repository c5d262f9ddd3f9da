// The hint hand as a child meets it in every recipe step: left alone, the step shows a pointing
// hand doing its first move (from the thing to take to where it goes, on the button to tap, over
// the area to rub); a touch puts it away and the next idle spell brings it back; it never shows
// under the leave question, nor in the steps that have a hint of their own (the fridge) or none
// (decorating). A run plays out the same, trace for trace, with the hand switched off.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/director.h"
#include "game_test.h"
#include "order_player.h"

using namespace engine;

namespace {

enum class Kind { None, Glide, Tap, Rub };

struct StepCase {
    const char* scene;
    Kind kind;
    const char* from;  ///< the picture (a file name's beginning) the hand starts on; Rub: the area
    const char* to;    ///< Glide: the picture it goes onto
    Vec2 toPoint{};    ///< and, when given, the band point it goes to (a guide not yet shown)
};

const StepCase kSteps[] = {
    {"SceneMenu1Step1", Kind::Glide, "gfx/SceneMenu1Step1/PisangUtuh.png",
     "gfx/SceneMenu1Step1/MangkokPisangBelakang"},
    {"SceneMenu1Step2", Kind::Glide, "gfx/SceneMenu1Step2/MangkokPisangBelakang",
     "gfx/SceneMenu1Step2/BlenderBelakang"},
    {"SceneMenu1Step3", Kind::Glide, "gfx/SceneMenu1Step3/BlenderBelakang",
     "gfx/SceneMenu1Step3/GelasBelakang"},
    {"SceneMenu1Step4", Kind::None, nullptr, nullptr},  // the fridge's own hint
    {"SceneMenu1Step5", Kind::None, nullptr, nullptr},  // decorating
    {"SceneMenu2Step1", Kind::Glide, "gfx/SceneMenu2Step1/MangkokBuah1Belakang", "gfx/BG/BG21Telenan"},
    {"SceneMenu2Step2", Kind::Glide, "gfx/SceneMenu2Step2/AnggurMangkokBelakang",
     "gfx/SceneMenu2Step2/BlenderBelakang"},
    {"SceneMenu2Step3", Kind::None, nullptr, nullptr},
    {"SceneMenu2Step4", Kind::Glide, "gfx/SceneMenu2Step4/Kerokan", "gfx/SceneMenu2Step4/Adonan"},
    {"SceneMenu2Step5", Kind::None, nullptr, nullptr},
    {"SceneMenu3Step1", Kind::Glide, "gfx/SceneMenu3Step1/GulaSendok",
     "gfx/SceneMenu3Step1/WadahAdonanBelakang"},
    {"SceneMenu3Step2", Kind::Tap, "gfx/Button/ButtonKuas1", nullptr},
    {"SceneMenu3Step3", Kind::Glide, "gfx/SceneMenu3Step3/CentongAdonanBelakang",
     "gfx/SceneMenu3Step3/AdonanmangkokBelakang"},
    {"SceneMenu3Step4", Kind::None, nullptr, nullptr},
    {"SceneMenu4Step1", Kind::Glide, "gfx/SceneMenu4Step1/Jelly", "gfx/SceneMenu4Step1/PanciBelakang"},
    {"SceneMenu4Step2", Kind::Glide, "gfx/SceneMenu4Step2/PenjapitBelakang",
     "gfx/SceneMenu4Step2/WaferMangkokBelakang"},
    {"SceneMenu4Step3", Kind::None, nullptr, nullptr},
    {"SceneMenu5Step1", Kind::Glide, "gfx/SceneMenu5Step1/RumputLaut",
     "gfx/SceneMenu5Step1/AlatGulungBambut"},
    // The first of the ten cut lines, at the roll's right end, shows once the knife is taken.
    {"SceneMenu5Step2",
     Kind::Glide,
     "gfx/SceneMenu5Step2/Pisau1",
     "gfx/SceneMenu5Step2/HasilJadiPotongan",
     {794, 264}},
    {"SceneMenu6Step1", Kind::Tap, "gfx/Button/ButtonPower1", nullptr},
    {"SceneMenu6Step2", Kind::Glide, "gfx/SceneMenu6Step2/BawangA", "gfx/SceneMenu6Step2/Telenan"},
    {"SceneMenu6Step3", Kind::Glide, "gfx/SceneMenu6Step3/Margarin.png", "gfx/SceneMenu6Step3/Teflon"},
    {"SceneMenu7Step1", Kind::Glide, "gfx/SceneMenu7Step1/ManggaMangkokBelakang",
     "gfx/SceneMenu7Step1/BlenderBelakang"},
    {"SceneMenu7Step2", Kind::Glide, "gfx/SceneMenu7Step2/Strawberry",
     "gfx/SceneMenu7Step2/CetakaanIsianBelakang"},
    {"SceneMenu7Step3", Kind::None, nullptr, nullptr},
    {"SceneMenu7Step4", Kind::Tap, "gfx/SceneMenu7Step4/IceCream", nullptr},
    {"SceneMenu8Step1", Kind::Glide, "gfx/SceneMenu8Step1/PemukulDaging", "gfx/SceneMenu8Step1/Daging2"},
    {"SceneMenu8Step2", Kind::Glide, "gfx/SceneMenu8Step2/BumbuSendok", "gfx/SceneMenu8Step2/Daging2"},
};

/// Touching here starts nothing in any step: the top right corner, away from every thing.
constexpr Vec2 kAside{1120, 630};
constexpr float kSlack = 12;  ///< how far outside a picture's box the fingertip may be

/// The frames of one run: left alone, a touch aside, left alone, the leave question, left alone.
constexpr int kFirstIdle = 15 * 60, kSecondIdle = 7 * 60, kUnderQuestion = 8 * 60;

class HintHand : public GameTest {
protected:
    Sprite* hand() const { return sprite("gfx/Hint/Hand.png"); }
    bool showing() const {
        const Sprite* s = hand();
        return s && s->isVisible();
    }
    /// Where the hand points, on screen: the anchor of its picture.
    Vec2 fingertip() const {
        const Sprite* s = hand();
        const Size z = s->contentSize();
        const Vec2 a = s->anchorPoint();
        return s->convertToWorldSpace({a.x * z.width, a.y * z.height}) - Director::instance().visibleOrigin();
    }
    static bool shown(const Node* n) {
        for (; n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }
    static Rect screenBox(const Node* n) {
        const Size z = n->contentSize();
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 c : {Vec2{0, 0}, Vec2{z.width, 0}, Vec2{0, z.height}, Vec2{z.width, z.height}}) {
            const Vec2 p = n->convertToWorldSpace(c) - Director::instance().visibleOrigin();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo.x - kSlack, lo.y - kSlack, hi.x - lo.x + 2 * kSlack, hi.y - lo.y + 2 * kSlack};
    }
    /// The screen boxes of every shown picture whose file begins with `prefix`.
    std::vector<Rect> boxes(const std::string& prefix) const {
        std::vector<Rect> out;
        find([&](Node* n) {
            const auto* s = dynamic_cast<Sprite*>(n);
            if (s && s->file().rfind(prefix, 0) == 0 && shown(s) && s != hand()) out.push_back(screenBox(s));
            return false;
        });
        return out;
    }
    static bool onAny(Vec2 p, const std::vector<Rect>& rs) {
        return std::any_of(rs.begin(), rs.end(), [&](const Rect& r) { return r.containsPoint(p); });
    }

    struct Seen {
        bool appeared = false;
        Vec2 start;
        std::vector<Vec2> path;  ///< the fingertip over the first showing, frame by frame
        std::vector<float> scales;
        bool goneAtTouch = false, hiddenThroughSpell = true, back = false, underQuestion = false;
    };

    /// One run on the fixed timeline, looking at the hand when it is on; returns the trace.
    std::vector<std::string> play(const char* scene, Seen* seen) {
        start(scene);
        for (int f = 0; f < kFirstIdle; ++f) {
            h().frame();
            if (!seen || !showing()) continue;
            if (!seen->appeared) seen->start = fingertip();
            seen->appeared = true;
            if (seen->path.size() < 3 * 60) {
                seen->path.push_back(fingertip());
                seen->scales.push_back(hand()->scale());
            }
        }
        h().down(kAside);
        h().frame();
        if (seen) seen->goneAtTouch = !showing();
        h().up(kAside);
        for (int f = 0; f < kSecondIdle; ++f) {
            h().frame();
            if (!seen) continue;
            if (f < 4 * 60 && showing()) seen->hiddenThroughSpell = false;
            if (showing()) seen->back = true;
        }
        h().keyBack();
        for (int f = 0; f < kUnderQuestion; ++f) {
            h().frame();
            if (seen && showing()) seen->underQuestion = true;
        }
        return eventsSince(0);
    }
};

TEST_F(HintHand, EveryStepShowsItsFirstMoveWhenLeftAloneAndTheRunIsTheSameWithoutIt) {
    const auto check = [&](const StepCase& c) {
        hints = true;
        Seen seen;
        const std::vector<std::string> withHand = play(c.scene, &seen);
        hints = false;
        EXPECT_EQ(play(c.scene, nullptr), withHand) << "the hand changed the run";
        EXPECT_EQ(hand(), nullptr) << "switched off, no hand is made";

        EXPECT_FALSE(seen.underQuestion) << "the hand showed under the leave question";
        if (c.kind == Kind::None) {
            EXPECT_FALSE(seen.appeared || seen.back);
            return;
        }
        ASSERT_TRUE(seen.appeared) << "no hand after " << kFirstIdle / 60 << " s left alone";
        EXPECT_TRUE(seen.goneAtTouch);
        EXPECT_TRUE(seen.hiddenThroughSpell) << "back before an idle spell had passed";
        EXPECT_TRUE(seen.back) << "not back after the next idle spell";

        // The same step again, to look at the pictures as they stand when the hand first shows.
        hints = true;
        start(c.scene);
        for (int f = 0; f < kFirstIdle && !showing(); ++f) h().frame();
        ASSERT_TRUE(showing());
        const std::vector<Rect> from = boxes(c.from);
        ASSERT_FALSE(from.empty()) << "no picture " << c.from;
        EXPECT_TRUE(onAny(seen.start, from))
            << "starts at " << seen.start.x << "," << seen.start.y << ", not on " << c.from;
        const auto far = [&](Vec2 p) {
            return std::abs(p.x - seen.start.x) + std::abs(p.y - seen.start.y) > 4;
        };
        if (c.kind == Kind::Glide) {
            const std::vector<Rect> to = boxes(c.to);
            ASSERT_FALSE(to.empty()) << "no picture " << c.to;
            EXPECT_TRUE(std::any_of(seen.path.begin(), seen.path.end(),
                                    [&](Vec2 p) { return onAny(p, to) && far(p); }))
                << "never reaches " << c.to;
            if (c.toPoint.x > 0) {
                const Vec2 q = onScreen(c.toPoint);
                EXPECT_TRUE(std::any_of(
                    seen.path.begin(), seen.path.end(),
                    [&](Vec2 p) { return std::abs(p.x - q.x) < kSlack && std::abs(p.y - q.y) < kSlack; }))
                    << "never reaches " << c.toPoint.x << "," << c.toPoint.y;
            }
            EXPECT_TRUE(std::any_of(seen.scales.begin(), seen.scales.end(), [](float s) { return s < 1; }))
                << "the finger is never pressed down";
        } else if (c.kind == Kind::Tap) {
            EXPECT_TRUE(std::none_of(seen.path.begin(), seen.path.end(), far)) << "a tap moves";
            EXPECT_TRUE(std::any_of(seen.scales.begin(), seen.scales.end(), [](float s) { return s < 1; }))
                << "never taps";
        } else {
            EXPECT_TRUE(
                std::all_of(seen.path.begin(), seen.path.end(), [&](Vec2 p) { return onAny(p, from); }))
                << "rubs outside " << c.from;
        }
    };
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.scene);
        check(c);
    }
}

TEST_F(HintHand, ABrushLeftOnTheMouldIsShownRubbingOverIt) {
    start("SceneMenu3Step2");
    h().run(3);
    tapOn(button("gfx/Button/ButtonKuas1.png"));
    h().run(2);  // the brush drops in
    const Sprite* mould = sprite("gfx/SceneMenu3Step2/CetakanBGLubang.png");
    h().drag(centreOf(sprite("gfx/SceneMenu3Step2/Kuas.png")), centreOf(mould));
    for (int f = 0; f < kFirstIdle && !showing(); ++f) h().frame();
    ASSERT_TRUE(showing());
    const std::vector<Rect> area = boxes("gfx/SceneMenu3Step2/CetakanBGLubang");
    float left = 1e9f, right = -1e9f;
    for (int f = 0; f < 3 * 60; ++f) {
        h().frame();
        const Vec2 p = fingertip();
        EXPECT_TRUE(onAny(p, area)) << "rubs outside the mould at " << p.x << "," << p.y;
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    EXPECT_GT(right - left, mould->contentSize().width / 2) << "the rub does not go to and fro across it";
}

TEST_F(HintHand, AFingerHeldStillIsNotLeftAlone) {
    start("SceneMenu8Step1");
    h().run(3);
    const Vec2 mallet = centreOf(sprite("gfx/SceneMenu8Step1/PemukulDaging.png"));
    h().down(mallet);
    for (int f = 0; f < 8 * 60; ++f) {
        h().frame();
        ASSERT_FALSE(showing()) << "the hand came while the mallet was held, after " << f << " frames";
    }
    h().up(mallet);
    for (int f = 0; f < kSecondIdle && !showing(); ++f) h().frame();
    EXPECT_TRUE(showing()) << "not back once the finger lifted and a spell passed";
}

TEST_F(HintHand, AWholeOrderOfEveryDishIsTracedTheSameWithAndWithoutIt) {
    for (int dish = 1; dish <= 8; ++dish) {
        SCOPED_TRACE("dish " + std::to_string(dish));
        std::vector<std::string> runs[2];
        for (bool on : {true, false}) {
            hints = on;
            start("SceneRequest");
            h().run(4);
            std::string why;
            ASSERT_TRUE(orders::nextOrder(h(), dish, false, why)) << why;
            h().run(3);
            runs[on] = eventsSince(0);
        }
        EXPECT_EQ(runs[0], runs[1]);
    }
}

}  // namespace
