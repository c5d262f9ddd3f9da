/*
 * Only the return is animated: the squashed scale is set at once, and both axes end at 1 whatever
 * scale the node had before.
 */
#include "scenes/common/gestures/squash.h"

#include "engine/actions.h"
#include "engine/easing.h"

void squash(engine::Node& node, SquashRules rules) {
    node.setScaleX(rules.scaleX);
    node.setScaleY(rules.scaleY);
    node.runAction(engine::easeElasticOut(engine::ScaleTo::create(rules.seconds, 1.0f)));
}
