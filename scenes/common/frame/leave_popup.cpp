/*
 * Builds the leave question once and from then on only slides it: build() creates the nodes at
 * their shown positions, park() puts them above the screen, and the callbacks bring them down or
 * send them back. The scene's freeze flag, shared through a pointer, keeps the menu button from
 * opening the question twice. No hands the flag back through unfreeze, while Yes goes on to
 * playClosing. build() has to come before park() and the callbacks, which use the nodes, offset
 * and lift it stores.
 */
#include "scenes/common/frame/leave_popup.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/easing.h"
#include "scenes/common/frame/placement.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {
// Design heights, before the vertical offset. Both parked values lie 800 above the shown ones, so
// panel and buttons keep their spacing as they slide.
constexpr float kPanelShownY = 269, kPanelParkedY = 1069;
constexpr float kButtonsShownY = 128, kButtonsParkedY = 928;
constexpr float kNoX = 487, kYesX = 651, kPanelX = 567;
}  // namespace

void LeavePopup::build(Node& layer, int level, int menuLevel, int offset, Scene scene) {
    scene_ = std::move(scene);
    layer_ = &layer;
    offset_ = offset;
    dimmer = layer.addChild(Sprite::create("gfx/BackgroundTransparan.png"), level);
    dimmer->setPosition(designPoint({568, 320}, offset));
    dimmer->setVisible(false);
    panel = layer.addChild(Sprite::create("gfx/SceneNotifikasi/Panel.png"), level);
    panel->setPosition(designPoint({kPanelX, kPanelShownY}, offset));

    auto* menuGroup = layer.addChild(ButtonGroup::create(), menuLevel);
    // The button callbacks capture this, so the popup must stay at its address for as long as its
    // buttons can fire.
    menuButton =
        menuGroup->addChild(ImageButton::create("gfx/Button/ButtonMenu1.png", "gfx/Button/ButtonMenu2.png",
                                                [this](Button*) { ButtonMenuCallback(); }));
    menuButton->setPosition(designPoint({68, 576}, offset));

    answers_ = layer.addChild(ButtonGroup::create(), level);
    yesButton = answers_->addChild(ImageButton::create("gfx/Button/ButtonOk1.png", "gfx/Button/ButtonOk2.png",
                                                       [this](Button*) { ButtonYesCallback(); }));
    noButton =
        answers_->addChild(ImageButton::create("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png",
                                               [this](Button*) { ButtonNoCallback(); }));
    // Parked just above a 4:3 screen's top; on a taller screen, higher by as much as that screen
    // shows above it, so that it waits out of sight there too.
    const Director& d = Director::instance();
    // The lower edge of whichever hangs lowest when parked, panel or button; the pictures' heights
    // are needed, so this waits until the nodes exist.
    const float lowestParked = std::min(kPanelParkedY - panel->contentSize().height / 2,
                                        kButtonsParkedY - noButton->contentSize().height / 2) +
                               static_cast<float>(offset);
    // Zero when the usual parking place already clears the top edge. With a lowest design edge of
    // 850, an offset of 280 and a visible top at 1200, lowestParked is 1130 and the lift 70.
    parkedLift_ = std::max(0.0f, d.visibleOrigin().y + d.visibleSize().height - lowestParked);
    // Laid out Yes left, No right; park() swaps them for good.
    yesButton->setPosition(designPoint({kNoX, kButtonsShownY}, offset));
    noButton->setPosition(designPoint({kYesX, kButtonsShownY}, offset));
}

// Sets positions at once, without an action. The x values are those slide() uses, so later slides
// move each node only vertically.
void LeavePopup::park() {
    panel->setPosition(designPoint({kPanelX, kPanelParkedY + parkedLift_}, offset_));
    noButton->setPosition(designPoint({kNoX, kButtonsParkedY + parkedLift_}, offset_));
    yesButton->setPosition(designPoint({kYesX, kButtonsParkedY + parkedLift_}, offset_));
}

void LeavePopup::ButtonMenuCallback() {
    // The flag covers the scene's own frozen phases as well as a question already open, because it
    // is raised below.
    if (*scene_.freeze || closed_) return;
    // Runs while the flag is still down and the layer unpaused, so the step's lift handler does
    // not find the scene frozen by this popup.
    if (scene_.loseTouch) scene_.loseTouch();
    TarveloAudio::playEffect("sfx/touch");
    *scene_.freeze = true;
    sceneNotifPopUp();
}

void LeavePopup::ButtonNoCallback() {
    TarveloAudio::playEffect("sfx/touch");
    hideNOtifPopUp();
    if (scene_.holdStill) {
        layer_->resumeSubtree();
        TarveloAudio::resumeHeldEffects();
    }
    // The scene decides what the flag becomes: a StepFrame restores its own held state, so a phase
    // that was frozen before the question stays frozen.
    scene_.unfreeze();
}

void LeavePopup::ButtonYesCallback() {
    TarveloAudio::playEffect("sfx/touch");
    hideNOtifPopUp();
    *scene_.nextScene = 0;
    // An index outside 0 to 3 frees no seat.
    if (CustomVar::idxSelectedPelanggan >= 0 && CustomVar::idxSelectedPelanggan < 4)
        CustomVar::kursiPelanggan[CustomVar::idxSelectedPelanggan] = false;
    CustomVar::clearSelection();
    scene_.playClosing();
}

void LeavePopup::sceneNotifPopUp() {
    if (scene_.holdStill) {
        TarveloAudio::holdEffects();
        // The popup's own nodes are exempt, since the slide below runs as actions on them.
        layer_->pauseSubtree({dimmer, panel, answers_});
    } else {
        TarveloAudio::stopAllEffects();
    }
    // Started after the other effects are held or stopped, or it would be silenced with them.
    TarveloAudio::playEffect("sfx/feedback_are_you_sure");
    dimmer->setVisible(true);
    slide(kPanelShownY, kButtonsShownY);
}

void LeavePopup::hideNOtifPopUp() {
    // isOpen() reads this visibility, so the question counts as closed at once, while the panel
    // still needs a second to slide out.
    dimmer->setVisible(false);
    slide(kPanelParkedY + parkedLift_, kButtonsParkedY + parkedLift_);
}

void LeavePopup::slide(float panelY, float buttonsY) {
    // A slide replaces the one still running (No, then the menu button within the second), so
    // that two moves never share a node.
    const auto to = [this](Node* n, float x, float y) {
        n->stopAllActions();
        // The back easing overshoots the target a little before settling on it.
        n->runAction(easeBackOut(MoveTo::create(1.0, designPoint({x, y}, offset_))));
    };
    to(panel, kPanelX, panelY);
    to(noButton, kNoX, buttonsY);
    to(yesButton, kYesX, buttonsY);
}
