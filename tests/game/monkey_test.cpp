// The monkey: every registered scene, on three screen shapes, under a seeded stream of random
// taps, drags, long presses, back keys and trips to the background, on and off the things that
// matter. After every event: nothing threw, the running scene is a registered one, every effect
// id the audio manager holds still plays, and the scene is not stuck (frozen, nothing running or
// scheduled and nothing answering for 30 simulated seconds); when a run's game ends, every scene
// left behind is gone. A run whose game exits (the back key, then Exit) starts it again at the
// same scene until the run's share is spent. A failure is shrunk to the shortest script that
// still fails and written where velmira can replay it.
//
// VELMIRA_MONKEY_SECONDS sets the simulated span per scene and screen (default 30);
// VELMIRA_MONKEY_EVENTS instead sets the events of all runs together (the long mode), shared out
// evenly. Each run prints one "monkey-run:" line with what it counted; tools/monkey.sh runs them
// all in parallel and adds the lines up.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "app/scene_table.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "platform/common/game_session.h"
#include "platform/common/input_script.h"
#include "platform/common/script_player.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/tarvelo_audio.h"
#include "temp_folder.h"

namespace {

using namespace engine;

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{1136, 640}, {1024, 768}, {2340, 1080}};

constexpr double kStuckSeconds = 30;
/// Where the monkey probed a frozen, idle scene; a replay probes there again and judges.
constexpr const char* kProbed = "# probe: when idle, every target is tapped and back pressed";

/// Settings and photos the monkey makes land here, not in the working folder. Every game the
/// monkey starts finds it empty, so that a shrunk script replays what the run saw. One folder a
/// test process, gone when it ends; none (settings kept in memory) when it could not be made.
const std::string& dataFolder() {
    static const TempFolder folder{"monkey-data"};
    static const std::string dir = folder.path().string();
    return dir;
}
void emptyDataFolder() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dataFolder(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

double spanSeconds() {
    const char* v = std::getenv("VELMIRA_MONKEY_SECONDS");
    return v ? std::max(1.0, std::atof(v)) : 30.0;
}
/// Events of all runs together in the long mode; 0 when runs go by their span.
long totalEvents() {
    const char* v = std::getenv("VELMIRA_MONKEY_EVENTS");
    return v ? std::max(0L, std::atol(v)) : 0;
}

std::string line(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e);
    return buf;
}

/// Where a child's finger would go: the centres of visible pictures and buttons, in the
/// visible area's design units; with `onScreen`, only those inside the visible area.
std::vector<Vec2> targets(bool onScreen = false) {
    std::vector<Vec2> out;
    Scene* s = Director::instance().runningScene();
    if (!s) return out;
    const Size visible = Director::instance().visibleSize();
    const Vec2 origin = Director::instance().visibleOrigin();
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->isVisible()) return;
        if ((dynamic_cast<Sprite*>(n) || dynamic_cast<Button*>(n)) && n->contentSize().width > 0) {
            const Size sz = n->contentSize();
            const Vec2 p = n->convertToWorldSpace({sz.width / 2, sz.height / 2}) - origin;
            if (!onScreen || (p.x >= 0 && p.x <= visible.width && p.y >= 0 && p.y <= visible.height))
                out.push_back(p);
        }
        for (auto& c : n->children()) walk(c.get());
    };
    walk(s);
    return out;
}

/// What is wrong now, or empty.
std::string broken(const GameSession& s) {
    if (s.ended()) return {};
    Scene* running = Director::instance().runningScene();
    if (!running || !findScene(running->name())) return "the running scene is not a registered scene";
    for (int id : TarveloAudio::EffectsID)
        if (id != -1 && !AudioPlayer::instance().isActive(id))
            return "effect id " + std::to_string(id) + " is held but no longer plays";
    return {};
}

