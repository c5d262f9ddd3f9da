#pragma once
// The curtains that cover whatever the screen shows beyond the 1136 × 640 band.

#include "engine/sprite.h"

/// Two copies of "gfx/FG.png" touching the background's top and bottom edges, above the
/// scene's content; never moved afterwards. On a screen wider than the background two more
/// copies, stretched to the visible height, hang touching its left and right edges, so that
/// whatever waits beside the band (parked panels, things sliding in) stays out of sight there
/// as it does above and below it on a taller screen. A touch that begins on a curtain is the
/// curtain's: what waits behind it cannot be pressed through it.
struct Curtains {
    engine::Sprite* top = nullptr;
    engine::Sprite* bottom = nullptr;
    engine::Sprite* left = nullptr;   ///< none unless the screen is wider than the background
    engine::Sprite* right = nullptr;  ///< the same
    static Curtains attach(engine::Node& layer, const engine::Sprite& background, int z);
};
