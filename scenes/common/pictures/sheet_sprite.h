#pragma once
// A sprite that plays cells of a sheet for ever from the moment it is made (boiling bubbles,
// the running mixer): it starts on the grid's first cell and runs its own copy of the loop.

#include <string>

#include "engine/animation.h"
#include "engine/sprite.h"

/// Adds to `parent` at `pos` (parent coordinates) and z `z`; a missing sheet gives an empty,
/// still sprite.
engine::Sprite* addLoopingCells(engine::Node& parent, const std::string& file, const engine::SheetGrid& grid,
                                double delayPerFrame, engine::Vec2 pos, int z = 0);
