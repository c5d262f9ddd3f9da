/*
 * Keeps a sprite with a percentage and works out which part of its box that percentage reveals.
 * The setter clamps to 0–100, and revealedRect turns the value into a fraction.
 */
#include "engine/progress.h"

#include <algorithm>

namespace engine {

Ref<ProgressDisplay> ProgressDisplay::create(Ref<Sprite> sprite, ProgressType type) {
    return Ref<ProgressDisplay>(new ProgressDisplay(std::move(sprite), type));
}

ProgressDisplay::ProgressDisplay(Ref<Sprite> s, ProgressType t) : sprite_(std::move(s)), type_(t) {
    setAnchorPoint({0.5f, 0.5f});
    if (sprite_) setContentSize(sprite_->contentSize());
}

void ProgressDisplay::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressDisplay::revealedRect() const {
    // The revealed part grows from the midpoint outwards along the axes the rate allows.
    const Size s = contentSize();
    const float f = percentage_ / 100.0f;
    // An axis with rate 0 stays at full size whatever the percentage; rate 1 at 25 % gives 0.25.
    const float fx = 1.0f - rate_.x * (1.0f - f), fy = 1.0f - rate_.y * (1.0f - f);
    const float w = s.width * fx, h = s.height * fy;
    const float x = (s.width - w) * midpoint_.x, y = (s.height - h) * midpoint_.y;
    return {x, y, w, h};
}

}  // namespace engine