/// Watches, frame by frame, for the last sign of life: an action running, a timer scheduled,
/// anything written to the trace (a sound, a scene, a shell call), a touch taken by the scene's
/// layer. A scene without one for 30 simulated seconds is frozen and idle. Time asleep in the
/// background is not the scene's and does not count.
class StuckWatch {
public:
    void observe(const GameSession& s) {
        auto& d = Director::instance();
        Scene* scene = d.runningScene();
        const Node* layer = scene ? scene->childByTag(1) : nullptr;
        const Input& in = d.input();
        const bool taken = in.beganCount() != began_ && layer && in.lastClaimOwner() == layer;
        const bool alive = taken || s.trace().eventCount() != events_ || d.actionManager().nodeCount() > 0 ||
                           d.scheduler().timerCount() > 0 || d.isTransitionRunning();
        began_ = in.beganCount();
        events_ = s.trace().eventCount();
        if (!d.isAnimating()) idleFrom_ += s.now() - seen_;
        seen_ = s.now();
        if (alive) idleFrom_ = s.now();
    }
    bool idle(const GameSession& s) const { return s.now() - idleFrom_ >= kStuckSeconds - 1e-9; }

private:
    unsigned long began_ = 0;
    size_t events_ = 0;
    double idleFrom_ = 0, seen_ = 0;
};

constexpr const char* kStuck =
    "stuck: frozen with nothing running or scheduled for 30 s, and no target nor the back key answered";

struct MonkeyRun {
    std::string scene;
    Screen screen;
    uint32_t seed;
    std::function<void()> afterLaunch = {};  ///< for tests of the monkey itself: changes the game at once
};

GameSession::Config configFor(const MonkeyRun& run) {
    GameSession::Config c;
    c.assets = VELMIRA_TEST_ASSETS;
    c.screen = {static_cast<float>(run.screen.w), static_cast<float>(run.screen.h)};
    c.seed = run.seed;
    c.start = run.scene;
    c.data = dataFolder();
    c.keepTrace = false;  // long runs must not pile the trace up; the watch counts its events
    return c;
}

/// Plays script lines into the session, watching every frame; throws what the game throws.
void play(GameSession& s, StuckWatch& watch, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    parseScript(text, commands, error);
    for (const auto& cmd : commands) {
        ScriptPlayer one({cmd});
        for (int guard = 0; guard < 100000 && one.beforeFrame(s) == ScriptPlayer::Status::Running; ++guard) {
            s.frame();
            watch.observe(s);
        }
    }
}

/// Before a frozen, idle scene is called stuck, every target on screen is tapped and the back
/// key pressed, as a child would; the lines played, for the record.
std::vector<std::string> probe(GameSession& s, StuckWatch& watch) {
    std::vector<std::string> lines;
    for (const Vec2 p : targets(true)) lines.push_back(line("tap %.0f %.0f", p.x, p.y));
    lines.push_back("key back");
    lines.push_back("wait 0.02");
    play(s, watch, lines);
    return lines;
}

/// Plays `script` in a new game from the start of `run`; what broke, or empty.
/// `played` gets the lines as played, each probe written out.
std::string replay(const MonkeyRun& run, const std::vector<std::string>& script,
                   std::vector<std::string>* played = nullptr) {
    emptyDataFolder();
    const long before = Node::liveCount();
    std::string problem;
    {
        GameSession s(configFor(run));
        s.launch();
        if (run.afterLaunch) run.afterLaunch();
        StuckWatch watch;
        watch.observe(s);
        try {
            for (size_t i = 0; i < script.size() && problem.empty() && !s.ended(); ++i) {
                if (played) played->push_back(script[i]);
                if (script[i] == kProbed) {
                    if (!watch.idle(s)) continue;
                    const auto lines = probe(s, watch);
                    if (played) played->insert(played->end(), lines.begin(), lines.end());
                    problem = broken(s);
                    if (problem.empty() && !s.ended() && watch.idle(s)) problem = kStuck;
                    continue;
                }
                play(s, watch, {script[i]});
                problem = broken(s);
            }
        } catch (const std::exception& e) {
            problem = std::string("threw: ") + e.what();
        }
    }
    if (problem.empty() && Node::liveCount() != before)
        problem = std::to_string(Node::liveCount() - before) + " nodes outlived their scenes";
    return problem;
}

