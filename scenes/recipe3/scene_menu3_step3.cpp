/*
 * Runs a baking step in three phases: batter is ladled into the mould's hollows, a lid goes on and
 * the stove is switched on and off, then the pies are dragged to a plate. phase_ decides which
 * item a touch may take; tutupMasuk() and the second stove press move it on. Releases are judged
 * per item and start timed sequences whose callbacks open the next part. fillCount_ serves twice,
 * for hollows filled and then for pies served, so ladleAway() must reset it in between.
 */
#include "scenes/recipe3/scene_menu3_step3.h"

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/gestures/tip.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu3Step3/"};

/// Each hollow, filled in this order: its back, its front, and where its butter, batter and pie lie.
struct Hollow {
    Vec2 back, front, content;
};
constexpr Hollow kHollowTable[SceneMenu3Step3::kHollows] = {
    {{253, 430}, {254, 399}, {253, 423}}, {{371, 387}, {372, 359}, {371, 384}},
    {{134, 387}, {135, 358}, {135, 381}}, {{252, 346}, {253, 316}, {251, 340}},
    {{371, 300}, {372, 270}, {370, 294}}, {{134, 300}, {135, 270}, {134, 294}},
    {{252, 256}, {253, 225}, {251, 248}}};

constexpr Vec2 kLidOnMould{251, 338};
constexpr Vec2 kLadleChildren{750, 174};  // the ladle's load and front, on screen
// The lid's x shows how these distances fit: from 251 it parks at 1751, comes in to 851 on the
// right, is dragged to 251 on the mould and leaves to -249 on the left. The plate parks and
// returns by the same 700.
constexpr float kLidPark = 1500, kLidIn = 900, kLidOut = 500, kPlatePark = 700, kAway = 700;
constexpr float kScoopHeight = 250, kDip = 200, kPourHeight = 150;
constexpr float kScoopLoss = 0.05f;  // of the bowl's batter y-scale per scoop
/// The serving box around the plate's centre, edges excluded.
constexpr float kServeHalfWidth = 200, kServeHalfHeight = 100;
constexpr float kHeatRise = 200;
constexpr double kCookSeconds = 4;

}  // namespace

Ref<Scene> SceneMenu3Step3::scene() {
    return wrapInScene<SceneMenu3Step3>(kName);
}

