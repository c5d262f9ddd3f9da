// The leave question at the riskiest moments of every recipe step. A whole order of each dish is
// played once through touches and its input recorded; then, for each step, the order is replayed
// up to a moment of that step, the question is opened, held 10 s and answered No:
// - in the wait between the step's last touch and its end (a pour, a closing delay, the seconds
//   before a finish), nothing of the step happens while the question is open, and afterwards the
//   step ends exactly as it did without the question, every scene, sound and shell call later by
//   just the time the question was open;
// - in the middle of a drag, the finger is lost, and the same drag made again after No finishes
//   the step into the same scene.
// Where both moments fall in a frozen phase of the step (back is ignored there), the latest
// earlier moment at which the question opens is taken instead: every step is asked at least once.
// Either way the panel lies whole above everything, and its pixels do not change while it waits.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/director.h"
#include "engine/host/image_file.h"
#include "game_test.h"
#include "order_player.h"
#include "recorded_input.h"

namespace {

using namespace engine;

constexpr Vec2 kNo{487, 128};
constexpr int kHeld = 600;  // frames the question stays open

using Input = RecordedInput;

/// The trace lines a child's run is compared by: scenes, sounds started (without their ids),
/// shell calls, files and stored values; the question's own two sounds are left out.
struct Line {
    long frame;
    std::string what;
};

Line comparable(const std::string& traced) {
    // "12.345 sound play 17 sfx/x.ogg 0" → frame 740, "sound play sfx/x.ogg 0"
    const size_t space = traced.find(' ');
    const long frame = std::lround(std::stod(traced.substr(0, space)) * 60);
    std::string what = traced.substr(space + 1);
    if (what.rfind("sound play ", 0) == 0) {
        const size_t id = what.find(' ', 11);
        what = "sound play" + what.substr(id);
    }
    return {frame, what};
}

bool compared(const std::string& what) {
    if (what.rfind("sound ", 0) == 0)
        return what.rfind("sound play", 0) == 0 && what.find("sfx/touch.ogg") == std::string::npos &&
               what.find("sfx/feedback_are_you_sure.ogg") == std::string::npos;
    return true;
}

class LeaveQuestion : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    /// Plays a whole order of `dish` from launch, recording its input and its trace.
    void recordOrder(int dish) {
        script_.clear();
        start({}, {1136, 640}, 1);
        h().recordScript(&script_);
        launchFrame_ = std::lround(h().now() * 60);
        ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
        h().run(2.1);
        tapOn(button("gfx/Button/ButtonPlay1.png"));
        ASSERT_TRUE(h().runUntilScene("SceneRequest", 0.6));
        h().run(1.2);
        std::string why;
        ASSERT_TRUE(orders::nextOrder(h(), dish, false, why)) << why;
        h().run(2);
        input_ = parseRecordedInput(script_);
        clean_.clear();
        for (const auto& l : h().trace().lines()) clean_.push_back(comparable(l));
    }

    /// The frames (in recorded input's count) at which each step of the order was told to run,
    /// and the scene after the last: {name, frame}.
    std::vector<std::pair<std::string, long>> steps() const {
        std::vector<std::pair<std::string, long>> out;
        bool inRecipe = false;
        for (const Line& l : clean_) {
            if (l.what.rfind("scene ", 0) != 0) continue;
            const std::string name = l.what.substr(6);
            const bool step = name.rfind("SceneMenu", 0) == 0 && name.find("Step") != std::string::npos;
            if (step || inRecipe) out.push_back({name, l.frame - launchFrame_});
            if (inRecipe && !step) break;
            inRecipe = inRecipe || step;
        }
        return out;
    }

    /// Replays the recorded input from a fresh launch until `frames` have run.
    void replayTo(long frames) {
        start({}, {1136, 640}, 1);
        next_ = 0;
        for (long f = 0; f < frames; ++f) {
            issue(f);
            h().frame();
        }
    }
    void issue(long frame) {
        for (; next_ < input_.size() && input_[next_].frame == frame; ++next_) {
            const Input& in = input_[next_];
            if (in.kind == 'd') h().down(in.p);
            if (in.kind == 'm') h().move(in.p);
            if (in.kind == 'u') h().up(in.p);
            if (in.kind == 'b') h().keyBack();
        }
    }

