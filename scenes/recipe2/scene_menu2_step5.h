/*
 * Declares a decorating layer that mostly passes calls on: touches and row calls go to panel_,
 * finish calls to finish_, and keys and menu buttons to the popup inside frame_. The state lives
 * in those helpers, and decorating_ is given pointers to three of them in init(). The sprite
 * pointers stay null until init() has run.
 */
#pragma once
// Recipe 2, step 5: the three scoops of shaved ice in their glass are decorated with fruit and
// sprinkles, then the finish sequence celebrates them, may photograph them, and returns to the
// hub.

#include <array>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/finish/decorating_panel.h"
#include "scenes/finish/decorating_step.h"
#include "scenes/common/pictures/level_mask.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu2Step5 : public engine::Layer {
public:
    // One name identifies the step to the frame, to the scene wrapper and to the lookup of the
    // finish background, so they cannot drift apart.
    static constexpr const char* kName = "SceneMenu2Step5";
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SceneMenu2Step5> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void subtitle2();

    // Decorating: the sprinkle row is searched first, then the fruit row.
    enum Kind { Sprinkles = 0, Fruit = 1 };
    // hideButton() is also run by the decorating step through the onFinish callback set in init(),
    // not just by direct callers.
    void showButton() { panel_.showButton(); }
    void hideButton() { panel_.hideButton(); }
    // The button argument is ignored here; the row comes from Kind, whose values are indexes into
    // the rows of decoratingRules().
    void ButtonBuahCallback(engine::Button*) { panel_.open(Fruit); }
    void ButtonSpringkleCallback(engine::Button*) { panel_.open(Sprinkles); }
    void showBuah() { panel_.show(Fruit); }
    void hideBuah() { panel_.hide(Fruit); }
    void showTaburan() { panel_.show(Sprinkles); }
    void hideTaburan() { panel_.hide(Sprinkles); }
    static DecoratingRules decoratingRules();
    static bool isTouches(const engine::Sprite& s, engine::Vec2 p) {
        return DecoratingPanel::isTouches(s, p);
    }

    // The finish.
    void ButtonNextCallback(engine::Button*) { finish_.ButtonNextCallback(); }
    void finish() { finish_.finish(); }
    void showParticle() { finish_.showParticle(); }
    void sReady() { finish_.sReady(); }
    void showCapturePanel() { finish_.showCapturePanel(); }
    void sFinish() { finish_.sFinish(); }
    void ButtonFotoCallback(engine::Button*) { finish_.ButtonFotoCallback(); }
    void hiddenPanel() { finish_.hiddenPanel(); }
    void sEffect() { finish_.sEffect(); }
    void capturing() { finish_.capturing(); }
    void ButtonOkCallback(engine::Button*) { finish_.ButtonOkCallback(); }

    // The panel's answer is returned as it is, so the panel decides whether this layer claims the
    // touch.
    bool onTouchBegan(engine::Touch& t) override { return panel_.onTouchBegan(t); }
    void onTouchMoved(engine::Touch& t) override { panel_.onTouchMoved(t); }
    void onTouchEnded(engine::Touch& t) override { panel_.onTouchEnded(t); }
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

private:
    // Members are destroyed in reverse order, so decorating_, which holds the addresses of frame_,
    // panel_ and finish_, goes before them. Keep it declared after all three.
    StepFrame frame_;
    DecoratingPanel panel_;
    FinishSequence finish_;
    DecoratingStep decorating_;
    LevelMask decorationClip_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    // The braces set the three entries to null until init() fills them, in the order of kScoops.
    std::array<engine::Sprite*, 3> scoops_{};
    engine::Sprite* sauce_ = nullptr;
    engine::Sprite* glassFront_ = nullptr;
    engine::ImageButton* next_ = nullptr;
};
