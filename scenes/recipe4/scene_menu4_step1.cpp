/*
 * Cooks a jelly mixture in a pot, in two stages kept in stage_. In stage 1 the jelly powder, the
 * sugar, the bottle and the can are dragged in, in any order; the fourth drop leads to the stove
 * switch, and switching on brings the spatula. Stirring drives the thermometer's pointer, whose
 * reading ends the first stirring and opens stage 2, where chocolate goes in and is stirred until
 * it blends. A second press of the switch then ends the step. Sprite tags record what is already
 * in the pot, and both the pours and the hints depend on them.
 */
#include "scenes/recipe4/scene_menu4_step1.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/pictures/particle_effects.h"
#include "scenes/common/gestures/tip.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu4Step1/"};

constexpr const char* kJellyPacket = "gfx/SceneMenu4Step1/JellyPowder.png";
constexpr float kSpatulaPark = 1000;   // the spatula waits this far right until the stove is on
constexpr float kChocolatePark = 700;  // the chocolate and its bowl wait this far right
constexpr float kAway = 1000;          // where a used ingredient leaves to
constexpr Vec2 kHeapOnSpoon{-46, -6};  // the sugar heap from the spoon's centre
constexpr Vec2 kPowderMouth{10, 180};  // the packet's top-left corner, in its own coordinates
constexpr float kStreamStep = 73;      // the tipped can's lip is 73 lower than the bottle's mouth
constexpr int kInPot = 1;              // over the pot's back and contents, under its front (z 2)
// Vertical scales of the pale mixture: it starts at 0.6, rises to 0.85 with whichever liquid comes
// first and to 1.0 with the second.
constexpr float kPaleStartHeight = 0.6f, kFirstLiquidHeight = 0.85f, kBothLiquidsHeight = 1.0f;
constexpr float kStirStep = 0.25f;  // the pointer's move per stir
constexpr double kStirSeconds = 0.5;
/// The band a stirring finger must stay in (design, before the offset).
constexpr float kBandLeft = 230, kBandRight = 425, kBandLow = 360, kBandHigh = 475;

/// The wait after a drop before the switch is offered (the length of each item's sequence).
constexpr double kWaitJelly = 3.5, kWaitSugar = 2.4, kWaitLiquid = 4.9, kWaitNone = 0.5;

}  // namespace

Ref<Scene> SceneMenu4Step1::scene() {
    return wrapInScene<SceneMenu4Step1>(kName);
}

