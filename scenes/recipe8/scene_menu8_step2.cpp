/*
 * Cooks the meat in three phases; phase_ decides which tools a touch may take. In phase 1 the
 * spoon, bottle and shaker are dropped on the meat in any order, and the third drop calls
 * readyTheGrill. In phase 2 the power switch is pressed to heat and again to stop, then
 * bahan2Masuk brings in the brush and the shaker once more. When stepsDone_ shows both are done,
 * bringTheTongs starts phase 3, where the tongs carry the grilled meat to the plate and the finish
 * runs.
 */
#include "scenes/recipe8/scene_menu8_step2.h"

#include <optional>
#include <utility>

#include "engine/actions.h"
#include "engine/particles.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/pictures/particle_effects.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/tip.h"
#include "scenes/common/frame/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kCookedMeat = "gfx/SceneMenu8Step3/Daging.png";
constexpr const char* kPepper = "gfx/SceneMenu8Step3/Merica.png";

// Where the tools rest, and where a missed drop puts them back.
constexpr Vec2 kSpoonRest{885, 423}, kBottleRest{1060, 327}, kShakerRest{970, 161};
constexpr Vec2 kShakerSecondRest{822, 225}, kBrushRest{973, 494};
constexpr Vec2 kTongsBackRest{835, 310}, kTongsFrontRest{868, 320};

constexpr float kOffStage = 700;        // plate, brush and soy-sauce bowl wait this far right
// The tongs slide in by kOffStage, 700, so they stop 300 right of their roster places, exactly on
// their rest positions: 535 + 300 = 835 for the back part and 568 + 300 = 868 for the front.
constexpr float kTongsOffStage = 1000;  // and the tongs this far
constexpr Vec2 kToolAway{1000, 0};      // a used tool leaves by this
constexpr Vec2 kBowlAway{700, 0};       // a bowl, the spoon and the brush by this
// The difference of the two roster places, 535 - 568 and 310 - 320, so the halves keep their
// spacing while dragged.
constexpr Vec2 kTongsBackFromFront{-33, -10};
// Agrees with the end of the grip in releaseTongs: the front part stops at {395, 263} while the
// meat is still at {322, 350}, which is this far apart. Change one and the meat shifts in the
// tongs when the drag begins.
constexpr Vec2 kMeatFromTongs{-73, 87};   // where the grilled meat hangs from the front part's centre
// Takes the plate from {899, 248} to {568, 123}, the middle of a background centred on x 568.
constexpr Vec2 kAtTheFinish{-331, -125};  // the plate and the meat, on the finish background
constexpr SquashRules kToolSquash{};      // spoon, bottle and brush
constexpr SquashRules kShakerSquash{1.2f, 0.8f, 0.85};
constexpr Vec2 kBrushStampFromTouch{0, -75};  // the bristles lie below the brush's centre
constexpr float kBrushStampScale = 0.25f;

/// What soundEffects plays in each sound mode; any other mode is silent.
constexpr std::pair<int, const char*> kSoundByMode[] = {{SceneMenu8Step2::Seasoning, "sfx/kluk2"},
                                                        {SceneMenu8Step2::Sauce, "sfx/saos"},
                                                        {SceneMenu8Step2::Pepper, "sfx/tuang_merica"},
                                                        {SceneMenu8Step2::Click, "sfx/klek"},
                                                        {SceneMenu8Step2::Shutter, "sfx/photo"}};

}  // namespace

Ref<SceneMenu8Step2> SceneMenu8Step2::create() {
    return createLayer<SceneMenu8Step2>();
}
Ref<Scene> SceneMenu8Step2::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu8Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    buildRoster();
    buildButtons();
    // The drag gets the same grab test that onTouchBegan uses, so both agree on whether a touch on
    // the spoon's front part takes the spoon.
    spoonDrag_ = Drag({.item = spoon_,
                       .zWhileHeld = 2,
                       .miss = Miss::JumpTo,
                       .restingPlace = frame_.at(kSpoonRest),
                       .squash = kToolSquash,
                       .grabs = [this](Vec2 p) { return grabsSpoon(p); }});
    bottleDrag_ = Drag({.item = bottle_,
                        .shadow = bottleShadow_,
                        .zWhileHeld = 2,
                        .miss = Miss::JumpTo,
                        .restingPlace = frame_.at(kBottleRest),
                        .squash = kToolSquash});
    shakerDrag_ = Drag({.item = shaker_,
                        .shadow = shakerShadow_,
                        .zWhileHeld = 2,
                        .miss = Miss::JumpTo,
                        .restingPlace = frame_.at(kShakerRest),
                        .squash = kShakerSquash});
    brushDrag_ = Drag({.item = brush_,
                       .zWhileHeld = 2,
                       .miss = Miss::JumpTo,
                       .restingPlace = frame_.at(kBrushRest),
                       .squash = kToolSquash});
    // The tongs are let go unjudged: what a release does depends on what they hold.
    tongsDrag_ = Drag({.item = tongsFront_, .zWhileHeld = 3});
    playOpening();
    return true;
}

