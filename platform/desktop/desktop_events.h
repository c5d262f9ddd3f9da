#pragma once
// The window's events as the game's input, handed to the session the way the script's lines
// are: the left mouse button (a finger arrives as it) as the touch, pressed only on the frame,
// not on the bars beside it; Escape, Backspace and the Android back key as the back key; F11 and
// the kiosk's quit keys as the window's own requests; minimising or losing the focus as entering
// the background, and restoring or regaining it as returning; closing the window as the end (in
// kiosk mode as the back key).

#include <SDL.h>

#include "platform/common/game_session.h"
#include "platform/desktop/desktop_window.h"

class DesktopEvents {
public:
    DesktopEvents(DesktopWindow& window, GameSession& session, bool kiosk)
        : window_(window), session_(session), kiosk_(kiosk) {}

    /// Hands on every event waiting in SDL's queue.
    void poll();

private:
    void handle(const SDL_Event& e);
    void press(const SDL_MouseButtonEvent& e);
    void motion(const SDL_MouseMotionEvent& e);
    void release(const SDL_MouseButtonEvent& e);
    void key(const SDL_KeyboardEvent& e);
    void windowEvent(const SDL_WindowEvent& e);

    DesktopWindow& window_;
    GameSession& session_;
    bool kiosk_;
    bool mouseDown_ = false;     ///< the left button went down on the frame and is still down
    bool inBackground_ = false;  ///< the session was last told it is in the background
};
