#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The calls' bodies are JavaScript, left as written.
// clang-format off
// The query's pairs, decoded, as one string: key NUL value NUL ..., taken apart below. (The body
// is a macro argument: no commas outside parentheses.)
EM_JS(char*, queryPairs, (), {
    const params = new URLSearchParams(window.location.search);
    const nul = String.fromCharCode(0);
    let s = "";
    params.forEach(function(v, k) { s += k + nul + v + nul; });
    const bytes = new TextEncoder().encode(s);
    const p = _malloc(bytes.length + 2);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    HEAPU8[p + bytes.length + 1] = 0;
    return p;
});

EM_JS(char*, scriptText, (), {
    const text = typeof window.velmiraScript === "string" ? window.velmiraScript : "";
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(int, pageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, pageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(int, fixedStepAsked, (), {
    return new URLSearchParams(window.location.search).get("fixedstep") === "1" ? 1 : 0;
});

// A number the browser tests set, or -1: the frame count at which a fixed-step page waits.
EM_JS(int, holdFrame, (), {
    const n = window.velmiraHoldAt;
    return typeof n === "number" && n >= 0 ? Math.floor(n) : -1;
});

EM_JS(void, frameCountIs, (int n), { window.velmiraFrame = n; });

EM_JS(void, frameTimesAre, (const float* ms, int n), {
    window.velmiraFrameMs = Array.from(HEAPF32.subarray(ms >> 2, (ms >> 2) + n));
});

EM_JS(void, stateIs, (const char* s), {
    const state = UTF8ToString(s);
    window.velmiraState = state;
    if (document.body) document.body.dataset.state = state;
});
// clang-format on

}  // namespace

namespace webpage {

std::vector<std::string> queryArguments() {
    std::vector<std::string> args;
    char* pairs = queryPairs();
    for (const char* p = pairs; *p;) {
        const std::string key = p;
        p += key.size() + 1;
        const std::string value = p;
        p += value.size() + 1;
        if (key == "fixedstep") continue;  // the loop's, not the command line's: fixedStep()
        if (key == "trace")
            args.push_back(value == "0" ? std::string() : "--trace=-");
        else
            args.push_back("--" + key + (value.empty() ? std::string() : "=" + value));
        if (args.back().empty()) args.pop_back();
    }
    std::free(pairs);
    return args;
}

bool fixedStep() {
    return fixedStepAsked() != 0;
}

int holdAt() {
    return holdFrame();
}

void publishFrameCount(long frames) {
    frameCountIs(static_cast<int>(frames));
}

std::string givenScript() {
    char* text = scriptText();
    std::string s = text;
    std::free(text);
    return s;
}

void innerSize(int& w, int& h) {
    w = pageWidth();
    h = pageHeight();
}

void publishFrameTimes(const std::vector<float>& ms) {
    frameTimesAre(ms.data(), static_cast<int>(ms.size()));
}

void setState(const char* state) {
    stateIs(state);
}

}  // namespace webpage
