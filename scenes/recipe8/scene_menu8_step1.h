#pragma once
// Recipe 8, step 1: a mallet is dragged onto a thick piece of meat and let go to strike; each
// strike flattens the meat where it lands. Strikes at three different spots flatten it whole,
// the mallet leaves and the grilling follows.

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/coverage_grid.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/pictures/stamp_mask.h"
#include "scenes/common/frame/step_frame.h"

class SceneMenu8Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu8Step1";
    /// Distinct grid points the strikes must reach.
    static constexpr int kStrikesNeeded = 3;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu8Step1> create();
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

    /// 0.2 s into each strike.
    void sPukul();
    /// At the end of each strike's jump: the meat flattens where the mallet landed.
    void pipihkan();

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    /// The hint: the mallet onto the meat.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    Drag malletDrag_;
    engine::Vec2 strikePoint_;
    CoverageGrid grid_{kStrikesNeeded};
    StampMask meatMask_;  ///< inverted: the thick meat is hidden where strikes landed

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* flatMeat_ = nullptr;
    engine::Sprite* thickMeat_ = nullptr;
    engine::Sprite* mallet_ = nullptr;
};
