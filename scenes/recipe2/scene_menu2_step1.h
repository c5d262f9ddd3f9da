#pragma once
// Recipe 2, step 1: choose one of four fruits by dragging it onto the board, cut it the way that
// belongs to it (tapping pieces, or the knife along guide lines or over pieces), then drag the
// cut pile into the empty bowl. The choice is kept for the rest of the recipe.

#include <array>
#include <vector>

#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/drag_group.h"
#include "scenes/common/gestures/knife.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"

class SceneMenu2Step1 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu2Step1";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void lonceng();
    void title();
    void subtitle();
    void sPotong();
    void sPindah();
    void ubahBuah(engine::Sprite* piece);
    void setOrders();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    static constexpr int kChoosing = 0;
    static constexpr int kNone = -1;
    static constexpr int kPile = 100;    ///< selection: the cut pile is held
    static constexpr int kAllCut = 100;  ///< cut count once everything is cut

private:
    struct Bowl {
        engine::Sprite* back = nullptr;
        std::vector<engine::Sprite*> fruit;
        engine::Sprite* front = nullptr;
        double leaveDelay = 0;
    };

    // Choosing.
    void takeBowl(engine::Vec2 touch);
    void dropChoice(engine::Vec2 touch);
    void showChosen(int fruit);
    void sendBowlsAway();
    // Cutting.
    void tapPiece(engine::Vec2 touch);
    /// The knife of fruit 2 (along the guide lines in turn) or 3 (over the pieces, any order).
    KnifeOverMarks knifeFor(int fruit);
    void cutLine(int line);
    void cutPiece(int piece);
    void allCut();
    void knifeLeaves();
    // The pile.
    bool mayTakePile() const;
    void takePile(engine::Vec2 touch);
    void dropPile();
    std::vector<engine::Node*> pileMembers() const;

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = kChoosing;
    int selection_ = kNone;
    int cutCount_ = 0;
    int cutPiece_ = -1;
    int voiceCue_ = -1;
    KnifeOverMarks knifeCuts_;  ///< fruits 2 and 3; holds the knife held flag
    DragGroup dragged_;         ///< the fruit lifted from its bowl, or the pile

    engine::Sprite* background_ = nullptr;
    engine::Sprite* board_ = nullptr;
    std::array<Bowl, 4> bowls_;
    engine::Sprite* emptyBack_ = nullptr;
    engine::Sprite* emptyFront_ = nullptr;
    std::vector<engine::Sprite*> fruit1_;
    engine::ProgressDisplay* bar_ = nullptr;
    std::vector<engine::Sprite*> slices_;
    std::vector<engine::Sprite*> fruit3_;
    std::vector<engine::Sprite*> guides_;
    engine::Sprite* knife_ = nullptr;
    std::vector<engine::Sprite*> uncut4_;
    std::vector<engine::Sprite*> cut4_;
};
