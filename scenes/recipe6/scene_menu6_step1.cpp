/*
 * Plays a cooking step as a chain in which each stage opens the next. The first power press slides
 * in the box, which is dropped on the pot and tips out its sticks, and the cooking that follows
 * offers a second press; that one brings in the tongs and the plate. Three takes and puts then
 * lead to the closing. Touch handlers, sounds and the hint hand all read the same state: phase_,
 * the tag on the tongs, portionsMoved_ and the stove's blinking hint. Pieces are built at their
 * stage places and then pushed off to the right by playOpening, so building has to come first.
 */
#include "scenes/recipe6/scene_menu6_step1.h"

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/tip.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu6Step1/"};
constexpr const char* kCookedPasta = "gfx/SceneMenu6Step1/PastaJadi%d.png";

// The plate and the box are parked exactly as far out as kSlideIn brings them back, so they end
// where they were built. The tongs are parked 300 further and so come to rest 300 to the right:
// built at x 433, they stop at 733, before the frame's offset.
constexpr float kPlatePark = 700, kTongsPark = 1000, kBoxPark = 700;  // off stage to the right
constexpr float kSlideIn = 700;                                       // what the power presses bring in

constexpr Vec2 kBubbles[8] = {{212, 328}, {274, 303}, {343, 325}, {149, 289},
                              {195, 267}, {271, 266}, {332, 271}, {373, 301}};
constexpr Vec2 kBoxSticks[5] = {{851, 288}, {897, 327}, {887, 288}, {871, 316}, {851, 288}};
/// The plate's portions in the roster's order: the third, the first, the second.
constexpr struct {
    // Picks the picture and also the slot in platePasta_, so the puts reveal portions 1, 2 and 3
    // although they are added as 3, 1, 2.
    int number;
    Vec2 pos;
} kPlatePortions[3] = {{3, {911, 213}}, {1, {897, 256}}, {2, {908, 189}}};

/// The box tipped over the pot, from the pot's position; the tongs over the pot and the plate.
constexpr Vec2 kBoxOverPot{250, 130}, kTongsInPot{100, 175}, kTongsOnPlate{100, 150};
constexpr float kThermometerRise = 185;
constexpr double kCookSeconds = 3, kOfferAfter = 2.5;
/// From a take's or a put's release until the pasta changes hands.
constexpr double kHandOver = 1.1;
constexpr double kCloseAfter = 2;

}  // namespace

Ref<Scene> SceneMenu6Step1::scene() {
    return wrapInScene<SceneMenu6Step1>(kName);
}

// The drags are given the sprite pointers themselves, so buildRoster has to fill box_, boxShadow_
// and tongs_ before they are made.
bool SceneMenu6Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    buildRoster();
    buildButtons();
    // Held at z 3, the box passes in front of the pot's front, which is at z 2.
    boxDrag_ =
        Drag({.item = box_, .shadow = boxShadow_, .zWhileHeld = 3, .zOnMiss = 1, .squash = SquashRules{}});
    tongsDrag_ = Drag(
        {.item = tongs_, .zWhileHeld = 3, .zOnMiss = 1, .squash = SquashRules{}, .grabs = [this](Vec2 p) {
             // The front of the tongs is a child sprite with its own outline, so a touch on it is
             // tested separately from the back's bounding box.
             return tongs_->boundingBox().containsPoint(p) ||
                    holdsInside(tongs_, tongsFront_, p);
         }});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    stove_.offerPress();  // the hint blinks from the start
    playOpening();
    return true;
}