void SceneMenu8Step2::buildRoster() {
    // Pictures of equal z are drawn in this order. grilledMeat_ comes before meat_ at the same
    // place, so it is covered until bringTheTongs fades meat_ out.
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG82.jpg", {568, 320}, 0},
                             {&grill_, "gfx/SceneMenu8Step2/Kompor1.png", {308, 274}, 0},
                             {&grilledMeat_, "gfx/SceneMenu8Step3/Daging2.png", {322, 350}, 0},
                             {&meat_, "gfx/SceneMenu8Step2/Daging2.png", {322, 350}, 0},
                             {&seasoning_, "gfx/SceneMenu8Step2/BumbuCair.png", {322, 365}, 0},
                         });
    // The soy sauce shows only where the brush has stamped; every stamp stays until the end.
    sauceMask_.attach(*this, {.stamp = {kCookedMeat, kBrushStampScale, kBrushStampFromTouch}});
    frame_.roster(*sauceMask_.group(), {{&soySauce_, "gfx/SceneMenu8Step3/BumbuCair1.png", {322, 365}, 0}});
    frame_.roster(*this, {
                             {&pepper_, kPepper, {322, 360}, 0},
                             {&barbecueSauce_, "gfx/SceneMenu8Step2/BBQ.png", {322, 350}, 0},
                             {&grillSeasoning_, "gfx/SceneMenu8Step2/Kompor2.png", {307, 756}, 0},
                             {&grillHeating_, "gfx/SceneMenu8Step2/Kompor3.png", {306, 330}, 0},
                             {&stove_.hint, "gfx/SceneMenu8Step2/Petunjuk.png", {620, 113}, 0},
                             {&stove_.thermometer, "gfx/SceneMenu8Step2/TermoPanas.png", {293, 271}, 0},
                             {&stove_.pointer, "gfx/SceneMenu8Step2/TermoPanasPetunjuk.png", {179, 240}, 0},
                             {&bottleShadow_, "gfx/SceneMenu8Step2/BBQBayangan.png", {1057, 208}, 0},
                             {&bottle_, "gfx/SceneMenu8Step2/BBGSaos.png", {1060, 327}, 0},
                             {&seasoningBowl_, "gfx/SceneMenu8Step2/BumbuWadah.png", {839, 293}, 0},
                             {&spoon_, "gfx/SceneMenu8Step2/BumbuSendokBelakang.png", kSpoonRest, 0},
                         });
    // The load and the front are sprites of their own so that season can fade the load alone while
    // the rest of the spoon stays in sight.
    spoonLoad_ = spoonParts_.add(spoon_, "gfx/SceneMenu8Step2/BumbuSendokIsian.png", frame_.at({857, 380}));
    spoonFront_ = spoonParts_.add(spoon_, "gfx/SceneMenu8Step2/BumbuSendokDepan.png", frame_.at({857, 368}));
    frame_.roster(*this, {
                             {&shakerShadow_, "gfx/SceneMenu8Step2/PaperBayangan.png", {966, 109}, 0},
                             {&shaker_, "gfx/SceneMenu8Step2/Paper.png", kShakerRest, 0},
                             {&soyBowl_, "gfx/SceneMenu8Step3/KecapWadah.png", {929, 371}, 0},
                             {&brush_, "gfx/SceneMenu8Step3/KecapKuas.png", kBrushRest, 0},
                             {&plate_, "gfx/SceneMenu8Step3/PiringSaji.png", {899, 248}, 0},
                             {&tongsBack_, "gfx/SceneMenu8Step3/PenjepitBelakang.png", {535, 310}, 0},
                             {&tongsFront_, "gfx/SceneMenu8Step3/PenjepitDepan.png", {568, 320}, 0},
                         });
    // This tag is the state of the tongs: kEmpty until releaseTongs grips the meat, then kLoaded.
    // onTouchMoved and nextGesture read it too.
    tongsFront_->setTag(ItemTag::kEmpty);
    for (Sprite* s : {seasoning_, pepper_, barbecueSauce_, grillHeating_, stove_.hint, stove_.thermometer,
                      stove_.pointer})
        s->setVisible(false);
}

