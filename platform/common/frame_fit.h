#pragma once
// Where the game's frame is shown in a window of any shape. The visible area is fixed at launch;
// the window may change shape afterwards (dragged, maximised, full screen), so the frame is
// scaled by the same factor both ways to fit the window and centred, with bars filling the rest.
// Drawing and touches use this one transform, so a finger lands where the child sees the thing.

#include "engine/geometry.h"

struct FrameFit {
    /// The frame's rectangle in the window, in window pixels from the top-left corner.
    int x = 0, y = 0, w = 0, h = 0;
    int frameW = 1, frameH = 1;

    /// A frameW × frameH frame in a windowW × windowH window.
    static FrameFit of(int windowW, int windowH, int frameW, int frameH);
    /// A window point as a point of the visible area: design units from its bottom-left corner.
    /// Points on the bars lie outside the frame (below 0 or beyond its size).
    engine::Vec2 toVisible(float px, float py) const;
    /// The other way: a point of the visible area as a window point.
    engine::Vec2 toWindow(engine::Vec2 visible) const;
    /// Whether a window point lies on the frame rather than on a bar.
    bool covers(float px, float py) const;
};
