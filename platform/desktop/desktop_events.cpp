/*
 * Drains SDL's queue and turns events into calls on the session, the window or the director.
 * Mouse, finger and pointer-key events go through modes_, which queues touches; deliver() passes
 * these to the session after each event and again after each frame, so they keep their order with
 * back keys and background changes. Positions are mapped from window to design coordinates by the
 * window's fit. frameRan() belongs after the session's frame, so that an Enter tap is held down
 * while that frame runs.
 */
#include "platform/desktop/desktop_events.h"

#include <optional>

#include "engine/director.h"
#include "engine/input.h"
#include "platform/desktop/window_mode.h"

using namespace engine;

namespace {

PointerModes::Config modesOf(const Options& o) {
    PointerModes::Config c;
    c.stickyDrag = o.sticky_drag;
    c.keyboard = o.keyboard;
    c.visible = Director::instance().visibleSize();
    return c;
}

/// The keys that drive the keyboard pointer.
std::optional<PointerModes::Key> pointerKey(SDL_Keycode k) {
    using Key = PointerModes::Key;
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

DesktopEvents::DesktopEvents(DesktopWindow& window, GameSession& session, const Options& o)
    : window_(window),
      session_(session),
      kiosk_(o.kiosk),
      modes_(modesOf(o), Director::instance().input().lostCount()) {}

void DesktopEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

// The lost count is read after the frame, so a touch dropped during it is known before a pending
// tap would send its Up.
void DesktopEvents::frameRan() {
    modes_.frameRan(Director::instance().input().lostCount());
    deliver();
}

void DesktopEvents::deliver() {
    for (const PointerTouch& t : modes_.take()) {
        if (t.kind == PointerTouch::Down) session_.down(t.p);
        if (t.kind == PointerTouch::Move) session_.move(t.p);
        if (t.kind == PointerTouch::Up) session_.up(t.p);
    }
}

void DesktopEvents::showPointer() {
    const auto p = modes_.keyboardPointer();
    if (!p) return;
    const Size v = Director::instance().visibleSize();
    // The pointer's y grows upward, so it is turned over for the presenter: in a height of 640, y
    // = 600 is passed as 40.
    window_.presenter().setPointer(Vec2{p->x, v.height - p->y}, modes_.keyboardPressed());
}

void DesktopEvents::handle(const SDL_Event& e) {
    // A press on a bar is outside the visible area, where things wait out of sight (a panel
    // parked above the screen): no touch begins there.
    const FrameFit fit = window_.fit();
    switch (e.type) {
        case SDL_QUIT:
            session_.end();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = e.button;
            if (b.button != SDL_BUTTON_LEFT || b.which == SDL_TOUCH_MOUSEID) break;
            const float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
            // Only the press asks whether the point is on the frame; a release on a bar must still
            // lift the touch.
            if (e.type == SDL_MOUSEBUTTONDOWN)
                modes_.mousePress(fit.toVisible(x, y), fit.covers(x, y));
            else
                modes_.mouseRelease(fit.toVisible(x, y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                modes_.mouseMotion(
                    fit.toVisible(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger);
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
    deliver();
}

void DesktopEvents::finger(const SDL_TouchFingerEvent& e) {
    // A finger's place is a fraction of the window's width and height.
    int w = 1, h = 1;
    // The fraction is scaled by the window's size before the fit is applied: x = 0.25 in a window
    // 1136 wide is 284.
    SDL_GetWindowSize(window_.window(), &w, &h);
    const float x = e.x * static_cast<float>(w), y = e.y * static_cast<float>(h);
    const FrameFit fit = window_.fit();
    const int64_t id = static_cast<int64_t>(e.fingerId);
    if (e.type == SDL_FINGERDOWN) modes_.fingerDown(id, fit.toVisible(x, y), fit.covers(x, y));
    if (e.type == SDL_FINGERMOTION) modes_.fingerMotion(id, fit.toVisible(x, y));
    if (e.type == SDL_FINGERUP) modes_.fingerUp(id, fit.toVisible(x, y));
}

// Reverses the mapping in finger(), so the point comes back to the same place when poll() handles
// the event. The fixed finger id lets the moves and the Up match the Down that modes_ recorded.
void DesktopEvents::pushScriptFinger(Uint32 type, Vec2 visible) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_.window(), &w, &h);
    const Vec2 at = window_.fit().toWindow(visible);
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kScriptTouch;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / static_cast<float>(w);
    e.tfinger.y = at.y / static_cast<float>(h);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    e.tfinger.windowID = SDL_GetWindowID(window_.window());
    SDL_PushEvent(&e);
}

void DesktopEvents::key(const SDL_KeyboardEvent& e) {
    const SDL_Keycode k = e.keysym.sym;
    // Pointer keys come first: a press that modes_ takes goes no further. One it refuses, such as
    // a held Space, falls through and is dropped as a repeat below.
    if (e.type == SDL_KEYDOWN)
        if (const auto pk = pointerKey(k);
            pk && modes_.keyPressed(*pk, (e.keysym.mod & KMOD_SHIFT) != 0, e.repeat != 0))
            return;
    if (e.repeat) return;
    if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
        // Both the press and the release are queued, while repeats were dropped above, so a held
        // key counts as one press.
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
            // Minimising can bring both of these events; the flag makes the session hear
            // background() once, and foreground() once on the way back.
            if (!inBackground_) {
                inBackground_ = true;
                session_.background();  // which cancels the touch held
                // Without this a sticky mouse would still own the touch, and the next click would
                // send an Up instead of a new Down.
                modes_.touchLost();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (inBackground_) inBackground_ = false, session_.foreground();
            break;
        default:
            break;
    }
}