void SceneMenu6Step1::buildRoster() {
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG61.jpg", {568, 320}, 0},
                             {&potBack_, "gfx/SceneMenu6Step1/PanciBelakang.png", {261, 273}, 0},
                         });
    // The layers start at opacity 0 rather than hidden, because cooking() and takeFromPot() bring
    // them up with FadeIn.
    for (int n = 1; n <= kPortions; ++n) {
        auto* layer = addChild(Sprite::create(numbered(kCookedPasta, n)));
        layer->setPosition(frame_.at({262, 225}));
        layer->setOpacity(0);
        potPasta_[n - 1] = layer;
    }
    frame_.roster(*this, {{&water_, "gfx/SceneMenu6Step1/Air.png", {262, 238}, 0}});
    placeDrySticks();
    stove_.setBoilingSound("sfx/mendidih");
    stove_.addBubbles(*this, file("AnimAirMendidih.png"), {{82, 55}, 2, 4}, 0.2,
                      {kBubbles[0], kBubbles[1], kBubbles[2], kBubbles[3], kBubbles[4], kBubbles[5],
                       kBubbles[6], kBubbles[7]},
                      frame_.offset(), 0);
    // The pot is split into a back at z 0 and a front at z 2, which leaves z 1 for things that
    // should look as if they were inside it.
    frame_.roster(*this, {
                             {&potFront_, "gfx/SceneMenu6Step1/PanciDepan.png", {262, 220}, 2},
                             {&boxShadow_, "gfx/SceneMenu6Step1/PastaKardusBayangan.png", {919, 133}, 0},
                             {&box_, "gfx/SceneMenu6Step1/PastaKardusBelakang.png", {918, 286}, 0},
                         });
    for (int i = 0; i < 5; ++i)
        boxSticks_[i] = children_.add(box_, file("Pasta1.png"), frame_.at(kBoxSticks[i]));
    children_.add(box_, file("PastaKardusDepan.png"), frame_.at({919, 283}));
    frame_.roster(*this, {
                             {&stove_.hint, "gfx/SceneMenu6Step1/Petunjuk.png", {529, 96}, 0},
                             {&stove_.thermometer, "gfx/SceneMenu6Step1/TermoPanas.png", {238, 84}, 0},
                             {&stove_.pointer, "gfx/SceneMenu6Step1/TermoPanasPetunjuk.png", {141, 63}, 0},
                             {&tongs_, "gfx/SceneMenu6Step1/PenjepitBelakang.png", {433, 437}, 0},
                         });
    // Added after the tongs' back and before their front, so that the pasta sits between the two
    // halves.
    heldPasta_ = children_.add(tongs_, file("PenjepitPasta.png"), frame_.at({349, 324}));
    tongsFront_ = children_.add(tongs_, file("PenjepitDepan.png"), frame_.at({452, 418}));
    frame_.roster(*this, {{&plate_, "gfx/SceneMenu6Step1/PiringPasta.png", {905, 204}, 0}});
    for (const auto& p : kPlatePortions) {
        auto* portion = addChild(Sprite::create(numbered(kCookedPasta, p.number)));
        portion->setPosition(frame_.at(p.pos));
        platePasta_[p.number - 1] = portion;
    }
}

void SceneMenu6Step1::placeDrySticks() {
    // A fan of sticks standing in the pot, each leaning its own way.
    for (int k = 0; k < kDrySticks; ++k) {
        const int n = kDrySticks - k;
        // Each stick joins one of two fans at random, so the bundle differs from one run to the
        // next.
        const bool first = GlobalVar::getRandom(1, 2) == 1;
        auto* stick = addChild(Sprite::create(file("PanciPasta.png")));
        stick->setPosition(frame_.at(first ? Vec2{268, 298} : Vec2{265, 305}));
        // n runs from 20 down to 1, so the first fan spreads from -50 to 45 degrees in steps of 5
        // and the second from -70 to 63 in steps of 7.
        stick->setRotation(static_cast<float>(first ? 50 - 5 * n : 70 - 7 * n));
        stick->setVisible(false);
        drySticks_[k] = stick;
    }
}

void SceneMenu6Step1::buildButtons() {
    auto* group = addChild(ButtonGroup::create(), 1);
    stove_.addPower(*group, {455, 99}, frame_.offset(), [this] { ButtonPowerCallback(); });
}

void SceneMenu6Step1::playOpening() {
    frame_.open();
    // Done while the box and the tongs are still at their built places, since the children's
    // positions were given in the same stage coordinates as those places.
    children_.attach();
    plate_->moveBy({kPlatePark, 0});
    tongs_->moveBy({kTongsPark, 0});
    box_->moveBy({kBoxPark, 0});
    boxShadow_->moveBy({kBoxPark, 0});
    for (auto* p : platePasta_) p->setVisible(false);
    afterOpening();
}

void SceneMenu6Step1::afterOpening() {
    frame_.opened();
    // The bell rings at 0.3 s and the title is spoken at 1.0 s; the instruction waits for the
    // title's line so that the two voices don't overlap.
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu6", 1.0), callBack([this] { subtitle(); })}));
}

