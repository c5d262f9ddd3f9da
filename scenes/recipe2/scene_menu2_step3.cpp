/*
 * Wires a fridge appliance to the frame of the step. While the scene is built, the fruit variant
 * picks the blend's picture, and the fridge gets callbacks for the bell, the sparkle and the
 * closing. Taps go on to the fridge unless the frame is frozen. Fridge and frame can both start
 * the closing, which goes straight on to leaving the scene.
 */
#include "scenes/recipe2/scene_menu2_step3.h"

#include <string>

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/recipe2/fruit_variant.h"
#include "services/tarvelo_audio.h"

using namespace engine;

Ref<Scene> SceneMenu2Step3::scene() {
    return wrapInScene<SceneMenu2Step3>(kName);
}

bool SceneMenu2Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // A named string, so the pointer passed as .item stays valid through the whole build call.
    const std::string blend = "gfx/SceneMenu2Step3/Adonan" + std::to_string(recipe2::blendVariant()) + ".png";
    fridge_.build(*this, frame_,
                  {.item = blend.c_str(),
                   .itemAt = {567, 332},
                   .tapFreezes = true,
                   .sBel = [this] { sBel(); },
                   .showParticle = [this] { showParticle(); },
                   .playClosing = [this] { playClosing(); }});
    // Needs the fridge's background, so it comes after the fridge is built.
    frame_.build(*this, *fridge_.background, [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu2Step3::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu2Step3::afterOpening() {
    frame_.opened();
    fridge_.startHint();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu2Step3::subtitle() {
    TarveloAudio::playEffect("sfx/menu2_step6");
}
void SceneMenu2Step3::sBel() {
    TarveloAudio::playEffect("sfx/bel");
}
void SceneMenu2Step3::showParticle() {
    fridge_.sparkle(*this);
}

bool SceneMenu2Step3::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    fridge_.tap(touch.location);
    return true;
}

void SceneMenu2Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu2Step3::afterClosing() {
    frame_.leave(*this);
}
