#pragma once
// The page's events as the game's input, handed to the session the way the script's lines are:
// the first finger down, or else the left mouse button, as the touch, pressed only on the frame,
// not on the bars beside it; Escape and the browser's back key (AC Back) as the back key; the
// page hidden and shown as entering the background and returning. The mouse events SDL makes
// from touches are left out: the finger itself is the touch.

#include <SDL.h>

#include <optional>

#include "platform/common/frame_fit.h"
#include "platform/common/game_session.h"

class WebEvents {
public:
    WebEvents(SDL_Window* window, GameSession& session) : window_(window), session_(session) {}

    /// Hands on every event waiting in SDL's queue.
    void poll();

private:
    void handle(const SDL_Event& e);
    FrameFit fit() const;
    void press(float px, float py);
    void drag(float px, float py);
    void lift(float px, float py);
    void background(bool hidden);

    SDL_Window* window_;
    GameSession& session_;
    std::optional<SDL_FingerID> finger_;  ///< the finger that is the touch, while it is down
    bool mouseDown_ = false;
    bool inBackground_ = false;
};
