#include "platform/desktop/run_desktop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio.h"
#include "engine/director.h"
#include "platform/common/frame_fit.h"
#include "platform/common/game_session.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/frame_presenter.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/desktop/window_mode.h"

using namespace engine;

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FramePresenter> presenter;
    ~Window() {
        presenter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

/// Where the frame lies in the window, in the window's own points (those of mouse events): the
/// same fit as the frame is drawn with.
FrameFit fitOf(SDL_Window* w) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    const Size v = Director::instance().visibleSize();
    return FrameFit::of(ww, wh, static_cast<int>(v.width), static_cast<int>(v.height));
}

/// Window points to design units of the visible area (origin bottom-left).
Vec2 toVisible(SDL_Window* w, int x, int y) {
    return fitOf(w).toVisible(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

int runDesktop(const Options& o, const std::string& assetsDir) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fprintf(stderr,
                     "velmira: no display to open a window on (DISPLAY is not set); try --headless\n");
        return 2;
    }
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!in || !parseScript(ss.str(), script, error)) {
            std::fprintf(stderr, "velmira: %s: %s\n", o.script.c_str(),
                         in ? error.c_str() : "cannot read it");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // In kiosk mode closing the window is the back key, so it must not end the program by
    // itself; a quit that still arrives comes from a signal (the session ending) and is obeyed.
    if (o.kiosk) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    Window win;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "velmira: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    win.window =
        SDL_CreateWindow("Velmira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.screenW, o.screenH,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN |
                             (o.fullscreen || o.kiosk ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (win.window) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (win.window && !win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "velmira: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    win.presenter = std::make_unique<FramePresenter>(win.renderer);

    std::FILE* traceOut =
        o.trace == "-" ? stdout : (o.trace.empty() ? nullptr : std::fopen(o.trace.c_str(), "w"));
    GameSession::Config cfg;
    cfg.assets = assetsDir;
    cfg.data = o.data.empty() ? defaultDataDir() : o.data;
    // The visible area is chosen once, from the shape the game opens at: the screen's own when it
    // starts full screen (the window manager may not have resized the window yet), else the
    // window's.
    int pw = o.screenW, ph = o.screenH;
    SDL_DisplayMode desktop;
    if ((o.fullscreen || o.kiosk) && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(win.window), &desktop) == 0)
        pw = desktop.w, ph = desktop.h;
    else
        SDL_GetWindowSize(win.window, &pw, &ph);
    cfg.screen = {static_cast<float>(pw), static_cast<float>(ph)};
    cfg.seed = o.seed.value_or(static_cast<uint32_t>(SDL_GetPerformanceCounter()));
    cfg.start = o.start;
    cfg.traceOut = traceOut;
    cfg.keepTrace = false;                            // hours of play must not pile the trace up in memory
    cfg.saves = BackgroundSaves::Delivery::WhenDone;  // the photo never holds a frame up
    PhotoAlbum album(o.pictures.empty() ? photoAlbumFolder() : o.pictures);
    DesktopShell shell(album.folder().empty() ? nullptr : &album);
    cfg.shell = &shell;
    GameSession session(cfg);
    std::string audioError;
    if (auto audio = SdlAudioBackend::open(audioError))
        AudioPlayer::instance().setBackend(std::move(audio));
    else
        std::fprintf(stderr, "velmira: no audio device (%s); playing silently\n", audioError.c_str());
    if (o.until) session.stopAt(*o.until);
    for (const auto& [t, file] : o.shots) session.shotAt(t, file);
    if (!session.launch()) return 2;

    ScriptPlayer player(std::move(script));
    bool scriptRunning = true, inBackground = false, mouseDown = false;
    const double step = Director::kFrameInterval;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0;
    int status = 0;
    while (!session.ended() && !session.timeUp()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    session.end();
                    break;
                case SDL_MOUSEBUTTONDOWN: {
                    // A press on a bar is outside the visible area, where things wait out of
                    // sight (a panel parked above the screen): no finger reaches there.
                    const FrameFit fit = fitOf(win.window);
                    const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                        fit.covers(x, y)) {
                        mouseDown = true;
                        session.down(fit.toVisible(x, y));
                    }
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                        session.move(toVisible(win.window, e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                        mouseDown = false;
                        session.up(toVisible(win.window, e.button.x, e.button.y));
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    if (e.key.repeat) break;
                    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                        Director::instance().queueKey(kKeyBack, e.type == SDL_KEYDOWN);
                        break;
                    }
                    if (e.type != SDL_KEYDOWN) break;
                    const WindowRequest r = keyRequest(k, e.key.keysym.mod, o.kiosk);
                    if (r == WindowRequest::ToggleFullscreen)
                        setFullscreen(win.window, !isFullscreen(win.window));
                    if (r == WindowRequest::BackKey) session.keyBack();
                    break;
                }
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_CLOSE:
                            if (closeRequest(o.kiosk) == WindowRequest::BackKey)
                                session.keyBack();
                            else
                                session.end();
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:  // the same frame, fitted anew
                            win.presenter->invalidate();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            win.presenter->invalidate();
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            if (!inBackground) inBackground = true, session.background();
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (inBackground) inBackground = false, session.foreground();
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        pending =
            std::min(pending + static_cast<double>(now - last) * tick, 5 * step);  // no spiral after a stall
        last = now;
        bool stepped = false;
        while (pending >= step && !session.ended() && !session.timeUp()) {
            if (scriptRunning) {
                const auto s = player.beforeFrame(session);
                if (s == ScriptPlayer::Status::TimedOut) {
                    std::fprintf(stderr, "velmira: %s: line %d: the scene did not come in time\n",
                                 o.script.c_str(), player.line());
                    status = 3;
                    Director::instance().end();
                    break;
                }
                scriptRunning = s == ScriptPlayer::Status::Running;
            }
            session.frame();
            pending -= step;
            stepped = true;
        }
        if (stepped && !session.ended()) {
            win.presenter->show(session.renderer(), Director::instance());
        } else {
            SDL_Delay(1);
        }
    }
    AudioPlayer::instance().end();
    if (traceOut && traceOut != stdout) std::fclose(traceOut);
    return status;
}
