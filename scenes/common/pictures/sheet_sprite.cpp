/*
 * Creates the sprite with its first cell already set, then starts an endless animation on it; the
 * parent owns the sprite and the caller only borrows it.
 */
#include "scenes/common/pictures/sheet_sprite.h"

#include "engine/actions.h"

using namespace engine;

Sprite* addLoopingCells(Node& parent, const std::string& file, const SheetGrid& grid, double delayPerFrame,
                        Vec2 pos, int z) {
    auto* s = parent.addChild(Sprite::createWithSheetCell(file, grid.at(0)), z);
    s->setPosition(pos);
    s->runAction(RepeatForever::create(Animate::create(Animation::fromSheet(file, grid, delayPerFrame))));
    return s;
}
