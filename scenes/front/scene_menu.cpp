/*
 * Builds the title screen in init, which ends by calling playOpening. From then on a one-second
 * schedule swaps the small icon, and the chain playAnimTitle, sTitleSub, playFinishTitle keeps
 * titleReady_ false so that a touch can't restart the title in mid-sentence. The main page's
 * button handlers and the touch handler return early while freeze_ is set, which is how the exit
 * panel and a scene change block them. A button that leaves the screen sets nextScene_ and then
 * calls playClosing, whose afterClosing reads it to choose the scene.
 */
#include "scenes/front/scene_menu.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {
// How far above their place the exit panel and its three buttons wait: even the lowest, review_ at
// 133, stands at 773. Opening and closing move by this same amount, so the two cancel out.
constexpr float kExitLift = 640;

ImageButton* addButton(ButtonGroup* group, const char* normal, const char* pressed, Vec2 pos,
                       ButtonCallback cb) {
    auto* b = group->addChild(ImageButton::create(normal, pressed, std::move(cb)));
    b->setPosition(pos);
    return b;
}
}  // namespace

Ref<Scene> SceneMenu::scene() {
    return wrapInScene<SceneMenu>(kName);
}

bool SceneMenu::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, kName);
    GlobalVar::jniHideBannerAds();
    freeze_ = false;
    nextScene_ = 0;
    titleReady_ = true;
    titleState_ = 1;
    iconIndex_ = 0;
    addRoster(*this,
              {
                  {&background_, "gfx/BG/BGMenu.jpg", {568, 320}, 0},
                  {&playGlow_, "gfx/Button/ButtonPlayCahaya.png", {614, 115}, 0},
                  {&chara_, "gfx/SceneMenu/Chara.png", {208, 229}, 0},
                  {&title_, "gfx/SceneMenu/Title.png", {608, 495}, 0},
                  {&icon_, "gfx/SceneMenu/Icon3.png", {1060, 80}, 0},
              },
              offset_);

    auto* main = addChild(ButtonGroup::create(), 1);
    const auto on = [this](void (SceneMenu::*handler)(Button*)) {
        return [this, handler](Button* b) { (this->*handler)(b); };
    };
    play_ = addButton(main, "gfx/Button/ButtonPlay1.png", "gfx/Button/ButtonPlay2.png",
                      designPoint({614, 115}, offset_), on(&SceneMenu::ButtonPlayCallback));
    music_ = main->addChild(ToggleButton::create(
        ImageButton::create("gfx/Button/ButtonMusicOn.png", "gfx/Button/ButtonMusicOff.png"),
        ImageButton::create("gfx/Button/ButtonMusic3.png", "gfx/Button/ButtonMusicOff.png"),
        on(&SceneMenu::ButtonMusicCallback)));
    music_->setPosition(designPoint({123, 43}, offset_));
    // Index 0 shows the switch as on and 1 as off; ButtonMusicCallback reads the same index, so
    // the order of the two faces above is part of its logic.
    music_->setSelectedIndex(TarveloAudio::isMusicEnabled() ? 0 : 1);
    setting_ = addButton(main, "gfx/Button/ButtonSettingOn.png", "gfx/Button/ButtonSettingOff.png",
                         designPoint({41, 43}, offset_), on(&SceneMenu::ButtonSettingCallback));
    moreApps_ = addButton(main, "gfx/Button/ButtonMoreAppsOn.png", "gfx/Button/ButtonMoreAppsOff.png",
                          designPoint({1060, 80}, offset_), on(&SceneMenu::ButtonMoreAppsCallback));

    addRoster(*this,
              {
                  {&exitDimmer_, "gfx/BackgroundTransparan.png", {568, 320}, 2},
                  {&exitPanel_, "gfx/SceneExit/Panel.png", {568, 320}, 2},
              },
              offset_);
    auto* exitGroup = addChild(ButtonGroup::create(), 2);
    close_ = addButton(exitGroup, "gfx/Button/ButtonClose1B.png", "gfx/Button/ButtonClose2B.png",
                       designPoint({903, 491}, offset_), on(&SceneMenu::ButtonClose2Callback));
    exit_ = addButton(exitGroup, "gfx/Button/ButtonExit1.png", "gfx/Button/ButtonExit2.png",
                      designPoint({112, 586}, offset_), on(&SceneMenu::ButtonExitAppCallback));
    review_ = addButton(exitGroup, "gfx/Button/ButtonReview1.png", "gfx/Button/ButtonReview2.png",
                        designPoint({568, 133}, offset_), on(&SceneMenu::ButtonReviewCallback));
    // Where the shell opens no links (a computer), More Apps with the icons it shows and the
    // panel's Review would do nothing: they are not shown, and the rest keep their places.
    if (!GlobalVar::canOpenLinks())
        for (Node* n :
             {static_cast<Node*>(moreApps_), static_cast<Node*>(icon_), static_cast<Node*>(review_)})
            n->setVisible(false);
    curtains_ = Curtains::attach(*this, *background_, 3);

    playOpening();
    return true;
}

