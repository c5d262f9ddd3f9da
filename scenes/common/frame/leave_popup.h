#pragma once
// The panel that asks before a dish is abandoned: the menu button (or back) drops it from
// above; Yes frees the customer's seat and closes the scene towards the hub, No puts it away.
// A scene owns one, builds it in init, parks it in playOpening and forwards its handlers.

#include <functional>

#include "engine/button.h"
#include "engine/sprite.h"

class LeavePopup {
public:
    /// What the popup needs of the scene that owns it.
    struct Scene {
        bool* freeze;
        int* nextScene;
        std::function<void()> playClosing;
        std::function<void()> unfreeze;
        /// Called as the popup opens, before anything else: a touch the scene still holds is
        /// taken away from it (none: the touch goes on).
        std::function<void()> loseTouch;
        /// While the question is open the scene holds still: every action and timer of the
        /// layer but the popup's own waits, one-shot effects stop and loops pause; No lets them
        /// all go on from where they stood. False: only the effects stop (the hub goes on).
        bool holdStill = false;
    };

    /// Adds the dimmer and the panel at z `level`, the menu button in its own group at
    /// `menuLevel`, and Yes and No in a group at `level`.
    void build(engine::Node& layer, int level, int menuLevel, int offset, Scene scene);
    /// Moves the panel and its buttons out of sight above the screen (No and Yes swapped).
    void park();
    /// Open exactly while the dimmer shows.
    bool isOpen() const { return dimmer && dimmer->isVisible(); }
    /// The dish is finished: from now on the menu button and the back key do nothing.
    void closeForGood() { closed_ = true; }

    /// The back key: the menu button's call-back; other keys do nothing.
    void onKeyPressed(engine::KeyCode key) {
        if (key == engine::kKeyBack) ButtonMenuCallback();
    }
    void ButtonMenuCallback();
    void ButtonNoCallback();
    void ButtonYesCallback();
    void sceneNotifPopUp();
    void hideNOtifPopUp();

    engine::Sprite* dimmer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::ImageButton* menuButton = nullptr;
    engine::ImageButton* yesButton = nullptr;
    engine::ImageButton* noButton = nullptr;

private:
    void slide(float panelY, float buttonsY);
    Scene scene_;
    engine::Node* layer_ = nullptr;
    engine::ButtonGroup* answers_ = nullptr;
    int offset_ = 0;
    float parkedLift_ = 0;  ///< how much higher than usual the parked popup waits on a tall screen
    bool closed_ = false;
};
