// The guided monkey: the game from its launch through the settings and all eight orders, played
// by the order player's gestures, with a seeded child's interruptions between the orders and at
// the start of every step: taps, double taps and drags on empty places, the back key answered No
// after a while, trips to the background, and a touch lost half way through its drag. Every
// order must still reach its served customer (the check mark over the seat), every step must
// come in time, and nothing may outlive the game. Each scene the play reached is counted, with
// the photos taken: one seed in the suite; VELMIRA_GUIDED_SEEDS sets how many (the long mode),
// VELMIRA_GUIDED_FROM the first.
// Each run prints one "guided-run:" line, and the whole test one "guided-reached:" line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "app/scene_table.h"
#include "engine/button.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "order_player.h"
#include "platform/common/game_session.h"
#include "services/custom_var.h"
#include "temp_folder.h"

namespace {

using namespace engine;

constexpr Vec2 kNo{487, 128};  // the leave question's No

/// Whether a point of the visible area lies on nothing but the background: no picture or
/// button narrower than the screen covers it.
bool onNothing(Vec2 p) {
    Scene* s = Director::instance().runningScene();
    if (!s) return true;
    const Vec2 world = p + Director::instance().visibleOrigin();
    bool hit = false;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (hit || !n->isVisible()) return;
        const Size sz = n->contentSize();
        if (dynamic_cast<Sprite*>(n) && sz.width > 0 && sz.width < 1000) {
            const Vec2 a = n->convertToWorldSpace({0, 0}), b = n->convertToWorldSpace({sz.width, sz.height});
            const Vec2 c = n->convertToWorldSpace({0, sz.height}), d = n->convertToWorldSpace({sz.width, 0});
            const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
            const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
            hit = world.x >= x0 - 20 && world.x <= x1 + 20 && world.y >= y0 - 20 && world.y <= y1 + 20;
        }
        for (auto& ch : n->children()) walk(ch.get());
    };
    walk(s);
    return !hit;
}

class Child {
public:
    Child(GameSession& s, uint32_t seed) : s_(s), rng_(seed) {}

    /// One to `most` interruptions; `inStep`: the back key may be among them.
    void interrupt(int most, bool inStep) {
        const int n = pick(1, most);
        for (int i = 0; i < n; ++i) {
            switch (pick(0, inStep ? 5 : 4)) {
                case 0:
                    s_.tap(empty());
                    break;
                case 1: {
                    const Vec2 p = empty();
                    s_.tap(p);
                    s_.run(0.1);
                    if (onNothing(p)) s_.tap(p);  // unless something has slid in under the finger
                    break;
                }
                case 2:
                    s_.drag(empty(), empty(), uni(0.1, 0.6));
                    break;
                case 3:
                    s_.background();
                    s_.run(uni(0.1, 2));
                    s_.foreground();
                    break;
                case 4: {  // a touch lost half way through its drag: the app leaves the screen
                    const Vec2 a = empty(), b = empty();
                    s_.down(a);
                    s_.frame();
                    s_.move((a + b) * 0.5f);
                    s_.frame();
                    s_.background();
                    s_.run(0.2);
                    s_.foreground();
                    s_.up(b);
                    break;
                }
                case 5: {  // back, and No after a while, when the question opened at all
                    const size_t mark = s_.trace().lines().size();
                    s_.keyBack();
                    s_.run(0.1);
                    const auto& lines = s_.trace().lines();
                    const bool asked = std::any_of(
                        lines.begin() + static_cast<long>(mark), lines.end(),
                        [](auto& l) { return l.find("sfx/feedback_are_you_sure.ogg") != std::string::npos; });
                    s_.run(uni(1.0, 4));  // the question's panel takes 1 s to come down
                    if (asked) s_.tap(kNo);
                    ++(asked ? questions : ignoredBacks);
                    break;
                }
            }
            s_.run(uni(0.05, 0.5));
            ++events;
        }
    }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    std::mt19937& rng() { return rng_; }

    long events = 0, questions = 0, ignoredBacks = 0;

private:
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    /// A place on nothing that matters (the background), or the screen's corner if none is found.
    Vec2 empty() {
        const Size v = Director::instance().visibleSize();
        for (int tries = 0; tries < 200; ++tries) {
            const Vec2 p(static_cast<float>(uni(0, v.width)), static_cast<float>(uni(0, v.height)));
            if (onNothing(p)) return p;
        }
        return {2, 2};
    }
    GameSession& s_;
    std::mt19937 rng_;
};