bool SceneMenu3Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    buildRoster();
    auto* group = addChild(ButtonGroup::create(), 1);
    stove_.addPower(*group, {450, 100}, frame_.offset(), [this] { ButtonPowerCallback(stove_.power); });
    ladleDrag_ = Drag({.item = ladle_, .zWhileHeld = 2});
    // A lid dropped beside the mould stays there. The tag test makes a placed lid impossible to
    // grab, as it could otherwise be pulled off while the pies cook.
    lidDrag_ = Drag({.item = lid_, .miss = Miss::Stay, .grabs = [this](Vec2 p) {
                         return lid_->boundingBox().containsPoint(p) && lid_->tag() != ItemTag::kUsed;
                     }});
    for (int i = 0; i < kHollows; ++i) {
        Sprite* pie = cooked_[i];
        pieDrags_[i] = Drag({.item = pie, .zWhileHeld = 2, .grabs = [pie](Vec2 p) {
                                 return pie->boundingBox().containsPoint(p) && pie->tag() != ItemTag::kUsed;
                             }});
    }
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu3Step3::buildRoster() {
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG33.jpg", {568, 320}, 0},
                             {&mouldBack_, "gfx/SceneMenu3Step3/CetakanBGLubang.png", {251, 338}, 0},
                         });
    // The five pictures of a hollow share z 1 and stack in the order listed: batter over pie over
    // smear, with the hollow's front on top.
    for (int i = 0; i < kHollows; ++i) {
        const Hollow& h = kHollowTable[i];
        Sprite* unused = nullptr;
        frame_.roster(*this, {
                                 {&unused, "gfx/SceneMenu3Step3/CetakanLubangBelakang.png", h.back, 1},
                                 {&smears_[i], "gfx/SceneMenu3Step3/CetakanMetegaOlesan.png", h.content, 1},
                                 {&cooked_[i], "gfx/SceneMenu3Step3/CetakanAdonanMatang.png", h.content, 1},
                                 {&raw_[i], "gfx/SceneMenu3Step3/CetakanAdonan.png", h.content, 1},
                                 {&unused, "gfx/SceneMenu3Step3/CetakanLubangDepan.png", h.front, 1},
                             });
        // The pie starts transparent because it comes in by FadeIn, the batter hidden because
        // pour() brings it in by Show.
        cooked_[i]->setOpacity(0);
        raw_[i]->setVisible(false);
    }
    frame_.roster(*this, {
                             {&mouldBottom_, "gfx/SceneMenu3Step3/CetakanBawah.png", {252, 309}, 1},
                             {&stove_.hint, "gfx/SceneMenu3Step3/Petunjuk.png", {520, 106}, 1},
                             {&plate_, "gfx/SceneMenu3Step3/PiringSaji.png", {814, 304}, 0},
                             {&stove_.thermometer, "gfx/SceneMenu3Step3/TermoPanas.png", {233, 82}, 0},
                             {&stove_.pointer, "gfx/SceneMenu3Step3/TermoPanasPetunjuk.png", {136, 64}, 0},
                             {&bowlBack_, "gfx/SceneMenu3Step3/AdonanmangkokBelakang.png", {899, 287}, 0},
                             {&batter_, "gfx/SceneMenu3Step3/Adonan.png", {904, 292}, 0},
                             {&bowlFront_, "gfx/SceneMenu3Step3/AdonanMangkokDepan.png", {899, 246}, 1},
                             {&ladle_, "gfx/SceneMenu3Step3/CentongAdonanBelakang.png", {766, 290}, 2},
                             {&lid_, "gfx/SceneMenu3Step3/CetakanTutup.png", {251, 338}, 2},
                         });
    ladleLoad_ = children_.add(ladle_, file("SendokAdonan.png"), frame_.at(kLadleChildren));
    ladleLoad_->setScale(0.75f);
    ladleLoad_->setVisible(false);
    children_.add(ladle_, file("CentongAdonanDepan.png"), frame_.at(kLadleChildren));
}

void SceneMenu3Step3::playOpening() {
    frame_.open();
    children_.attach();
    stove_.withdrawPress();  // hint hidden, switch off until the lid is on
    lid_->moveBy({kLidPark, 0});
    plate_->moveBy({kPlatePark, 0});
    afterOpening();
}

void SceneMenu3Step3::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu3Step3::subtitle() {
    TarveloAudio::playEffect("sfx/menu3_step4");
}

// Called while the ladle hangs above the bowl: at z 0 it is behind the bowl's front at z 1, so the
// dip that follows goes into the bowl and not in front of it.
void SceneMenu3Step3::setOrders() {
    bowlFront_->setLocalZOrder(1);
    ladle_->setLocalZOrder(0);
}

void SceneMenu3Step3::soundEffect(int sound) {
    if (sound == kScoop) TarveloAudio::playEffect("sfx/kluk");
    if (sound == kPour) TarveloAudio::playEffect("sfx/kluk2");
}

void SceneMenu3Step3::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

// ---- Touches ----

bool SceneMenu3Step3::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // Only the current phase's item is offered, so two are not held at once; among overlapping
    // pies the first in table order wins.
    if (phase_ == kLadling) ladleDrag_.take(p);
    if (phase_ == kCooking) lidDrag_.take(p);
    if (phase_ == kServing) {
        for (int i = 0; i < kHollows; ++i) {
            if (pieDrags_[i].take(p)) {
                selectedPie_ = i;
                break;
            }
        }
    }
    return true;
}

void SceneMenu3Step3::onTouchMoved(Touch& touch) {
    ladleDrag_.follow(touch.location);
    lidDrag_.follow(touch.location);
    if (selectedPie_ >= 0) pieDrags_[selectedPie_].follow(touch.location);
}

void SceneMenu3Step3::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (ladleDrag_.held()) releaseLadle(p);
    if (lidDrag_.held()) releaseLid();
    if (selectedPie_ >= 0) releasePie(p);
}

// ---- Ladling ----

