#pragma once
// Recipe 7, step 1: a bowl of mango, a bowl of orange and a carton of milk go into the lowered
// blender in any order; the blender rises, the lid goes on, the mixer runs and is stopped, the
// juice changes colour and the lid leaves.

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

class SceneMenu7Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu7Step1";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();

    void lonceng();
    void title();
    void subtitle();
    void subtitle2();
    /// What a drop's sequence plays: 1 "sfx/pindah", 2 "sfx/tuang_air" (its id kept). Each
    /// sequence passes the mode chosen at its own drop, so a later drop cannot change it.
    void sooundEffect(int mode);
    void stopEffectTuang();
    void ubahIsi();
    void moveEffect();
    void moveEffect2();
    void afterBlend();
    void setOrders() {}
    void unfreeze() { frame_.unfreeze(); }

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
    enum class Fruit { Mango, Orange };
    void dropFruit(Fruit fruit);
    void dropMilk();
    void pressButton();
    bool takeLid(engine::Vec2 p);

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int ingredientsAdded_ = 0;
    int milkLevelStep_ = 0;
    int soundMode_ = -1;
    int pourSoundId_ = -1;
    bool blending_ = false;
    double lidDelay_ = 0;
    engine::Vec2 milkLevelOrigin_;
    std::vector<engine::Ref<engine::Sprite>> fruitPieces_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* cloth_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* jarBack_ = nullptr;
    LevelMask jarMask_;
    engine::Sprite* juice_ = nullptr;
    engine::Sprite* blended_ = nullptr;
    engine::Sprite* whirlA_ = nullptr;
    engine::Sprite* whirlB_ = nullptr;
    engine::Sprite* jarFront_ = nullptr;
    engine::Sprite* lid_ = nullptr;
    engine::Sprite* button_ = nullptr;
    engine::Sprite* mangoShadow_ = nullptr;
    engine::Sprite* mangoBowl_ = nullptr;
    std::array<engine::Sprite*, 10> mangoes_{};
    engine::Sprite* orangeShadow_ = nullptr;
    engine::Sprite* orangeBowl_ = nullptr;
    std::array<engine::Sprite*, 6> oranges_{};
    engine::Sprite* milkShadow_ = nullptr;
    engine::Sprite* carton_ = nullptr;
    engine::Sprite* milkLevel_ = nullptr;
    engine::Sprite* cartonFront_ = nullptr;
    engine::Sprite* stream_ = nullptr;

    ChildSprites children_;
    Blender blender_;
    Drag mangoDrag_, orangeDrag_, milkDrag_, lidDrag_;
    /// The milk level going down as it pours: picture k at the origin minus the k-th offset.
    PictureStages milkStages_{"gfx/SceneMenu7Step1/%d.png",
                              {{}, {{0, 0}}, {{0, 10}}, {{0, 12}}, {{0, 12}}, {{-22, 12}}, {{-42, 12}}},
                              0};
    engine::Ref<engine::Animation> blendA_, blendB_, pour_, buttonBlink_;
};