    /// Where every picture of the running scene stands on screen.
    std::map<Node*, Vec2> places() const {
        std::map<Node*, Vec2> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (dynamic_cast<Sprite*>(n) && n->parent())
                out[n] = n->parent()->convertToWorldSpace(n->position());
            for (auto& c : n->children()) walk(c.get());
        };
        if (Node* l = layer()) walk(l);
        return out;
    }

    /// The panel's pixels on screen: the rows above its buttons.
    std::vector<uint32_t> panelPixels() {
        const auto& frame = h().renderer().renderFrame(Director::instance());
        const int w = h().renderer().frameWidth(), hgt = h().renderer().frameHeight();
        std::vector<uint32_t> out;
        for (int y = hgt - 449; y < hgt - 180; ++y)
            for (int x = 287; x < 847; ++x) out.push_back(frame[static_cast<size_t>(y) * w + x]);
        return out;
    }
    /// Whether the panel's opaque pixels show on screen as the picture has them.
    bool panelOnTop(const std::vector<uint32_t>& shown) {
        DecodedImage panel;
        std::string error;
        if (!decodeImageFile(std::string(VELMIRA_TEST_ASSETS) + "/gfx/SceneNotifikasi/Panel.png", panel,
                             error)) {
            ADD_FAILURE() << error;
            return false;
        }
        size_t i = 0;
        for (int y = 0; y < 449 - 180; ++y)
            for (int x = 0; x < 560; ++x, ++i) {
                const uint32_t p = panel.pixels[static_cast<size_t>(y) * panel.width + x];
                if ((p >> 24) == 255 && p != shown[i]) return false;
            }
        return true;
    }

    /// Once `frames` of the recorded order have been replayed, the back key is pressed, with that frame's
    /// input. In a frozen phase of the step nothing happens (false). Otherwise the question is held open and
    /// answered No; what happened meanwhile is checked here, and `held` is the frames it held the step by,
    /// the No button's release being the next frame to run.
    bool question(long frames, const std::string& step, long& held) {
        const size_t before = h().trace().lines().size();
        const long opened = std::lround(h().now() * 60);
        issue(frames);
        h().keyBack();
        h().frame();
        held = 0;
        size_t asked = before;
        while (asked < h().trace().lines().size() &&
               h().trace().lines()[asked].find("sfx/feedback_are_you_sure") == std::string::npos)
            ++asked;
        if (asked == h().trace().lines().size()) return false;
        h().run(1.2);
        const auto arrived = panelPixels();
        h().run(static_cast<double>(kHeld) / 60 - 1.2);
        EXPECT_EQ(panelPixels(), arrived) << "something moved over the panel";
        EXPECT_TRUE(panelOnTop(arrived)) << "something is drawn over the panel";
        EXPECT_EQ(h().trace().lastScene(), step);
        for (size_t i = asked; i < h().trace().lines().size(); ++i) {
            const Line l = comparable(h().trace().lines()[i]);
            EXPECT_FALSE(compared(l.what)) << "under the question: " << h().trace().lines()[i];
        }
        h().down(kNo);
        h().frame();
        h().up(kNo);
        held = std::lround(h().now() * 60) - opened;
        return true;
    }

    /// The question at `moment`, with no finger down, then the recorded input on to the step's
    /// end (`to`): from the moment on, every scene, sound and shell call as without the
    /// question, later by the frames it was open. Whether the question opened.
    bool waitAt(long moment, const std::string& step, long to) {
        long shift = 0;
        replayTo(moment);
        const bool opened = question(moment, step, shift);
        for (long f = opened ? moment : moment + 1; f < to + 120; ++f) {
            issue(f);
            h().frame();
        }
        std::vector<std::string> expected, seen;
        for (const Line& l : clean_)
            if (l.frame - launchFrame_ >= moment && l.frame - launchFrame_ <= to && compared(l.what))
                expected.push_back(std::to_string(l.frame - launchFrame_ - moment) + " " + l.what);
        for (const auto& t : h().trace().lines()) {
            const Line l = comparable(t);
            const long f = l.frame - launchFrame_ - shift;
            if (f >= moment && f <= to && compared(l.what))
                seen.push_back(std::to_string(f - moment) + " " + l.what);
        }
        EXPECT_EQ(seen, expected);
        return opened;
    }

    std::vector<std::string> script_;
    std::vector<Input> input_;
    std::vector<Line> clean_;
    long launchFrame_ = 0;
    size_t next_ = 0;
};

