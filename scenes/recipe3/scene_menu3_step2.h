#pragma once
// Recipe 3, step 2: greasing the mould. The child picks the brush or the spray; the brush shows
// butter only where it passed and is done once it has reached enough of the mould; the spray
// turns the whole mould buttery, a little more on every move with its nozzle over it.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/coverage_grid.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/particle_effects.h"
#include "scenes/common/pictures/stamp_mask.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu3Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu3Step2";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void subtitle();
    void moveDown();
    void moveUp();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    void ButtonKuasCallback(engine::Button*);
    void ButtonSprayCallback(engine::Button*);
    void ButtonPowerCallback(engine::Button*);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    /// Also ends a lost stroke (the leave popup opening, the app going to the background), as if
    /// the finger were lifted.
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    /// Spraying moves over the mould that finish it; brushed grid points that finish it.
    static constexpr unsigned kSprayMoves = 250;
    static constexpr int kBrushedPoints = 50;  ///< 325 of the 375 left uncovered

private:
    void buildRoster();
    void buildButtons();
    void spray(engine::Vec2 p);
    void brush(engine::Vec2 p);
    void startSound(const char* sound);
    void stopSound();
    void chooseTool(engine::Sprite* tool);

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    /// The tool the current touch began on: held until the finger lifts or its work is done.
    Drag brushDrag_, sprayDrag_;
    bool greased_ = false;
    int greasingSoundId_ = -1;
    unsigned sprayCount_ = 0;
    CoverageGrid grid_{kBrushedPoints};

    engine::Sprite* background_ = nullptr;
    engine::Sprite* knob_ = nullptr;
    engine::Sprite* mouldBack_ = nullptr;
    engine::Sprite* firstButter_ = nullptr;
    engine::Sprite* mouldBottom_ = nullptr;
    StampMask butterMask_;
    std::array<engine::Sprite*, 7> smears_{};
    engine::Sprite* brush_ = nullptr;
    engine::Sprite* spray_ = nullptr;
    SprayMist mist_;
    engine::Sprite* dimmer_ = nullptr;
    engine::ImageButton* powerButton_ = nullptr;
    engine::ImageButton* brushButton_ = nullptr;
    engine::ImageButton* sprayButton_ = nullptr;
};