/// The kind of a failure, so that shrinking keeps to it: its words before a colon or a number.
std::string kindOf(const std::string& problem) {
    const size_t from = problem.find_first_not_of("0123456789");
    if (from == std::string::npos) return problem;
    return problem.substr(from, problem.find_first_of(":0123456789", from) - from);
}

/// Removes lines while a failure of the same kind remains (delta debugging, one pass per size).
std::vector<std::string> shrink(const MonkeyRun& run, std::vector<std::string> script,
                                const std::string& kind) {
    for (size_t chunk = script.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t i = 0; i + chunk <= script.size();) {
            std::vector<std::string> shorter(script.begin(), script.begin() + static_cast<long>(i));
            shorter.insert(shorter.end(), script.begin() + static_cast<long>(i + chunk), script.end());
            const std::string problem = replay(run, shorter);
            if (!problem.empty() && kindOf(problem) == kind)
                script = std::move(shorter);
            else
                i += chunk;
        }
        if (chunk == 1) break;
    }
    return script;
}

/// What a run counted.
struct Figures {
    long events = 0;        ///< monkey events played (a tap, a drag, a long press, a key, a trip, a wait)
    double seconds = 0;     ///< simulated seconds, over every game the run started
    long sceneChanges = 0;  ///< scenes the director was told to run after the first of each game
    long restarts = 0;      ///< games started again after the game exited
    long failures = 0;
};

/// One game of a run, from launch until it exits, breaks or the run's share is spent. The
/// stream of random events goes on from `rng`; `script` gets this game's lines.
std::string monkeyGame(const MonkeyRun& run, std::mt19937& rng, const std::function<bool(double)>& spent,
                       Figures& f, std::vector<std::string>& script, bool& exited) {
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    emptyDataFolder();
    const long before = Node::liveCount();
    std::string problem;
    {
        GameSession s(configFor(run));
        s.launch();
        if (run.afterLaunch) run.afterLaunch();
        StuckWatch watch;
        watch.observe(s);
        const Size visible = Director::instance().visibleSize();
        auto anywhere = [&] {
            return Vec2(static_cast<float>(uni(0, visible.width)), static_cast<float>(uni(0, visible.height)));
        };
        auto somewhere = [&] {  // on something that matters two times in three
            const auto t = targets();
            return (!t.empty() && uni(0, 3) < 2)
                       ? t[static_cast<size_t>(uni(0, static_cast<double>(t.size())))]
                       : anywhere();
        };
        while (problem.empty() && !s.ended() && !spent(s.now())) {
            const double roll = uni(0, 100);
            std::vector<std::string> cmds;
            if (roll < 40) {
                const Vec2 p = somewhere();
                cmds.push_back(line("tap %.0f %.0f", p.x, p.y));
            } else if (roll < 65) {
                const Vec2 a = somewhere(), b = uni(0, 2) < 1 ? somewhere() : anywhere();
                cmds.push_back(line("drag %.0f %.0f %.0f %.0f %.2f", a.x, a.y, b.x, b.y, uni(0.05, 1.0)));
            } else if (roll < 72) {
                const Vec2 p = somewhere();
                cmds.push_back(line("down %.0f %.0f", p.x, p.y));
                cmds.push_back(line("wait %.2f", uni(0.5, 2.0)));
                cmds.push_back(line("up %.0f %.0f", p.x, p.y));
            } else if (roll < 78) {
                cmds.push_back("key back");
            } else if (roll < 81) {
                cmds.push_back("background");
                cmds.push_back(line("wait %.2f", uni(0.1, 1.5)));
                cmds.push_back("foreground");
            } else {
                cmds.push_back(line("wait %.2f", uni(0.05, 1.5)));
            }
            cmds.push_back("wait 0.02");
            script.insert(script.end(), cmds.begin(), cmds.end());
            ++f.events;
            try {
                play(s, watch, cmds);
                problem = broken(s);
                if (problem.empty() && !s.ended() && watch.idle(s)) {
                    // Frozen and idle this long: a probe decides whether it is stuck.
                    script.push_back(kProbed);
                    f.events += static_cast<long>(probe(s, watch).size());
                    problem = broken(s);
                    if (problem.empty() && !s.ended() && watch.idle(s)) problem = kStuck;
                }
            } catch (const std::exception& e) {
                problem = std::string("threw: ") + e.what();
            }
        }
        exited = s.ended();
        f.seconds += s.now();
        f.sceneChanges += std::max(0L, static_cast<long>(s.trace().sceneCount()) - 1);
    }
    if (problem.empty() && Node::liveCount() != before)
        problem = std::to_string(Node::liveCount() - before) + " nodes outlived their scenes";
    return problem;
}

