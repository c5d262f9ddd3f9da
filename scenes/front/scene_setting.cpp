/*
 * Builds a panel and its buttons from one table and drops them in from above. init records each
 * item's node and resting place in movers_, and playOpening and playClosing walk that list, so it
 * has to be filled before either runs. Close, or the back key, goes through playClosing to the
 * title menu, while the link buttons stay on this screen and call the shell. freeze_, set when
 * closing starts, makes later presses do nothing.
 */
#include "scenes/front/scene_setting.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {
constexpr float kDrop = 500;  // where the items start and leave to: this much above their rest

struct LinkButton {
    const char* normal;
    const char* pressed;
    Vec2 rest;
    void (SceneSetting::*handler)(Button*);
    bool link;  ///< hands the child over to the shell (a store, mail or social page)
};
// The order matters: init takes the first entry as close_. Entry i goes to movers_[i + 1], so the
// panel and these six fill its seven places, and a new row needs a larger movers_.
constexpr LinkButton kButtons[] = {
    {"gfx/Button/ButtonClose1B.png",
     "gfx/Button/ButtonClose2B.png",
     {940, 514},
     &SceneSetting::ButtonCloseCallback,
     false},
    {"gfx/Button/ButtonRate1.png",
     "gfx/Button/ButtonRate2.png",
     {245, 430},
     &SceneSetting::ButtonRateCallback,
     true},
    {"gfx/Button/ButtonMore1.png",
     "gfx/Button/ButtonMore2.png",
     {245, 363},
     &SceneSetting::ButtonMoreCallback,
     true},
    {"gfx/Button/ButtonMail1.png",
     "gfx/Button/ButtonMail2.png",
     {245, 296},
     &SceneSetting::ButtonMailCallback,
     true},
    {"gfx/Button/ButtonFacebook1.png",
     "gfx/Button/ButtonFacebook2.png",
     {245, 229},
     &SceneSetting::ButtonFacebookCallback,
     true},
    {"gfx/Button/ButtonTwet1.png",
     "gfx/Button/ButtonTwet2.png",
     {245, 162},
     &SceneSetting::ButtonTwetCallback,
     true},
};
}  // namespace

Ref<Scene> SceneSetting::scene() {
    return wrapInScene<SceneSetting>(kName);
}

bool SceneSetting::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, kName);
    GlobalVar::jniHideBannerAds();
    freeze_ = false;
    nextScene_ = 0;

    addRoster(*this,
              {
                  {&background_, "gfx/BG/BGUI.jpg", {568, 320}, 0},
                  {&panel_, "gfx/SceneSetting/Panel.png", {568, 320}, 0},
              },
              offset_);
    // playOpening places the panel from this pair, not from the roster above, so the two positions
    // have to be changed together.
    movers_[0] = {panel_, {568, 320}};
    auto* group = addChild(ButtonGroup::create(), 1);
    const bool links = GlobalVar::canOpenLinks();
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const LinkButton& item = kButtons[i];
        auto* b = group->addChild(ImageButton::create(
            item.normal, item.pressed, [this, h = item.handler](Button* s) { (this->*h)(s); }));
        b->setPosition(designPoint(item.rest, offset_));
        // Where the shell opens no links (a computer) the link buttons would do nothing: they
        // are not shown, and the rest keep their places.
        b->setVisible(!item.link || links);
        movers_[i + 1] = {b, item.rest};
    }
    close_ = static_cast<ImageButton*>(movers_[1].node);
    curtains_ = Curtains::attach(*this, *background_, 2);

    playOpening();
    return true;
}

void SceneSetting::playOpening() {
    freeze_ = true;
    TarveloAudio::playEffect("sfx/bounce");
    // Each item starts at its rest plus kDrop: Close, resting at 514, starts at 1014. afterOpening
    // follows at once, so presses are accepted while the items are still falling.
    for (const Mover& m : movers_) {
        m.node->setPosition(designPoint(m.rest + Vec2(0, kDrop), offset_));
        m.node->runAction(easeBackOut(MoveTo::create(1.0, designPoint(m.rest, offset_))));
    }
    afterOpening();
}

void SceneSetting::afterOpening() {
    freeze_ = false;
}

void SceneSetting::playClosing() {
    freeze_ = true;
    for (const Mover& m : movers_) {
        // Closing can begin during the one-second drop, so the running move is stopped first;
        // otherwise two moves would pull at the same node.
        m.node->stopAllActions();
        m.node->runAction(MoveTo::create(1.0, designPoint(m.rest + Vec2(0, kDrop), offset_)));
    }
    afterClosing();
}

void SceneSetting::afterClosing() {
    // Stops the layer's own actions; the upward moves just started belong to the items' nodes and
    // are not touched by it.
    stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene_ == 0) goToScene("SceneMenu", Transition::Fade);
}

bool SceneSetting::onTouchBegan(Touch&) {
    return !freeze_;
}

void SceneSetting::onKeyPressed(KeyCode key) {
    if (key == kKeyBack) ButtonCloseCallback(close_);
}

void SceneSetting::ButtonCloseCallback(Button*) {
    if (freeze_) return;
    TarveloAudio::playEffect("sfx/touch");
    nextScene_ = 0;
    playClosing();
}

namespace {
// Shared by the five link handlers. The flag is passed in because a free function cannot see the
// scene's private freeze_.
void link(bool frozen, void (*call)()) {
    if (frozen) return;
    TarveloAudio::playEffect("sfx/touch");
    call();
}
}  // namespace

void SceneSetting::ButtonRateCallback(Button*) {
    link(freeze_, &GlobalVar::jniShowRate);
}
void SceneSetting::ButtonMoreCallback(Button*) {
    link(freeze_, &GlobalVar::jniShowMore);
}
void SceneSetting::ButtonMailCallback(Button*) {
    link(freeze_, &GlobalVar::jniShowMail);
}
void SceneSetting::ButtonFacebookCallback(Button*) {
    link(freeze_, &GlobalVar::jniShowFB);
}
void SceneSetting::ButtonTwetCallback(Button*) {
    link(freeze_, &GlobalVar::jniShowTwitter);
}
