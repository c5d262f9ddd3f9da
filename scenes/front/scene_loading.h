#pragma once
// A loading bar that fills in 0.5 s while an icon travels along it, then the title menu.

#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/curtains.h"

class SceneLoading : public engine::Layer {
public:
    static constexpr const char* kName = "SceneLoading";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }

    bool onTouchBegan(engine::Touch& touch) override;

private:
    bool freeze_ = false;
    int nextScene_ = 0;
    int offset_ = 0;
    Curtains curtains_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressDisplay* barFill_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
