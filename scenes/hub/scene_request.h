#pragma once
// The restaurant: customers come in through a sliding door, hop to one of four chairs and show
// a balloon with the dish they want. A tapped balloon opens the activity popup (Cook, Leave,
// Close); a finished dish is served on return. Seats, orders and a customer at the door survive
// every trip away through the shared statics.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/leave_popup.h"
#include "scenes/common/frame/curtains.h"

class SceneRequest : public engine::Layer {
public:
    static constexpr const char* kName = "SceneRequest";
    static constexpr int kTaken = ItemTag::kUsed, kLeft = ItemTag::kEmpty;  ///< chair tags
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneRequest> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }

    void generateChara();
    void setOrderChara();
    void charaJalanKeKursi();
    void sPintu();
    void sBallText();
    void sceneAktivitasPopUp();
    void hideAktifPOpUp();
    void sceneNotifPopUp();
    void hideNOtifPopUp();
    void afterEat();

    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override;

    void ButtonMenuCallback(engine::Button* sender);
    void ButtonCloseCallback(engine::Button* sender);
    void ButtonCookCallback(engine::Button* sender);
    void ButtonLeaveCallback(engine::Button* sender);
    void ButtonYesCallback(engine::Button* sender);
    void ButtonNoCallback(engine::Button* sender);

private:
    void serve(int seat);
    bool allChairsFree() const;
    /// A delay of 2 s on the scene, then the next customer, when every chair is free and
    /// nobody is at the door.
    void restartChainIfEmpty();
    void slideActivity(bool shown);

    bool freeze_ = false;
    int nextScene_ = 0;
    static constexpr int kNoPopup = 1, kActivityPopup = 2, kConfirmPopup = 3;  ///< popup states
    int popupState_ = kNoPopup;
    int popupSeat_ = -1;
    int enteringSeat_ = 0;
    int lastOrder_ = -1;
    int eatingSeat_ = -1;
    int offset_ = 0;
    static constexpr engine::Vec2 kSeatTargets[4] = {{143, 233}, {380, 233}, {657, 233}, {898, 233}};

    Curtains curtains_;
    engine::Sprite* outside_ = nullptr;
    engine::Sprite* entering_ = nullptr;
    engine::Sprite* doorRight_ = nullptr;
    engine::Sprite* doorLeft_ = nullptr;
    engine::Sprite* room_ = nullptr;
    std::array<engine::Sprite*, 4> chairs_{}, seated_{}, balloons_{}, dishes_{}, plates_{};
    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* check_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* card_ = nullptr;
    engine::ImageButton* close_ = nullptr;
    engine::ImageButton* cook_ = nullptr;
    engine::ImageButton* leave_ = nullptr;
    LeavePopup confirm_;
    std::array<engine::Ref<engine::Sprite>, 4> unattached_;  // dish pictures until playOpening attaches them
};
