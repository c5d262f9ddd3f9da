#pragma once
// Recipe 8, step 2: the flattened meat on the grill is seasoned with a spoonful of seasoning, a
// squeeze of barbecue sauce and a shake of pepper (in any order), grilled behind the power
// switch while the thermometer climbs, brushed with soy sauce and peppered again, then picked up
// with the tongs and laid on the plate; the finish follows by itself.

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/pictures/coverage_grid.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/stamp_mask.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/appliances/stove.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu8Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu8Step2";
    /// Distinct grid points the brush must reach.
    static constexpr int kBrushedNeeded = 40;

    /// What soundEffects plays.
    enum SoundMode { Silent = -1, Seasoning = 1, Sauce = 2, Pepper = 3, Click = 4, Shutter = 5 };

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu8Step2> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void subtitle2();
    void subtitle3();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    /// Plays the sound of the current sound mode.
    void soundEffects();
    void moveEffect();
    void klekEffect();
    void sBel();
    void setOrderDaging();
    void ButtonPowerCallback(engine::Button*);
    void enableButton();
    void bahan2Masuk();

    // The finish starts by itself 1.5 s after the meat is on the plate.
    void finish() { finish_.finish(); }
    void showParticle() { finish_.showParticle(); }
    void sReady() { finish_.sReady(); }
    void showCapturePanel() { finish_.showCapturePanel(); }
    void sFinish() { finish_.sFinish(); }
    void ButtonFotoCallback(engine::Button*) { finish_.ButtonFotoCallback(); }
    void hiddenPanel() { finish_.hiddenPanel(); }
    void capturing() { finish_.capturing(); }
    void ButtonOkCallback(engine::Button*) { finish_.ButtonOkCallback(); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    enum class Tool { Spoon, Bottle, Shaker };

    void buildRoster();
    void buildButtons();
    /// The spoon's own box, or its front's (the grab area) in the spoon's space.
    bool grabsSpoon(engine::Vec2 p) const;
    /// A tool's row: its sequence, what shows on the meat and around; returns its duration.
    double season(Tool tool);
    /// The tip's call-back that plays the sound chosen at this tool's drop.
    std::function<void()> soundOf(SoundMode mode);
    /// After a phase-1 touch end: the third seasoning in readies the grill.
    void readyTheGrill(double d);
    void brush(engine::Vec2 touch);
    void stopBrushingSound();
    /// After a phase-2 move or touch end: both seasonings in bring the tongs.
    void bringTheTongs(bool brushedLast);
    void releaseTongs();
    void tongsToRest();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    FinishSequence finish_;
    Stove stove_;
    ChildSprites spoonParts_;
    StampMask sauceMask_;  ///< the soy sauce shows where the brush passed
    CoverageGrid grid_{kBrushedNeeded};
    int phase_ = 1;
    int stepsDone_ = 0;
    int soundMode_ = Silent;
    int brushingSoundId_ = -1;
    bool grillOn_ = false;
    Drag spoonDrag_, bottleDrag_, shakerDrag_, brushDrag_;
    Drag tongsDrag_;  ///< by the front part; the back part and the meat it holds follow it

    engine::Sprite* background_ = nullptr;
    engine::Sprite* grill_ = nullptr;
    engine::Sprite* grilledMeat_ = nullptr;
    engine::Sprite* meat_ = nullptr;
    engine::Sprite* seasoning_ = nullptr;
    engine::Sprite* soySauce_ = nullptr;
    engine::Sprite* pepper_ = nullptr;
    engine::Sprite* barbecueSauce_ = nullptr;
    engine::Sprite* grillSeasoning_ = nullptr;  ///< the grill's picture while seasoning
    engine::Sprite* grillHeating_ = nullptr;    ///< and while it grills
    engine::Sprite* bottleShadow_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* seasoningBowl_ = nullptr;
    engine::Sprite* spoon_ = nullptr;
    engine::Sprite* spoonLoad_ = nullptr;
    engine::Sprite* spoonFront_ = nullptr;
    engine::Sprite* shakerShadow_ = nullptr;
    engine::Sprite* shaker_ = nullptr;
    engine::Sprite* soyBowl_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* tongsBack_ = nullptr;
    engine::Sprite* tongsFront_ = nullptr;
};
