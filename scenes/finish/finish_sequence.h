#pragma once
// How every recipe's last step ends: the celebration (finish background, applause, confetti, the
// second gameplay theme), a results panel with a random word of praise, then the photo button
// (a flash, a saved picture of the dish, the shell asked to copy it) or OK leaves for the hub.
// It starts from a Next button or from the step's own timeline (`run`). What differs between
// the final steps is a value or a hook of FinishSequence::LastStep. A final step owns one, builds
// it in init and forwards its handlers. The step's StepFrame gives the freeze flag, the
// selector, the offset and the menu button; the step's own playClosing ends it.

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "scenes/common/frame/step_frame.h"

class FinishSequence {
public:
    enum class Menu { SlidesAtFinish, SlidesAtNext, Stays };
    enum class Tablecloth { Hidden, ScaledAndLowered };

    /// What the sequence needs of the last step that owns it; defaults are the common values.
    struct LastStep {
        engine::Node* layer = nullptr;
        /// The step's frame, built (its popup holds the menu button): Next does nothing while
        /// it is frozen, the finish freezes it for good, OK sets its selector to the hub.
        StepFrame* frame = nullptr;
        engine::Sprite* background = nullptr;  ///< takes the finish background
        std::string finishBackground;          ///< "gfx/BG/BGFinish<recipe>.jpg"
        engine::Button* nextButton = nullptr;  ///< none: the step starts the finish with run()
        Menu menu = Menu::SlidesAtFinish;      ///< the menu button moved by (−200, 0) over 0.5 s
        engine::Sprite* tablecloth = nullptr;  ///< none: the stage has no tablecloth
        Tablecloth tableclothAtFinish = Tablecloth::Hidden;
        float tableclothScale = 1;
        float tableclothDrop = 0;
        engine::Node* dish = nullptr;  ///< the dish layer, set at once to `dishScale` and moved by `dishMove`
        float dishScale = 1;
        engine::Vec2 dishMove = {};
        int confettiZ = 1;
        std::string dimmerImage = "gfx/SceneFinish/BGTransparan.png";  ///< recipe 6 has its own
        std::function<void()> onNext;    ///< Next: the decorating out of the way
        std::function<void()> onFinish;  ///< finish: the step's own stage changes
        std::function<void()>
            shutter;  ///< the photo's shutter through the step's own sounds; "sfx/photo" when empty
        /// The step's playClosing (its frame's close, a last step's, then afterClosing): after
        /// the photo, and at OK.
        std::function<void()> playClosing;
    };

    static constexpr const char* kPhotoFile = "data/data/com.quosa.velmira/imageforphotolib.png";
    static constexpr int kConfetti = 75;

    /// Adds the results pictures (z 2) and the photo and OK buttons to `group`.
    void build(LastStep step, engine::ButtonGroup& group);
    /// Hides the results (playOpening).
    void hide();

    /// Next: nothing while frozen; the opening voice lines stop, the Next button leaves, then run().
    void ButtonNextCallback();
    /// The step's timeline: after `delay`, finish, and 5 s later the results panel.
    void run(double delay = 0);
    void finish();
    void showParticle();
    void sReady();
    void showCapturePanel();
    void sFinish();
    void ButtonFotoCallback();
    void hiddenPanel();
    void sEffect();
    void capturing();
    void ButtonOkCallback();

    engine::Sprite* dimmer = nullptr;
    engine::Sprite* rays = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* praise = nullptr;
    engine::ColorLayer* flash = nullptr;
    engine::ImageButton* photoButton = nullptr;
    engine::ImageButton* okButton = nullptr;
    /// Holds the confetti, clipped to the 640-unit band so that none shows over the curtains.
    engine::ClippingRect* confetti = nullptr;

private:
    void slideMenu();
    /// Once one of them is pressed, neither takes touches again.
    void closeButtons();
    LastStep step_;
};