bool SceneMenu4Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // The offset shifts y alone: the stirring area runs from x 230.01 to 424.99, and from y 360.01
    // to 474.99 plus the offset.
    const float o = static_cast<float>(frame_.offset());
    // A strict band: a finger on its edge does not stir.
    spatula_ = StickyTool(Rect(kBandLeft + 0.01f, o + kBandLow + 0.01f, kBandRight - kBandLeft - 0.02f,
                               kBandHigh - kBandLow - 0.02f));
    pourAnimation_ = Animation::fromSheet(file("AnimSusu.png"), {{200, 200}, 3, 6}, 0.2);
    buildRoster();
    auto* group = addChild(ButtonGroup::create(), 3);
    stove_.addPower(*group, {451, 101}, frame_.offset(), [this] { ButtonPowerCallback(stove_.power); });
    stove_.setBoilingSound("sfx/mendidih");

    // Each Drag is given the sprite pointers as they stand now, so these lines must come after
    // buildRoster(), which fills them.
    jellyDrag_ = Drag({.item = jelly_, .shadow = jellyShadow_, .squash = SquashRules{}});
    canDrag_ =
        Drag({.item = can_, .shadow = canShadow_, .squash = SquashRules{.scaleX = 0.8f, .scaleY = 1.2f}});
    bottleDrag_ = Drag({.item = bottle_, .shadow = bottleShadow_, .squash = SquashRules{}});
    sugarDrag_ = Drag({.item = sugarSpoon_, .squash = SquashRules{}});
    // At rest the chocolate lies between its bowl's back (z 0) and front (z 2). Held, z 3 lifts it
    // over the front; after a miss, z 1 puts it between them again.
    chocolateDrag_ =
        Drag({.item = chocolate_, .zWhileHeld = 3, .zOnMiss = 1, .squash = SquashRules{.scaleY = 0.9f}});
    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 3, .curtains = 5});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu4Step1::buildRoster() {
    // Order matters among sprites on one z, where a later one is drawn over an earlier one. On z 0
    // the pale mixture follows the pot's back, the powder and the chocolate mixture, so it covers
    // them, and in stage 2 the chocolate mixture shows only as the pale one fades.
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG41.jpg", {568, 320}, 0},
                             {&potBack_, "gfx/SceneMenu4Step1/PanciBelakang.png", {257, 280}, 0},
                             {&jellyInPot_, "gfx/SceneMenu8Step3/Merica.png", {257, 290}, 0},
                             {&powderHeap_, "gfx/SceneMenu3Step1/TepungSendok.png", {257, 280}, 0},
                             {&chocolateMixture_, "gfx/SceneMenu4Step1/AdonanMasakan2.png", {256, 281}, 0},
                             {&paleMixture_, "gfx/SceneMenu4Step1/AdonanMasakan1.png", {256, 281}, 0},
                             {&potFront_, "gfx/SceneMenu4Step1/PanciDepan.png", {257, 235}, 2},
                             {&stove_.hint, "gfx/SceneMenu4Step1/Petunjuk.png", {525, 97}, 2},
                             {&stove_.thermometer, "gfx/SceneMenu4Step1/TermoPanas.png", {237, 85}, 2},
                             {&stove_.pointer, "gfx/SceneMenu4Step1/TermoPanasPetunjuk.png", {135, 61}, 2},
                             {&sugarBowl_, "gfx/SceneMenu4Step1/GulaWadah.png", {1030, 339}, 2},
                             {&sugarSpoon_, "gfx/SceneMenu4Step1/GulaSendok.png", {1095, 446}, 2},
                             {&sugarHeap_, "gfx/SceneMenu4Step1/Gula.png", {1049, 440}, 2},
                             {&bottleShadow_, "gfx/SceneMenu4Step1/SusuBotolBayangan.png", {896, 253}, 2},
                             {&bottle_, "gfx/SceneMenu4Step1/SusuBotolDepan.png", {890, 361}, 2},
                             {&canShadow_, "gfx/SceneMenu4Step1/SusuKentalManisBayangan.png", {1033, 126}, 2},
                             {&can_, "gfx/SceneMenu4Step1/SusuKentalManisWadahBelakang.png", {1025, 184}, 2},
                         });
    // The jelly powder keeps its own colour on every screen.
    jellyInPot_->setColor({255, 255, 255});
    jellyInPot_->setOpacity(200);
    jellyInPot_->setVisible(false);
    powderHeap_->setScale(0);
    chocolateMixture_->setVisible(false);
    paleMixture_->setScaleX(1);
    paleMixture_->setScaleY(kPaleStartHeight);
    paleMixture_->setVisible(false);
    stove_.hint->setVisible(false);
    children_.add(bottle_, file("SusuBotolBelakang.png"), frame_.at({890, 479}), -1);
    // Kept in a member because pourCan() fades it and its tag records that the can has been used.
    // It is added before the can's front so that it appears inside the can.
    canMilk_ = children_.add(can_, file("SusuKentalManis.png"), frame_.at({1036, 195}));
    children_.add(can_, file("SusuKentalManisWadahDepan.png"), frame_.at({1043, 173}));

    // Has no picture until a pour's animation gives it frames. Bottle and can share this one
    // stream.
    stream_ = addChild(Sprite::createEmpty(), 2);
    stream_->setName("pouring stream");
    stream_->setPosition(frame_.at({355, 357}));  // from the tipped bottle's mouth at (347, 457)
    frame_.roster(*this, {
                             {&jellyShadow_, "gfx/SceneMenu4Step1/JellyPowderBayangan.png", {837, 76}, 2},
                             {&jelly_, kJellyPacket, {839, 161}, 2},
                         });
    stove_.addBubbles(*this, file("AnimAdonanMasak1.png"), {{82, 55}, 2, 4}, 0.2,
                      {{217, 380}, {314, 361}, {350, 294}, {237, 268}, {169, 319}, {253, 322}},
                      frame_.offset(), 2);
    frame_.roster(*this,
                  {
                      {&chocolateBowlBack_, "gfx/SceneMenu4Step1/CoklatWadahBelakang.png", {885, 244}, 0},
                      {&chocolate_, "gfx/SceneMenu4Step1/Coklat.png", {908, 263}, 0},
                      {&chocolateBowlFront_, "gfx/SceneMenu4Step1/CoklatWadahDepan.png", {885, 220}, 2},
                      {&spatulaSprite_, "gfx/SceneMenu4Step1/Spatula.png", {334, 382}, 2},
                  });
    // Both coatings stay hidden until takeSpatula() shows them. The pale one is added second, over
    // the chocolate one, and uncovers it while fading in stir().
    chocolateCoating_ = children_.add(spatulaSprite_, file("SpatulaTutupAdonan2.png"), frame_.at({264, 285}));
    paleCoating_ = children_.add(spatulaSprite_, file("SpatulaTutupAdonan1.png"), frame_.at({264, 284}));
    chocolateCoating_->setVisible(false);
    paleCoating_->setVisible(false);
}

