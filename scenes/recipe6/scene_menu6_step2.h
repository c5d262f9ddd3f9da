#pragma once
// Recipe 6, step 2: chopping the onion and the tomato. Each in turn, in either order, goes onto
// the board, is cut along five guide lines one after the other, and its pile of slices is
// carried to its own small plate, which slides in at the fifth cut.

#include <array>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/gestures/drag_group.h"
#include "scenes/common/gestures/knife.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu6Step2 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu6Step2";
    static constexpr int kLines = 5;
    static constexpr int kSlices = 6;
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu6Step2> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void subtitle();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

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
    enum Phase { kChoose = 0, kOnionOnBoard = 1, kTomatoOnBoard = 2 };

    /// One of the two ingredients: the whole one on its plate, the one on the board, its
    /// slices (the last is the pile's reference) and its small plate.
    struct Ingredient {
        engine::Sprite* whole = nullptr;
        engine::Sprite* onBoard = nullptr;
        std::array<engine::Sprite*, kSlices> slices{};
        engine::Sprite* plateBack = nullptr;
        engine::Sprite* plateFront = nullptr;
        const char* stages = nullptr;  ///< the picture on the board after cuts 1 to 4
        engine::Vec2 landing;          ///< where the pile lies on its plate, from the plate's position
        Phase boardPhase = kChoose;    /// the phase while it lies on the board
        Drag wholeDrag;
        DragGroup pile;
        bool pileHeld = false;
        engine::Sprite* reference() const { return slices[kSlices - 1]; }
    };

    void buildRoster();
    void buildIngredients();
    Ingredient* onBoard() {
        return phase_ == kOnionOnBoard ? &onion_ : phase_ == kTomatoOnBoard ? &tomato_ : nullptr;
    }
    void putOnBoard(Ingredient& in);
    void cut(int line);
    void plate(Ingredient& in);

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = kChoose;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* wholePlateBack_ = nullptr;
    engine::Sprite* wholePlateFront_ = nullptr;
    std::array<engine::Sprite*, kLines> lines_{};
    engine::Sprite* knife_ = nullptr;
    Ingredient onion_, tomato_;
    KnifeOverMarks knifeOverLines_;
};