void SceneMenu::playOpening() {
    freeze_ = true;
    GlobalVar::jniShowInterstitialAds();
    schedule(
        "gantiIcon", [this](float dt) { gantiIcon(dt); }, 1.0f);
    for (Node* n : {static_cast<Node*>(setting_), static_cast<Node*>(music_), static_cast<Node*>(play_),
                    static_cast<Node*>(title_)}) {
        n->setScale(0);
        n->runAction(easeBackOut(ScaleTo::create(1.0, 1.0f)));
    }
    exitDimmer_->setVisible(false);
    for (Node* n : {static_cast<Node*>(exitPanel_), static_cast<Node*>(close_), static_cast<Node*>(exit_),
                    static_cast<Node*>(review_)})
        n->setPosition(n->position() + Vec2(0, kExitLift));
    playAnimTitle();
    afterOpening();
}

void SceneMenu::afterOpening() {
    freeze_ = false;
}

// Runs the title's entrance or, once titleState_ is 2, a swell to 1.2 and back, followed by the
// spoken line. The entrance takes 1.3 s and the swell 1.75 s, so both are over when the 2.05 s
// wait ends. Partikel has therefore changed the state before another touch on the title can be
// accepted.
void SceneMenu::playAnimTitle() {
    titleReady_ = false;
    if (titleState_ == 1) {
        title_->runAction(Sequence::create(
            {Spawn::create({easeSineInOut(BezierBy::create(1.3, {-170, -50}, {170, -50}, {0, -100})),
                            easeSineInOut(ScaleTo::create(1.3, 1.0f))}),
             CallFunc::create([this] { Partikel(); })}));
    } else {
        title_->runAction(
            Sequence::create({ScaleTo::create(1.0, 1.2f), CallFunc::create([this] { Partikel(); }),
                              easeBounceOut(ScaleTo::create(0.75, 1.0f))}));
    }
    TarveloAudio::playEffect("sfx/title");
    runAction(Sequence::create({DelayTime::create(2.05), CallFunc::create([this] { sTitleSub(); })}));
}

// Starts the endless idle loops once. Replays of the title call it too, but the state is 2 by
// then; without the test each replay would stack another drift, hop and spin on the same nodes.
// The drift adds up to zero, (10, 10) + (-20, 0) + (10, -10), so the title does not wander off.
void SceneMenu::Partikel() {
    if (titleState_ != 1) return;
    titleState_ = 2;
    title_->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(1, {10, 10}), MoveBy::create(1, {-20, 0}), MoveBy::create(1, {10, -10})})));
    play_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(2), JumpBy::create(1, {0, 0}, 20, 1), DelayTime::create(2)})));
    playGlow_->runAction(RepeatForever::create(RotateBy::create(4, 360)));
}

void SceneMenu::sTitleSub() {
    // The number picks both the clip and its waiting time, 3.4 for the first and 3.9 for the
    // second. A third clip would need both conditional expressions extended as well as the random
    // range.
    const int n = GlobalVar::getRandom(1, 2);
    TarveloAudio::playEffect("sfx/title_sub" + std::to_string(n));
    TarveloAudio::playMainTheme();
    runAction(Sequence::create({waitForLine(n == 1 ? "sfx/title_sub1" : "sfx/title_sub2", n == 1 ? 3.4 : 3.9),
                                CallFunc::create([this] { playFinishTitle(); })}));
}

void SceneMenu::playFinishTitle() {
    titleReady_ = true;
}

void SceneMenu::gantiIcon(float) {
    // Counts 1, 2, 3, 1: after 3 the next value would be 4, which wraps to 1. Since init loads
    // Icon3 and leaves the index at 0, the first tick shows Icon1.
    iconIndex_ = iconIndex_ + 1 > 3 ? 1 : iconIndex_ + 1;
    icon_->initWithFile("gfx/SceneMenu/Icon" + std::to_string(iconIndex_) + ".png");
}

