#include "platform/desktop/desktop_events.h"

#include "engine/director.h"
#include "engine/input.h"
#include "platform/desktop/window_mode.h"

using namespace engine;

void DesktopEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void DesktopEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            session_.end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            press(e.button);
            break;
        case SDL_MOUSEMOTION:
            motion(e.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            release(e.button);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        default:
            break;
    }
}

void DesktopEvents::press(const SDL_MouseButtonEvent& e) {
    // A press on a bar is outside the visible area, where things wait out of sight (a panel
    // parked above the screen): no finger reaches there.
    const FrameFit fit = window_.fit();
    const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
    if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID || !fit.covers(x, y)) return;
    mouseDown_ = true;
    session_.down(fit.toVisible(x, y));
}

void DesktopEvents::motion(const SDL_MouseMotionEvent& e) {
    if (!mouseDown_ || e.which == SDL_TOUCH_MOUSEID) return;
    session_.move(window_.fit().toVisible(static_cast<float>(e.x), static_cast<float>(e.y)));
}

void DesktopEvents::release(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT || !mouseDown_) return;
    mouseDown_ = false;
    session_.up(window_.fit().toVisible(static_cast<float>(e.x), static_cast<float>(e.y)));
}

void DesktopEvents::key(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    const SDL_Keycode k = e.keysym.sym;
    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
        Director::instance().queueKey(kKeyBack, e.type == SDL_KEYDOWN);
        return;
    }
    if (e.type != SDL_KEYDOWN) return;
    const WindowRequest r = keyRequest(k, e.keysym.mod, kiosk_);
    if (r == WindowRequest::ToggleFullscreen)
        setFullscreen(window_.window(), !isFullscreen(window_.window()));
    if (r == WindowRequest::BackKey) session_.keyBack();
}

void DesktopEvents::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (closeRequest(kiosk_) == WindowRequest::BackKey)
                session_.keyBack();
            else
                session_.end();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:  // the same frame, fitted anew
        case SDL_WINDOWEVENT_EXPOSED:
            window_.presenter().invalidate();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!inBackground_) inBackground_ = true, session_.background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (inBackground_) inBackground_ = false, session_.foreground();
            break;
        default:
            break;
    }
}
