#pragma once
// How every recipe's last step ends: Next starts the celebration (finish background, applause,
// confetti, the second gameplay theme), a results panel with a random word of praise follows,
// and the photo button (a flash, a saved picture of the dish, the shell asked to copy it) or
// OK leaves for the hub. A final step owns one, builds it in init and forwards its handlers.

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"

class FinishSequence {
public:
    /// What the sequence needs of the scene that owns it.
    struct Scene {
        engine::Node* layer;
        int offset;
        bool* freeze;
        int* nextScene;
        engine::Sprite* background;            ///< takes the finish background
        engine::Sprite* tablecloth;            ///< hidden by finish
        engine::Button* menuButton;            ///< slides out
        engine::Button* nextButton;            ///< slides out
        std::string finishBackground;          ///< "gfx/BG/BGFinish1.jpg" for recipe 1
        std::function<void()> hideDecorating;  ///< Next: category buttons out, an open panel down
        std::function<void()> hideButton;      ///< finish: category buttons out again
        std::function<void()> afterClosing;
    };

    static constexpr const char* kPhotoFile = "data/data/com.quosa.velmira/imageforphotolib.png";

    /// Adds the results pictures (z 2) and the photo and OK buttons to `group`.
    void build(Scene scene, engine::ButtonGroup& group);
    /// Hides the results (playOpening).
    void hide();

    void ButtonNextCallback();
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
    void playClosing();

    engine::Sprite* dimmer = nullptr;
    engine::Sprite* rays = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* praise = nullptr;
    engine::ColorLayer* flash = nullptr;
    engine::ImageButton* photoButton = nullptr;
    engine::ImageButton* okButton = nullptr;

private:
    Scene s_;
};