/// A whole run: games one after another until its share (`quota` events, or else `span`
/// simulated seconds) is spent or one fails; a failure is shrunk and written to a file.
Figures monkeyRun(const MonkeyRun& run, double span, long quota, std::string& problem,
                  std::vector<std::string>& smallest) {
    std::mt19937 rng(run.seed * 7919u + static_cast<uint32_t>(run.screen.w));
    Figures f;
    std::vector<std::string> script;  // the lines of the game being played
    for (;;) {
        const double before = f.seconds;
        const long eventsBefore = f.events;
        const auto spent = [&](double now) {
            return quota > 0 ? f.events >= quota : before + now >= span - 1e-9;
        };
        bool exited = false;
        script.clear();
        problem = monkeyGame(run, rng, spent, f, script, exited);
        if (!problem.empty() || !exited) break;
        if (f.events == eventsBefore) {  // a game that exits before any input would loop forever
            problem = "the game exited before any input";
            break;
        }
        ++f.restarts;  // the game exited: start it again at the same scene
    }
    if (problem.empty()) return f;
    f.failures = 1;
    std::vector<std::string> played;
    smallest = shrink(run, script, kindOf(problem));
    replay(run, smallest, &played);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmira-monkey";
    std::filesystem::create_directories(dir);
    const auto file = dir / (run.scene + "-" + std::to_string(run.screen.w) + "x" +
                             std::to_string(run.screen.h) + "-" + std::to_string(run.seed) + ".txt");
    std::ofstream out(file);
    out << "# velmira --headless --data EMPTY_FOLDER --start " << run.scene << " --screen " << run.screen.w
        << "x" << run.screen.h << " --seed " << run.seed << " --script " << file.string() << "\n# " << problem
        << "\n";
    for (const auto& l : played) out << l << "\n";
    problem += "\n  shrunk to " + std::to_string(smallest.size()) + " lines: " + file.string();
    return f;
}

using Param = std::tuple<size_t, size_t>;  // scene index, screen index

class Monkey : public ::testing::TestWithParam<Param> {};

