#include "platform/common/frame_fit.h"

#include <algorithm>
#include <cmath>

FrameFit FrameFit::of(int windowW, int windowH, int frameW, int frameH) {
    FrameFit f;
    f.frameW = std::max(frameW, 1), f.frameH = std::max(frameH, 1);
    windowW = std::max(windowW, 1), windowH = std::max(windowH, 1);
    const double scale = std::min(static_cast<double>(windowW) / f.frameW, static_cast<double>(windowH) / f.frameH);
    f.w = std::clamp(static_cast<int>(std::lround(f.frameW * scale)), 1, windowW);
    f.h = std::clamp(static_cast<int>(std::lround(f.frameH * scale)), 1, windowH);
    // The frame is the visible area cut to whole units, so in a window of the launch shape it
    // falls short by up to a unit: stretched by that much instead of leaving a pixel of bar.
    if (windowW - f.w <= windowW / 200) f.w = windowW;
    if (windowH - f.h <= windowH / 200) f.h = windowH;
    f.x = (windowW - f.w) / 2;
    f.y = (windowH - f.h) / 2;
    return f;
}

engine::Vec2 FrameFit::toVisible(float px, float py) const {
    return {(px - static_cast<float>(x)) * static_cast<float>(frameW) / static_cast<float>(w),
            static_cast<float>(frameH) - (py - static_cast<float>(y)) * static_cast<float>(frameH) / static_cast<float>(h)};
}

engine::Vec2 FrameFit::toWindow(engine::Vec2 v) const {
    return {static_cast<float>(x) + v.x * static_cast<float>(w) / static_cast<float>(frameW),
            static_cast<float>(y) + (static_cast<float>(frameH) - v.y) * static_cast<float>(h) / static_cast<float>(frameH)};
}

bool FrameFit::covers(float px, float py) const {
    return px >= static_cast<float>(x) && px < static_cast<float>(x + w) && py >= static_cast<float>(y) &&
           py < static_cast<float>(y + h);
}
