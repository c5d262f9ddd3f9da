#pragma once
// Where a scene's pictures go: design points with the vertical offset that centres the 640-unit
// band, and the roster tables that place a scene's plain pictures.

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/sprite.h"

/// int((visible height − 640) × 0.5), truncated toward zero.
int verticalOffset();

/// A design point on screen: the vertical offset added to its y. Every placement goes
/// through here (rosters, the step frame's at()).
inline engine::Vec2 designPoint(engine::Vec2 design, int offset) {
    return {design.x, design.y + static_cast<float>(offset)};
}

/// Positions and z of a scene's plain pictures, written as a table in each scene.
struct RosterItem {
    engine::Sprite** field;
    const char* image;
    engine::Vec2 pos;  ///< design position; the vertical offset is added
    int z;
};

/// Creates, places and adds each item of the roster, in order.
void addRoster(engine::Node& layer, std::initializer_list<RosterItem> items, int offset);

/// One copy of `image` at each design point, added in order at `z`; hidden when asked.
std::vector<engine::Sprite*> addPictures(engine::Node& layer, const std::string& image,
                                         std::span<const engine::Vec2> points, int z, int offset,
                                         bool hidden = false);
