#pragma once
// A panel and six buttons that drop in from above: Close back to a new title menu, and five
// links handed over to the shell (rate, more apps, mail, Facebook, Twitter), shown only where
// the shell opens links.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/curtains.h"

class SceneSetting : public engine::Layer {
public:
    static constexpr const char* kName = "SceneSetting";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override;

    void ButtonCloseCallback(engine::Button* sender);
    void ButtonRateCallback(engine::Button* sender);
    void ButtonMoreCallback(engine::Button* sender);
    void ButtonMailCallback(engine::Button* sender);
    void ButtonFacebookCallback(engine::Button* sender);
    void ButtonTwetCallback(engine::Button* sender);

private:
    /// The panel and the six buttons, each with its resting place (design units).
    struct Mover {
        engine::Node* node;
        engine::Vec2 rest;
    };
    bool freeze_ = false;
    int nextScene_ = 0;
    int offset_ = 0;
    Curtains curtains_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::ImageButton* close_ = nullptr;
    std::array<Mover, 7> movers_{};
};
