/*
 * Shows a loading picture whose bar fills by time alone, then fades to the menu scene. init starts
 * a chain that needs no input: playOpening and afterOpening run at once, and the end of the bar's
 * sequence calls playClosing, which leaves through afterClosing. Touches are accepted only while
 * freeze_ is false, that is, while the bar runs.
 */
#include "scenes/front/scene_loading.h"

#include "engine/actions.h"
#include "engine/button.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

Ref<Scene> SceneLoading::scene() {
    return wrapInScene<SceneLoading>(kName);
}

bool SceneLoading::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, kName);
    GlobalVar::jniHideBannerAds();
    freeze_ = false;
    nextScene_ = 0;

    addRoster(*this,
              {
                  {&background_, "gfx/BG/BGLoad.jpg", {568, 320}, 0},
                  {&barFrame_, "gfx/SceneLoading/Loading1.png", {566, 98}, 0},
              },
              offset_);
    barFill_ = addChild(ProgressDisplay::create(Sprite::create("gfx/SceneLoading/Loading2.png")), 0);
    barFill_->setPosition(designPoint({566, 98}, offset_));
    addRoster(*this, {{&icon_, "gfx/SceneLoading/LoadingIcon.png", {346, 100}, 0}}, offset_);
    // Comes after the first roster, which fills in background_, dereferenced here.
    curtains_ = Curtains::attach(*this, *background_, 2);
    addChild(ButtonGroup::create(), 1);

    playOpening();
    return true;
}

void SceneLoading::playOpening() {
    freeze_ = true;
    afterOpening();
}

void SceneLoading::afterOpening() {
    freeze_ = false;
    icon_->runAction(MoveBy::create(0.5, {424, 0}));
    // Filling starts from the bar's present value, so from 0 it runs to 100. The icon travels from
    // x 346 to 770 in the same 0.5 s, and closing follows 0.15 s later.
    const float p = barFill_->percentage();
    barFill_->runAction(Sequence::create({ProgressFromTo::create(0.5, p, p + 100), DelayTime::create(0.15),
                                          CallFunc::create([this] { playClosing(); })}));
    nextScene_ = 0;
}

void SceneLoading::playClosing() {
    freeze_ = true;
    afterClosing();
}

void SceneLoading::afterClosing() {
    stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene_ == 0) goToScene("SceneMenu", Transition::Fade);
}

bool SceneLoading::onTouchBegan(Touch&) {
    return !freeze_;
}