bool SceneMenu::onTouchBegan(Touch& touch) {
    if (freeze_) return false;
    const Vec2 p = touch.location;
    if (title_->boundingBox().containsPoint(p) && titleReady_) {
        playAnimTitle();
        return true;
    }
    // The hop's sequence ends with an idle 1.5 s, so the character counts as busy for 2 s after a
    // touch and further touches start neither a hop nor a sound.
    if (chara_->numberOfRunningActions() > 0) return true;
    if (chara_->boundingBox().containsPoint(p)) {
        TarveloAudio::playEffect("sfx/chara_menu" + std::to_string(GlobalVar::getRandom(1, 2)));
        chara_->runAction(Sequence::create({JumpBy::create(0.5, {0, 0}, 30, 1), DelayTime::create(1.5)}));
    }
    return true;
}

void SceneMenu::onKeyPressed(KeyCode key) {
    if (key != kKeyBack) return;
    freeze_ = true;
    // The dimmer's visibility serves as the "panel is open" flag. A second Back stops here, as the
    // slide in showPanelExit is relative and would carry the panel past its place.
    if (exitDimmer_->isVisible()) return;
    showPanelExit();
}

void SceneMenu::showPanelExit() {
    TarveloAudio::playEffect("sfx/moveDown");
    for (Button* b :
         {static_cast<Button*>(music_), static_cast<Button*>(setting_), static_cast<Button*>(moreApps_)})
        b->setEnabled(false);
    exitDimmer_->setVisible(true);
    for (Node* n : {static_cast<Node*>(exitPanel_), static_cast<Node*>(close_), static_cast<Node*>(exit_),
                    static_cast<Node*>(review_)})
        n->runAction(easeBackOut(MoveBy::create(0.5, {0, -kExitLift})));
}

void SceneMenu::hidePanelExit() {
    unfreeze();
    for (Button* b :
         {static_cast<Button*>(music_), static_cast<Button*>(setting_), static_cast<Button*>(moreApps_)})
        b->setEnabled(true);
    exitDimmer_->setVisible(false);
    for (Node* n : {static_cast<Node*>(exitPanel_), static_cast<Node*>(close_), static_cast<Node*>(exit_),
                    static_cast<Node*>(review_)})
        n->runAction(easeBackOut(MoveBy::create(0.5, {0, kExitLift})));
}

void SceneMenu::ButtonPlayCallback(Button*) {
    if (freeze_) return;
    nextScene_ = 0;
    // The touch sound has to follow playClosing, because afterClosing stops the effects and would
    // cut it off at once.
    playClosing();
    TarveloAudio::playEffect("sfx/touch");
}

void SceneMenu::ButtonSettingCallback(Button*) {
    if (freeze_) return;
    nextScene_ = 2;
    playClosing();
    TarveloAudio::playEffect("sfx/touch");
}

void SceneMenu::ButtonMusicCallback(Button*) {
    if (freeze_) return;
    TarveloAudio::playEffect("sfx/touch");
    // Relies on the toggle having switched before it calls back: index 1 means the music has just
    // been turned off. The theme is started only when no track is playing, so a running one is not
    // restarted.
    if (music_->selectedIndex() == 1) {
        TarveloAudio::setMusicEnabled(false);
        if (TarveloAudio::isBackgroundMusicPlaying()) TarveloAudio::stopBackgroundMusic();
    } else {
        TarveloAudio::setMusicEnabled(true);
        if (!TarveloAudio::isBackgroundMusicPlaying()) TarveloAudio::playBackgroundMusic("sfx/theme", true);
    }
}

void SceneMenu::ButtonMoreAppsCallback(Button*) {
    if (freeze_) return;
    TarveloAudio::playEffect("sfx/touch");
    GlobalVar::jniShowMore();
}

// The handlers of the panel's three buttons do not test freeze_: it is set while the panel is
// open, so a test would make them do nothing.
void SceneMenu::ButtonClose2Callback(Button*) {
    TarveloAudio::playEffect("sfx/touch");
    hidePanelExit();
}

void SceneMenu::ButtonExitAppCallback(Button*) {
    TarveloAudio::playEffect("sfx/touch");
    GlobalVar::jniExitApp();
}

void SceneMenu::ButtonReviewCallback(Button*) {
    TarveloAudio::playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

void SceneMenu::playClosing() {
    freeze_ = true;
    afterClosing();
}

void SceneMenu::afterClosing() {
    // Drops the layer's pending sequences, such as the 2.05 s wait before sTitleSub, so neither
    // the spoken line nor the theme starts during the fade. The icon swap is a schedule, not an
    // action, and is ended by name below.
    stopAllActions();
    TarveloAudio::stopAllEffects();
    GlobalVar::jniShowBannerAds();
    unschedule("gantiIcon");
    if (nextScene_ == 0)
        goToScene("SceneRequest", Transition::Fade);
    else if (nextScene_ == 2)
        goToScene("SceneSetting", Transition::Fade);
}
