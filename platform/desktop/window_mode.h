#pragma once
// What the window host does with the keys and requests that concern the window rather than the
// game: F11 switches between a window and full screen; in kiosk mode (for a child alone at the
// computer) the window stays full screen, and its close button and the system's quit keys act
// as the back key, so the game is left only through its own exit panel.

#include <SDL.h>

enum class WindowRequest {
    None,              ///< not the window's business: the game gets it as usual
    BackKey,           ///< the game gets a press and release of the back key instead
    ToggleFullscreen,  ///< between a window and full screen
    End,               ///< the program ends normally
};

/// A key pressed (not a repeat) with modifiers `mods`.
WindowRequest keyRequest(SDL_Keycode key, Uint16 mods, bool kiosk);
/// The window's close button (or the window manager's close, Alt+F4 on most desktops).
WindowRequest closeRequest(bool kiosk);
/// Full screen at the desktop's own resolution, or back to a window; false when SDL refused.
bool setFullscreen(SDL_Window* window, bool on);
bool isFullscreen(SDL_Window* window);
