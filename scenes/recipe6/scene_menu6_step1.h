#pragma once
// Recipe 6, step 1: boiling the pasta. The stove is switched on, the box of dry pasta is tipped
// into the boiling pot and the pasta cooks while the thermometer's pointer travels; the stove
// is switched off and the tongs carry the cooked pasta to the plate in three portions.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/appliances/stove.h"

class SceneMenu6Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu6Step1";
    static constexpr int kPortions = 3;
    static constexpr int kDrySticks = 20;
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void lonceng();
    void title();
    void subtitle();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    void ButtonPowerCallback();
    void setOrderPanci() {}  // a beat of the box's and the tongs' sequences; does nothing
    void cooking();
    void setEnableButton();
    void sMasuk();
    void moveEffect();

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
    enum Phase { kBoxAndBoiling = 1, kTongs = 2 };

    void buildRoster();
    void placeDrySticks();
    void buildButtons();
    void tipBox();
    void takeFromPot();
    void putOnPlate();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = kBoxAndBoiling;
    int portionsMoved_ = 0;
    Stove stove_;  ///< the power toggle, its hint, the thermometer, the boiling sound and bubbles

    engine::Sprite* background_ = nullptr;
    engine::Sprite* potBack_ = nullptr;
    std::array<engine::Sprite*, kPortions> potPasta_{};  ///< cooked pasta 1 (least) .. 3 (full)
    engine::Sprite* water_ = nullptr;
    std::array<engine::Sprite*, kDrySticks> drySticks_{};
    engine::Sprite* potFront_ = nullptr;
    engine::Sprite* boxShadow_ = nullptr;
    engine::Sprite* box_ = nullptr;
    std::array<engine::Sprite*, 5> boxSticks_{};
    engine::Sprite* tongs_ = nullptr;
    engine::Sprite* heldPasta_ = nullptr;
    engine::Sprite* tongsFront_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    std::array<engine::Sprite*, kPortions> platePasta_{};  ///< the plate's portions 1 .. 3

    ChildSprites children_;
    Drag boxDrag_, tongsDrag_;
};
