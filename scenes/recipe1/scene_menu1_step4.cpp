/*
 * Shows the fridge step by handing nearly all the work to fridge_, which gets the item's picture
 * and callbacks for the bell, the sparkle and the closing. Touches reach it through tap(), and the
 * layer itself adds the two spoken lines and the opening and closing of the frame.
 */
#include "scenes/recipe1/scene_menu1_step4.h"

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "services/tarvelo_audio.h"

using namespace engine;

Ref<Scene> SceneMenu1Step4::scene() {
    return wrapInScene<SceneMenu1Step4>(kName);
}

bool SceneMenu1Step4::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    fridge_.build(*this, frame_,
                  {.item = "gfx/SceneMenu1Step4/Adonan.png",
                   .itemAt = {568, 320},
                   .sBel = [this] { sBel(); },
                   .showParticle = [this] { showParticle(); },
                   .playClosing = [this] { playClosing(); }});
    // Must come after fridge_.build(), because the background dereferenced here belongs to
    // fridge_.
    frame_.build(*this, *fridge_.background, [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu1Step4::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu1Step4::afterOpening() {
    frame_.opened();
    fridge_.startHint();
    // The second line waits for the first, so the name given to waitForLine() must stay the same
    // as the one subtitle() plays.
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }),
                                waitForLine("sfx/menu1_step5", 2.5), callBack([this] { subtitle2(); })}));
}

void SceneMenu1Step4::subtitle() {
    TarveloAudio::playEffect("sfx/menu1_step5");
}
void SceneMenu1Step4::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step6");
}
void SceneMenu1Step4::sBel() {
    TarveloAudio::playEffect("sfx/bel");
}

bool SceneMenu1Step4::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    fridge_.tap(touch.location);
    return true;
}

void SceneMenu1Step4::showParticle() {
    fridge_.sparkle(*this);
}

void SceneMenu1Step4::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step4::afterClosing() {
    frame_.leave(*this);
}
