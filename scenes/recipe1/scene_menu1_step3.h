#pragma once
// Recipe 1, step 3: the blender jar is dragged onto the glass and tips; the drink sinks in the
// jar and rises in the glass. Then freezing.

#include <vector>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/level_mask.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu1Step3 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu1Step3";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void soundEffect();
    void stopSoundEffect();
    void effectPindah();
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
    void pour();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int soundId_ = -1;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    engine::Sprite* glassDrink_ = nullptr;
    LevelMask glassMask_;
    engine::Sprite* stream_ = nullptr;
    engine::Sprite* glassFront_ = nullptr;
    engine::Sprite* jar_ = nullptr;
    engine::Sprite* jarDrink_ = nullptr;
    ChildSprites children_;  ///< the jar's drink and front, attached in playOpening
    Drag jarDrag_;
    /// The drink in the jar sinks picture by picture: offset from its rest by picture number.
    /// Once the jar tilts, each picture is turned back by the jar's angle so that the drink lies
    /// level in the jar's low corner.
    PictureStages jarDrinkStages_{"gfx/SceneMenu1Step3/%d.png",
                                  {{},
                                   {},
                                   {{0, -2}},
                                   {{-27, -55}, 32},
                                   {{-79, -3}, 65},
                                   {{-79, -6}, 65},
                                   {{-79, -10}, 65},
                                   {{-78, -31}, 65}}};
    engine::Ref<engine::Animation> streamAnimation_;
};