void SceneMenu3Step3::releaseLadle(Vec2 p) {
    // The result is an index into this list: 0 for the bowl, 1 for the mould, negative for
    // neither. A full ladle on the bowl or an empty one on the mould is still a hit, so those two
    // cases are sent back by hand below.
    const int hit = ladleDrag_.release(p, {{bowlBack_}, {mouldBack_}});
    const bool full = ladle_->tag() == ItemTag::kLoaded;
    if (hit == 0 && !full) {
        scoop();
    } else if (hit == 1 && full) {
        pour();
    } else if (hit >= 0) {
        ladle_->setPosition(ladleDrag_.start());  // one load at a time
    }
    if (fillCount_ == kHollows) ladleAway();
}

// Three sequences share one clock: the ladle is over the bowl at 0.5 s and down at 1.0 s, its load
// appears at 1.1 s while it is still down, and the batter sinks from 1.2 s to 1.7 s as the ladle
// rises. A change to one delay must be carried into the others.
void SceneMenu3Step3::scoop() {
    soundSelector_ = kScoop;
    ladle_->setTag(ItemTag::kLoaded);
    const Vec2 bowl = bowlBack_->position();
    ladle_->runAction(Sequence::create({MoveTo::create(0.5, bowl + Vec2(0, kScoopHeight)),
                                        callBack([this] { setOrders(); }), MoveBy::create(0.5, {0, -kDip}),
                                        callBack([this] { soundEffect(kScoop); }), DelayTime::create(0.2),
                                        MoveBy::create(0.5, {0, kDip})}));
    ladleLoad_->runAction(Sequence::create({DelayTime::create(1.1), Show::create()}));
    batter_->runAction(Sequence::create(
        {DelayTime::create(1.2), ScaleTo::create(0.5, 1.0f, batter_->scaleY() - kScoopLoss)}));
}

// The count picks the hollow: the third pour has i = 2 and tips 150 above the smear laid out at
// (135, 381), wherever over the mould the ladle was dropped. At 0.7 s the load vanishes and the
// batter starts to grow in the hollow.
void SceneMenu3Step3::pour() {
    soundSelector_ = kPour;
    ladle_->setTag(ItemTag::kEmpty);
    const int i = fillCount_++;  // in table order, wherever the drop
    ladle_->runAction(tip({.over = smears_[i]->position() + Vec2(0, kPourHeight),
                           .tilt = -5,
                           .turn = 0.2,
                           .hold = 0.2,
                           .tipped = {[this] { soundEffect(kPour); }}}));
    ladleLoad_->runAction(Sequence::create({DelayTime::create(0.7), Hide::create()}));
    raw_[i]->setScale(0);
    raw_[i]->runAction(
        Sequence::create({DelayTime::create(0.7), Show::create(), ScaleTo::create(0.2, 1.0f)}));
}

// The ladle waits 1.5 s for the last pour to play out, takes 0.5 s back to its start and leaves at
// 2 s; the bowl's parts wait 2 s so that all go together. The lid is called in at 2.7 s, when they
// are gone.
void SceneMenu3Step3::ladleAway() {
    fillCount_ = 0;
    ladle_->runAction(Sequence::create({DelayTime::create(1.5), MoveTo::create(0.5, ladleDrag_.start()),
                                        callBack([this] { moveEffect(); }), MoveBy::create(0.7, {kAway, 0}),
                                        callBack([this] { tutupMasuk(); })}));
    for (Sprite* s : {bowlBack_, batter_, bowlFront_})
        s->runAction(Sequence::create({DelayTime::create(2), MoveBy::create(0.7, {kAway, 0})}));
}

// ---- The lid and the stove ----

void SceneMenu3Step3::tutupMasuk() {
    phase_ = kCooking;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    lid_->runAction(MoveBy::create(1, {-kLidIn, 0}));
}

void SceneMenu3Step3::releaseLid() {
    if (lidDrag_.release({}, {{mouldBack_}}) != 0) return;  // beside the mould: it stays
    lid_->setTag(ItemTag::kUsed);
    lid_->runAction(Sequence::create(
        {MoveTo::create(0.5, frame_.at(kLidOnMould)), callBack([this] { enableButton(); })}));
}

void SceneMenu3Step3::enableButton() {
    stove_.offerPress();
}