void SceneMenu8Step2::buildButtons() {
    // The power switch, OK and the photo share one group; it joins the scene after the results
    // pictures so that it is drawn (and touched) above them.
    auto buttons = ButtonGroup::create();
    auto* group = buttons.get();
    stove_.addPower(*group, {517, 97}, frame_.offset(), [this] { ButtonPowerCallback(stove_.power); });
    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 2, .curtains = 4});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    finish_.build(
        {.layer = this,
         .frame = &frame_,
         .background = background_,
         .finishBackground = finishBackgroundOf(kName),
         .confettiZ = 1,
         .onFinish =
             [this] {
                 // A changed z puts the meat after the plate among equals: above the
                 // plate, under the confetti and the results.
                 grilledMeat_->setLocalZOrder(0);
                 // releaseTongs has already sent the meat to the plate's centre, so one shift for
                 // both keeps it there.
                 for (Sprite* s : {plate_, grilledMeat_}) s->moveBy(kAtTheFinish);
                 for (Node* n : {static_cast<Node*>(grill_), static_cast<Node*>(grillSeasoning_),
                                 static_cast<Node*>(grillHeating_), static_cast<Node*>(stove_.power)})
                     n->setVisible(false);
             },
         .playClosing = [this] { playClosing(); }},
        *group);
    addChild(buttons, 2);
}

void SceneMenu8Step2::playOpening() {
    frame_.open();
    spoonParts_.attach();
    stove_.power->setEnabled(false);
    // The roster gives the places these have on stage, so sliding back by the same distance brings
    // them in: the plate goes from x 899 to 1599 and later returns to 899.
    for (Sprite* s : {plate_, brush_, soyBowl_}) s->moveBy({kOffStage, 0});
    for (Sprite* s : {tongsBack_, tongsFront_}) s->moveBy({kTongsOffStage, 0});
    finish_.hide();
    afterOpening();
}

void SceneMenu8Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }),
                                waitForLine("sfx/menu8_step2", 3), callBack([this] { subtitle2(); })}));
}

void SceneMenu8Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu8_step2");
}
void SceneMenu8Step2::subtitle2() {
    TarveloAudio::playEffect("sfx/menu8_step2add");
}
void SceneMenu8Step2::subtitle3() {
    TarveloAudio::playEffect("sfx/menu8_step3");
}

void SceneMenu8Step2::soundEffects() {
    for (const auto& [mode, sound] : kSoundByMode)
        if (mode == soundMode_) TarveloAudio::playEffect(sound);
}

std::function<void()> SceneMenu8Step2::soundOf(SoundMode mode) {
    // Two tools dropped close together each play their own sound: the mode is chosen again
    // when the sound is due, not only at the drop.
    return [this, mode] {
        soundMode_ = mode;
        soundEffects();
    };
}

void SceneMenu8Step2::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}
void SceneMenu8Step2::klekEffect() {
    TarveloAudio::playEffect("sfx/klek");
}
void SceneMenu8Step2::sBel() {
    TarveloAudio::playEffect("sfx/bel");
}
void SceneMenu8Step2::setOrderDaging() {
    TarveloAudio::playEffect("sfx/penjepit");
}

