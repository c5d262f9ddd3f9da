/*
 * Runs a blender from parts that the step owns and attaches. The button's running actions are the
 * state of the invitation: blinkButton() starts them, offersPress() and acceptPress() look for
 * them, and an accepted press ends them. The mixer is separate, started and stopped by the step,
 * with its sound's id kept between the two calls.
 */
#include "scenes/common/appliances/blender.h"

#include <cmath>

#include "engine/actions.h"
#include "scenes/common/frame/timeline.h"
#include "services/tarvelo_audio.h"

using namespace engine;

void Blender::moveOne(Node& n, float dy) {
    // A new action for each node, as an action runs on one target at a time.
    n.runAction(MoveBy::create(0.5, {0, dy}));
}

void Blender::moveBy(float dy, std::initializer_list<Node*> more) const {
    for (Node* n : parts_.moving)
        if (n) moveOne(*n, dy);
    for (Node* n : more)
        if (n) moveOne(*n, dy);
}

void Blender::attach(Parts parts) {
    parts_ = std::move(parts);
    if (parts_.button) {
        // Taken before any blink changes the frame, so attach() must come while the button is
        // unlit.
        restTexture_ = parts_.button->textureRef();
        restCell_ = parts_.button->textureRect();
    }
}

bool Blender::lidClosed() const {
    // Half a unit of tolerance: with the closed height at 300, 300.4 is closed and 300.5 is not.
    return parts_.lid && std::abs(parts_.lid->position().y - parts_.lidClosedY) < 0.5f;
}

void Blender::blinkButton() const {
    if (parts_.button && parts_.buttonBlink)
        parts_.button->runAction(RepeatForever::create(Animate::create(parts_.buttonBlink)));
}

bool Blender::offersPress() const {
    const Sprite* b = parts_.button;
    return b && b->numberOfRunningActions() > 0 && lidClosed();
}

bool Blender::acceptPress(Vec2 touch) const {
    Sprite* b = parts_.button;
    if (!b || !b->boundingBox().containsPoint(touch) || b->numberOfRunningActions() == 0 || !lidClosed())
        return false;
    // With no action left running, a second touch is refused until blinkButton() is called again.
    b->stopAllActions();
    // A stopped blink leaves the picture it was showing, which may be the lit one.
    if (restTexture_) b->setFrame(restTexture_, restCell_);
    return true;
}

void Blender::startMixer(Node& layer, Whirl first, Whirl second, std::function<void()> afterBlend) {
    running_ = true;
    // -1 means no loop is playing. Starting again without a stop keeps the first sound and its id,
    // which stopMixer() needs to end it.
    if (mixerId_ == -1) mixerId_ = TarveloAudio::playEffect("sfx/mixer", true);
    for (const Whirl& w : {first, second}) {
        if (!w.sprite) continue;
        w.sprite->setVisible(true);
        if (w.frames) w.sprite->runAction(RepeatForever::create(Animate::create(w.frames)));
    }
    if (second.sprite) second.sprite->runAction(Blink::create(3, 15));
    // The wait belongs to the layer, so stopMixer() does not cancel it.
    layer.runAction(Sequence::create({DelayTime::create(3.5), callBack(std::move(afterBlend))}));
}

void Blender::stopMixer(Whirl first, Whirl second) {
    running_ = false;
    if (mixerId_ != -1) TarveloAudio::stopEffect(mixerId_);
    mixerId_ = -1;
    for (const Whirl& w : {first, second}) {
        if (!w.sprite) continue;
        w.sprite->stopAllActions();
        w.sprite->setVisible(false);
    }
}