void SceneMenu4Step1::playOpening() {
    frame_.open();
    children_.attach();
    // The roster placed these sprites where they are used. They are shifted right here and brought
    // back later by an equal MoveBy: the spatula goes from x 334 to 1334, then returns by -1000,
    // so both moves must use the same constant.
    spatulaSprite_->moveBy({kSpatulaPark, 0});
    for (Sprite* s : {chocolate_, chocolateBowlFront_, chocolateBowlBack_}) s->moveBy({kChocolatePark, 0});
    stove_.power->setEnabled(false);
    afterOpening();
}

void SceneMenu4Step1::afterOpening() {
    frame_.opened();
    // Set before the sequence starts, since subtitle() reads it only when its turn comes: the bell
    // rings at 0.3 s, the title is spoken at 1 s, and the first instruction waits for the title's
    // line.
    voiceCue_ = 1;
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu4", 2.0), callBack([this] { subtitle(); })}));
}

void SceneMenu4Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu4Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu4");
}
void SceneMenu4Step1::subtitle() {
    switch (voiceCue_) {
        case 1:
            TarveloAudio::playEffect("sfx/menu4_step1");
            break;
        case 2:
            TarveloAudio::playEffect("sfx/menu4_step2");
            break;
        case 3:
            TarveloAudio::playEffect("sfx/menu4_step3");
            break;
        default:
            break;
    }
}

void SceneMenu4Step1::soundEffect(int sound) {
    switch (sound) {
        case kPowder:
            TarveloAudio::playEffect("sfx/tuang_merica");
            break;
        case kPouring:
            // The pour's id is kept because stopSoundEffect() must cut it off when the vessel has
            // finished pouring; nothing here stops the other sounds.
            pouringSoundId_ = TarveloAudio::playEffect("sfx/tuang_air");
            break;
        case kSugar:
            TarveloAudio::playEffect("sfx/gula");
            break;
        case kPlop:
            TarveloAudio::playEffect("sfx/kluk");
            break;
        default:
            break;
    }
}

void SceneMenu4Step1::stopSoundEffect() {
    // -1 means that no pour is sounding; resetting the id makes a repeated call do nothing.
    if (pouringSoundId_ != -1) TarveloAudio::stopEffect(pouringSoundId_);
    pouringSoundId_ = -1;
}

void SceneMenu4Step1::PowderParticle() {
    addPowderBurst(*jelly_, kJellyPacket, kPowderMouth);
}

// ---- Touches ----

bool SceneMenu4Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // The || chain stops at the first item that takes the touch, so one finger lifts one
    // ingredient even where pictures overlap; the jelly is tried first and the sugar last. In
    // stage 2 the chocolate alone can be lifted.
    if (stage_ == 1)
        (void)(jellyDrag_.take(p) || canDrag_.take(p) || bottleDrag_.take(p) || sugarDrag_.take(p));
    else
        chocolateDrag_.take(p);
    takeSpatula(p);
    return true;
}

void SceneMenu4Step1::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    for (Drag* d : {&jellyDrag_, &sugarDrag_, &bottleDrag_, &canDrag_, &chocolateDrag_}) d->follow(p);
    // The heap is a sprite of its own, outside the spoon's drag, so it has to be carried along
    // here.
    if (sugarDrag_.held()) sugarHeap_->setPosition(p + kHeapOnSpoon);
    // The spatula stays held between touches: putDown() comes at the end of a stirring, not when
    // the finger lifts.
    if (spatula_.held() && !chocolateDrag_.held()) stir(p);
}

