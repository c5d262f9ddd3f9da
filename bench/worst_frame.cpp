// Every built scene's worst frame over its whole timeline, for the game's renderer and for cairo
// drawing the same frame, at 1136 × 640 on one thread. Each scene is played by touches from its
// start to its way out (bench/scene_journeys.cpp); every frame is drawn both ways once, timed and
// compared pixel by pixel, and drawn once more as the window host draws it (only the tiles that
// changed; its frame checked against the whole one); then the journey is replayed three times and the
// slowest frames of either are timed again, five times each a round. A frame's cost is the fastest of its
// fifteen timings: on a shared machine the others only add what other work took. Prints a Markdown table.
// Run: build/bench/worst_frame [SCENE...]; with VELMIRA_WORST_SHOTS=DIR it also saves the game's
// and cairo's picture of each scene's worst frame there; VELMIRA_PROFILE_FRAME=N draws frame N
// 2,000 times over, for a profiler.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "cairo_list.h"
#include "engine/director.h"
#include "engine/host/renderer.h"
#include "platform/common/game_session.h"
#include "scene_journeys.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kW = 1136, kH = 640, kRounds = 3, kRepeats = 5, kCandidates = 12;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const std::string& dataFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/velmira-bench-XXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    return dir;
}

struct FrameFigures {
    double game = 0, cairo = 0;  // ms
    double window = 0;           // ms: the window host's frame, only the tiles that changed drawn
    double redrawn = 0;          // share of the frame those tiles cover
    double off = 0;              // share of pixels more than 2 levels off in a channel
    double delta = 0;            // mean absolute difference per channel, in levels
};

struct SceneFigures {
    std::vector<FrameFigures> frames;
    long partialMismatches = 0;  // frames whose tile-by-tile picture differs from the whole one
    bool left = false;           // the journey reached the scene's way out
    double worstGame = 0, worstCairo = 0, worstGameAt = 0, worstCairoAt = 0;
};

void compare(const std::vector<uint32_t>& game, cairo_surface_t* s, FrameFigures& f) {
    const auto* c = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    size_t off = 0;
    uint64_t sum = 0;
    for (size_t i = 0; i < game.size(); ++i) {
        const uint32_t a = game[i], b = c[i];
        if (a == b) continue;
        int worst = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const int d = std::abs(static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255));
            sum += d, worst = std::max(worst, d);
        }
        off += worst > 2;
    }
    f.off = static_cast<double>(off) / game.size();
    f.delta = static_cast<double>(sum) / (game.size() * 4.0);
}

/// Plays the scene's journey, calling `each(frameIndex, session)` at every frame's drawing; true
/// when the journey left the scene.
template <typename Fn>
bool play(const std::string& scene, Fn each) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.data = dataFolder();
    c.start = scene;
    c.seed = 77;
    c.keepTrace = false;
    GameSession session(c);
    session.launch();
    long index = 0;
    Director::instance().setDrawHook([&] { each(index++, session); });
    const bool left = bench::playJourney(scene, session);
    Director::instance().setDrawHook(nullptr);
    return left;
}

