/*
 * Runs the slicing of three bananas as a loop between two phases. In phase 1 a touch drags a
 * banana; dropped on the bowl, it gives way to cutBanana_ and phase_ becomes 2. In phase 2 touches
 * go to knifeCuts_, which calls back into cut() for a mark it accepts; the fifth cut resets
 * banana, knife and count and returns to phase 1. placed_ counts the bananas and at three sends
 * the scene to its closing. init() adds the pictures in drawing order and starts the opening last.
 */
#include "scenes/recipe1/scene_menu1_step1.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu1Step1/"};
constexpr Vec2 kMarkers[6] = {{200, 430}, {250, 400}, {300, 400}, {350, 410}, {400, 430}, {450, 430}};
constexpr Vec2 kGuides[5] = {{222, 396}, {271, 364}, {319, 365}, {372, 373}, {426, 396}};
constexpr Vec2 kBananas[3] = {{840, 235}, {833, 200}, {831, 150}};
constexpr Vec2 kKnifeHome{828, 50};
constexpr float kKnifeHomeRotation = -75;
constexpr Vec2 kCutBananaRest{483, 458};
constexpr Vec2 kCutBananaCutting{483, 440};
constexpr float kFallByBanana[3] = {250, 200, 225};  // how far the slices of each banana fall

/// The knife cuts when the small rectangle at its tip touches the mark.
bool tipCuts(const Sprite& knife, const Sprite& mark) {
    // The rectangle is worked out from the knife's position and plain size, with no account of
    // rotation, so it fits the picture while the rotation is 0, as onTake sets it. A 200 by 100
    // knife at (500, 300) gives a 40 by 10 rectangle starting at (400, 350).
    const Size s = knife.contentSize();
    const Rect tip(knife.position().x - s.width / 2, knife.position().y + s.height / 2, s.width / 5,
                   s.height / 10);
    return tip.intersectsRect(mark.boundingBox());
}

}  // namespace

Ref<Scene> SceneMenu1Step1::scene() {
    return wrapInScene<SceneMenu1Step1>(kName);
}

bool SceneMenu1Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/SceneMenu1Step1/Taplak.png", {323, 129}, 0},
                             {&bowlBack_, "gfx/SceneMenu1Step1/MangkokPisangBelakang.png", {327, 182}, 0},
                         });
    markers_ = frame_.pictures(*this, file("PisangPotongan.png"), kMarkers, 0, true);
    frame_.roster(*this, {{&bowlFront_, "gfx/SceneMenu1Step1/MangkokPisangDepan.png", {324, 142}, 1}});
    cutBanana_ = addChild(Sprite::create(file("PisangUtuh.png")), 0);
    // Pinned by its top right corner: the cuts run from left to right, so the end that is still
    // uncut stays in place as the picture changes.
    cutBanana_->setAnchorPoint({1, 1});
    cutBanana_->setPosition(frame_.at(kCutBananaRest));
    cutBanana_->setVisible(false);
    cutStages_.attach(cutBanana_);
    guides_ = frame_.pictures(*this, file("PetunjukGarisBantu.png"), kGuides, 0, true);
    frame_.roster(*this, {{&plate_, "gfx/SceneMenu1Step1/PisangPiring.png", {842, 148}, 0}});
    bananas_ = frame_.pictures(*this, file("PisangUtuh.png"), kBananas, 1);
    for (int i = 0; i < 3; ++i) bananaDrags_[i] = Drag({.item = bananas_[i]});
    knife_ = addChild(Sprite::create(file("Pisau.png")), 1);
    resetKnife();
    knifeCuts_ = KnifeOverMarks({.knife = knife_,
                                 .marks = guides_,
                                 .judged = KnifeOverMarks::Judged::WhileMoving,
                                 .cuts = tipCuts,
                                 .onTake =
                                     [this] {
                                         knife_->setRotation(0);
                                         knife_->setLocalZOrder(1);
                                     },
                                 .onCut = [this](int mark) { cut(mark); },
                                 .onMiss = [this] { resetKnife(); }});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });

    playOpening();
    return true;
}

void SceneMenu1Step1::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu1Step1::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu1", 2.3), callBack([this] { subtitle(); })}));
}

void SceneMenu1Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu1Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu1");
}
void SceneMenu1Step1::subtitle() {
    TarveloAudio::playEffect("sfx/menu1_step1");
}

