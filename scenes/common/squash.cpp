/*
 * Sets an item's scale outright, then springs it to 1, whatever it was before.
 */
#include "scenes/common/squash.h"

#include "engine/actions.h"
#include "engine/easing.h"

using namespace engine;

void squash(Node& item, double seconds, Vec2 scale) {
    item.setScaleX(scale.x);
    item.setScaleY(scale.y);
    item.runAction(easeElasticOut(ScaleTo::create(seconds, 1.0f)));
}