bool SceneMenu8Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // The first tool under the finger decides; one still moving refuses the touch.
    auto tryTake = [&](Drag& d, Node* tool, bool grabbed) -> std::optional<bool> {
        // There are three answers: none when the tool is hidden or not under the finger, so the
        // next one is tried; false when it is there but still moving; true once the drag is given
        // the touch.
        if (!grabbed || !tool->isVisible()) return std::nullopt;
        if (tool->numberOfRunningActions() != 0) return false;
        d.take(p);
        return true;
    };
    auto inBox = [&](Node* n) { return n->boundingBox().containsPoint(p); };
    std::optional<bool> taken;
    if (phase_ == 1) {
        // The ! asks whether there is an answer, not whether it is true. A moving spoon answers
        // false, which ends the search, so a bottle under the same finger is not picked up in its
        // place.
        if (!(taken = tryTake(spoonDrag_, spoon_, grabsSpoon(p))))
            if (!(taken = tryTake(bottleDrag_, bottle_, inBox(bottle_))))
                taken = tryTake(shakerDrag_, shaker_, inBox(shaker_));
    } else if (phase_ == 2) {
        if (!(taken = tryTake(brushDrag_, brush_, inBox(brush_))))
            taken = tryTake(shakerDrag_, shaker_, inBox(shaker_));
    } else {
        taken = tryTake(tongsDrag_, tongsFront_, inBox(tongsFront_));
        // With the back part at 1, the gripped meat at 2 and the held front part at 3, the meat is
        // drawn between the two halves.
        if (taken.value_or(false)) tongsBack_->setLocalZOrder(1);
    }
    return taken.value_or(true);  // a touch on nothing is claimed and does nothing
}

bool SceneMenu8Step2::grabsSpoon(Vec2 p) const {
    // The front part is placed 28 left of and 55 below the spoon's centre, so it is tested as well
    // in case it reaches outside the spoon's own box.
    return spoon_->boundingBox().containsPoint(p) ||
           holdsInside(spoon_, spoonFront_, p);
}

void SceneMenu8Step2::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == 1) {
        for (Drag* d : {&spoonDrag_, &bottleDrag_, &shakerDrag_}) d->follow(p);
    } else if (phase_ == 2) {
        shakerDrag_.follow(p);
        if (brushDrag_.held()) brush(p);
        // brush may just have completed the second step. bringTheTongs sets phase_ to 3, so the
        // next move does not come through here again.
        if (stepsDone_ == 2) bringTheTongs(true);
    } else if (tongsDrag_.held()) {
        tongsDrag_.follow(p);
        // The drag moves the front part only; the back part and the gripped meat are placed from
        // the same finger point, so all three travel as one.
        tongsBack_->setPosition(p + kTongsBackFromFront);
        if (tongsFront_->tag() == ItemTag::kLoaded) grilledMeat_->setPosition(p + kMeatFromTongs);
    }
}

void SceneMenu8Step2::brush(Vec2 p) {
    brushDrag_.follow(p);
    if (!brush_->boundingBox().intersectsRect(meat_->boundingBox())) return;
    // An id of -1 means no loop is running, so the many moves of one stroke start the sound once.
    // It plays on until the finger lifts or the brushing is complete, even if the brush strays off
    // the meat.
    if (brushingSoundId_ == -1) brushingSoundId_ = TarveloAudio::playEffect("sfx/selai", true);
    sauceMask_.stamp(p);
    grid_.stroke(p);
    if (!grid_.done()) return;
    ++stepsDone_;
    stopBrushingSound();
    brushDrag_.release(p, {{meat_}});  // over the meat: a hit, so the brush is not sent back
    // The grid can be done while parts of the sauce are still unstamped; this fills them in.
    sauceMask_.showWhole();
    // The brush reaches the bowl in 0.5 s, which is also the bowl's delay, so the two then leave
    // together in 0.7 s.
    brush_->runAction(
        Sequence::create({MoveTo::create(0.5, soyBowl_->position()), MoveBy::create(0.7, kBowlAway)}));
    soyBowl_->runAction(after(0.5, MoveBy::create(0.7, kBowlAway)));
}

void SceneMenu8Step2::stopBrushingSound() {
    // Each touch end calls this, brushing or not, so it must do nothing when no loop runs. Setting
    // the id back to -1 lets the next stroke start a new one.
    if (brushingSoundId_ == -1) return;
    TarveloAudio::stopEffect(brushingSoundId_);
    brushingSoundId_ = -1;
}

