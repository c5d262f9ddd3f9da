#pragma once
// The page's events as the game's input, handed to the session the way the script's lines are:
// the first finger down, or else the left mouse button, as the touch, pressed only on the frame,
// not on the bars beside it; Escape and the browser's back key (AC Back, also what the back
// gesture becomes: web_back) as the back key; the page hidden, or a phone held upright, as
// entering the background (WebPause), and shown or turned as returning. The mouse events SDL
// makes from touches are left out: the finger itself is the touch.

#include <SDL.h>

#include <optional>

#include "platform/common/frame_fit.h"
#include "platform/common/game_session.h"
#include "platform/desktop/frame_presenter.h"
#include "platform/web/web_pause.h"

class WebEvents {
public:
    /// `presenter` is told when the canvas changed size (its picture is then gone).
    WebEvents(SDL_Window* window, GameSession& session, FramePresenter& presenter);

    /// Hands on every event waiting in SDL's queue, and whether the phone is held upright.
    void poll();

private:
    void handle(const SDL_Event& e);
    FrameFit fit() const;
    void press(float px, float py);
    void drag(float px, float py);
    void lift(float px, float py);
    void touchLost();

    SDL_Window* window_;
    GameSession& session_;
    FramePresenter& presenter_;
    WebPause pause_;
    std::optional<SDL_FingerID> finger_;  ///< the finger that is the touch, while it is down
    bool mouseDown_ = false;
};
