#pragma once
// Recipe 7, step 4: each popsicle tapped out of the mould, then dragged onto the serving plate,
// where it turns over and slides to its own place; 2 s after the third, the finish.

#include <array>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu7Step4 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu7Step4";
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu7Step4> create() { return createLayer<SceneMenu7Step4>(); }
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    /// 1 "sfx/pindah", 2 "sfx/photo".
    void soundEffect(int mode);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void finish() { finish_.finish(); }
    void showParticle() { finish_.showParticle(); }
    void sReady() { finish_.sReady(); }
    void showCapturePanel() { finish_.showCapturePanel(); }
    void sFinish() { finish_.sFinish(); }
    void ButtonFotoCallback(engine::Button*) { finish_.ButtonFotoCallback(); }
    void hiddenPanel() { finish_.hiddenPanel(); }
    void capturing() { finish_.capturing(); }
    void ButtonOkCallback(engine::Button*) { finish_.ButtonOkCallback(); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    /// The finish's own stage: the mould away, the plate and popsicles smaller and moved.
    void stageForFinish();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    FinishSequence finish_;
    int selected_ = -1;
    int plated_ = 0;
    int soundMode_ = -1;
    std::array<engine::Vec2, 3> slots_{};

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* mouldBack_ = nullptr;
    std::array<engine::Sprite*, 3> popsicles_{};
    engine::Sprite* mouldFront_ = nullptr;
    engine::Sprite* plate_ = nullptr;
};