void SceneMenu8Step2::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    stopBrushingSound();
    if (phase_ == 1) {
        const struct {
            Drag& drag;
            Tool tool;
        } tools[] = {{spoonDrag_, Tool::Spoon}, {bottleDrag_, Tool::Bottle}, {shakerDrag_, Tool::Shaker}};
        for (const auto& t : tools) {
            if (!t.drag.held()) continue;
            // release returns the index of the target hit, and the meat, the one target listed, is
            // 0. On a miss the drag takes the tool back to its rest and no step is counted.
            if (t.drag.release(p, {{meat_}}) != 0) return;
            ++stepsDone_;
            const double d = season(t.tool);
            // The third tool's own time is passed on so that the grill changes after its pouring:
            // 2.6 s when the shaker comes last, 3 s for the bottle.
            if (stepsDone_ == 3) readyTheGrill(d);
            return;
        }
    } else if (phase_ == 2) {
        if (shakerDrag_.held() && shakerDrag_.release(p, {{meat_}}) == 0) {
            ++stepsDone_;
            season(Tool::Shaker);
        }
        brushDrag_.release(p, {});  // a brush still held goes back, its stamps and marks kept
        // Two steps at this point mean the shaker came last, since a stroke that completes the
        // second step is dealt with in onTouchMoved.
        if (stepsDone_ == 2) bringTheTongs(false);
    } else if (tongsDrag_.held()) {
        tongsDrag_.letGo();
        releaseTongs();
    }
}

// Starts the tool's pouring and sets the matching picture to appear on the meat part way through.
// It returns at once; the result is how many seconds the actions need, for a caller that has to
// wait for them.
double SceneMenu8Step2::season(Tool tool) {
    const Vec2 meat = meat_->position();
    switch (tool) {
        case Tool::Spoon:
            spoon_->runAction(tip({.over = meat + Vec2(0, 100),
                                   .tilt = -90,
                                   .hold = 0.2,
                                   .home = seasoningBowl_->position(),
                                   .away = kBowlAway,
                                   .awaySeconds = 0.7,
                                   .tipped = {soundOf(Seasoning)},
                                   .atHome = {[this] { moveEffect(); }}}));
            spoonLoad_->runAction(
                Sequence::create({DelayTime::create(1), FadeOut::create(0.2), Hide::create()}));
            // The bowl waits for the spoon to come home, then leaves with the spoon's own distance
            // and time; 2.2 + 0.7 gives the 2.9 returned.
            seasoningBowl_->runAction(after(2.2, MoveBy::create(0.7, kBowlAway)));
            seasoning_->runAction(after(1, Show::create()));
            return 2.9;
        case Tool::Bottle:
            // No touch is accepted from the drop until the bottle is tipped, when its second
            // callback lifts the freeze.
            frame_.freeze();
            // The moves made while tipped add up to 50 + 2 x 100 + 50 = 300 to the right, with no
            // change in height at the end: a zigzag over the meat that lasts 1 s.
            bottle_->runAction(
                tip({.over = meat + Vec2(-50, 50),
                     .tilt = -105,
                     .together = true,
                     .holding = {MoveBy::create(0.1, {50, -30}),
                                 Repeat::create(Sequence::create({MoveBy::create(0.2, {50, 60}),
                                                                  MoveBy::create(0.2, {50, -60})}),
                                                2),
                                 MoveBy::create(0.1, {50, 30})},
                     .away = kToolAway,
                     .tipped = {soundOf(Sauce), [this] { unfreeze(); }},
                     .upright = {[this] { moveEffect(); }}}));
            barbecueSauce_->runAction(after(1.5, Show::create()));
            return 3;
        case Tool::Shaker: {
            shaker_->runAction(tip({.over = meat + Vec2(0, 75),
                                    .tilt = -135,
                                    .turn = 0.2,
                                    .holding = {JumpBy::create(0.7, {0, 0}, 20, 2)},
                                    .away = kToolAway,
                                    .tipped = {soundOf(Pepper)},
                                    .upright = {[this] { moveEffect(); }}}));
            pepper_->runAction(after(0.9, Show::create()));
            // The puff is drawn with the smoke preset's own soft dot, twice its size.
            ParticleEmitter* puff = addSmokePuff(*this, kPepper, meat + Vec2(-50, 0));
            puff->setTexture(ParticleEmitter::builtInDot());
            puff->setScale(2);
            return 2.6;
        }
    }
    return 0;
}