TEST_P(LeaveQuestion, EveryStepWaitsUnderTheQuestionAndEndsAsItWouldHaveAfterNo) {
    const int dish = GetParam();
    recordOrder(dish);
    if (HasFatalFailure()) return;
    const auto order = steps();
    ASSERT_GE(order.size(), 3u) << "the order went through no step";
    for (size_t s = 0; s + 1 < order.size(); ++s) {
        const auto& [step, from] = order[s];
        const auto& [nextScene, to] = order[s + 1];
        const bool last = s + 2 == order.size();
        // The step's end: the next scene, or, in a last step, the start of its finish.
        long end = to;
        if (last)
            for (const Line& l : clean_)
                if (l.frame - launchFrame_ > from && l.what == "sound play sfx/applause.ogg 0") {
                    end = l.frame - launchFrame_;
                    break;
                }
        std::vector<const Input*> inStep;
        for (const Input& in : input_)
            if (in.frame > from && in.frame < end) inStep.push_back(&in);
        ASSERT_FALSE(inStep.empty()) << step;

        int askedHere = 0;
        // The wait after the last touch before the step's end.
        if (const long lastTouch = inStep.back()->frame; end - lastTouch >= 12) {
            SCOPED_TRACE(step + ": between its last touch and its end");
            askedHere += waitAt((lastTouch + end) / 2, step, to);
        }

        // A finger in the middle of the step's last drag.
        const auto drag = std::find_if(inStep.rbegin(), inStep.rend(), [&](const Input* in) {
            if (in->kind != 'd') return false;
            const auto up = std::find_if(input_.begin() + (in - input_.data()), input_.end(),
                                         [](const Input& i) { return i.kind == 'u'; });
            return up != input_.end() && up->frame - in->frame >= 6;
        });
        if (drag != inStep.rend()) {
            SCOPED_TRACE(step + ": in the middle of its last drag");
            const Input* down = *drag;
            const auto up = std::find_if(input_.begin() + (down - input_.data()), input_.end(),
                                         [](const Input& i) { return i.kind == 'u'; });
            const long moment = (down->frame + up->frame) / 2;
            // Replayed to the drag's start, then to its middle: what moved under the finger is
            // what it holds, and the finger's offset from it.
            replayTo(down->frame);
            const auto atDown = places();
            for (long f = down->frame; f < moment; ++f) {
                issue(f);
                h().frame();
            }
            const auto atMoment = places();
            Node* item = nullptr;
            float best = 1e9f;
            const Vec2 fingerMoved = input_[next_ - 1].p - down->p;
            for (const auto& [n, p] : atMoment)
                if (auto it = atDown.find(n); it != atDown.end() && it->second != p) {
                    const Vec2 d = p - it->second - fingerMoved;
                    if (const float miss = std::abs(d.x) + std::abs(d.y); miss < best) best = miss, item = n;
                }
            long held = 0;
            const bool opened = question(moment, step, held);
            askedHere += opened;
            long from = moment + 1;  // a frozen phase: the drag goes on as played
            if (opened) {
                h().run(1.1);  // the panel gone and what was held back in its place
                // The same drag again from where the item rests now, and the rest of the step
                // as it was played.
                from = down->frame + 1;
                next_ = static_cast<size_t>(down - input_.data()) + 1;
                Vec2 start = down->p;
                if (item && atDown.count(item)) start = down->p + (places()[item] - atDown.at(item));
                h().down(start);
                h().frame();
            }
            for (long f = from; f < to + 600 && h().trace().lastScene() != nextScene; ++f) {
                issue(f);
                h().frame();
            }
            EXPECT_EQ(h().trace().lastScene(), nextScene);
        }

        // Where both moments fall in a frozen phase (back is ignored there), the latest earlier
        // moment with no finger down at which the question does open (a fridge is frozen from
        // the tap on its door: only the frames before it are left).
        for (long moment = end - 5; !askedHere && moment > from + 30; moment -= 5) {
            const bool fingerDown = std::any_of(inStep.begin(), inStep.end(), [&](const Input* in) {
                if (in->frame == moment) return true;
                if (in->kind != 'd' || in->frame > moment) return false;
                const auto up = std::find_if(input_.begin() + (in - input_.data()), input_.end(),
                                             [](const Input& i) { return i.kind == 'u'; });
                return up == input_.end() || up->frame >= moment;
            });
            if (fingerDown) continue;
            SCOPED_TRACE(step + ": at " + std::to_string(end - moment) + " frames before its end");
            askedHere += waitAt(moment, step, to);
        }
        EXPECT_GT(askedHere, 0) << step << " was never asked";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDish, LeaveQuestion, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Recipe" + std::to_string(i.param);
                         });

}  // namespace
