#pragma once
// Recipe 2, step 2: five ingredients go into the lowered blender in any order (juice, the cut
// fruit, honey, yogurt, sugar); the blender rises, the lid goes on, the mixer runs and is
// stopped, and the jar is poured into the serving bowl. The blend's colour follows the fruit
// chosen on the board.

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

class SceneMenu2Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu2Step2";
    static engine::Ref<SceneMenu2Step2> create();
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void subtitle2();
    void soundEffects();
    void stopTuang();
    void moveEffect();
    void ubahIsi();
    void ubahIsiBlender();
    void setOrders();
    void blendeerMove();
    void afterBlend();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    /// Also ends a lost touch (the leave popup opening, the app going to the background): a held
    /// item goes back as on a miss.
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    /// What `soundEffects` plays.
    enum Sound { kNoSound = -1, kSugar = 1, kFruit = 2, kHoney = 3, kPour = 4 };

private:
    void buildDrags();
    bool pick(engine::Vec2 p);
    void hold(Drag& item);
    void drop(engine::Vec2 p);
    void land(const Drag& item);
    void missed(const Drag& item);
    void pourJuice();
    void tipFruit();
    void tipSugar();
    void dripHoney();
    void pourYogurt();
    void putLid();
    void pourBlend();
    void pressButton();
    void fadeSugarUnderPour();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int added_ = 0;
    int variant_ = 1;
    int soundSelector_ = kNoSound;
    int pourId_ = -1;
    bool mixerStarted_ = false;
    std::vector<engine::Ref<engine::Sprite>> jarContents_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* jarBack_ = nullptr;
    engine::Sprite* finishedBlend_ = nullptr;
    engine::Sprite* carriedFront_ = nullptr;
    engine::Sprite* blendStream_ = nullptr;
    engine::Sprite* mixB_ = nullptr;
    engine::Sprite* mixA_ = nullptr;
    engine::Sprite* servingBack_ = nullptr;
    LevelMask level_;
    engine::Sprite* contents2_ = nullptr;  ///< the second colour
    engine::Sprite* contents1_ = nullptr;  ///< the first colour, fading under the juice
    engine::Sprite* bowlBlend_ = nullptr;
    engine::Sprite* jarFront_ = nullptr;
    engine::Sprite* button_ = nullptr;
    engine::Sprite* lid_ = nullptr;
    engine::Sprite* jugShadow_ = nullptr;
    engine::Sprite* jug_ = nullptr;
    engine::Sprite* juice_ = nullptr;
    engine::Sprite* jugFront_ = nullptr;
    engine::Sprite* juiceStream_ = nullptr;
    engine::Sprite* sugarBowl_ = nullptr;
    engine::Sprite* sugarSpoon_ = nullptr;
    engine::Sprite* sugarHeap_ = nullptr;
    engine::Sprite* fruitShadow_ = nullptr;
    engine::Sprite* fruitBowl_ = nullptr;
    std::vector<engine::Sprite*> fruitPieces_;
    engine::Sprite* yogurtShadow_ = nullptr;
    engine::Sprite* tub_ = nullptr;
    engine::Sprite* tubFront_ = nullptr;
    engine::Sprite* yogurtStream_ = nullptr;
    engine::Sprite* honeyJar_ = nullptr;
    engine::Sprite* honeySpoon_ = nullptr;
    engine::Sprite* servingFront_ = nullptr;

    /// One item follows the finger at a time: each keeps its held flag and drag start.
    Drag jugDrag_, fruitBowlDrag_, sugarSpoonDrag_, honeySpoonDrag_, yogurtDrag_, lidDrag_, jarDrag_;
    Drag* held_ = nullptr;            ///< the item following the finger
    const Drag* lastHeld_ = nullptr;  ///< the item held last, still after it was let go
    Blender blender_;
    ChildSprites children_;
    PictureStages juiceStages_;
    PictureStages blendStages_;
    engine::Ref<engine::Animation> mixAnimB_, mixAnimA_, buttonBlink_, juicePour_, yogurtPour_, blendPour_;
};