void SceneMenu4Step1::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    const double wait = dropIngredients(p);
    // The drop that brings the count to 4 schedules the switch after that item's own wait, for
    // example 2.4 s when sugar comes last and 4.9 s when a liquid does. Clearing the count keeps
    // later touches from scheduling it again.
    if (addedCount_ == 4) {
        addedCount_ = 0;
        runAction(Sequence::create({DelayTime::create(wait), callBack([this] { setButton(); })}));
    }
    if (chocolateDrag_.release(p, {{potBack_}}) == 0) dropChocolate();
}

// Returns how long the dropped item's sequence needs, or 0.5 when nothing reached the pot. The pot
// is the single target, at index 0, so a release() of 0 means a hit. The jelly, bottle and can
// drags are asked whether held or not, so an idle drag must not answer 0.
double SceneMenu4Step1::dropIngredients(Vec2 p) {
    const std::initializer_list<DropTarget> pot = {{potBack_}};
    double wait = kWaitNone;
    if (jellyDrag_.release(p, pot) == 0) {
        tipJelly();
        wait = kWaitJelly;
    }
    if (sugarDrag_.held()) {
        // Worked out while the spoon is still held, so that a miss can put the heap back where it
        // lay: the spoon's (1095, 446) plus (-46, -6) gives (1049, 440), the heap's place in the
        // roster.
        const Vec2 back = sugarDrag_.start() + kHeapOnSpoon;
        if (sugarDrag_.release(p, pot) == 0) {
            tipSugar();
            wait = kWaitSugar;
        } else {
            sugarHeap_->setPosition(back);
            squash(*sugarHeap_);
        }
    }
    if (bottleDrag_.release(p, pot) == 0) {
        pourMilk();
        wait = kWaitLiquid;
    }
    if (canDrag_.release(p, pot) == 0) {
        pourCan();
        wait = kWaitLiquid;
    }
    return wait;
}

// ---- The ingredients ----

void SceneMenu4Step1::tipJelly() {
    ++addedCount_;
    jelly_->runAction(tip({.over = frame_.at({375, 411}),
                           .tilt = -90,
                           .together = true,
                           .hold = 1,
                           .away = {kAway, 0},
                           .tipped = {[this] { soundEffect(kPowder); }, [this] { PowderParticle(); }}}));
    // The powder shows in the pot 1 s after the drop, while the packet is held tipped over it; the
    // heap then grows from scale 0 to full size in 0.5 s.
    jellyInPot_->runAction(Sequence::create({DelayTime::create(1), Show::create()}));
    powderHeap_->runAction(Sequence::create({DelayTime::create(1), ScaleTo::create(0.5, 1)}));
}

bool SceneMenu4Step1::liquidIn() const {
    // Each liquid leaves its own mark: the pale mixture's tag stands for the bottle, canMilk_'s
    // tag for the can.
    return paleMixture_->tag() == ItemTag::kUsed || canMilk_->tag() == ItemTag::kUsed;
}

void SceneMenu4Step1::tipSugar() {
    ++addedCount_;
    sugarSpoon_->runAction(
        tip(spoonTip(frame_.at({325, 400}), sugarBowl_->position(), [this] { soundEffect(kSugar); })));
    // Marked at the drop, not at the landing: pourLiquid() reads this tag to hide the heap, and
    // nextGesture() reads it to stop pointing at the spoon.
    sugarHeap_->setTag(ItemTag::kUsed);
    // Into a liquid it dissolves on the way down; on the bare bottom it stays until a pour.
    Ref<Action> down = MoveBy::create(0.5, {0, -125});
    // Without a liquid the heap comes to rest at y 394 - 125 = 269, still opaque, and the next
    // pour hides it.
    if (liquidIn()) down = Spawn::create({down, FadeOut::create(0.5)});
    // It rides over its spoon; sliding off into the pot it goes behind the pot's front.
    sugarHeap_->runAction(
        Sequence::create({MoveTo::create(0.5, frame_.at({279, 394})), RotateBy::create(0.2, -5),
                          callBack([this] { sugarHeap_->setLocalZOrder(kInPot); }), down}));
    sugarBowl_->runAction(leavesWithSpoon());
}

