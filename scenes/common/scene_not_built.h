#pragma once
// A plain stand-in for a scene whose class is not built yet. It carries the scene's name, so
// routing and traces behave as they will; its only way out is the one the real scene's
// routing gives: the leave popup's Yes back to the hub for a recipe step, the menu button or
// back key to the title menu for the hub.

#include <string>

#include "engine/scene.h"
#include "scenes/common/leave_popup.h"
#include "scenes/common/scene_frame.h"

class SceneNotBuilt : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene(const char* name);

    bool init() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }

private:
    bool isHub() const { return name_ == "SceneRequest"; }

    std::string name_;
    bool freeze_ = false;
    int nextScene_ = 0;
    int offset_ = 0;
    Curtains curtains_;
    LeavePopup popup_;
    engine::Sprite* background_ = nullptr;
};