void SceneMenu8Step2::readyTheGrill(double d) {
    stepsDone_ = 0;
    // Set at once, not after d: the switch is live from here on, and its callback ignores a press
    // in any other phase.
    phase_ = 2;
    stove_.power->setEnabled(true);  // at once, without the hint
    grillSeasoning_->runAction(after(d, FadeOut::create(0.5)));
    for (Sprite* s : {grillHeating_, stove_.thermometer, stove_.pointer})
        s->runAction(after(d, Show::create()));
    stove_.blinkHintOnce(d, 5, 10);
    runAction(after(d, callBack([this] { klekEffect(); })));
}

void SceneMenu8Step2::ButtonPowerCallback(Button*) {
    if (!stove_.acceptPress(frame_.frozen())) return;  // the switch's picture put back
    Stove::click();
    if (phase_ != 2) return;
    // grillOn_ is set by the first press and not cleared, so the same button heats the first time
    // and switches off the next.
    if (!grillOn_) {
        grillOn_ = true;
        stove_.switchOn();
        meat_->initWithFile(kCookedMeat);
        sauceMask_.setStampFile(kCookedMeat);
        // A seasoning still due to show (the third tool's) would come back onto the grilled meat.
        for (Sprite* s : {barbecueSauce_, seasoning_, pepper_}) {
            s->stopAllActions();
            s->setVisible(false);
        }
        // The rise takes 4.5 s and ends with the bell; at 5 s enableButton offers the switch for
        // its second press.
        stove_.heat({.rise = 240,
                     .seconds = 4.5,
                     .readyAfter = 5,
                     .ready = [this] { enableButton(); },
                     .atTop = [this] { sBel(); }});
        return;
    }
    soundMode_ = Click;
    soundEffects();
    stove_.switchOff();  // disabled for good
    for (Sprite* s : {stove_.thermometer, stove_.pointer, grillHeating_}) s->setVisible(false);
    grillSeasoning_->runAction(FadeIn::create(0.5));
    // The delay matches the 0.5 s fade above, so the new ingredients come in when that picture is
    // fully back.
    runAction(after(0.5, callBack([this] { bahan2Masuk(); })));
}

void SceneMenu8Step2::enableButton() {
    stove_.offerPress();
}

void SceneMenu8Step2::bahan2Masuk() {
    subtitle3();
    moveEffect();
    // Relies on the shaker standing where its first use left it. Leaving out the frame's offset,
    // it was tipped at {322, 425}, 75 above the meat, and went away by 1000 to {1322, 425}.
    // Lowered by 200 and slid 500 to the left, it arrives at {822, 225}, which is
    // kShakerSecondRest. A change to the tipping place or to kToolAway has to be matched here.
    const Vec2 s = shaker_->position();
    shakerShadow_->setPosition(s - Vec2(0, 250));
    shakerShadow_->setVisible(true);
    shakerShadow_->runAction(MoveBy::create(0.5, {-500, 0}));
    shaker_->setPosition(s - Vec2(0, 200));
    shaker_->runAction(MoveBy::create(0.5, {-500, 0}));
    for (Sprite* t : {brush_, soyBowl_}) t->runAction(MoveBy::create(1, {-kOffStage, 0}));
    // Built anew because the first drag would send a missed shaker back to its phase 1 rest at
    // {970, 161}.
    shakerDrag_ = Drag({.item = shaker_,
                        .shadow = shakerShadow_,
                        .zWhileHeld = 2,
                        .miss = Miss::JumpTo,
                        .restingPlace = frame_.at(kShakerSecondRest),
                        .squash = kShakerSquash});
}

void SceneMenu8Step2::bringTheTongs(bool brushedLast) {
    phase_ = 3;
    const double wait = brushedLast ? 0 : 2.6;  // the pepper's shaker is still at work
    // One second longer than wait, so the pepper and the sauce have faded before meat_ gives way
    // to the grilled picture under it and the tongs slide in.
    const double tongsWait = brushedLast ? 1 : 3.6;
    meat_->runAction(after(tongsWait, FadeOut::create(1)));
    for (Sprite* s : {pepper_, soySauce_}) s->runAction(after(wait, FadeOut::create(1)));
    tongsBack_->runAction(after(tongsWait, MoveBy::create(1, {-kOffStage, 0})));
    if (brushedLast)
        tongsFront_->runAction(after(tongsWait, MoveBy::create(1, {-kOffStage, 0})));
    else
        tongsFront_->runAction(
            Sequence::create({DelayTime::create(tongsWait), callBack([this] { moveEffect(); }),
                              MoveBy::create(1, {-kOffStage, 0})}));
}

