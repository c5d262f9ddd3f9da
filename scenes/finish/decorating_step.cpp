/*
 * Ties a decorating step's frame, panel and finish sequence together through the pointers in
 * parts_, which must be attached before anything else is called. The voice lines are one action
 * kept in cues_: opened starts it, and the hook that build gives the finish stops it when Next is
 * pressed.
 */
#include "scenes/finish/decorating_step.h"

#include <vector>

#include "engine/actions.h"
#include "scenes/common/frame/timeline.h"

using namespace engine;

ImageButton* DecoratingStep::addNext(ButtonGroup& group, std::function<void()> next) const {
    auto* b = group.addChild(ImageButton::create("gfx/Button/ButtonNext1.png", "gfx/Button/ButtonNext2.png",
                                                 [next = std::move(next)](Button*) { next(); }));
    b->setPosition(parts_.frame->at({1070, 580}));
    return b;
}

void DecoratingStep::build(Ref<ButtonGroup> buttons, ImageButton* next, const Sprite& background,
                           FinishSequence::LastStep finish, std::function<void()> playClosing,
                           bool lowerHidesButtons) {
    parts_.frame->build(*parts_.layer, background, playClosing, {.menu = 2, .curtains = 4});
    finish.layer = parts_.layer;
    finish.frame = parts_.frame;
    finish.nextButton = next;
    finish.onNext = [this, lowerHidesButtons] {
        parts_.layer->stopAction(cues_.get());  // the voice lines not yet spoken stay unspoken
        parts_.panel->lowerForFinish(lowerHidesButtons);
    };
    // Moved only here, because the frame's build above still needs the callback whole.
    finish.playClosing = std::move(playClosing);
    // The finish puts its photo and OK buttons into the group, so this comes before the group is
    // given away below.
    parts_.finish->build(std::move(finish), *buttons);
    parts_.layer->addChild(std::move(buttons), 2);
}

void DecoratingStep::open() const {
    parts_.frame->open();
    parts_.panel->park();
    parts_.finish->hide();
    parts_.panel->showButton();
}

void DecoratingStep::opened(std::initializer_list<VoiceLine> lines) {
    parts_.frame->opened();
    // The delays add up: lines with `after` 1 and 2 speak at 1 s and 3 s.
    std::vector<Ref<Action>> steps;
    for (const VoiceLine& l : lines) {
        steps.push_back(DelayTime::create(l.after));
        steps.push_back(callBack(l.speak));
    }
    cues_ = Sequence::create(std::move(steps));
    parts_.layer->runAction(cues_);
}
