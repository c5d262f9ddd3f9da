#pragma once
// Recipe 7, step 2: six strawberries into the three-cavity mould, two each; the blender jar
// poured over the cavities one after the other; three sticks, one per cavity.

#include <array>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu7Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu7Step2";
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu7Step2> create() { return createLayer<SceneMenu7Step2>(); }
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    void subtitle();
    void moveEffect();
    /// What a flight or the pour plays: 1 "sfx/pindah", 2 "sfx/tuang_air" (its id kept),
    /// 3 "sfx/kluk2"; each sequence passes the mode chosen at its own drop.
    void soundEffect(int mode);
    void setOrders();
    void blenderMasuk();
    void ubahIsi();
    void stopTuang();
    void stickMasuk();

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
    enum Phase { kStrawberries = 1, kPouring = 2, kSticks = 3 };
    void dropStrawberry(int i);
    void pour();
    void dropStick(int i);
    std::array<engine::Node*, 8> mouldParts() const;

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = kStrawberries;
    int placed_ = 0;
    int juiceLevel_ = 1;
    int selectedStrawberry_ = -1;
    int selectedStick_ = -1;
    int soundMode_ = -1;
    int pourSoundId_ = -1;
    bool closing_ = false;
    std::array<engine::Vec2, 3> cavities_{};
    engine::Vec2 juiceOrigin_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* cloth_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* jar_ = nullptr;
    engine::Sprite* jarJuice_ = nullptr;
    engine::Sprite* stream_ = nullptr;
    engine::Sprite* mouldBack_ = nullptr;
    std::array<engine::Sprite*, 3> cavityBacks_{}, cavityFronts_{};
    engine::Sprite* mouldFront_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    std::array<engine::Sprite*, 3> sticks_{};
    engine::Sprite* glassFront_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    std::array<engine::Sprite*, 6> strawberries_{};

    ChildSprites children_;
    std::array<Drag, 6> strawberryDrags_;
    std::array<Drag, 3> stickDrags_;
    Drag jarDrag_;
    /// The juice in the jar as it pours: picture k placed at the origin plus the k-th offset,
    /// turned back by the jar's tilt so that it lies level in the jar's low corner.
    PictureStages juiceStages_{"gfx/SceneMenu7Step2/%d.png",
                               {{},
                                {},
                                {{-86, 24}, 65},
                                {{-86, 16}, 65},
                                {{-85, 8}, 65},
                                {{-84, 1}, 65},
                                {{-84, -6}, 65},
                                {{-83, -16}, 65}}};
    engine::Ref<engine::Animation> pourFrames_;
};
