#pragma once
// Recipe 1, step 2: into the blender go the banana slices and the milk, then the lid; the
// mixer runs and is stopped; then the melted chocolate goes in and it is blended once more.

#include <array>
#include <vector>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/appliances/blender.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/level_mask.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu1Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu1Step2";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    void subtitle();
    /// Each pour names its own sound in its call-back: a pour that starts while another runs
    /// cannot change what the first one plays.
    enum class PourSound { Falling, Pouring };
    void soundEffect(PourSound sound);
    void stopSoundEffect();
    void moveEffect();
    void moveDownBlender();
    void moveUpBlender();
    void afterBlend();
    void ubahIsi();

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
    void pressButton();
    void dropBananas();
    void dropMilk();
    void dropChocolate();
    void blinkButton();
    void lidAway();
    bool lidClosed() const;

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = 1;
    int ingredientsIn_ = 0;
    int soundId_ = -1;
    int voiceCue_ = -1;
    bool blenderRunning_ = false;
    std::vector<engine::Ref<engine::Sprite>> sliceCopies_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* clothRight_ = nullptr;
    engine::Sprite* clothLeft_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* jarBack_ = nullptr;
    std::array<engine::Sprite*, 2> mixA_{}, mixB_{};  // batch 1, batch 2
    LevelMask contentsMask_;
    engine::Sprite* contents_ = nullptr;
    engine::Sprite* mixed2_ = nullptr;
    engine::Sprite* button_ = nullptr;
    engine::Sprite* jarFront_ = nullptr;
    engine::Sprite* lid_ = nullptr;
    engine::Sprite* milkShadow_ = nullptr;
    engine::Sprite* milk_ = nullptr;
    engine::Sprite* milkStream_ = nullptr;
    engine::Sprite* bowlShadow_ = nullptr;
    engine::Sprite* bowl_ = nullptr;
    std::array<engine::Sprite*, 10> slices_{};
    engine::Sprite* chocolateShadow_ = nullptr;
    engine::Sprite* chocolateBowl_ = nullptr;
    engine::Sprite* chocolate_ = nullptr;
    engine::Sprite* chocolateStream_ = nullptr;

    /// Pictures built at their scene positions that playOpening moves into their parents.
    ChildSprites children_;
    Blender blender_;

    Drag bowlDrag_, milkDrag_, chocolateDrag_, lidDrag_;
    /// The melted chocolate while it pours: offset from its rest and rotation by picture number,
    /// each picture turned back by the bowl's tilt so that the chocolate lies level at its low lip.
    PictureStages chocolateStages_{
        "gfx/SceneMenu1Step2/Adonan%d.png",
        {{}, {}, {{-45, -28}, 32}, {{-69, -23}, 49}, {{-82, -18}, 65}, {{-86, -17}, 65}, {{-99, -14}, 65}}};

    engine::Ref<engine::Animation> mixAnimA_[2], mixAnimB_[2], chocolatePour_, milkPour_, buttonBlink_;
};
