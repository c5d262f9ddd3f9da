#pragma once
// Recipe 3, step 4: six pies on a plate are decorated from one always-open row of twenty
// choices (sprinkles that trail over the pie tops, toppings one per touch); Next runs the finish
// sequence, which celebrates, may photograph the dish and returns to the hub.

#include <array>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/finish/decorating_panel.h"
#include "scenes/finish/decorating_step.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu3Step4 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu3Step4";
    static constexpr int kPies = 6;
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void subtitle2();

    /// The pies' decorating rules: one row up from the start, no "None", sprinkles (choices
    /// 0..10) trailing inside the pie tops, toppings (11..19) one per touch into the dish.
    static DecoratingRules decoratingRules();
    void panelMOveDown() { panel_.panelMOveDown(); }
    void panelMoveUp() { panel_.panelMoveUp(); }
    static bool isTouches(const engine::Sprite& s, engine::Vec2 p) {
        return DecoratingPanel::isTouches(s, p);
    }

    // The finish.
    void ButtonNextCallback(engine::Button*) { finish_.ButtonNextCallback(); }
    void finish() { finish_.finish(); }
    void showParticle() { finish_.showParticle(); }
    void sReady() { finish_.sReady(); }
    void showCapturePanel() { finish_.showCapturePanel(); }
    void sFinish() { finish_.sFinish(); }
    void ButtonFotoCallback(engine::Button*) { finish_.ButtonFotoCallback(); }
    void hiddenPanel() { finish_.hiddenPanel(); }
    void sEffect() { finish_.sEffect(); }
    void capturing() { finish_.capturing(); }
    void ButtonOkCallback(engine::Button*) { finish_.ButtonOkCallback(); }

    bool onTouchBegan(engine::Touch& t) override { return panel_.onTouchBegan(t); }
    void onTouchMoved(engine::Touch& t) override { panel_.onTouchMoved(t); }
    void onTouchEnded(engine::Touch& t) override { panel_.onTouchEnded(t); }
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    void buildDish();

    StepFrame frame_;
    DecoratingPanel panel_;
    FinishSequence finish_;
    DecoratingStep decorating_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::ColorLayer* dish_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    std::array<engine::Sprite*, kPies> pies_{};
    engine::ClippingGroup* decorationClip_ = nullptr;
    engine::ImageButton* next_ = nullptr;
};
