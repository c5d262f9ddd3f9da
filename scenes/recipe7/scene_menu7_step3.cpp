/*
 * Connects the shared fridge with this step's sounds and closing: init hands it three callbacks,
 * touches are passed to its tap, and through sBel, showParticle and playClosing it calls back into
 * the layer.
 */
#include "scenes/recipe7/scene_menu7_step3.h"

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "services/tarvelo_audio.h"

using namespace engine;

Ref<Scene> SceneMenu7Step3::scene() {
    return wrapInScene<SceneMenu7Step3>(kName);
}

bool SceneMenu7Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    fridge_.build(*this, frame_,
                  {.item = "gfx/SceneMenu7Step3/Adonan.png",
                   .itemAt = {568, 320},
                   .tapFreezes = true,
                   .sBel = [this] { sBel(); },
                   .showParticle = [this] { showParticle(); },
                   .playClosing = [this] { playClosing(); }});
    // Uses the background picture held by fridge_, so fridge_.build has to come first.
    frame_.build(*this, *fridge_.background, [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu7Step3::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu7Step3::afterOpening() {
    frame_.opened();
    fridge_.startHint();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu7Step3::subtitle() {
    TarveloAudio::playEffect("sfx/menu2_step6");
}
void SceneMenu7Step3::sBel() {
    TarveloAudio::playEffect("sfx/bel");
}

// A frozen frame turns the touch away before the fridge sees it, so with tapFreezes set a second
// tap does not get through while the freeze lasts.
bool SceneMenu7Step3::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    fridge_.tap(touch.location);
    return true;
}

void SceneMenu7Step3::showParticle() {
    fridge_.sparkle(*this);
}

void SceneMenu7Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu7Step3::afterClosing() {
    frame_.leave(*this);
}
