/*
 * Maps window keys and close requests to what the host should do, and wraps SDL's full-screen
 * calls.
 */
#include "platform/desktop/window_mode.h"

WindowRequest keyRequest(SDL_Keycode key, Uint16 mods, bool kiosk) {
    const bool ctrl = (mods & KMOD_CTRL) != 0, alt = (mods & KMOD_ALT) != 0;
    const bool quitKey = (alt && key == SDLK_F4) || (ctrl && (key == SDLK_q || key == SDLK_w));
    // Returns before the F11 test, so that key cannot leave full screen in kiosk mode.
    if (kiosk) return quitKey ? WindowRequest::BackKey : WindowRequest::None;
    if (key == SDLK_F11) return WindowRequest::ToggleFullscreen;
    return WindowRequest::None;  // outside kiosk the quit keys are the desktop's own business
}

WindowRequest closeRequest(bool kiosk) {
    return kiosk ? WindowRequest::BackKey : WindowRequest::End;
}

bool setFullscreen(SDL_Window* window, bool on) {
    return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool isFullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}
