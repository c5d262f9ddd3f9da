#pragma once
// Recipe 4, step 1: the pudding cooked in a pot. Jelly powder, sugar, milk and condensed milk
// go in, the stove is switched on, the mixture is stirred until the thermometer has risen, the
// chocolate goes in and is stirred in, and the stove is switched off.

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/gestures/sticky_tool.h"
#include "scenes/common/appliances/stove.h"

class SceneMenu4Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu4Step1";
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

    /// What a pour plays (the sound selector's values).
    enum Sound { kPowder = 1, kPouring = 2, kSugar = 3, kPlop = 4 };
    /// Plays `sound`; each drop's sequence passes the value chosen at its own drop, so that a
    /// second drop while the first one's sequence runs cannot change what the first plays.
    void soundEffect(int sound);
    void stopSoundEffect();
    void PowderParticle();
    void setButton() { stove_.offerPress(); }
    void ButtonPowerCallback(engine::Button*);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    /// Where the pointer must pass for each stirring to end (it starts at 135 and each stir
    /// moves it 0.25).
    static constexpr float kFirstStirringEnd = 230, kSecondStirringEnd = 325;

private:
    void buildRoster();
    double dropIngredients(engine::Vec2 p);
    void tipJelly();
    void tipSugar();
    void pourMilk();
    void pourCan();
    /// A liquid's pour: `vessel` tips `tilt` degrees over `over` (design), the stream runs and
    /// the pale mixture rises, to its full height when the other liquid is already in.
    void pourLiquid(engine::Sprite* vessel, engine::Vec2 over, float tilt, bool full);
    bool liquidIn() const;
    void takeSpatula(engine::Vec2 p);
    void stir(engine::Vec2 p);
    void firstStirringDone();
    void secondStirringDone();
    void dropChocolate();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int stage_ = 1;
    int addedCount_ = 0;
    int pouringSoundId_ = -1;
    int voiceCue_ = -1;
    bool stirringDone_ = false;  ///< the second stirring has ended: the spatula stays put
    StickyTool spatula_;
    Stove stove_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* potBack_ = nullptr;
    engine::Sprite* jellyInPot_ = nullptr;
    engine::Sprite* powderHeap_ = nullptr;
    engine::Sprite* chocolateMixture_ = nullptr;
    engine::Sprite* paleMixture_ = nullptr;
    engine::Sprite* potFront_ = nullptr;
    engine::Sprite* sugarBowl_ = nullptr;
    engine::Sprite* sugarSpoon_ = nullptr;
    engine::Sprite* sugarHeap_ = nullptr;
    engine::Sprite* bottleShadow_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* canShadow_ = nullptr;
    engine::Sprite* can_ = nullptr;
    engine::Sprite* canMilk_ = nullptr;
    engine::Sprite* stream_ = nullptr;
    engine::Sprite* jellyShadow_ = nullptr;
    engine::Sprite* jelly_ = nullptr;
    engine::Sprite* chocolateBowlBack_ = nullptr;
    engine::Sprite* chocolate_ = nullptr;
    engine::Sprite* chocolateBowlFront_ = nullptr;
    engine::Sprite* spatulaSprite_ = nullptr;
    engine::Sprite* chocolateCoating_ = nullptr;
    engine::Sprite* paleCoating_ = nullptr;

    ChildSprites children_;
    Drag jellyDrag_, sugarDrag_, bottleDrag_, canDrag_, chocolateDrag_;
    engine::Ref<engine::Animation> pourAnimation_;
};
