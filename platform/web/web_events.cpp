/*
 * Turns SDL's queued events into touches and back keys for the game session, and page visibility
 * and phone orientation into pause reasons. poll() drains the queue through handle(), which lets
 * one pointer at a time through and converts its position with a fit computed afresh for each
 * event. finger_ and mouseDown_ hold which pointer that is, and touchLost() clears both when the
 * pause logic calls it.
 */
#include "platform/web/web_events.h"

#include "engine/director.h"
#include "platform/web/web_orientation.h"
#include "platform/web/web_visibility.h"

using namespace engine;

WebEvents::WebEvents(SDL_Window* window, GameSession& session, FramePresenter& presenter)
    : window_(window), session_(session), presenter_(presenter), pause_(session, [this] { touchLost(); }) {
    // The call-backs capture `this`, so the object must stay at its address while they can still
    // be called.
    webvisibility::watch([this](bool hidden) { pause_.set(WebPause::Hidden, hidden); });
    pause_.set(WebPause::Upright, weborientation::upright());
}

FrameFit WebEvents::fit() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Size v = Director::instance().visibleSize();
    return FrameFit::of(w, h, static_cast<int>(v.width), static_cast<int>(v.height));
}

void WebEvents::press(float px, float py) {
    const FrameFit f = fit();
    // A press on the bars sends no down, though handle() has already marked the pointer as held.
    // drag() and lift() make no such check, so a touch that slides off the picture can still move
    // and end.
    if (f.covers(px, py)) session_.down(f.toVisible(px, py));
}

void WebEvents::drag(float px, float py) {
    session_.move(fit().toVisible(px, py));
}

void WebEvents::lift(float px, float py) {
    session_.up(fit().toVisible(px, py));
}

void WebEvents::touchLost() {
    // The game has let go of the touch: whatever the finger or button does next is not it, and
    // the next press is a touch afresh.
    finger_.reset();
    mouseDown_ = false;
}

void WebEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Orientation is read on each poll, after the queued events, so input that came earlier is
    // handed on first.
    pause_.set(WebPause::Upright, weborientation::upright());
}

void WebEvents::handle(const SDL_Event& e) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) return;  // only the first finger is the touch
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide
            // is 200. Mouse positions are already in window units.
            press(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            return;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so after touchLost() the rest of the old finger's
            // motion is dropped, and its lift below likewise.
            if (finger_ == e.tfinger.fingerId)
                drag(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            return;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) return;
            finger_.reset();
            lift(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) return;
            mouseDown_ = true;
            press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                drag(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return;
            mouseDown_ = false;
            lift(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return;
        case SDL_KEYDOWN:
            // Repeats are left out, so holding the key down goes back only once.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                session_.keyBack();
            return;
        case SDL_WINDOWEVENT:
            // (SDL's own hidden and shown come late, at the next frame: webvisibility tells it.)
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_.invalidate();
            return;
        default:
            return;
    }
}