void SceneMenu6Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu6Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu6");
}
void SceneMenu6Step1::subtitle() {
    TarveloAudio::playEffect("sfx/menu6_step1");
}

// Only a press made while the hint blinks counts. That happens twice, at the start and after the
// cooking, and isOn() tells the two apart.
void SceneMenu6Step1::ButtonPowerCallback() {
    if (!stove_.acceptPress(frame_.frozen())) return;
    Stove::click();
    if (!stove_.hintBlinking()) {
        stove_.acceptPress(true);  // no press is wanted now: the picture goes back
        return;
    }
    if (!stove_.isOn()) {
        stove_.switchOn();  // the boiling loop, the toggle disabled, the hint away, the bubbles
        TarveloAudio::playEffect("sfx/bahan_masuk");
        box_->runAction(MoveBy::create(1, {-kSlideIn, 0}));
        boxShadow_->runAction(MoveBy::create(1, {-kSlideIn, 0}));
        return;
    }
    stove_.switchOff();
    phase_ = kTongs;
    // The tongs arrive empty, in picture and in tag; the tag is what onTouchEnded goes by.
    heldPasta_->setVisible(false);
    tongs_->setTag(ItemTag::kEmpty);
    tongs_->runAction(MoveBy::create(1, {-kSlideIn, 0}));
    plate_->runAction(Sequence::create(
        {DelayTime::create(0.5), callBack([this] { moveEffect(); }), MoveBy::create(1, {-kSlideIn, 0})}));
}

bool SceneMenu6Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // The phase decides which tool a touch may pick up, so the box and the tongs never compete for
    // the same touch.
    if (phase_ == kBoxAndBoiling)
        boxDrag_.take(p);
    else
        tongsDrag_.take(p);
    return true;
}

void SceneMenu6Step1::onTouchMoved(Touch& touch) {
    boxDrag_.follow(touch.location);
    tongsDrag_.follow(touch.location);
}

void SceneMenu6Step1::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (boxDrag_.held()) {
        if (boxDrag_.release(p, {{potBack_}}) == 0) tipBox();
        return;
    }
    if (!tongsDrag_.held()) return;
    // The pot gives pasta to empty tongs while any is left; the plate takes it from full ones.
    const bool canTake = tongs_->tag() == ItemTag::kEmpty && portionsMoved_ < kPortions;
    // A closed target is passed as null instead of being left out, so the pot stays index 0 and
    // the plate index 1 in the switch. The tag lets at most one of them be open; after the third
    // put neither is, as the tongs are empty and portionsMoved_ is 3.
    const bool canPut = tongs_->tag() == ItemTag::kLoaded;
    switch (tongsDrag_.release(p, {{canTake ? potBack_ : nullptr}, {canPut ? plate_ : nullptr}})) {
        case 0:
            takeFromPot();
            break;
        case 1:
            putOnPlate();
            break;
        default:
            break;
    }
}

// Starts three timelines at once: the box's tilt, the sticks sliding out of it and the sticks
// appearing in the pot. The box's sticks wait 0.5 s, slide for 1 s and hide at 1.5 s, the moment
// the pot's sticks show, so the delays must change together. Cooking begins from the tip's last
// callback, once the box has gone.
void SceneMenu6Step1::tipBox() {
    box_->runAction(tip({.over = potBack_->position() + kBoxOverPot,
                         .tilt = -100,
                         .together = true,
                         .untilt = 105,
                         .hold = 1,
                         .away = {1000, 0},
                         .tipped = {[this] { setOrderPanci(); }},
                         .gone = {[this] { cooking(); }}}));
    for (auto* s : boxSticks_)
        s->runAction(Sequence::create({DelayTime::create(0.5), MoveBy::create(1, {0, 150}), Hide::create()}));
    // Every stick lands at the same moment, each with its own sound.
    for (auto* s : drySticks_)
        s->runAction(
            Sequence::create({DelayTime::create(1.5), Show::create(), callBack([this] { sMasuk(); })}));
}

void SceneMenu6Step1::cooking() {
    stove_.heat({kThermometerRise, kCookSeconds, kOfferAfter, [this] { setEnableButton(); }, nullptr});
    // The dry sticks fade out over the same 3 s in which the fullest cooked picture fades in, so
    // one turns into the other.
    for (auto* s : drySticks_) s->runAction(FadeOut::create(kCookSeconds));
    potPasta_[kPortions - 1]->runAction(FadeIn::create(kCookSeconds));
}

