#include "platform/desktop/desktop_window.h"

#include <cstdio>

#include "engine/director.h"

using namespace engine;

DesktopWindow::~DesktopWindow() {
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopWindow::open(const Options& o) {
    // A finger is the touch itself (DesktopEvents): SDL is to make no mouse of it, nor fingers of
    // the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // In kiosk mode closing the window is the back key, so it must not end the program by
    // itself; a quit that still arrives comes from a signal (the session ending) and is obeyed.
    if (o.kiosk) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "velmira: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    window_ =
        SDL_CreateWindow("Velmira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.screenW, o.screenH,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN |
                             (o.fullscreen || o.kiosk ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "velmira: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    presenter_ = std::make_unique<FramePresenter>(renderer_);
    return true;
}

Size DesktopWindow::launchShape(const Options& o) const {
    int w = o.screenW, h = o.screenH;
    SDL_DisplayMode desktop;
    if ((o.fullscreen || o.kiosk) &&
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0)
        w = desktop.w, h = desktop.h;
    else
        SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

FrameFit DesktopWindow::fit() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Size v = Director::instance().visibleSize();
    return FrameFit::of(w, h, static_cast<int>(v.width), static_cast<int>(v.height));
}
