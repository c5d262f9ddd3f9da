#pragma once
// Recipe 6, step 3, the last: five ingredients go into the frying pan in any order, each tipped
// or squeezed in with its own animation; the spatula stirs them into sauce; the pan is tipped
// over the plate of plain pasta; then the finish celebrates the dish.

#include <array>
#include <vector>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/gestures/sticky_tool.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu6Step3 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu6Step3";
    static constexpr int kIngredients = 5;
    static constexpr int kStirStart = 255;  ///< the pan's pieces' opacity before stirring
    static constexpr int kStirDone = 49;    ///< stirring ends at this level or below
    static constexpr float kShrinkPerStir = 0.002f;
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void subtitle();
    void subtitle2();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    /// What soundEffects plays.
    enum SoundMode { kMargarine = 1, kSauce = 2, kMove = 3, kPhoto = 4 };
    /// Plays `mode`: each drop passes the mode of the item dropped, so that an item dropped while
    /// another's sequence still runs cannot change what the first one plays.
    void soundEffects(SoundMode mode);
    void sMove();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    // The finish.
    void finish() { finish_.finish(); }
    void showParticle() { finish_.showParticle(); }
    void sReady() { finish_.sReady(); }
    void showCapturePanel() { finish_.showCapturePanel(); }
    void sFinish() { finish_.sFinish(); }
    void ButtonFotoCallback(engine::Button*) { finish_.ButtonFotoCallback(); }
    void hiddenPanel() { finish_.hiddenPanel(); }
    void sEffect() { finish_.sEffect(); }  // the shutter: what sound mode 4 plays
    void capturing() { finish_.capturing(); }
    void ButtonOkCallback(engine::Button*) { finish_.ButtonOkCallback(); }

private:
    enum Phase { kAdding = 1, kStirring = 2, kPouring = 3 };
    /// The ingredients in the order a touch tries them.
    enum Item { kMargarineItem, kBottle, kOnionPlate, kTomatoPlate, kCan, kItems };

    void buildRoster();
    void buildPlate(engine::Sprite* plate, const char* slice, const engine::Vec2 (&layout)[6],
                    engine::Vec2 slice5, engine::Vec2 front, std::array<engine::Sprite*, 6>& slices);
    void buildDrags();
    bool grabs(Item item, engine::Vec2 touch) const;
    void addToPan(Item item);
    void addMargarine();
    void tipPlate(engine::Sprite* plate, const std::array<engine::Sprite*, 6>& slices);
    void squeezeBottle();
    void tipCan();
    engine::Sprite* addPiece(const std::string& image, engine::Vec2 screen, float scale);
    void stir(engine::Vec2 touch);
    void stirringDone();
    void pour();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    FinishSequence finish_;
    int phase_ = kAdding;
    int ingredientsAdded_ = 0;
    /// The spatula: once taken it stirs with every move inside the pan, wherever a touch began.
    StickyTool spatulaTool_;
    std::vector<engine::Sprite*> panContents_;  ///< every piece that landed in the pan

    engine::Sprite* background_ = nullptr;
    engine::Sprite* plainPlate_ = nullptr;
    engine::Sprite* saucedPlate_ = nullptr;
    engine::Sprite* pan_ = nullptr;
    engine::Sprite* friedSauce_ = nullptr;
    engine::Sprite* squeezedSauce_ = nullptr;
    engine::Sprite* margarineShadow_ = nullptr;
    engine::Sprite* margarinePlate_ = nullptr;
    engine::Sprite* margarine_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* canShadow_ = nullptr;
    engine::Sprite* can_ = nullptr;
    engine::Sprite* beefInCan_ = nullptr;
    engine::Sprite* canFront_ = nullptr;
    std::array<engine::Sprite*, 11> beef_{};
    engine::Sprite* onionShadow_ = nullptr;
    engine::Sprite* onionPlate_ = nullptr;
    engine::Sprite* tomatoShadow_ = nullptr;
    engine::Sprite* tomatoPlate_ = nullptr;
    std::array<engine::Sprite*, 6> onionSlices_{}, tomatoSlices_{};
    engine::Sprite* spatula_ = nullptr;

    ChildSprites children_;
    std::array<Drag, kItems> drags_;
    std::array<engine::Sprite*, kItems> items_{};
    Drag panDrag_;
};