void SceneMenu4Step1::pourLiquid(Sprite* vessel, Vec2 over, float tilt, bool full) {
    ++addedCount_;
    // A frozen frame refuses new touches, so the other vessel cannot be dropped during this pour.
    // Without that, pourMilk() or pourCan() could move the shared stream while it is still
    // running.
    frame_.freeze();  // until the vessel is upright again, 3.4 s after the drop
    vessel->runAction(tip({.over = frame_.at(over),
                           .tilt = -tilt,
                           .together = true,
                           .hold = 2.4,
                           .away = {kAway, 0},
                           .tipped = {[this] { soundEffect(kPouring); }},
                           .ending = {[this] { stopSoundEffect(); }},
                           .upright = {[this] { unfreeze(); }}}));
    // Vessel, stream and mixture run separate actions that agree only through their numbers:
    // stream and mixture both start at 0.5 s, and the rise lasts 2.4 s, as long as the vessel is
    // held tipped. Change one duration and the others must follow.
    stream_->runAction(
        Sequence::create({DelayTime::create(0.5), Show::create(),
                          Repeat::create(Animate::create(pourAnimation_), 2), Hide::create()}));
    paleMixture_->runAction(
        Sequence::create({DelayTime::create(0.5), Show::create(),
                          ScaleTo::create(2.4, 1, full ? kBothLiquidsHeight : kFirstLiquidHeight)}));
    if (sugarHeap_->tag() == ItemTag::kUsed)
        sugarHeap_->runAction(Sequence::create({DelayTime::create(0.5), Hide::create()}));
}

void SceneMenu4Step1::pourMilk() {
    // Asks about the other vessel: true means the can went first, so this pour brings the mixture
    // to 1.0 instead of 0.85.
    const bool full = canMilk_->tag() == ItemTag::kUsed;
    paleMixture_->setTag(ItemTag::kUsed);
    // The bottle pours higher than the can; the stream is where the can left it.
    if (full) stream_->moveBy({0, kStreamStep});
    pourLiquid(bottle_, {485, 420}, 75, full);
}

void SceneMenu4Step1::pourCan() {
    const bool full = paleMixture_->tag() == ItemTag::kUsed;
    canMilk_->setTag(ItemTag::kUsed);
    // Lowers the stream from its first place, y 357, to 284. If the bottle follows, pourMilk()
    // raises it by the same 73; if the bottle went first, the stream has not been moved yet.
    stream_->moveBy({0, -kStreamStep});
    canMilk_->runAction(Sequence::create({DelayTime::create(0.5), FadeOut::create(1)}));
    pourLiquid(can_, {450, 400}, 60, full);
}

// ---- The stove ----

void SceneMenu4Step1::ButtonPowerCallback(Button*) {
    // One button works both ways: the first accepted press lights the stove and calls in the
    // spatula, the next one turns it off and ends the step.
    if (!stove_.acceptPress(frame_.frozen())) return;
    Stove::click();
    if (!stove_.isOn()) {
        stove_.switchOn();
        voiceCue_ = 2;
        subtitle();
        spatulaSprite_->runAction(MoveBy::create(1, {-kSpatulaPark, 0}));
        return;
    }
    stove_.switchOff();
    // nextGesture() takes this value as the sign that the step is over, so it offers no hint
    // during the last second before closing.
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { playClosing(); })}));
}

// ---- Stirring ----

void SceneMenu4Step1::takeSpatula(Vec2 p) {
    if (stirringDone_ || spatula_.held()) return;
    // A running action means the spatula is still sliding in; if it were taken now, the slide
    // would go on moving it against the finger.
    if (!spatulaSprite_->boundingBox().containsPoint(p) || spatulaSprite_->numberOfRunningActions() != 0)
        return;
    if (stage_ == 2 && chocolate_->isVisible()) return;  // the chocolate goes in first
    spatula_.take();
    paleCoating_->setVisible(true);
    if (stage_ == 2) chocolateCoating_->setVisible(true);
}

