#pragma once
// Recipe 1, step 4: one tap on the fridge door; the drink cools behind the closed door while the
// thermometer's indicator slides across; a bell, the door opens with a sparkle of ice. Then
// decorating.

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/leave_popup.h"
#include "scenes/common/scene_frame.h"

class SceneMenu1Step4 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu1Step4";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }
    void subtitle();
    void subtitle2();
    void sBel();
    void showParticle();

    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { popup_.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { popup_.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { popup_.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { popup_.ButtonNoCallback(); }
    void sceneNotifPopUp() { popup_.sceneNotifPopUp(); }
    void hideNOtifPopUp() { popup_.hideNOtifPopUp(); }

private:
    bool freeze_ = false;
    int nextScene_ = 0;
    int offset_ = 0;

    Curtains curtains_;
    LeavePopup popup_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* fridge_ = nullptr;
    engine::Sprite* fridgeFront_ = nullptr;
    engine::Sprite* drink_ = nullptr;
    engine::Sprite* openDoor_ = nullptr;
    engine::Sprite* closedDoor_ = nullptr;
    engine::Sprite* hint_ = nullptr;
    engine::Sprite* thermometer_ = nullptr;
    engine::Sprite* indicator_ = nullptr;
};
