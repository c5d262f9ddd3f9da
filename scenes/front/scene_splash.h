#pragma once
// The publisher's animated logo with its tagline, a burst of logo particles and the title;
// hands over to the loading scene 4.7 s after it starts. Takes no input.

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/curtains.h"

class SceneSplash : public engine::Layer {
public:
    static constexpr const char* kName = "SceneSplash";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void sQuosa();
    void ShowParticle();
    void ShowTitle();
    void StartApp();

private:
    int offset_ = 0;
    Curtains curtains_;
    engine::Ref<engine::Animate> logoAnimation_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* logoDrop_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* web_ = nullptr;
};
