/*
 * Shows a titled background under a scene's name and offers only the way out. init() builds the
 * picture and popup, then runs the opening, which parks the popup and unfreezes at once. Leaving
 * goes through playClosing(), which freezes input, and afterClosing(), which routes by name: a
 * recipe step through closeRecipeStep(), the hub straight to the title menu.
 */
#include "scenes/common/scene_not_built.h"

#include "engine/label.h"
#include "scenes/common/recipe_routing.h"
#include "scenes/common/scene_registry.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

engine::Ref<engine::Scene> SceneNotBuilt::scene(const char* name) {
    Ref<SceneNotBuilt> layer(new (std::nothrow) SceneNotBuilt);
    if (!layer) return nullptr;
    // Set before init(), which uses the name for the logged event, the title and the isHub() test.
    layer->name_ = name;
    return layer->init() ? sceneHolding(layer, name) : nullptr;
}

bool SceneNotBuilt::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, name_.c_str());
    background_ = addChild(Sprite::create("gfx/BG/BGUI.jpg"));
    background_->setPosition(designPoint({568, 320}, offset_));
    auto* title = addChild(
        Label::create(name_ + "\nis not built yet", "fonts/snaphand-v1-free.ttf", 48, {900, 200}), 1);
    title->setPosition(designPoint({568, 360}, offset_));
    curtains_ = Curtains::attach(*this, *background_, 3);
    popup_.build(*this, 2, 1, offset_,
                 {&freeze_, &nextScene_, [this] { playClosing(); }, [this] { unfreeze(); }});
    if (isHub()) {
        // The hub's menu button leaves for the title menu at once, without the popup.
        popup_.menuButton->setCallback([this](Button*) {
            // playClosing() sets this flag, so a second press cannot start another closing.
            if (freeze_) return;
            nextScene_ = 0;
            playClosing();
            TarveloAudio::playEffect("sfx/touch");
        });
    }
    // Runs last because it parks the popup, whose nodes must exist by then.
    playOpening();
    return true;
}

void SceneNotBuilt::playOpening() {
    freeze_ = true;
    popup_.park();
    afterOpening();
}

void SceneNotBuilt::afterOpening() {
    freeze_ = false;
}

bool SceneNotBuilt::onTouchBegan(Touch&) {
    return !freeze_;
}

void SceneNotBuilt::onKeyPressed(KeyCode key) {
    if (key != kKeyBack) return;
    // Activating the button runs the callback init() gave it, whereas the popup's own handler
    // would open the question.
    if (isHub())
        popup_.menuButton->activate();
    else
        popup_.ButtonMenuCallback();
}

void SceneNotBuilt::playClosing() {
    freeze_ = true;
    afterClosing();
}

void SceneNotBuilt::afterClosing() {
    if (!isHub()) {
        closeRecipeStep(*this, name_, nextScene_);
        return;
    }
    stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene_ == 0) goToScene("SceneMenu", Transition::Fade);
}
