#pragma once
// Recipe 7, step 3: the filled mould in the fridge; one tap on the door closes it, and the
// scene takes no more input while the popsicles freeze; a bell, the door opens with a sparkle
// of ice. Then unmoulding.

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/appliances/fridge.h"
#include "scenes/common/frame/step_frame.h"

class SceneMenu7Step3 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu7Step3";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void sBel();
    void showParticle();

    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    StepFrame frame_;
    Fridge fridge_;
};