void SceneMenu6Step1::setEnableButton() {
    stove_.offerPress();
}

void SceneMenu6Step1::takeFromPot() {
    // The count and the tag change at the release, while the pictures follow 1.1 s later; n is
    // captured so that the delayed callback works with this take's number.
    const int n = ++portionsMoved_;
    // z 1 puts the tongs behind the pot's front, so they dip into the pot instead of passing over
    // it.
    tongs_->setLocalZOrder(1);
    tongs_->setTag(ItemTag::kLoaded);
    // The tongs are lowest from 1.0 s to 1.2 s, so the hand-over at kHandOver, 1.1 s, falls while
    // they are down in the pot. Changing a duration here means changing that constant too.
    tongs_->runAction(Sequence::create({MoveTo::create(0.5, potBack_->position() + kTongsInPot),
                                        callBack([this] { setOrderPanci(); }), MoveBy::create(0.5, {0, -100}),
                                        callBack([this] { sMasuk(); }), DelayTime::create(0.2),
                                        MoveBy::create(0.5, {0, 100})}));
    // The pot shows one layer less: the layer of this take hides, the next smaller one shows.
    runAction(Sequence::create({DelayTime::create(kHandOver), callBack([this, n] {
                                    heldPasta_->setVisible(true);
                                    // Take 1 hides potPasta_[2] and shows [1], take 2 hides [1]
                                    // and shows [0], and take 3 hides [0] with nothing left to
                                    // show. The FadeIn of zero length lifts the opacity that
                                    // buildRoster set to 0.
                                    potPasta_[kPortions - n]->setVisible(false);
                                    if (n < kPortions)
                                        potPasta_[kPortions - n - 1]->runAction(FadeIn::create(0));
                                })}));
}

void SceneMenu6Step1::putOnPlate() {
    // The take before this put has already counted the portion, so n is its number, starting at 1.
    const int n = portionsMoved_;
    tongs_->setLocalZOrder(1);
    tongs_->setTag(ItemTag::kEmpty);
    tongs_->runAction(Sequence::create({MoveTo::create(0.5, plate_->position() + kTongsOnPlate),
                                        MoveBy::create(0.5, {0, -10}), callBack([this] { sMasuk(); }),
                                        DelayTime::create(0.2), MoveBy::create(0.5, {0, 15})}));
    runAction(Sequence::create({DelayTime::create(kHandOver), callBack([this, n] {
                                    heldPasta_->setVisible(false);
                                    platePasta_[n - 1]->setVisible(true);
                                })}));
    if (n < kPortions) return;
    // Besides choosing where to go, this value makes nextGesture() stop giving hints during the
    // wait before closing.
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(kCloseAfter), callBack([this] { playClosing(); })}));
}

// Shared by the sticks landing in the pot and by the tongs, with the phase choosing the sound.
void SceneMenu6Step1::sMasuk() {
    if (phase_ == kBoxAndBoiling)
        TarveloAudio::playEffect("sfx/kluk");
    else if (phase_ == kTongs)
        TarveloAudio::playEffect("sfx/penjepit");
}

void SceneMenu6Step1::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

// Reached from the callback given to the frame in init and from the timer after the last put.
void SceneMenu6Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu6Step1::afterClosing() {
    frame_.leave(*this);
}

// The cases go from the most urgent down: a finished step shows nothing, and a wanted power press
// comes before any dragging. An empty gesture means there is nothing to do yet.
hint::Gesture SceneMenu6Step1::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (stove_.hintBlinking()) return hint::Tap{HintHand::centre(*stove_.power, *this)};
    if (phase_ == kBoxAndBoiling) {
        // Covers the box before it has slid in, while it moves or tips, and after it has left,
        // which includes the cooking time.
        if (!hint::onStage(*box_) || box_->numberOfRunningActions() > 0) return {};
        return hint::Glide{box_->position(), potBack_->position()};
    }
    if (tongs_->tag() == ItemTag::kLoaded) return hint::Glide{tongs_->position(), plate_->position()};
    if (portionsMoved_ < kPortions) return hint::Glide{tongs_->position(), potBack_->position()};
    return {};
}