SceneFigures measure(const std::string& scene) {
    SceneFigures out;
    LabelRaster labels;
    SoftwareRenderer window;  // as the desktop host draws: only what changed
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    const char* hold = std::getenv("VELMIRA_PROFILE_FRAME");
    out.left = play(scene, [&](long index, GameSession& s) {
        if (hold && index == std::atol(hold))  // one frame drawn over and over, for a profiler
            for (int r = 0; r < 2000; ++r) s.renderer().renderFrame(Director::instance());
        FrameFigures f;
        f.game = f.cairo = 1e9;
        bench::CairoList list(labels);
        list.collect(Director::instance(), kW, kH);
        for (int r = 0; r < 2; ++r) {  // the faster of two, so that a stall elsewhere picks no frame
            auto t0 = Clock::now();
            s.renderer().renderFrame(Director::instance());
            f.game = std::min(f.game, msSince(t0));
            t0 = Clock::now();
            list.draw(target);
            f.cairo = std::min(f.cairo, msSince(t0));
        }
        const auto& frame = s.renderer().renderFrame(Director::instance());
        compare(frame, target, f);
        const auto t0 = Clock::now();
        const auto& changed = window.renderChanges(Director::instance());
        f.window = msSince(t0);
        for (const auto& r : changed) f.redrawn += static_cast<double>(r.w) * r.h / frame.size();
        out.partialMismatches += window.frame() != frame;
        out.frames.push_back(f);
    });
    // The slowest frames of either, timed again.
    std::vector<long> byGame(out.frames.size()), byCairo(out.frames.size());
    for (size_t i = 0; i < out.frames.size(); ++i) byGame[i] = byCairo[i] = static_cast<long>(i);
    std::sort(byGame.begin(), byGame.end(),
              [&](long a, long b) { return out.frames[a].game > out.frames[b].game; });
    std::sort(byCairo.begin(), byCairo.end(),
              [&](long a, long b) { return out.frames[a].cairo > out.frames[b].cairo; });
    std::set<long> pick;
    for (size_t i = 0; i < byGame.size() && i < kCandidates; ++i)
        pick.insert(byGame[i]), pick.insert(byCairo[i]);
    // Timed again in several rounds, each a replay of the journey, so that a stall elsewhere on the
    // machine spoils one round's timings, not a frame's. The frame before each candidate is drawn
    // too (not timed), so that what the renderer keeps from frame to frame is as in play.
    std::map<long, std::vector<double>> gameTimes, cairoTimes;
    for (int round = 0; round < kRounds; ++round)
        play(scene, [&](long index, GameSession& s) {
            if (pick.count(index + 1) && !pick.count(index)) s.renderer().renderFrame(Director::instance());
            if (!pick.count(index)) return;
            bench::CairoList list(labels);
            list.collect(Director::instance(), kW, kH);
            for (int r = 0; r < kRepeats; ++r) {  // in turns, so that both meet the same machine
                auto t0 = Clock::now();
                s.renderer().renderFrame(Director::instance());
                gameTimes[index].push_back(msSince(t0));
                t0 = Clock::now();
                list.draw(target);
                cairoTimes[index].push_back(msSince(t0));
            }
        });
    long worstIndex = -1;
    for (long index : pick) {
        const double gm = fastest(gameTimes[index]), km = fastest(cairoTimes[index]), at = index / 60.0;
        if (gm > out.worstGame) out.worstGame = gm, out.worstGameAt = at, worstIndex = index;
        if (km > out.worstCairo) out.worstCairo = km, out.worstCairoAt = at;
    }
    if (const char* dir = std::getenv("VELMIRA_WORST_SHOTS"))  // both pictures of the game's worst frame
        play(scene, [&](long index, GameSession& s) {
            if (index != worstIndex) return;
            s.renderer().renderFrame(Director::instance());
            std::string error;
            s.renderer().saveFrame(std::string(dir) + "/" + scene + "-game.png", error);
            bench::CairoList list(labels);
            list.collect(Director::instance(), kW, kH);
            list.draw(target);
            cairo_surface_write_to_png(target, (std::string(dir) + "/" + scene + "-cairo.png").c_str());
        });
    cairo_surface_destroy(target);
    return out;
}

double copyFrameMs() {
    std::vector<uint32_t> a(static_cast<size_t>(kW) * kH, 0xFF102030), b(a.size());
    std::vector<double> t;
    for (int r = 0; r < 200; ++r) {
        const auto t0 = Clock::now();
        std::memcpy(b.data(), a.data(), a.size() * 4);
        asm volatile("" : : "r"(b.data()) : "memory");
        t.push_back(msSince(t0));
    }
    return fastest(t);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) scenes.push_back(argv[i]);
    if (scenes.empty())
        for (const auto& e : gameScenes().scenes()) scenes.push_back(e.name);
    const double copy = copyFrameMs();
    std::printf(
        "| scene | frames | game worst ms (at s) | cairo worst ms (at s) | cairo / game | game / frame copy "
        "| game median ms | window frame median ms (share redrawn) | pixels > 2 levels off: mean, worst "
        "frame "
        "| mean difference (levels) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& name : scenes) {
        const SceneFigures f = measure(name);
        std::vector<double> games, windows;
        double offMean = 0, offWorst = 0, delta = 0, redrawn = 0;
        for (const auto& fr : f.frames) {
            games.push_back(fr.game), windows.push_back(fr.window);
            offMean += fr.off, offWorst = std::max(offWorst, fr.off), delta += fr.delta,
                               redrawn += fr.redrawn;
        }
        const double n = std::max<double>(1, static_cast<double>(f.frames.size()));
        std::printf(
            "| %s | %zu | %.2f (%.2f) | %.2f (%.2f) | %.2f | %.1f | %.2f | %.2f (%.0f %%) | %.2f %%, %.2f %% "
            "| %.3f |\n",
            name.c_str(), f.frames.size(), f.worstGame, f.worstGameAt, f.worstCairo, f.worstCairoAt,
            f.worstCairo / std::max(1e-9, f.worstGame), f.worstGame / copy, median(games), median(windows),
            100 * redrawn / n, 100 * offMean / n, 100 * offWorst, delta / n);
        if (!f.left) std::printf("\n**%s: the journey did not leave the scene.**\n\n", name.c_str());
        if (f.partialMismatches)
            std::printf("\n**%s: %ld frames drawn tile by tile differ from the whole frame.**\n\n",
                        name.c_str(), f.partialMismatches);
        std::fflush(stdout);
    }
    std::printf("\nA frame copy (memcpy of 1136 x 640 pixels, the fastest of 200): %.3f ms.\n", copy);
    return 0;
}
