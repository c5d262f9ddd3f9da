/*
 * Lays out the fridge's sprites and plays the cooling as timed action sequences started together
 * by one tap. build() must come first, since the other methods use the sprites and the frame it
 * sets. The frame's next scene doubles as the mark that the tap has been taken. The step's own
 * callbacks are run from the pointer's sequence, and sparkle() is there for the step to call.
 */
#include "scenes/common/appliances/fridge.h"

#include "engine/actions.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

void Fridge::build(Node& layer, StepFrame& frame, Rules rules) {
    // Kept by pointer for tap(), so the frame must outlive the fridge's use.
    frame_ = &frame;
    rules_ = std::move(rules);
    frame.roster(layer, {
                            {&background, "gfx/BG/BG14.jpg", {568, 320}, 0},
                            {&fridge, "gfx/SceneMenu1Step4/LemariEs.png", {567, 284}, 0},
                            {&front, "gfx/SceneMenu1Step4/LemariEsDepan.png", {565, 302}, 0},
                            {&item, rules_.item, rules_.itemAt, 0},
                            {&openDoor, "gfx/SceneMenu1Step4/LemariEsPintu1.png", {822, 244}, 0},
                            {&closedDoor, "gfx/SceneMenu1Step4/LemariEsPintu2.png", {568, 278}, 0},
                            {&hint, "gfx/SceneMenu1Step4/Petunjuk.png", {1007, 161}, 0},
                            {&thermometer, "gfx/SceneMenu1Step4/Termo.png", {750, 425}, 0},
                            {&pointer, "gfx/SceneMenu1Step4/Termo2.png", {635, 400}, 0},
                        });
    // Anchored at the middle of its left edge, the door extends rightwards from its position.
    openDoor->setAnchorPoint({0, 0.5f});
    for (Sprite* s : {closedDoor, thermometer, pointer}) s->setVisible(false);
}

void Fridge::startHint() {
    // Each round takes 1 s: 100 to the left in view, then back unseen in 0.1 s. The moves cancel
    // out, so the hint does not drift.
    hint->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.9, {-100, 0}), Hide::create(), MoveBy::create(0.1, {100, 0}), Show::create()})));
}

bool Fridge::tap(Vec2 touch) {
    // Refused while the door is still running an action or hidden, and once the next scene is 1,
    // which the first accepted tap sets.
    if (!openDoor->boundingBox().containsPoint(touch) || openDoor->numberOfRunningActions() != 0 ||
        !openDoor->isVisible() || frame_->nextScene() == 1)
        return false;
    TarveloAudio::playEffect("sfx/klek");
    if (rules_.tapFreezes) frame_->freeze();
    hint->setVisible(false);
    hint->stopAllActions();
    frame_->setNextScene(1);
    // Each callback is copied into its action, and must be set: calling an empty std::function
    // throws.
    const auto call = [](const std::function<void()>& f) { return CallFunc::create([f] { f(); }); };
    // The open door starts to fade back in at 0.5 + 5 = 5.5 s, just as the closed one hides.
    openDoor->runAction(Sequence::create({FadeOut::create(0.5), DelayTime::create(5), FadeIn::create(0.5)}));
    closedDoor->runAction(Sequence::create({Show::create(), DelayTime::create(5.5), Hide::create()}));
    thermometer->runAction(Sequence::create({Show::create(), DelayTime::create(5.5), Hide::create()}));
    // The cues add up along this one sequence: 0.25 + 4.75 = 5 s for the bell, 5.5 s for the
    // sparkle, 7.5 s for the closing. It goes on after the pointer hides, and stopping the
    // pointer's actions would drop the cues still to come.
    pointer->runAction(
        Sequence::create({Show::create(), DelayTime::create(0.25), MoveBy::create(4.75, {225, 0}),
                          call(rules_.sBel), DelayTime::create(0.5), Hide::create(),
                          call(rules_.showParticle), DelayTime::create(2), call(rules_.playClosing)}));
    return true;
}

void Fridge::sparkle(Node& layer) {
    TarveloAudio::playEffect("sfx/klek");
    TarveloAudio::playEffect("sfx/blink");
    const Vec2 c = front->position();
    const Size s = front->contentSize();
    // Inside the front shrunk by 50 on each side; on an axis too short for that, its centre.
    const auto draw = [](float centre, float extent) {
        // A centre of 565 and an extent of 200 give 515 to 615; an extent of 80 gives 575 to 555,
        // an empty range, so the centre is used.
        const int lo = static_cast<int>(centre - extent / 2 + 50),
                  hi = static_cast<int>(centre + extent / 2 - 50);
        return lo <= hi ? GlobalVar::getRandom(lo, hi) : static_cast<int>(centre);
    };
    for (int i = 0; i < 10; ++i) {
        const int x = draw(c.x, s.width);
        const int y = draw(c.y, s.height);
        auto* ice = layer.addChild(Sprite::create("gfx/SceneMenu1Step4/IcePartikel.png"), 1);
        ice->setPosition({static_cast<float>(x), static_cast<float>(y)});
        ice->setScale(0.5f);
        // The first growth takes 0.1 s longer for each particle, from 0 to 0.9 s, so they peak one
        // after another and last 1.2 to 2.1 s before removing themselves from the layer.
        ice->runAction(
            Sequence::create({ScaleTo::create(0.1 * i, 1.5f), ScaleTo::create(0.5, 0.5f),
                              ScaleTo::create(0.5, 1.0f), ScaleTo::create(0.2, 0.5f), RemoveSelf::create()}));
    }
}
