/*
 * Declares a layer that is mostly a thin front for three helpers: panel_ handles the rows and
 * touches, finish_ the celebration and photo, and frame_ the freezing, pop-up and scene change.
 * decorating_ ties them together and is given pointers to them in init(). The layer's own work is
 * building the pictures, playing the spoken lines and placing the wafer.
 */
#pragma once
// Recipe 1, step 5: the frozen drink is decorated (sprinkles, fruit, syrup, a wafer), then the
// finish sequence celebrates it, may photograph it, and returns to the hub.

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/finish/decorating_panel.h"
#include "scenes/finish/decorating_step.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/finish/finish_sequence.h"

class SceneMenu1Step5 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu1Step5";
    static engine::Ref<engine::Scene> scene();
    // Returns the layer itself, while scene() wraps the same layer in a scene.
    static engine::Ref<SceneMenu1Step5> create();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void subtitle2();
    void subtitle3();

    // Decorating: rows by kind.
    enum Kind { Sprinkles = 0, Fruit = 1, Syrup = 2, Wafer = 3 };
    void showButton() { panel_.showButton(); }
    void hideButton() { panel_.hideButton(); }
    // Each row is addressed by its Kind value, which the panel takes as an index into the rows of
    // decoratingRules(); reordering one without the other would open the wrong row.
    void ButtonSpringkleCallback(engine::Button*) { panel_.open(Sprinkles); }
    void ButtonBuahCallback(engine::Button*) { panel_.open(Fruit); }
    void ButtonSaosCallback(engine::Button*) { panel_.open(Syrup); }
    void ButtonWaferCallback(engine::Button*) { panel_.open(Wafer); }
    void showTaburan() { panel_.show(Sprinkles); }
    void hideTaburan() { panel_.hide(Sprinkles); }
    void showBuah() { panel_.show(Fruit); }
    void hideBuah() { panel_.hide(Fruit); }
    void showSirup() { panel_.show(Syrup); }
    void hideSirup() { panel_.hide(Syrup); }
    void showWafer() { panel_.show(Wafer); }
    void hideWafer() { panel_.hide(Wafer); }
    /// Recipe 1's decorating rules; a wafer choice calls `placeWafer`.
    static DecoratingRules decoratingRules(std::function<void(int)> placeWafer);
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

    // There is no frozen check here because init() gives the panel a callback that reads
    // frame_.frozen().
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
    /// A wafer choice: one wafer stands in the drink; a new choice changes its picture.
    void placeWafer(int icon);

    // Members are destroyed in reverse order, so decorating_, which holds pointers to the three
    // before it, goes first.
    StepFrame frame_;
    DecoratingPanel panel_;
    FinishSequence finish_;
    DecoratingStep decorating_;
    // The pointers from here on are null until init() fills them, except wafer_, which waits for a
    // choice.
    engine::Sprite* background_ = nullptr;
    engine::Sprite* tablecloth_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    engine::Sprite* drink_ = nullptr;
    // Hidden in init(); kept for its position, from which placeWafer() works out where the wafer's
    // foot goes.
    engine::Sprite* waferSpot_ = nullptr;
    engine::Sprite* syrup_ = nullptr;
    // Clips the sprinkles and fruit to the outline of drink_, which serves as its stencil as well
    // as being drawn itself.
    engine::ClippingGroup* decorationClip_ = nullptr;
    engine::Sprite* glassFront_ = nullptr;
    engine::ImageButton* next_ = nullptr;
    // Null until the first wafer is chosen; placeWafer() uses that to decide between adding a
    // sprite and changing the picture of the one already there.
    engine::Sprite* wafer_ = nullptr;
};
