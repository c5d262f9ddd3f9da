// The game in a web page: the address's query is its command line ("?trace=1&seed=1"), the pack
// is preloaded at /assets, settings are kept in /data (in the browser's storage: web_storage),
// and the frame is shown in the page's canvas, at the screen's own pixels, whose shape at launch
// chooses the visible area as a window's does on the desktop. Sound plays through SDL_mixer on
// the game's clock (ClockedAudioBackend), heard once the browser lets the page be heard. An
// input script set in window.velmiraScript before the game starts plays as --script does.

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/store.h"
#include "platform/common/game_session.h"
#include "platform/common/options.h"
#include "platform/common/run_files.h"
#include "platform/common/script_player.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/web/clocked_audio_backend.h"
#include "platform/web/web_audio_unlock.h"
#include "platform/web/web_back.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_page.h"
#include "platform/web/web_shell.h"
#include "platform/web/web_storage.h"

using namespace engine;

namespace {

// Everything the page's run holds, alive for as long as the page is: main() returns to the
// browser, which then calls the loop each animation frame.
struct WebRun {
    RunFiles files;
    WebShell shell;
    std::unique_ptr<WebLoop> loop;
};
WebRun* gRun = nullptr;

void animationFrame() {
    if (gRun->loop->step(emscripten_get_now())) return;
    emscripten_cancel_main_loop();
    webpage::publishFrameTimes(gRun->loop->frameTimes());
    webpage::setState(gRun->loop && Director::instance().hasEnded() ? "ended" : "stopped");
}

bool optionsFromQuery(Options& o) {
    const std::vector<std::string> args = webpage::queryArguments();
    std::vector<const char*> argv{"velmira"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::string error;
    if (parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) return true;
    std::fprintf(stderr, "velmira: %s\n", error.c_str());
    return false;
}

}  // namespace

int main() {
    Options o;
    int pageW = 1, pageH = 1;
    webpage::innerSize(pageW, pageH);
    o.screenW = pageW, o.screenH = pageH;  // the query's screen=WxH, when given, wins
    if (!optionsFromQuery(o)) return 2;
    // A script the page was given (the browser tests set window.velmiraScript) plays as --script.
    if (const std::string script = webpage::givenScript(); !script.empty() && o.script.empty()) {
        o.script = "/run/page-script.txt";
        std::filesystem::create_directories("/run");
        std::ofstream(o.script) << script;
    }
    gRun = new WebRun;
    if (!gRun->files.open(o)) return 2;

    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a finger is the touch itself
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The frame is scaled to the canvas's device pixels: smoothly, as at any shape but its own.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "velmira: cannot open the canvas: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("Velmira", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.screenW, o.screenH,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "velmira: cannot draw into the canvas: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);

    GameSession::Config cfg;
    cfg.assets = o.assets.empty() ? "/assets" : o.assets;
    cfg.data = o.data.empty() ? "/data" : o.data;
    cfg.screen = {static_cast<float>(o.screenW), static_cast<float>(o.screenH)};
    cfg.seed = o.seed.value_or(static_cast<uint32_t>(SDL_GetPerformanceCounter()));
    cfg.start = o.start;
    cfg.mix = audioMix(o);
    cfg.hints = o.hints;
    // The language the page chose, and fetched the voices of (index.html); without the page's
    // choice, the browser's languages, the reader's first, unless the query chose one.
    cfg.language = o.language;
    if (cfg.language.empty()) cfg.language = emscripten_run_script_string("window.velmiraLanguage || ''");
    if (cfg.language.empty())
        cfg.language =
            emscripten_run_script_string("(navigator.languages || [navigator.language || '']).join(',')");
    cfg.traceOut = gRun->files.trace;
    cfg.keepTrace = false;
    // No threads on the page: the photo is written on the main thread, reported a frame later.
    cfg.saves = BackgroundSaves::Delivery::Synchronous;
    cfg.shell = &gRun->shell;
    cfg.shellOpensLinks = false;
    auto session = std::make_unique<GameSession>(cfg);
    // Each write of the settings, once whole, is copied into the browser's storage.
    if (const std::string settings = KeyValueStore::shared().path(); !settings.empty())
        KeyValueStore::shared().open(settings, webstorage::fileOps());
    std::string audioError;
    if (auto audio = SdlAudioBackend::open(audioError)) {
        AudioPlayer::instance().setBackend(
            std::make_unique<ClockedAudioBackend>(std::move(audio), webaudio::running));
        webaudio::resumeOnGesture();
    } else {
        std::fprintf(stderr, "velmira: no audio in this browser (%s); playing silently\n",
                     audioError.c_str());
    }
    if (o.until) session->stopAt(*o.until);
    for (const auto& [t, file] : o.shots) session->shotAt(t, file);
    if (!session->launch()) return 2;
    gRun->loop = std::make_unique<WebLoop>(window, renderer, std::move(session),
                                           ScriptPlayer(std::move(gRun->files.script)), o.script,
                                           webpage::fixedStep());
    webback::takeBackGesture();
    webpage::setState("running");
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
