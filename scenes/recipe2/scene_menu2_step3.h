#pragma once
// Recipe 2, step 3: the blend stands in the open fridge; one tap on the door and it freezes
// behind the closed door while the thermometer's pointer slides across; a bell, the door opens
// with a sparkle of ice. The tap holds the scene until it closes: the cooling cannot be left.

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/appliances/fridge.h"
#include "scenes/common/frame/step_frame.h"

class SceneMenu2Step3 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu2Step3";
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
