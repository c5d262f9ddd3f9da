/*
 * Joins the page's visibility, freeze and page-change events into one hidden state, and passes its
 * changes to a single stored callback.
 */
#include "platform/web/web_visibility.h"

#include <emscripten.h>

namespace {

std::function<void(bool)> gTold;

// clang-format off
EM_JS(void, listenForVisibility, (), {
    let frozen = false, told = false;
    const tell = function() {
        const hidden = frozen || document.visibilityState === "hidden";
        // One departure can raise several events; only a change is told. Starting from false, a
        // page visible at launch tells nothing.
        if (hidden !== told) _velmira_page_hidden((told = hidden) ? 1 : 0);
    };
    document.addEventListener("visibilitychange", tell);
    document.addEventListener("freeze", function() { frozen = true; tell(); });
    document.addEventListener("resume", function() { frozen = false; tell(); });
    window.addEventListener("pagehide", function() { frozen = true; tell(); });
    window.addEventListener("pageshow", function() { frozen = false; tell(); });
    tell();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmira_page_hidden(int hidden) {
    if (gTold) gTold(hidden != 0);
}

namespace webvisibility {

void watch(std::function<void(bool)> hidden) {
    // Stored before listening, because listenForVisibility() may call back at once when the page
    // is already hidden.
    gTold = std::move(hidden);
    listenForVisibility();
}

}  // namespace webvisibility
