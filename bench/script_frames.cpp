// The native side of the web page's frame times: replays an input script (seed 1, a new data
// folder, 1136 x 640, from the launch, as tests/web/whole_order.js plays it in the browser) and
// times every frame as the page does: the script's input, the game's frame, and the window's
// presenter drawing the tiles that changed and showing them (here into SDL's software renderer
// on a surface, so no display is needed). Prints the number of frames, the median, the 95th
// percentile, the mean and the worst.
// Usage: script_frames SCRIPT [REPEATS]  (the figures of the fastest of REPEATS runs, default 3)

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "platform/common/game_session.h"
#include "platform/common/input_script.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/frame_presenter.h"

namespace {

struct Figures {
    size_t frames = 0;
    double median = 0, p95 = 0, mean = 0, worst = 0;
};

Figures replay(const std::vector<ScriptCommand>& script, SDL_Renderer* sdl) {
    char tmpl[] = "/tmp/velmira-script-frames-XXXXXX";
    GameSession::Config c;
    c.data = ::mkdtemp(tmpl);
    c.assets = VELMIRA_BENCH_ASSETS;
    c.seed = 1;
    c.keepTrace = false;
    DesktopShell shell(nullptr);
    c.shell = &shell;
    GameSession s(c);
    std::vector<double> ms;
    if (!s.launch()) return {};
    {
        FramePresenter presenter(sdl);
        ScriptPlayer player(script);
        // The run goes on 4 s past the script's last line, as the browser's does.
        long extra = 4 * 60;
        while (!s.ended() && extra > 0) {
            const auto t0 = std::chrono::steady_clock::now();
            if (player.beforeFrame(s) != ScriptPlayer::Status::Running) --extra;
            s.frame();
            if (s.ended()) break;
            presenter.show(s.renderer(), engine::Director::instance());
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    return {ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100], sum / static_cast<double>(ms.size()), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: script_frames SCRIPT [REPEATS]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> script;
    std::string error;
    if (!in || !parseScript(text.str(), script, error)) {
        std::fprintf(stderr, "script_frames: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "script_frames: %s\n", SDL_GetError());
        return 1;
    }
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    Figures best;
    for (int i = 0; i < repeats; ++i) {
        const Figures f = replay(script, sdl);
        if (i == 0 || f.median < best.median) best = f;
    }
    std::printf("frames %zu median_ms %.3f p95_ms %.3f mean_ms %.3f worst_ms %.3f\n", best.frames, best.median,
                best.p95, best.mean, best.worst);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return 0;
}