// Handles both presses. The first starts the cooking and leaves phase_ at kCooking, so stoveOn_
// tells the second one apart; heat() is given enableButton() to offer the switch again. The second
// press ends the cooking and opens serving.
void SceneMenu3Step3::ButtonPowerCallback(Button*) {
    if (!stove_.acceptPress(frame_.frozen())) return;
    if (phase_ == kCooking && !stoveOn_) {
        stoveOn_ = true;
        stove_.switchOn();
        for (int i = 0; i < kHollows; ++i) {
            smears_[i]->setVisible(false);
            // The pie is fully there after 2 s, while the batter begins to fade at 1 s and is gone
            // at 4 s, equal to kCookSeconds, so the hollow does not look empty in between.
            cooked_[i]->runAction(FadeIn::create(2));
            raw_[i]->runAction(Sequence::create({DelayTime::create(1), FadeOut::create(3)}));
        }
        stove_.heat({kHeatRise, kCookSeconds, kCookSeconds, [this] { enableButton(); }, {}});
    } else if (phase_ == kCooking) {
        stove_.switchOff();
        phase_ = kServing;
        lid_->runAction(Sequence::create({DelayTime::create(0.5), callBack([this] { moveEffect(); }),
                                          MoveBy::create(0.5, {-kLidOut, 0})}));
        TarveloAudio::playEffect("sfx/menu5_step6");
        plate_->runAction(Sequence::create({DelayTime::create(0.5), MoveBy::create(1, {-kPlatePark, 0})}));
    }
    Stove::click();
}

// ---- Serving ----

bool SceneMenu3Step3::onPlate(Vec2 p) const {
    // The plate's present position is read, so the box moves with it. With the plate at (814,
    // 304), x must lie between 614 and 1014 and y between 204 and 404; a point at x 614 misses.
    const Vec2 c = plate_->position();
    return c.x - kServeHalfWidth < p.x && p.x < c.x + kServeHalfWidth && c.y - kServeHalfHeight < p.y &&
           p.y < c.y + kServeHalfHeight;
}

void SceneMenu3Step3::releasePie(Vec2 p) {
    const int i = selectedPie_;
    // Cleared before either way out, with the index kept in i, so the pie no longer follows the
    // finger.
    selectedPie_ = -1;
    if (!landed(onPlate(p))) {
        pieDrags_[i].release(p, {});  // straight back
        return;
    }
    pieDrags_[i].letGo();  // judged by the serving box alone: it stays where it was let go
    cooked_[i]->setTag(ItemTag::kUsed);
    ++fillCount_;
    relayerPies();
    // Counting began again at 0 after ladling and a used pie cannot be taken twice, so a full
    // count means all pies are served.
    if (fillCount_ == kHollows) {
        frame_.setNextScene(1);
        playClosing();
    }
}

// Runs after each served pie, since a drop changes which pies overlap. A pie at y 290 touching one
// at y 320 with z 1 goes to z 2.
void SceneMenu3Step3::relayerPies() {
    // Lower pies are drawn in front of the pies they overlap.
    for (Sprite* a : cooked_)
        for (Sprite* b : cooked_)
            if (a != b && a->boundingBox().intersectsRect(b->boundingBox()) &&
                a->position().y < b->position().y)
                a->setLocalZOrder(b->localZOrder() + 1);
}

void SceneMenu3Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu3Step3::afterClosing() {
    frame_.leave(*this);
}

// The blinking switch comes first, since the step then waits for a press. A loaded ladle is sent
// to smears_[fillCount_], the hollow pour() fills next, and the bound on fillCount_ keeps that
// index inside the array. Pies are pointed out in table order, though the child may serve them in
// any.
hint::Gesture SceneMenu3Step3::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (stove_.hintBlinking()) return hint::Tap{HintHand::centre(*stove_.power, *this)};
    if (phase_ == kLadling && fillCount_ < kHollows) {
        if (ladle_->tag() == ItemTag::kLoaded)
            return hint::Glide{ladle_->position(), smears_[fillCount_]->position()};
        return hint::Glide{ladle_->position(), bowlBack_->position()};
    }
    if (phase_ == kCooking && lid_->tag() != ItemTag::kUsed && hint::onStage(*lid_))
        return hint::Glide{lid_->position(), frame_.at(kLidOnMould)};
    if (phase_ == kServing)
        for (const Sprite* pie : cooked_)
            if (pie->tag() != ItemTag::kUsed) return hint::Glide{pie->position(), plate_->position()};
    return {};
}
