#pragma once
// Recipe 5, step 2: the finished roll cut along ten dashed lines from right to left, each piece
// shifting aside as the cover over it drops; then the eleven pieces carried onto the plate, and
// the finish sequence starts by itself (no decorating, no Next button).

#include <array>

#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/gestures/knife.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu5Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu5Step2";
    static constexpr int kLines = 10;
    static constexpr int kPieces = 11;

    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    /// Voice cue 1: "sfx/menu5_step5"; 2: "sfx/menu5_step6" with "sfx/bahan_masuk".
    void subtitle();
    void sPotong();
    void nextStep();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    // The finish.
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

private:
    void cut(int line);
    void allCut();
    void dropPiece(engine::Vec2 touch);
    void showFillings(engine::Sprite& piece);

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    FinishSequence finish_;
    int phase_ = 1;  ///< 1 cutting, 2 plating
    int plated_ = 0;
    int selected_ = -1;  ///< the piece held
    int voiceCue_ = -1;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* mat_ = nullptr;
    engine::Node* plateGroup_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* garnish_ = nullptr;
    std::array<engine::Sprite*, kPieces> pieces_{};
    std::array<Drag, kPieces> pieceDrags_;
    engine::ProgressDisplay* cover_ = nullptr;
    std::array<engine::Sprite*, kLines> lines_{};
    engine::Sprite* knife_ = nullptr;
    KnifeOverMarks knifeCuts_;
};
