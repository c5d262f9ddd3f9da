#pragma once
// The input script: one command a line ("wait 1.5", "tap 568 320", "drag 10 10 200 10 0.5",
// "key back", "background", "foreground", "shot FILE", "wait-scene NAME [S]"); '#' starts a
// comment. Coordinates are design units of the visible area, origin bottom-left.

#include <string>
#include <vector>

#include "engine/geometry.h"

struct ScriptCommand {
    enum Kind { Wait, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground, Shot, WaitScene } kind;
    int line = 0;
    double seconds = 0;
    engine::Vec2 from, to;
    std::string text;
};

/// On a bad line returns false with "line N: what is wrong" in `error`.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
