#pragma once
// Recipe 5, step 1: the seaweed sheet onto the bamboo mat, rice spread over it with the paddle
// until enough of the hidden grid is reached, two rows of four fillings of the two kinds drawn
// (the third kind is a distractor), then the mat rolled with three swipes up and one down.

#include <array>
#include <vector>

#include "engine/clipping.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/coverage_grid.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/pictures/stamp_mask.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu5Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu5Step1";
    static constexpr int kColumns = 4;
    static constexpr int kKinds = 3;
    /// Uncovered grid points at which the rice is spread (at least 75 of the 375 covered).
    static constexpr int kUncoveredWhenSpread = 300;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu5Step1> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void lonceng();
    void title();
    /// The instruction of the voice cue index: "sfx/menu5_step1" to "sfx/menu5_step4"; asked for
    /// while the one before still speaks, it starts as that one ends.
    void subtitle();
    void nasiMasuk();
    void generateIsian();
    void sGulung();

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
    void dropSheet(engine::Vec2 touch);
    void spread(engine::Vec2 touch);
    void riceSpread();
    void dropPaddle(engine::Vec2 touch);
    void takeFilling(engine::Vec2 touch);
    void dropFilling(engine::Vec2 touch);
    /// The guide line that takes filling `f` where it was let go, or none.
    engine::Sprite* lineFor(const engine::Sprite& f) const;
    void startRolling();
    void beginSwipe(engine::Vec2 touch);
    void endSwipe(engine::Vec2 touch);
    void finalRoll();
    void stopSpreadSound();
    /// Plays instruction `cue` and keeps the voice busy for its length.
    void speak(int cue);
    /// The instruction speaking has ended: the next one waiting starts.
    void spoken();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = 1;  ///< 1 seaweed, 2 rice, 3 fillings, 4 rolling
    bool swiping_ = false;
    bool spread_ = false;  ///< the rice is spread: the paddle is not taken again
    int placedRow1_ = 0, placedRow2_ = 0;
    int rollCount_ = 0;
    std::array<int, kKinds> selected_{-1, -1, -1};  ///< column of the filling held, by kind
    int spreadSoundId_ = -1;
    int voiceCue_ = -1;
    bool speaking_ = false;         ///< an instruction is still being spoken
    std::vector<int> waitingCues_;  ///< instructions asked for meanwhile, in order
    float loadScale_ = 1.0f;
    engine::Vec2 swipeStart_;
    CoverageGrid grid_{CoverageGrid::kPoints - kUncoveredWhenSpread};

    engine::Sprite* background_ = nullptr;
    engine::Sprite* sheetPlate_ = nullptr;
    std::array<engine::Sprite*, 3> fillingPlates_{};
    engine::ClippingGroup* rollMask_ = nullptr;
    engine::Node* rollStencil_ = nullptr;
    engine::Sprite* mat_ = nullptr;
    engine::Sprite* seaweed_ = nullptr;  ///< the seaweed on the mat
    StampMask rice_;
    engine::Sprite* spreadRice_ = nullptr;
    std::array<engine::Sprite*, kColumns> row1_{}, row2_{};
    std::array<std::array<engine::Sprite*, kKinds>, kColumns> fillings_{};  ///< [column][kind − 1]
    std::array<std::array<Drag, kKinds>, kColumns> fillingDrags_;
    engine::Sprite* sheet_ = nullptr;
    engine::Sprite* bowlBack_ = nullptr;
    engine::Sprite* bowlRice_ = nullptr;
    engine::Sprite* bowlFront_ = nullptr;
    engine::Sprite* paddle_ = nullptr;
    engine::Sprite* load_ = nullptr;
    engine::Sprite* finishedRoll_ = nullptr;
    engine::Sprite* roll_ = nullptr;
    engine::Sprite* hint_ = nullptr;
    Drag sheetDrag_, paddleDrag_;
};
