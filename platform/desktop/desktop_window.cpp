#include "platform/desktop/desktop_window.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/director.h"
#include "engine/host/image_file.h"

using namespace engine;

namespace {

// The 64 px icon drawn beside the pack: share/icons next to share/velmira when installed, the
// build folder's icons/ next to its assets/. Without it the window keeps the window manager's
// own icon.
void showIcon(SDL_Window* window, const std::string& packDir) {
    const std::string file = packDir + "/../icons/hicolor/64x64/apps/velmira.png";
    DecodedImage image;
    std::string error;
    if (!decodeImageFile(file, image, error)) return;
    // SDL takes straight alpha; the decoder gives premultiplied pixels.
    std::vector<uint32_t> straight(image.pixels.size());
    for (size_t i = 0; i < straight.size(); ++i) {
        const uint32_t p = image.pixels[i], a = p >> 24;
        if (a == 0) continue;
        const auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
        straight[i] = a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// When the X server goes away, Xlib calls its I/O error handler and then, by default, exit(1):
// the game would end in the middle of a frame, with no say in it. Since libX11 1.7 the exit can
// be replaced, per display; the game's replacement only notes the loss, Xlib then fails every
// later request at once, and the frame loop ends the game as a closed window does. Xlib is the
// one SDL has loaded: its functions are looked up there, so that the game does not link it.
// A loss seen while the window is being taken down (the game quitting as its server goes, as
// when a session ends) comes inside a call that waits for the server's answer, which Xlib would
// then wait for for ever: the game has already ended and kept what it keeps, so the process ends
// there, its files flushed.
std::atomic<bool> gDisplayLost{false}, gClosing{false};

int quietIOError(Display*) {
    return 0;  // said by the frame loop, once
}
void noteDisplayLost(Display*, void*) {
    gDisplayLost = true;
    if (gClosing) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void outliveTheDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using IOHandler = int (*)(Display*);
    using ExitHandler = void (*)(Display*, void*);
    auto setExit =
        reinterpret_cast<void (*)(Display*, ExitHandler, void*)>(::dlsym(x11, "XSetIOErrorExitHandler"));
    auto setIO = reinterpret_cast<IOHandler (*)(IOHandler)>(::dlsym(x11, "XSetIOErrorHandler"));
    if (setExit && setIO) {  // an older Xlib keeps its own message and exit
        setExit(info.info.x11.display, noteDisplayLost, nullptr);
        setIO(quietIOError);
    }
    ::dlclose(x11);
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa's GL driver module (swrast_dri.so under Xvfb) keeps 240 bytes for good and is unloaded at
// exit, after which LeakSanitizer finds the memory unreachable and cannot even name the module
// it came from: every sanitized run of the window ended with status 1. In the sanitized build
// the loaded driver modules ("*_dri.so") are kept loaded to the end, so their memory stays
// reachable from them, as it is while the game runs; nothing else changes.
void keepDriverModules() {
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && std::strstr(name, "_dri.so")) ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepDriverModules() {}
#endif

}  // namespace

bool DesktopWindow::displayLost() {
    return gDisplayLost;
}

DesktopWindow::~DesktopWindow() {
    // Without its server the window cannot be taken down: SDL would wait for the server's answer
    // for ever. The process is ending; what SDL holds goes with it.
    if (gDisplayLost) return;
    gClosing = true;
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopWindow::open(const Options& o, const std::string& packDir) {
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
    showIcon(window_, packDir);
    outliveTheDisplay(window_);
    keepDriverModules();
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
