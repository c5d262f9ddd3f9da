#pragma once
// Recipe 1, step 1: bring each of three bananas over the bowl and slice it with the knife
// through five guide marks; the slices fall into the bowl. After the third banana, blending.

#include <array>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/gestures/knife.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu1Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu1Step1";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void lonceng();
    void title();
    void subtitle();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    void cut(int mark);
    void dropSlice(int marker);
    void resetKnife();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = 1;
    int dragged_ = -1;
    int placed_ = 0;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* bowlBack_ = nullptr;
    std::vector<engine::Sprite*> markers_;  ///< where falling slices start; never shown
    engine::Sprite* bowlFront_ = nullptr;
    engine::Sprite* cutBanana_ = nullptr;
    std::vector<engine::Sprite*> guides_;
    engine::Sprite* plate_ = nullptr;
    std::vector<engine::Sprite*> bananas_;
    engine::Sprite* knife_ = nullptr;
    std::array<Drag, 3> bananaDrags_;
    KnifeOverMarks knifeCuts_;
    /// The banana over the bowl, one picture per cut ("PisangPotong2.png" after the first).
    PictureStages cutStages_{
        "gfx/SceneMenu1Step1/PisangPotong%d.png", std::vector<PictureStage>(7), 1, {1, 1}};
};
