#pragma once
// Recipe 4, step 2: a wafer goes into each of three glasses with the tongs, then one drag of
// the pot pours the pudding into all three, left to right.

#include <array>

#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/level_mask.h"
#include "scenes/common/pictures/picture_stages.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu4Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu4Step2";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void subtitle();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    /// What a sequence plays (the sound selector's values).
    enum Sound { kFall = 1, kPouring = 2, kTongs = 3 };
    void soundEffect(int sound);
    /// The front of glass `glass` (1..3) comes in front of the wafer falling into it.
    void setOrders(int glass);
    void gantiIsi();
    void stopTuang();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    static constexpr int kGlasses = 3;
    static constexpr int kWafersPerGrab = 4;

private:
    void buildRoster();
    void takeWafer();
    void dropWafer();
    void potArrives();
    void pour();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = 1;
    FillOrder glassesFilled_{kGlasses};
    int pouringSoundId_ = -1;

    engine::Sprite* background_ = nullptr;
    std::array<engine::Sprite*, kGlasses> glassBacks_{};
    LevelMask fill_;
    std::array<engine::Sprite*, kGlasses> puddingBacks_{};
    std::array<engine::Sprite*, kGlasses> wafers_{};
    std::array<engine::Sprite*, kGlasses> puddingFronts_{};
    std::array<engine::Sprite*, kGlasses> glassFronts_{};
    engine::Sprite* tongs_ = nullptr;
    engine::Sprite* tongWafer_ = nullptr;
    engine::Sprite* bowlBack_ = nullptr;
    std::vector<engine::Sprite*> bowlWafers_;
    engine::Sprite* bowlFront_ = nullptr;
    engine::Sprite* potShadow_ = nullptr;
    engine::Sprite* pot_ = nullptr;
    engine::Sprite* contents_ = nullptr;
    engine::Sprite* potFront_ = nullptr;
    engine::Sprite* stream_ = nullptr;

    ChildSprites children_;
    Drag tongsDrag_, potDrag_;
    /// The pudding left in the pot, picture by picture: offset from its place by number.
    /// Once the pot tilts, each picture is turned back by its angle, so that the pudding lies
    /// level at the pot's low lip.
    PictureStages contentsStages_{
        "gfx/SceneMenu4Step2/%d.png",
        {{}, {}, {{0, 10}}, {{-39, -9}, 32}, {{-74, 5}, 65}, {{-80, 7}, 65}, {{-86, 8}, 65}}};
    engine::Ref<engine::Animation> streamAnimation_;
};
