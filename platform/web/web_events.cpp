#include "platform/web/web_events.h"

#include "engine/director.h"

using namespace engine;

FrameFit WebEvents::fit() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Size v = Director::instance().visibleSize();
    return FrameFit::of(w, h, static_cast<int>(v.width), static_cast<int>(v.height));
}

void WebEvents::press(float px, float py) {
    const FrameFit f = fit();
    if (f.covers(px, py)) session_.down(f.toVisible(px, py));
}

void WebEvents::drag(float px, float py) {
    session_.move(fit().toVisible(px, py));
}

void WebEvents::lift(float px, float py) {
    session_.up(fit().toVisible(px, py));
}

void WebEvents::background(bool hidden) {
    if (hidden == inBackground_) return;
    inBackground_ = hidden;
    if (hidden)
        session_.background();
    else
        session_.foreground();
}

void WebEvents::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void WebEvents::handle(const SDL_Event& e) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) return;  // only the first finger is the touch
            finger_ = e.tfinger.fingerId;
            press(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            return;
        case SDL_FINGERMOTION:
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
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                session_.keyBack();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                background(true);
            else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                background(false);
            return;
        default:
            return;
    }
}