bool SceneMenu1Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    if (phase_ == 1) {
        // Goes from the last banana added to the first, so that where they overlap the upper one
        // is taken. A used banana is hidden but still lies over the bowl, hence the tag check.
        for (int i = 2; i >= 0; --i) {
            if (bananas_[i]->tag() != ItemTag::kUsed && bananaDrags_[i].take(p)) {
                dragged_ = i;
                break;
            }
        }
    } else if (phase_ == 2) {
        knifeCuts_.take(p);
    }
    return true;
}

void SceneMenu1Step1::onTouchMoved(Touch& touch) {
    if (phase_ == 1 && dragged_ >= 0) bananaDrags_[dragged_].follow(touch.location);
    if (phase_ == 2) knifeCuts_.follow(touch.location);
}

void SceneMenu1Step1::cut(int mark) {
    TarveloAudio::playEffect("sfx/potong_pisang");
    guides_[mark]->setVisible(false);
    // The count already includes this cut. After the first one mark is 0 and cuts is 1, so guide 1
    // appears and picture 2 is shown; at 5 there is no further guide to index.
    const int cuts = knifeCuts_.cutsMade();
    if (cuts < 5) guides_[cuts]->setVisible(true);
    cutStages_.show(cuts + 1);
    cutBanana_->setPosition(frame_.at(kCutBananaCutting));
    dropSlice(mark);
    if (cuts < 5) return;
    // The banana is used up: its last piece falls too, and the knife goes home.
    cutBanana_->initWithFile(file("PisangUtuh.png"));
    cutBanana_->setPosition(frame_.at(kCutBananaRest));
    cutBanana_->setAnchorPoint({1, 1});
    cutBanana_->setVisible(false);
    dropSlice(5);
    resetKnife();
    // With phase_ back at 1, onTouchEnded no longer reaches release(), so the knife has to be let
    // go here while the finger is still down.
    knifeCuts_.letGo();
    knifeCuts_.restart();
    phase_ = 1;
    if (placed_ == 3) {
        frame_.setNextScene(1);
        // The last slices take 0.5 s to fall; the longer wait lets them land before the scene
        // closes.
        runAction(Sequence::create({DelayTime::create(1.5), callBack([this] { playClosing(); })}));
    }
}

void SceneMenu1Step1::dropSlice(int marker) {
    // Layer 0 keeps the slice behind the bowl's front, which is at layer 1.
    auto* slice = addChild(Sprite::createCopyOf(*markers_[marker]), 0);
    slice->setPosition(markers_[marker]->position());
    // placed_ is already 1 while the first banana is cut, so that banana reads entry 0 and its
    // slices fall 250. The clamp keeps the index inside the table.
    const float fall = kFallByBanana[std::clamp(placed_ - 1, 0, 2)];
    slice->runAction(Spawn::create({RotateBy::create(0.5, 180), MoveBy::create(0.5, {0, -fall})}));
}

void SceneMenu1Step1::resetKnife() {
    knife_->setPosition(frame_.at(kKnifeHome));
    knife_->setRotation(kKnifeHomeRotation);
}

void SceneMenu1Step1::onTouchEnded(Touch& touch) {
    if (phase_ == 1 && dragged_ >= 0) {
        Sprite* b = bananas_[dragged_];
        const int hit = bananaDrags_[dragged_].release(touch.location, {{bowlBack_}, {cutBanana_}});
        // Cleared before the early return, or later moves would still be passed to this banana.
        dragged_ = -1;
        if (hit < 0) return;  // straight back, no animation
        ++placed_;
        b->setTag(ItemTag::kUsed);
        // cutBanana_ hangs by its top right corner at (483, 458), so half the size is taken off to
        // find the matching centre. A 200 by 80 banana goes to (383, 418), and the swap after 0.5
        // s happens in place.
        const Size s = b->contentSize();
        b->runAction(Sequence::create(
            {MoveTo::create(0.5, frame_.at({483 - s.width / 2, 458 - s.height / 2})), Hide::create()}));
        cutBanana_->runAction(Sequence::create({DelayTime::create(0.5), Show::create()}));
        phase_ = 2;
    } else if (phase_ == 2) {
        knifeCuts_.release();
    }
}

void SceneMenu1Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step1::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu1Step1::nextGesture() const {
    if (phase_ == 2) {
        // There are five guides, so the index stops at 4 even when the count has reached 5.
        const int cuts = std::min(knifeCuts_.cutsMade(), 4);
        return hint::Glide{knife_->position(), guides_[cuts]->position()};
    }
    for (int i = 2; i >= 0; --i)
        if (bananas_[i]->tag() != ItemTag::kUsed)
            return hint::Glide{bananas_[i]->position(), bowlBack_->position()};
    return {};
}