void SceneMenu8Step2::releaseTongs() {
    const bool loaded = tongsFront_->tag() == ItemTag::kLoaded;
    const Rect front = tongsFront_->boundingBox();
    if (!loaded && landed(front.intersectsRect(grilledMeat_->boundingBox()))) {
        tongsFront_->setTag(ItemTag::kLoaded);
        // Both halves go in step from wherever they were let go to 100 below the gripping place,
        // then rise to it. The meat itself does not move; it is lifted to z 2 at the turn, when
        // the tongs reach it from below.
        tongsFront_->runAction(Sequence::create({MoveTo::create(0.5, frame_.at({395, 163})),
                                                 callBack([this] { setOrderDaging(); }),
                                                 MoveTo::create(0.5, frame_.at({395, 263}))}));
        tongsBack_->runAction(Sequence::create({MoveTo::create(0.5, frame_.at({362, 153})),
                                                callBack([this] { grilledMeat_->setLocalZOrder(2); }),
                                                MoveTo::create(0.5, frame_.at({362, 253}))}));
        moveEffect();
        // The plate slides in during 1 s, as long as the two half-second moves of the grip, so it
        // is in place when the tongs can be taken again.
        plate_->runAction(MoveBy::create(1, {-kOffStage, 0}));
        return;
    }
    if (loaded && landed(front.intersectsRect(plate_->boundingBox()))) {
        moveEffect();
        tongsBack_->setLocalZOrder(3);
        grilledMeat_->runAction(
            Spawn::create({MoveTo::create(0.5, plate_->position()), ScaleTo::create(0.5, 0.9f)}));
        for (Sprite* t : {tongsBack_, tongsFront_}) t->runAction(MoveBy::create(1, {kOffStage, 0}));
        finish_.run(1.5);
        return;
    }
    if (loaded) {  // tongs and meat stay where they were let go, in sight
        keepInBand({tongsFront_, tongsBack_, grilledMeat_}, tongsFront_);
        squash(*grilledMeat_);
    } else {
        tongsToRest();
    }
    squash(*tongsBack_);
    squash(*tongsFront_);
}

// Used when empty tongs miss the meat. Both halves are set down at once, without a slide, because
// tongsDrag_ was given no resting place to return them to.
void SceneMenu8Step2::tongsToRest() {
    tongsBack_->setPosition(frame_.at(kTongsBackRest));
    tongsFront_->setPosition(frame_.at(kTongsFrontRest));
}

void SceneMenu8Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu8Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu8Step2::nextGesture() const {
    // The blinking switch comes before the tools in every phase, so the hand taps it for as long
    // as it blinks.
    if (stove_.hintBlinking()) return hint::Tap{HintHand::centre(*stove_.power, *this)};
    const auto ready = [](const Sprite* s) { return hint::ready(*s); };
    const Vec2 meat = meat_->position();
    if (phase_ == 1) {
        for (const Sprite* tool : {spoon_, bottle_, shaker_})
            if (ready(tool)) return hint::Glide{tool->position(), meat};
        return {};
    }
    if (phase_ == 2) {
        // The brush is offered before the shaker, though either may go first. Once it lies over
        // the meat the hand shows rubbing instead of the way there.
        if (!grid_.done() && ready(brush_)) {
            if (brush_->boundingBox().intersectsRect(meat_->boundingBox()))
                return hint::Rub{hint::around(brush_->position(), meat_->boundingBox())};
            return hint::Glide{brush_->position(), meat};
        }
        if (ready(shaker_)) return hint::Glide{shaker_->position(), meat};
        return {};
    }
    if (!ready(tongsFront_)) return {};
    // Loaded tongs get no hint until the plate is ready, so the hand does not point at a plate
    // still sliding in.
    if (tongsFront_->tag() == ItemTag::kLoaded)
        return ready(plate_) ? hint::Glide{tongsFront_->position(), plate_->position()} : hint::Gesture{};
    return hint::Glide{tongsFront_->position(), grilledMeat_->position()};
}
