// Every built scene's frames as play draws them, for the game's renderer and for cairo drawing the
// same frame, at 1136 × 640 on one thread. Each scene is played by touches (bench/scene_journeys.cpp),
// entered from the scene before it, and the journey is replayed several times, the game and cairo
// in turns; every frame is drawn exactly once a replay, in order (the scene before drawn too, not
// timed), so that a frame meets what the renderer kept from the frames before it as in play and
// never what it kept from itself. Cairo's time is its walk of the tree (labels from the same glyph
// pictures, built when their text is new, as the game's) and its drawing; the game's is its whole
// frame. A frame's cost is the fastest of its replays: on a shared machine
// the others only add what other work took. The first cairo replay also draws the game's frame
// (not timed) to compare the two pictures, and the window host's frame (only the tiles that
// changed) against the whole one. Prints a Markdown table.
// Run: build/bench/worst_frame [ROW...] (rows as bench::routes() names them).
// VELMIRA_GAME_ONLY=1 plays the game's replay only, once; VELMIRA_PROFILE_FRAMES=A-B draws frames
// A to B of the scene through profiledDraw, for `valgrind --tool=callgrind
// --toggle-collect='*profiledDraw*'`,
// which writes a profile a frame where valgrind's header is installed.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "cairo_list.h"
#include "engine/director.h"
#include "engine/host/renderer.h"
#include "frame_copy.h"
#include "frame_figures.h"
#include "platform/common/game_session.h"
#include "scene_journeys.h"
#include "services/custom_var.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kW = 1136, kH = 640, kReplays = 3;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

const std::string& dataFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/velmira-bench-XXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    return dir;
}

long profileFrom = -1, profileTo = -1;

[[gnu::noinline]] void profiledDraw(SoftwareRenderer& r) {
    r.renderFrame(Director::instance());
#ifdef CALLGRIND_DUMP_STATS
    CALLGRIND_DUMP_STATS;  // a profile a frame under callgrind; nothing elsewhere
#endif
}

/// Plays the route, calling `each(frame, session)` at every frame's drawing, `frame` counting
/// from the scene's entry (−1 before it); true when the journey left the scene. Frames are
/// counted in `frames`.
template <typename Fn>
bool play(const bench::Route& route, long& frames, Fn each) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.data = dataFolder();
    c.start = route.from;
    c.seed = 77;
    c.keepTrace = false;
    GameSession session(c);
    if (route.fruit) CustomVar::idxBuahPilihan = route.fruit;
    session.launch();
    long index = -1;
    bool in = false;
    Director::instance().setDrawHook([&] { each(in ? index++ : -1, session); });
    const bool left = bench::playJourney(route, session, [&] { in = true, index = 0; });
    Director::instance().setDrawHook(nullptr);
    frames = in ? index : 0;
    return left;
}

bench::SceneFigures measure(const bench::Route& route) {
    bench::SceneFigures out;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    const bool gameOnly = std::getenv("VELMIRA_GAME_ONLY") != nullptr;
    long frames = 0;
    auto slot = [&](long i) -> bench::FrameFigures& {
        if (static_cast<size_t>(i) >= out.frames.size()) out.frames.resize(i + 1);
        return out.frames[i];
    };
    for (int replay = 0; replay < (gameOnly ? 1 : kReplays); ++replay) {
        out.left = play(route, frames, [&](long i, GameSession& s) {  // the game
            if (profileFrom >= 0 && i >= profileFrom && i <= profileTo) return profiledDraw(s.renderer());
            const auto t0 = Clock::now();
            s.renderer().renderFrame(Director::instance());
            if (i >= 0) slot(i).game = std::min(slot(i).game, msSince(t0));
        });
        out.replayFrames.push_back(frames);
        if (gameOnly) break;
        SoftwareRenderer window;  // as the desktop host draws: only what changed
        LabelRaster labels;       // cairo's glyph pictures, new each replay as the game's are
        play(route, frames, [&](long i, GameSession& s) {  // cairo
            const bool check = replay == 0;
            if (i < 0 && !check) return;
            if (i >= 0) {  // the walk of the tree timed too, as the game's frame walks it
                const auto t0 = Clock::now();
                bench::CairoList list(labels);
                list.collect(Director::instance(), kW, kH);
                list.draw(target);
                slot(i).cairo = std::min(slot(i).cairo, msSince(t0));
            }
            if (!check) return;
            const auto& frame = s.renderer().renderFrame(Director::instance());
            const auto t0 = Clock::now();
            const auto& changed = window.renderChanges(Director::instance());
            if (i < 0) return;
            bench::FrameFigures& f = slot(i);
            f.window = msSince(t0);
            bench::compare(frame, target, f);
            for (const auto& r : changed) f.redrawn += static_cast<double>(r.w) * r.h / frame.size();
            out.partialMismatches += window.frame() != frame;
        });
        out.replayFrames.push_back(frames);
    }
    cairo_surface_destroy(target);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Route> rows;
    for (int i = 1; i < argc; ++i) rows.push_back(bench::routeFor(argv[i]));
    if (rows.empty()) rows = bench::routes();
    if (const char* p = std::getenv("VELMIRA_PROFILE_FRAMES"))
        std::sscanf(p, "%ld-%ld", &profileFrom, &profileTo);
    const bench::FrameCopy copy = bench::measureFrameCopy(kW, kH);
    bench::printHeader();
    bench::Tally all;
    for (const auto& row : rows) {
        const bench::SceneFigures f = measure(row);
        bench::printRow(row.name, f, all);
        std::fflush(stdout);
    }
    bench::printSummary(all, copy);
    return 0;
}
