#include "platform/web/web_audio_unlock.h"

#include <emscripten.h>

namespace {

// clang-format off
// Listened for at the window, before the canvas's own handlers, which may stop the event's
// default. (The body is a macro argument: no commas outside parentheses.)
EM_JS(void, listenForGestures, (), {
    const resume = function() {
        const ctx = Module["SDL2"] && Module["SDL2"].audioContext;
        if (ctx && ctx.state !== "running" && ctx.state !== "closed") ctx.resume();
    };
    ["pointerdown", "pointerup", "touchstart", "touchend", "mousedown", "mouseup", "click", "keydown",
     "keyup"].forEach(function(type) {
        window.addEventListener(type, resume, { capture: true, passive: true });
    });
});

EM_JS(int, audioRuns, (), {
    const ctx = Module["SDL2"] && Module["SDL2"].audioContext;
    return ctx && ctx.state === "running" ? 1 : 0;
});
// clang-format on

}  // namespace

namespace webaudio {

void resumeOnGesture() {
    listenForGestures();
}

bool running() {
    return audioRuns() != 0;
}

}  // namespace webaudio
