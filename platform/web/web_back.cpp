#include "platform/web/web_back.h"

#include <SDL.h>
#include <emscripten.h>

#include <initializer_list>

namespace {

// clang-format off
EM_JS(void, listenForBack, (), {
    let armed = false;
    const arm = function() {
        if (armed) return;
        armed = true;
        history.pushState({ velmiraBack: true }, "");
    };
    ["pointerup", "touchend", "click", "keydown"].forEach(function(type) {
        window.addEventListener(type, arm, { capture: true, passive: true });
    });
    window.addEventListener("popstate", function() {
        if (!armed || (history.state && history.state.velmiraBack)) return;
        history.pushState({ velmiraBack: true }, "");  // the page stays, ready for the next back
        _velmira_back_gesture();
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmira_back_gesture() {
    // Through the queue, as the key itself comes: the game takes it at its next frame.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.key.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

namespace webback {

void takeBackGesture() {
    listenForBack();
}

}  // namespace webback
