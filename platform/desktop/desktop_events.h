#pragma once
// The window's events as the game's input, handed to the session the way the script's lines
// are: the left mouse button and the first finger down as the touch (through PointerModes, with
// the sticky mouse and the keyboard pointer when asked for), pressed only on the frame, not on
// the bars beside it; Escape, Backspace and the Android back key as the back key; F11 and the
// kiosk's quit keys as the window's own requests; minimising or losing the focus as entering the
// background, and restoring or regaining it as returning; closing the window as the end (in
// kiosk mode as the back key). The mouse events SDL makes from touches are left out: the finger
// itself is the touch.

#include <SDL.h>

#include "platform/common/game_session.h"
#include "platform/common/pointer_modes.h"
#include "platform/desktop/desktop_window.h"

class DesktopEvents {
public:
    /// After the session's launch: the keyboard pointer starts in the middle of its visible area.
    DesktopEvents(DesktopWindow& window, GameSession& session, const Options& options);

    /// Hands on every event waiting in SDL's queue.
    void poll();
    /// The session ran a frame (an Enter's tap lifts after it).
    void frameRan();
    /// Shows the keyboard pointer, if there is one, where it is now.
    void showPointer();

    /// The id of the touch device the window's script fingers come from (VELMIRA_SCRIPT_FINGERS).
    static constexpr SDL_TouchID kScriptTouch = 0x7e1;
    /// Pushes a finger event of the script's own finger onto SDL's queue, at a point of the
    /// visible area, as a touch screen would send it.
    void pushScriptFinger(Uint32 type, engine::Vec2 visible);

private:
    void handle(const SDL_Event& e);
    void finger(const SDL_TouchFingerEvent& e);
    void key(const SDL_KeyboardEvent& e);
    void windowEvent(const SDL_WindowEvent& e);
    void deliver();

    DesktopWindow& window_;
    GameSession& session_;
    bool kiosk_;
    PointerModes modes_;
    bool inBackground_ = false;  ///< the session was last told it is in the background
};
