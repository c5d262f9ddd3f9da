#pragma once
// Recipe 3, step 3: cooking in the mould. The ladle scoops batter from the bowl and pours it
// into the seven hollows; the lid goes on, the stove is switched on and, once the pies are
// cooked, off; then the seven pies are served onto a plate.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/pictures/child_sprites.h"
#include "scenes/common/gestures/drag.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/appliances/stove.h"

class SceneMenu3Step3 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu3Step3";
    static constexpr int kHollows = 7;
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void subtitle();
    void setOrders();
    /// What a ladle move plays (the sound selector's values).
    enum Sound { kScoop = 1, kPour = 2 };
    /// Plays `sound`; each move passes the value it set, so a later move cannot change it.
    void soundEffect(int sound);
    void moveEffect();
    void tutupMasuk();
    void enableButton();
    void ButtonPowerCallback(engine::Button*);
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    /// Also ends a lost touch (the leave popup opening, the app going to the background): the held
    /// ladle or pie goes back as on a miss, a held lid to where it was taken.
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    enum Phase { kLadling = 1, kCooking = 2, kServing = 3 };
    void buildRoster();
    void releaseLadle(engine::Vec2 p);
    void scoop();
    void pour();
    void ladleAway();
    void releaseLid();
    void releasePie(engine::Vec2 p);
    void relayerPies();
    bool onPlate(engine::Vec2 p) const;

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int phase_ = kLadling;
    int fillCount_ = 0;
    int selectedPie_ = -1;
    int soundSelector_ = -1;
    bool stoveOn_ = false;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* mouldBack_ = nullptr;
    std::array<engine::Sprite*, kHollows> smears_{}, cooked_{}, raw_{};
    engine::Sprite* mouldBottom_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* bowlBack_ = nullptr;
    engine::Sprite* batter_ = nullptr;
    engine::Sprite* bowlFront_ = nullptr;
    engine::Sprite* ladle_ = nullptr;
    engine::Sprite* ladleLoad_ = nullptr;
    engine::Sprite* lid_ = nullptr;
    Stove stove_;
    ChildSprites children_;
    Drag ladleDrag_, lidDrag_;
    std::array<Drag, kHollows> pieDrags_;
};