void SceneMenu4Step1::stir(Vec2 p) {
    // When the tool does not accept the step, the spatula, the pointer and the fading all stay as
    // they were.
    if (!spatula_.step(p)) return;
    spatulaSprite_->setPosition(p);
    stove_.nudge(kStirStep, kStirSeconds);
    // The subtraction is done in int and held at 0, because a uint8_t would wrap from 0 to 255 and
    // bring the pale mixture back at full strength. From an opacity of 255 the fade takes 255
    // stirs.
    if (stage_ == 2) {
        // The pale mixture fades into the chocolate one, one step a stir, and stays gone.
        for (Sprite* s : {paleMixture_, paleCoating_})
            s->setOpacity(static_cast<uint8_t>(std::max(0, static_cast<int>(s->opacity()) - 1)));
    }
    const float reading = stove_.reading();
    if (stage_ == 1 && reading > kFirstStirringEnd)
        firstStirringDone();
    else if (stage_ == 2 && reading > kSecondStirringEnd)
        secondStirringDone();
}

void SceneMenu4Step1::firstStirringDone() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
    voiceCue_ = 3;
    subtitle();
    // Ends the hold, so the second stirring needs a new touch on the spatula, which takeSpatula()
    // refuses until the chocolate has gone in.
    spatula_.putDown();
    stage_ = 2;
    paleCoating_->setVisible(false);
    for (Sprite* s : {chocolateBowlBack_, chocolateBowlFront_, chocolate_})
        s->runAction(MoveBy::create(1, {-kChocolatePark, 0}));
}

void SceneMenu4Step1::secondStirringDone() {
    spatula_.putDown();
    // From here on takeSpatula() turns every touch away and nextGesture() no longer suggests
    // stirring.
    stirringDone_ = true;
    setButton();
}

// ---- The chocolate ----

void SceneMenu4Step1::dropChocolate() {
    // Brings it down from z 3, where it was held, so that it sinks behind the pot's front.
    chocolate_->setLocalZOrder(kInPot);
    // The closing Hide matters beyond looks: takeSpatula() and nextGesture() test isVisible(),
    // which fading alone does not change. The spatula can therefore be taken 1.5 s after the drop
    // (0.5 to arrive, 1 to sink).
    chocolate_->runAction(Sequence::create({MoveTo::create(0.5, paleMixture_->position() + Vec2(0, 50)),
                                            callBack([this] { soundEffect(kPlop); }),
                                            Spawn::create({MoveBy::create(1, {0, -100}), FadeOut::create(1)}),
                                            Hide::create()}));
    // Visible at once, yet still covered by the pale mixture, which stands at full height after
    // both pours.
    chocolateMixture_->setVisible(true);
    for (Sprite* s : {chocolateBowlBack_, chocolateBowlFront_})
        s->runAction(Sequence::create({DelayTime::create(0.5), MoveBy::create(1, {kChocolatePark, 0})}));
}

void SceneMenu4Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu4Step1::afterClosing() {
    frame_.leave(*this);
}

// Works the hint out afresh from the current state; an empty gesture means there is nothing to
// suggest. A blinking switch comes before the ingredients, and in stage 1 these are offered in a
// fixed order with the sugar last, although the player may choose any order. Once they are in, or
// the chocolate has vanished, control falls through to the spatula, which is suggested only while
// the stove is on and stirring remains.
hint::Gesture SceneMenu4Step1::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (stove_.hintBlinking()) return hint::Tap{HintHand::centre(*stove_.power, *this)};
    const Vec2 pot = potBack_->position();
    if (stage_ == 1) {
        for (const Sprite* s : {jelly_, can_, bottle_})
            if (hint::ready(*s)) return hint::Glide{s->position(), pot};
        if (sugarHeap_->tag() != ItemTag::kUsed) return hint::Glide{sugarSpoon_->position(), pot};
    } else if (chocolate_->isVisible() && hint::onStage(*chocolate_)) {
        return chocolate_->numberOfRunningActions() == 0 ? hint::Glide{chocolate_->position(), pot}
                                                         : hint::Gesture{};
    }
    if (stirringDone_ || !stove_.isOn() || !hint::onStage(*spatulaSprite_)) return {};
    if (spatula_.held()) return hint::Rub{potBack_->boundingBox()};
    return hint::Glide{spatulaSprite_->position(), pot};
}