TEST_P(Monkey, SurvivesRandomInput) {
    const auto [sceneIndex, screenIndex] = GetParam();
    const SceneEntry& e = gameScenes().scenes()[sceneIndex];
    const Screen screen = kScreens[screenIndex];
    const long runs = static_cast<long>(gameScenes().scenes().size() * std::size(kScreens));
    const MonkeyRun run{e.name, screen,
                        static_cast<uint32_t>(1000 + sceneIndex * std::size(kScreens) + screenIndex)};
    const long total = totalEvents();
    std::string problem;
    std::vector<std::string> smallest;
    const Figures f =
        monkeyRun(run, spanSeconds(), total > 0 ? (total + runs - 1) / runs : 0, problem, smallest);
    if (!problem.empty())
        ADD_FAILURE() << e.name << " on " << screen.w << "x" << screen.h << " with seed " << run.seed << ": "
                      << problem;
    std::printf(
        "monkey-run: %s %dx%d seed %u: events %ld, simulated seconds %.1f, scene changes %ld, "
        "restarts %ld, failures %ld\n",
        e.name, screen.w, screen.h, run.seed, f.events, f.seconds, f.sceneChanges, f.restarts, f.failures);
    RecordProperty("events", static_cast<int>(f.events));
    RecordProperty("simulated_seconds", static_cast<int>(std::lround(f.seconds)));
}

std::string runName(const ::testing::TestParamInfo<Param>& info) {
    const Screen s = kScreens[std::get<1>(info.param)];
    return std::string(gameScenes().scenes()[std::get<0>(info.param)].name) + "_" + std::to_string(s.w) +
           "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(EverySceneOnThreeScreens, Monkey,
                         ::testing::Combine(::testing::Range<size_t>(0, gameScenes().scenes().size()),
                                            ::testing::Range<size_t>(0, std::size(kScreens))),
                         runName);

/// A layer that takes every touch, for a scene that is still alive.
class TakingLayer : public Layer {
public:
    bool onTouchBegan(Touch&) override { return true; }
};

/// Replaces the game's scene at once by a stand-in under a registered name: a layer (listening
/// to touches when it takes them) with one picture, turning for good when asked.
void standIn(bool takesTouches, bool turns) {
    Ref<Layer> layer = takesTouches ? Ref<Layer>(new TakingLayer) : Layer::create();
    layer->init();
    if (takesTouches) layer->listenToTouches();
    auto* picture = layer->addChild(Sprite::create("gfx/SceneRequest/Kursi.png"));
    picture->setPosition({568, 320});
    if (turns) picture->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    Director::instance().replaceScene(sceneHolding(layer, "SceneMenu1Step1"));
}

TEST(MonkeyItself, CatchesAStuckSceneAndRunsItsWholeSpanThroughRestarts) {
    struct Case {
        const char* name;
        MonkeyRun run;
        double span;
        const char* failure;  // how the problem starts; null when the run passes
    };
    const Case cases[] = {
        {"frozen, idle, answering nothing",
         {"SceneSetting", {1136, 640}, 7, [] { standIn(false, false); }},
         90,
         "stuck"},
        {"frozen, but a picture turns",
         {"SceneSetting", {1136, 640}, 7, [] { standIn(false, true); }},
         90,
         nullptr},
        {"idle, but touches are taken",
         {"SceneSetting", {1136, 640}, 7, [] { standIn(true, false); }},
         90,
         nullptr},
        {"the title menu, left through Exit again and again", {"SceneMenu", {1136, 640}, 11}, 400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        std::vector<std::string> smallest;
        const Figures f = monkeyRun(c.run, c.span, 0, problem, smallest);
        if (c.failure) {
            EXPECT_EQ(problem.rfind(c.failure, 0), 0u) << problem;
            EXPECT_EQ(f.failures, 1);
            ASSERT_FALSE(smallest.empty());
            EXPECT_EQ(smallest.back(), kProbed);  // shrunk, and still judged after the probe
            EXPECT_EQ(replay(c.run, smallest).rfind(c.failure, 0), 0u);
            continue;
        }
        EXPECT_EQ(problem, "");
        EXPECT_EQ(f.failures, 0);
        EXPECT_GE(f.seconds, c.span - 1e-9);  // the run's whole span, counted as played
        EXPECT_GT(f.events, 0);
        if (c.run.scene == "SceneMenu") {
            EXPECT_GT(f.restarts, 0);
            EXPECT_GT(f.sceneChanges, f.restarts);
        }
    }
}

}  // namespace
