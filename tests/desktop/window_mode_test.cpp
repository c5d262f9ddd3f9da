// Keys and close requests that concern the window: F11 switches full screen; in kiosk mode
// the quit keys and the close button become the back key and F11 does nothing.

#include <gtest/gtest.h>

#include "platform/desktop/window_mode.h"

namespace {

TEST(WindowMode, KeysAndCloseRequests) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mods;
        bool kiosk;
        WindowRequest expected;
    };
    const Case cases[] = {
        {"F11 in a window", SDLK_F11, KMOD_NONE, false, WindowRequest::ToggleFullscreen},
        {"F11 in kiosk", SDLK_F11, KMOD_NONE, true, WindowRequest::None},
        {"Alt+F4 in kiosk", SDLK_F4, KMOD_LALT, true, WindowRequest::BackKey},
        {"Ctrl+Q in kiosk", SDLK_q, KMOD_RCTRL, true, WindowRequest::BackKey},
        {"Ctrl+W in kiosk", SDLK_w, KMOD_LCTRL, true, WindowRequest::BackKey},
        {"Q alone in kiosk", SDLK_q, KMOD_NONE, true, WindowRequest::None},
        {"F4 alone in kiosk", SDLK_F4, KMOD_NONE, true, WindowRequest::None},
        {"Ctrl+Q in a window", SDLK_q, KMOD_LCTRL, false, WindowRequest::None},
        {"a letter", SDLK_a, KMOD_NONE, false, WindowRequest::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyRequest(c.key, c.mods, c.kiosk), c.expected);
    }
    EXPECT_EQ(closeRequest(false), WindowRequest::End);
    EXPECT_EQ(closeRequest(true), WindowRequest::BackKey);
}

}  // namespace
