/*
 * Ties the stove's toggle, hint, pointer, bubbles and boiling loop to one on/off state. A press
 * only reports through its callback; the caller asks acceptPress() and then calls switchOn() or
 * switchOff(), both of which withdraw the press until offerPress() is called again. The heat
 * timeline runs on the pointer apart from that state and reports back through callbacks. The hint,
 * the toggle and the pointer may be null, and the steps that need them are then skipped.
 */
#include "scenes/common/appliances/stove.h"

#include "engine/actions.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/pictures/sheet_sprite.h"
#include "services/tarvelo_audio.h"

using namespace engine;

void Stove::addPower(ButtonGroup& group, Vec2 pos, int offset, std::function<void()> onPress) {
    power = group.addChild(ToggleButton::create(ImageButton::create(kPowerOff, kPowerOff),
                                                ImageButton::create(kPowerOn, kPowerOn),
                                                [onPress = std::move(onPress)](Button*) {
                                                    if (onPress) onPress();
                                                }));
    power->setPosition(designPoint(pos, offset));
}

void Stove::addBubbles(Node& parent, const std::string& sheet, const SheetGrid& grid, double delayPerFrame,
                       std::initializer_list<Vec2> positions, int offset, int z) {
    for (Vec2 p : positions) {
        auto* b = addLoopingCells(parent, sheet, grid, delayPerFrame, designPoint(p, offset), z);
        b->setVisible(false);
        bubbles.push_back(b);
    }
}

void Stove::offerPress() {
    if (power) power->setEnabled(true);
    if (!hint) return;
    // Stopping first keeps repeated offers from stacking blinks; a blink cut off halfway can leave
    // the hint hidden, so it is shown again before the new one starts.
    hint->stopAllActions();
    hint->setVisible(true);
    hint->runAction(RepeatForever::create(Blink::create(kBlinkSeconds, kBlinks)));
}

void Stove::withdrawPress() {
    if (power) power->setEnabled(false);
    if (!hint) return;
    hint->stopAllActions();
    hint->setVisible(false);
}

void Stove::blinkHintOnce(double delay, double seconds, int times) {
    if (!hint) return;
    hint->stopAllActions();
    hint->runAction(
        Sequence::create({DelayTime::create(delay), Blink::create(seconds, times), Hide::create()}));
}

bool Stove::hintBlinking() const {
    // Counts whatever action is running, so the waiting time of blinkHintOnce() already reads as
    // blinking.
    return hint && hint->numberOfRunningActions() > 0;
}

bool Stove::acceptPress(bool frozen) {
    if (!frozen) return true;
    // The toggle switched its picture before calling back; the stove did not switch.
    if (power) power->setSelectedIndex(1 - power->selectedIndex());
    return false;
}

void Stove::click() {
    TarveloAudio::playEffect(kClick);
}

void Stove::switchOn() {
    on_ = true;
    withdrawPress();
    // An id of -1 means no loop is running, so a second switchOn() without a switchOff() between
    // them starts no second sound.
    if (!boilingSound_.empty() && boilingId_ == -1)
        boilingId_ = TarveloAudio::playEffect(boilingSound_, true);
    for (auto* b : bubbles) b->setVisible(true);
}

void Stove::switchOff() {
    on_ = false;
    withdrawPress();
    if (boilingId_ != -1) TarveloAudio::stopEffect(boilingId_);
    boilingId_ = -1;
    for (auto* b : bubbles) b->setVisible(false);
}

void Stove::heat(Heat h) {
    // Without a pointer the timeline does not run at all, so neither callback comes. With seconds
    // = 10 and readyAfter = 8, `ready` is called at 8 and `atTop` at 10.
    if (!pointer) return;
    auto atTop = h.atTop;
    auto ready = h.ready;
    pointer->runAction(
        Spawn::create({Sequence::create({MoveBy::create(h.seconds, {h.rise, 0}), CallFunc::create([atTop] {
                                             if (atTop) atTop();
                                         })}),
                       Sequence::create({DelayTime::create(h.readyAfter), CallFunc::create([ready] {
                                             if (ready) ready();
                                         })})}));
}

void Stove::nudge(float dx, double seconds) {
    if (pointer) pointer->runAction(MoveBy::create(seconds, {dx, 0}));
}

float Stove::reading() const {
    return pointer ? pointer->position().x : 0;
}
