/*
 * Lets three popsicles be pulled out of a mould and dragged to a plate, then hands over to the
 * finish. A popsicle's tag carries its state: unset, kOut after the first touch, kPlated once
 * dropped on the plate; the touch handlers and the hint both read it. selected_ names the popsicle
 * that a drag moves, and plated_ counts up to three, when onTouchEnded starts finish_, which calls
 * back for the restaging, the photo sound and the closing.
 */
#include "scenes/recipe7/scene_menu7_step4.h"

#include "engine/actions.h"
#include "engine/button.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/frame/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

/// A popsicle's tag: pulled out of the mould, then on the plate.
constexpr int kOut = 100;
constexpr int kPlated = 1000;
constexpr Vec2 kSlots[3] = {{752, 150}, {886, 150}, {1020, 150}};

constexpr int kSoundMove = 1;   // "sfx/pindah"
constexpr int kSoundPhoto = 2;  // "sfx/photo"

}  // namespace

Ref<Scene> SceneMenu7Step4::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu7Step4::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    for (int i = 0; i < 3; ++i) slots_[i] = frame_.at(kSlots[i]);
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/BG/BG74Taplak.png", {843.5f, 160}, 0},
                             {&mouldBack_, "gfx/SceneMenu7Step4/CetakanBelakang.png", {299, 146}, 0},
                             {&popsicles_[0], "gfx/SceneMenu7Step4/IceCream1.png", {145, 184}, 0},
                             {&popsicles_[1], "gfx/SceneMenu7Step4/IceCream2.png", {300, 191}, 0},
                             {&popsicles_[2], "gfx/SceneMenu7Step4/IceCream3.png", {457, 190}, 0},
                             {&mouldFront_, "gfx/SceneMenu7Step4/CetakanDepan.png", {299, 129}, 0},
                             {&plate_, "gfx/SceneMenu7Step4/PiringSaji.png", {873, 172}, 0},
                         });
    // The menu, photo and OK buttons share one group, joined after the results pictures so that
    // it is drawn (and touched) above them.
    auto buttons = ButtonGroup::create();
    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 2, .curtains = 4});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    finish_.build({.layer = this,
                   .frame = &frame_,
                   .background = background_,
                   .finishBackground = finishBackgroundOf(kName),
                   .tablecloth = tablecloth_,
                   .confettiZ = 1,
                   .onFinish = [this] { stageForFinish(); },
                   .shutter =
                       [this] {
                           soundMode_ = kSoundPhoto;
                           soundEffect(soundMode_);
                       },
                   .playClosing = [this] { playClosing(); }},
                  *buttons);
    addChild(buttons, 2);
    playOpening();
    return true;
}

void SceneMenu7Step4::playOpening() {
    frame_.open();
    finish_.hide();
    afterOpening();
}

void SceneMenu7Step4::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu7Step4::subtitle() {
    TarveloAudio::playEffect("sfx/menu7_step5");
}

void SceneMenu7Step4::soundEffect(int mode) {
    if (mode == kSoundMove) TarveloAudio::playEffect("sfx/pindah");
    if (mode == kSoundPhoto) TarveloAudio::playEffect("sfx/photo");
}

bool SceneMenu7Step4::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    for (int i = 0; i < 3; ++i) {
        Sprite* p = popsicles_[i];
        // The tag turns to kOut as soon as the rise starts, so without the test for running
        // actions a quick second touch could drag a popsicle in the middle of its rise.
        if (!p->boundingBox().containsPoint(touch.location) || p->numberOfRunningActions() != 0 ||
            p->tag() == kPlated)
            continue;
        if (p->tag() == kOut) {
            selected_ = i;
            p->setLocalZOrder(1);
        } else {
            // Pulling out does not set selected_, so a fresh touch is needed before this popsicle
            // can be dragged. It rises 150 units, the first one from y 184 to 334.
            TarveloAudio::playEffect("sfx/pop");
            p->runAction(MoveBy::create(0.5, {0, 150}));
            p->setTag(kOut);
        }
        break;
    }
    return true;
}

// The popsicle is set right on the touch point; no offset from where it was grabbed is kept.
void SceneMenu7Step4::onTouchMoved(Touch& touch) {
    if (selected_ >= 0 && popsicles_[selected_]->tag() == kOut)
        popsicles_[selected_]->setPosition(touch.location);
}

void SceneMenu7Step4::onTouchEnded(Touch&) {
    // A popsicle let go off the plate stays where it is, in sight, and stays selected: the next
    // drag moves it, wherever that drag begins.
    const bool out = selected_ >= 0 && popsicles_[selected_]->tag() == kOut;
    // out is tested first because selected_ may be -1, which indexes no popsicle. Overlapping
    // boxes are enough, so the popsicle need not lie wholly on the plate.
    const bool onPlate =
        out && landed(popsicles_[selected_]->boundingBox().intersectsRect(plate_->boundingBox()));
    if (out && !onPlate) keepInBand(*popsicles_[selected_]);
    if (onPlate) {
        const int i = selected_;
        ++plated_;
        // Tagged before the move starts, so it cannot be picked up again or counted twice.
        popsicles_[i]->setTag(kPlated);
        // The slot goes by the popsicle's number, not by order of arrival: popsicles_[2] goes to x
        // 1020 even when plated first. Move and turn take 1 s, the same as the wait before the
        // sound.
        popsicles_[i]->runAction(Spawn::create({MoveTo::create(1, slots_[i]), RotateTo::create(1, 180)}));
        selected_ = -1;
        soundMode_ = kSoundMove;
        const int mode = soundMode_;
        runAction(Sequence::create({DelayTime::create(1), callBack([this, mode] { soundEffect(mode); })}));
    }
    // Back to 0, so that a later touch end does not start the finish again.
    if (plated_ == 3) {
        plated_ = 0;
        finish_.run(2);
    }
}

// The shifts are relative, so this counts on the popsicles standing in their slots and on running
// once. At three quarters of the size, slots at x 752, 886 and 1020 become 502, 606 and 710, a
// spacing of 104 instead of 134.
void SceneMenu7Step4::stageForFinish() {
    mouldBack_->setVisible(false);
    mouldFront_->setVisible(false);
    const std::pair<Node*, Vec2> moves[] = {{plate_, {-280, -50}},
                                            {popsicles_[0], {-250, -50}},
                                            {popsicles_[1], {-280, -50}},
                                            {popsicles_[2], {-310, -50}}};
    for (auto [n, by] : moves) {
        n->setScale(0.75f);
        n->setPosition(n->position() + by);
    }
}

void SceneMenu7Step4::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu7Step4::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu7Step4::nextGesture() const {
    // The popsicle already out comes first: it waits to be carried to the plate.
    for (const Sprite* p : popsicles_)
        if (p->tag() == kOut && p->numberOfRunningActions() == 0)
            return hint::Glide{p->position(), plate_->position()};
    // A popsicle still rising matches neither loop, and once the three are plated no hint is left
    // to give.
    for (const Sprite* p : popsicles_)
        if (p->tag() != kOut && p->tag() != kPlated && p->numberOfRunningActions() == 0)
            return hint::Tap{p->position()};
    return {};
}
