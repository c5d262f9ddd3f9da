#pragma once
// Recipe 3, step 1: the pie batter. Four dry ingredients go into the bowl, which slides to the
// middle; the child mixes with the whisk or the electric mixer; then milk and three eggs go in
// and it is mixed once more, with either tool, before the bowl leaves for the mould.

#include <array>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/gestures/sticky_tool.h"

class SceneMenu3Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu3Step1";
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

    /// What an ingredient's pour plays (the sound selector's values).
    enum Sound { kSugar = 1, kPepper = 2, kEggCrack = 3, kWater = 4 };
    /// Plays `sound`: each pour passes the selector's value it set when it was dropped, so a
    /// pour that starts while another runs cannot change what the first one plays.
    void soundEffects(int sound);
    void PowderParticle();
    void moveCenter();
    void moveDown();
    void moveUp();
    void moveLeft();
    void Bahan2Masuk();
    void ubahMixer();
    void changeEgg();
    void stopTuang();
    void moveClosing();

    void ButtonHandMixCallback(engine::Button*);
    void ButtonMachineMixCallback(engine::Button*);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    /// Also ends a lost touch (the leave popup opening, the app going to the background): the held
    /// item goes back as on a miss.
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    /// The mixing scale after `stirs` stir steps from the start.
    static float mixingScale(int stirs) { return 0.5f + static_cast<float>(stirs) / 1000.0f; }
    /// Stir steps at which each stage's mixing is done (the scale above 0.85, then above 1.0).
    static constexpr int kStage1Stirs = 350, kStage2Stirs = 500;

private:
    void buildRoster();
    void buildButtons();
    bool takeIngredient(engine::Vec2 p);
    double dropIngredients(engine::Vec2 p);
    void takeWhisk(engine::Vec2 p);
    void startMixer(engine::Vec2 p);
    void stir(engine::Vec2 p);
    void mixingDone();
    void afterFourth(double wait);
    void fadeStageContents();
    void pourBakingPowder();
    void pourSugar();
    void pourSalt();
    void pourFlour();
    void pourMilk();
    void crackEgg(int egg);
    void hideHints();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int stage_ = 1;
    int addedCount_ = 0;
    int selectedEgg_ = -1;
    int soundSelector_ = -1;
    int whiskingSoundId_ = -1;
    int pouringSoundId_ = -1;
    bool toolReady_ = false;
    StickyTool whisk_;  ///< counts everywhere; the whisk places itself by its own bands

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* bowlBack_ = nullptr;
    engine::Sprite* mixedBatter_ = nullptr;
    engine::Sprite* unmixedBatter_ = nullptr;
    engine::Sprite* swirl_ = nullptr;
    engine::Sprite* milk_ = nullptr;
    std::array<engine::Sprite*, 3> eggContents_{};
    engine::Sprite* whiskSprite_ = nullptr;
    engine::Sprite* stillMixer_ = nullptr;
    engine::Sprite* stillBody_ = nullptr;
    engine::Sprite* runningMixer_ = nullptr;
    engine::Sprite* beaterB_ = nullptr;
    engine::Sprite* beaterA_ = nullptr;
    engine::Sprite* bowlFront_ = nullptr;
    engine::Sprite* powderShadow_ = nullptr;
    engine::Sprite* bakingPowder_ = nullptr;
    engine::Sprite* sugarBowl_ = nullptr;
    engine::Sprite* sugarSpoon_ = nullptr;
    engine::Sprite* sugar_ = nullptr;
    engine::Sprite* saltShadow_ = nullptr;
    engine::Sprite* salt_ = nullptr;
    engine::Sprite* flourBag_ = nullptr;
    engine::Sprite* flourSpoon_ = nullptr;
    engine::Sprite* flour_ = nullptr;
    engine::Sprite* bottleShadow_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* milkPour_ = nullptr;
    std::array<engine::Sprite*, 3> eggs_{};
    engine::Sprite* shell1_ = nullptr;
    engine::Sprite* shell2_ = nullptr;
    engine::ProgressDisplay* hintRing_ = nullptr;
    engine::Sprite* hintArrow_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::ImageButton* handMixButton_ = nullptr;
    engine::ImageButton* machineMixButton_ = nullptr;

    ChildSprites children_;
    Drag powderDrag_, sugarDrag_, saltDrag_, flourDrag_, bottleDrag_;
    std::array<Drag, 3> eggDrags_;
    engine::Ref<engine::Animation> milkPourAnimation_;
};