/// The centre of the running scene's button drawn with `file`, in the visible area; far off when none.
Vec2 buttonAt(const std::string& file) {
    Vec2 at{-100, -100};
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* b = dynamic_cast<ImageButton*>(n); b && b->normalImage()->file() == file) {
            const Size sz = n->contentSize();
            at = n->convertToWorldSpace({sz.width / 2, sz.height / 2}) - Director::instance().visibleOrigin();
        }
        for (auto& c : n->children()) walk(c.get());
    };
    if (Scene* s = Director::instance().runningScene()) walk(s);
    return at;
}

int seeds() {
    const char* v = std::getenv("VELMIRA_GUIDED_SEEDS");
    return v ? std::max(1, std::atoi(v)) : 1;
}
/// The first seed (500 unless VELMIRA_GUIDED_FROM says otherwise: a failure's seed played again).
uint32_t firstSeed() {
    const char* v = std::getenv("VELMIRA_GUIDED_FROM");
    return v ? static_cast<uint32_t>(std::atol(v)) : 500u;
}

bool checkMarkShows() {
    Scene* scene = Director::instance().runningScene();
    Node* layer = scene ? scene->childByTag(1) : nullptr;
    if (!layer) return false;
    for (auto& n : layer->children())
        if (auto* sp = dynamic_cast<Sprite*>(n.get());
            sp && sp->file() == "gfx/Ceklis.png" && sp->isVisible())
            return true;
    return false;
}

TEST(GuidedMonkey, EveryOrderReachesItsCustomerThroughAChildsInterruptions) {
    std::map<std::string, long> reached;
    long photos = 0, events = 0, questions = 0;
    const TempFolder data("guided");
    for (int run = 0; run < seeds(); ++run) {
        const uint32_t seed = firstSeed() + static_cast<uint32_t>(run);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const long nodes = Node::liveCount();
        {
            GameSession::Config c;
            c.assets = VELMIRA_TEST_ASSETS;
            c.data = (data.path() / std::to_string(seed)).string();
            c.seed = seed;
            GameSession s(c);
            ASSERT_TRUE(s.launch());
            Child child(s, seed);
            orders::setStepStarts([&](GameSession&) { child.interrupt(3, true); });
            ASSERT_TRUE(s.runUntilScene("SceneMenu", 10));
            s.run(2.1);
            s.tap(buttonAt("gfx/Button/ButtonSettingOn.png"));
            ASSERT_TRUE(s.runUntilScene("SceneSetting", 1));
            s.run(1.2);
            child.interrupt(2, false);
            s.keyBack();  // closes the settings
            ASSERT_TRUE(s.runUntilScene("SceneMenu", 2));
            s.run(2.1);
            s.tap({614, 115});  // Play
            ASSERT_TRUE(s.runUntilScene("SceneRequest", 1));
            s.run(0.6);
            std::vector<int> dishes = orders::playableDishes();
            std::shuffle(dishes.begin(), dishes.end(), child.rng());
            for (int dish : dishes) {
                SCOPED_TRACE("dish " + std::to_string(dish));
                child.interrupt(4, false);
                std::string why;
                ASSERT_TRUE(orders::nextOrder(s, dish, child.pick(0, 3) > 0, why)) << why;
                bool served = false;  // the check mark blinks over the served seat
                for (int f = 0; f < 90 && !served; ++f, s.frame()) served = checkMarkShows();
                EXPECT_TRUE(served);
                EXPECT_EQ(CustomVar::idxSelectedPelanggan, -1);
                s.run(2);
            }
            orders::setStepStarts(nullptr);
            for (const auto& l : s.trace().lines()) {
                if (const auto at = l.find(" scene "); at != std::string::npos) ++reached[l.substr(at + 7)];
                if (l.find(" bridge copyScreenShot") != std::string::npos) ++photos, ++reached["(the photo)"];
                if (l.find(" bridge showCloseAdsMust") != std::string::npos) ++reached["(the finish)"];
            }
            events += child.events;
            questions += child.questions;
            std::printf(
                "guided-run: seed %u: interruptions %ld, questions answered No %ld, backs ignored %ld\n",
                seed, child.events, child.questions, child.ignoredBacks);
        }
        EXPECT_EQ(Node::liveCount(), nodes) << "nodes outlived the game";
    }
    std::string line;
    for (const auto& [scene, n] : reached) line += " " + scene + " " + std::to_string(n) + ",";
    std::printf("guided-reached: seeds %d, interruptions %ld, questions %ld, photos %ld:%s\n", seeds(),
                events, questions, photos, line.c_str());
    // Every scene of the game was reached by play, and the finish and its photo too.
    for (const auto& e : gameScenes().scenes()) EXPECT_GT(reached[e.name], 0) << e.name;
    EXPECT_GT(reached["(the finish)"], 0);
    EXPECT_GT(reached["(the photo)"], 0);
}

}  // namespace
