#include "scenes/common/frame/step_frame.h"

#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/recipe_routing.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

void StepFrame::begin(engine::Layer& layer, const char* name) {
    name_ = name;
    place_ = placeInRecipe(name);
    offset_ = beginScene(layer, name, stepTouches(layer));
}

void StepFrame::build(engine::Layer& layer, const engine::Sprite& background,
                      std::function<void()> playClosing, StepLevels levels) {
    // The popup raises itself on the flag input sees; No gives back the step's own state. A
    // touch still held when it opens is lost: whatever it carries goes back, nothing is dropped.
    popup.build(layer, kQuestionLevel, levels.menu, offset_,
                {&flag_, &nextScene_, std::move(playClosing), [this] { flag_ = held_; },
                 [this] {
                     loseHeldTouch();
                     if (onQuestion) onQuestion();
                 },
                 /*holdStill=*/true});
    curtains = Curtains::attach(layer, background, levels.curtains);
}

void StepFrame::open() {
    freeze();
    if (place_ == StepPlace::First) {
        TarveloAudio::stopBackgroundMusic();
        TarveloAudio::playGameTheme();
    }
    popup.park();
}

void StepFrame::close() {
    freeze();
    if (place_ == StepPlace::Last) GlobalVar::jniShowCloseAdsMust();
}

void StepFrame::leave(engine::Node& layer) const {
    closeRecipeStep(layer, name_, nextScene_);
}

void StepFrame::freeze() {
    held_ = true;
    flag_ = true;
}

void StepFrame::unfreeze() {
    held_ = false;
    flag_ = popup.isOpen();
}
