// The monkey: every registered scene, on three screen shapes, under a seeded stream of random
// taps, drags, long presses, back keys and trips to the background, on and off the things that
// matter. After every event: nothing threw, the running scene is a registered one, and every
// effect id the audio manager holds still plays; at the end every scene left behind is gone.
// A failure is shrunk to the shortest script that still fails and written where velmira can
// replay it. VELMIRA_MONKEY_SECONDS sets the simulated span per scene and screen (default 30).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "platform/common/game_session.h"
#include "platform/common/input_script.h"
#include "platform/common/script_player.h"
#include "scenes/common/scene_registry.h"
#include "services/tarvelo_audio.h"

namespace {

using namespace engine;

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{1136, 640}, {1024, 768}, {2340, 1080}};

/// Settings and photos the monkey makes land here, not in the working folder.
const std::string& dataFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/velmira-monkey-data-XXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    return dir;
}

double spanSeconds() {
    const char* v = std::getenv("VELMIRA_MONKEY_SECONDS");
    return v ? std::max(1.0, std::atof(v)) : 30.0;
}

std::string line(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e);
    return buf;
}

/// Where a child's finger would go: the centres of visible pictures and buttons, in the
/// visible area's design units.
std::vector<Vec2> targets() {
    std::vector<Vec2> out;
    Scene* s = Director::instance().runningScene();
    if (!s) return out;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->isVisible()) return;
        if ((dynamic_cast<Sprite*>(n) || dynamic_cast<Button*>(n)) && n->contentSize().width > 0) {
            const Size sz = n->contentSize();
            out.push_back(n->convertToWorldSpace({sz.width / 2, sz.height / 2}));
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

struct MonkeyRun {
    std::string scene;
    Screen screen;
    uint32_t seed;
};

/// Plays `script` (one command a line) from the start of `run`; what broke, and after which line.
std::string replay(const MonkeyRun& run, const std::vector<std::string>& script, size_t& failedAt) {
    std::string text;
    for (const auto& l : script) text += l + "\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, commands, error)) return "bad script: " + error;
    const long before = Node::liveCount();
    std::string problem;
    {
        GameSession::Config c;
        c.assets = VELMIRA_TEST_ASSETS;
        c.screen = {static_cast<float>(run.screen.w), static_cast<float>(run.screen.h)};
        c.seed = run.seed;
        c.start = run.scene;
        c.data = dataFolder();
        GameSession s(c);
        s.launch();
        try {
            for (size_t i = 0; i < commands.size() && problem.empty(); ++i) {
                ScriptPlayer one({commands[i]});
                for (int guard = 0; guard < 100000 && one.beforeFrame(s) == ScriptPlayer::Status::Running;
                     ++guard)
                    s.frame();
                problem = broken(s);
                failedAt = i;
            }
        } catch (const std::exception& e) {
            problem = std::string("threw: ") + e.what();
        }
    }
    if (problem.empty() && Node::liveCount() != before)
        problem = std::to_string(Node::liveCount() - before) + " nodes outlived their scenes",
        failedAt = script.size();
    return problem;
}

/// The random stream: concrete script lines, generated against the live game.
std::vector<std::string> monkeyScript(const MonkeyRun& run, double span, std::string& problem,
                                      size_t& failedAt) {
    std::mt19937 rng(run.seed * 7919u + static_cast<uint32_t>(run.screen.w));
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<std::string> script;
    const long before = Node::liveCount();
    {
        GameSession::Config c;
        c.assets = VELMIRA_TEST_ASSETS;
        c.screen = {static_cast<float>(run.screen.w), static_cast<float>(run.screen.h)};
        c.seed = run.seed;
        c.start = run.scene;
        c.data = dataFolder();
        GameSession s(c);
        s.launch();
        const float vh = Director::instance().visibleSize().height;
        auto anywhere = [&] {
            return Vec2(static_cast<float>(uni(0, 1136)), static_cast<float>(uni(0, vh)));
        };
        auto somewhere = [&] {  // on something that matters two times in three
            const auto t = targets();
            return (!t.empty() && uni(0, 3) < 2)
                       ? t[static_cast<size_t>(uni(0, static_cast<double>(t.size())))]
                       : anywhere();
        };
        while (s.now() < span && problem.empty() && !s.ended()) {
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
            std::vector<ScriptCommand> commands;
            std::string error, text;
            for (const auto& l : cmds) text += l + "\n";
            parseScript(text, commands, error);
            try {
                for (const auto& cmd : commands) {
                    ScriptPlayer one({cmd});
                    for (int guard = 0; guard < 100000 && one.beforeFrame(s) == ScriptPlayer::Status::Running;
                         ++guard)
                        s.frame();
                }
                s.frame();
                script.insert(script.end(), cmds.begin(), cmds.end());
                script.push_back("wait 0.02");
                problem = broken(s);
            } catch (const std::exception& e) {
                script.insert(script.end(), cmds.begin(), cmds.end());
                problem = std::string("threw: ") + e.what();
            }
        }
        failedAt = script.size();
    }
    if (problem.empty() && Node::liveCount() != before)
        problem = std::to_string(Node::liveCount() - before) + " nodes outlived their scenes";
    return script;
}

/// Removes lines while the same kind of failure remains (delta debugging, one pass per size).
std::vector<std::string> shrink(const MonkeyRun& run, std::vector<std::string> script) {
    size_t at = 0;
    for (size_t chunk = script.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t i = 0; i + chunk <= script.size();) {
            std::vector<std::string> shorter(script.begin(), script.begin() + static_cast<long>(i));
            shorter.insert(shorter.end(), script.begin() + static_cast<long>(i + chunk), script.end());
            if (!replay(run, shorter, at).empty())
                script = std::move(shorter);
            else
                i += chunk;
        }
        if (chunk == 1) break;
    }
    return script;
}

TEST(Monkey, EveryRegisteredSceneOnThreeScreensSurvivesRandomInput) {
    const double span = spanSeconds();
    long events = 0, runs = 0;
    for (const SceneEntry& e : sceneTable()) {
        for (const Screen& screen : kScreens) {
            const MonkeyRun run{e.name, screen, static_cast<uint32_t>(1000 + runs)};
            std::string problem;
            size_t failedAt = 0;
            const auto script = monkeyScript(run, span, problem, failedAt);
            ++runs;
            events += static_cast<long>(script.size());
            if (problem.empty()) continue;
            const auto smallest = shrink(run, script);
            const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmira-monkey";
            std::filesystem::create_directories(dir);
            const auto file = dir / (std::string(e.name) + "-" + std::to_string(run.seed) + ".txt");
            std::ofstream out(file);
            out << "# velmira --headless --start " << e.name << " --screen " << screen.w << "x" << screen.h
                << " --seed " << run.seed << " --script " << file.string() << "\n# " << problem << "\n";
            for (const auto& l : smallest) out << l << "\n";
            ADD_FAILURE() << e.name << " on " << screen.w << "x" << screen.h << " with seed " << run.seed
                          << ": " << problem << "\n  shrunk to " << smallest.size()
                          << " lines: " << file.string();
        }
    }
    std::printf("monkey: %ld runs (%zu scenes x 3 screens), %ld script lines, %.0f simulated seconds\n", runs,
                sceneTable().size(), events, span * static_cast<double>(runs));
}

}  // namespace
