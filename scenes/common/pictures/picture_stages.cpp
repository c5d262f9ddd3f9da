/*
 * Swaps one sprite's picture by number and places it from a remembered resting position;
 * afterEachWait() builds the timeline that can drive the changes.
 */
#include "scenes/common/pictures/picture_stages.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"

using namespace engine;

void PictureStages::attach(Sprite* sprite) {
    sprite_ = sprite;
    rest_ = sprite->position();
}

void PictureStages::show(int number) {
    if (!sprite_ || stages_.empty()) return;
    // With five stages, next() on picture 4 asks for 5 and gets 4 again.
    number_ = std::clamp(number, 0, static_cast<int>(stages_.size()) - 1);
    const PictureStage& s = stages_[number_];
    sprite_->initWithFile(numbered(pattern_, number_));
    sprite_->setAnchorPoint(anchor_);
    // Measured from `rest_`, not the current position, so offsets never pile up.
    sprite_->setPosition(rest_ + s.offset);
    sprite_->setRotation(s.rotation);
}

std::vector<Ref<Action>> afterEachWait(std::initializer_list<double> waits,
                                       const std::function<void()>& step) {
    std::vector<Ref<Action>> out;
    // Waits add up: {0.5, 1} fires `step` at 0.5 s and 1.5 s.
    for (double w : waits) {
        out.push_back(DelayTime::create(w));
        out.push_back(CallFunc::create(step));
    }
    return out;
}
