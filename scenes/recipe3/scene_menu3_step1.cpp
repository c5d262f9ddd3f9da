/*
 * Runs a two-stage batter scene. Stage 1 takes four dry ingredients and stage 2 the milk and three
 * eggs; each pour raises addedCount_, and the fourth makes the bowl slide to the centre and two
 * tool buttons drop in. The player then stirs with the whisk or starts the mixer, after which
 * stage 1 leads through moveLeft() to Bahan2Masuk(), and stage 2 through moveClosing() to
 * playClosing(). stage_, addedCount_, whisk_ and the tags on the tools carry the state between
 * touches and timed callbacks, and many delays are matched to the length of an animation
 * elsewhere.
 */
#include "scenes/recipe3/scene_menu3_step1.h"

#include <cmath>
#include <numbers>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/pictures/particle_effects.h"
#include "scenes/common/pictures/sheet_sprite.h"
#include "scenes/common/gestures/tip.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu3Step1/"};

constexpr const char* kWhiskFull = "gfx/Mixer/HandMixFull.png";
constexpr const char* kWhiskInUse = "gfx/Mixer/HandMix.png";
constexpr const char* kMixerSheet = "gfx/Mixer/HandMixer.png";
constexpr const char* kMixerBody = "gfx/Mixer/MixerBody.png";
constexpr float kCell = 236;
// This is the centre of the 236-wide cell. The body sits at (118, 250) inside it, so the hint
// position below works out at (563, 140 - 118 + 250), that is (563, 272).
constexpr Vec2 kMixerAt{563, 140};
/// The mixer's body, the touch target, in the mixer's own coordinates: centred over the cell
/// and standing on the bar that holds the beaters, so that it moves as one piece with them.
constexpr Vec2 kBodyInMixer{kCell / 2, 250};
/// The hint ring and arrow circle the body where it stands once the mixer is down.
constexpr Vec2 kMixerHint = kMixerAt - Vec2(kCell / 2, kCell / 2) + kBodyInMixer;

/// A mixing tool brought in by its button (the whisk, the still mixer); ItemTag::kUsed once its
/// mixing is done.
constexpr int kToolBrought = 99;

// playOpening() moves things away by these distances and later moves bring them back by the same
// constants, so pictures land where the roster placed them.
constexpr float kToolPark = 1000;   // the whisk and the still mixer wait this far up
constexpr float kButtonPark = 500;  // the tool buttons wait this far up
constexpr float kStage2Park = 700;  // the milk and the eggs wait this far right
// The bowl is mixed at x 568. It starts at 299 in the roster but returns to 290 for stage 2, so
// offsets are taken from the bowl's current x and not from the design position.
constexpr float kCentreX = 568, kLeftX = 290;
constexpr Vec2 kWhiskRest{638, 250};
/// Where the whisk flies up from once its mixing is done, upright; it comes down there again
/// for a second whisk mixing.
constexpr Vec2 kWhiskLift{638, 350};
// The index of an egg is shared by eggs_, eggDrags_ and eggContents_, and it also sets where the
// content lands in the bowl.
constexpr Vec2 kEggs[3] = {{821, 185}, {954, 164}, {873, 121}};
constexpr Vec2 kEggOnBowl{274, 395};
constexpr Vec2 kPowderMouth{10, 225};  // the box's top-left corner, in its own coordinates

/// The whisk follows the finger only inside these bands (design, before the offset).
constexpr float kWhiskBandLow = 175, kWhiskBandHigh = 225, kWhiskHold = 75;
// The tilt is 0.4 degrees for each unit left of x 568: a finger at 510 gives 23.2 and one at 590
// gives -8.8. Both bounds are exclusive.
constexpr float kWhiskLeft = 500, kWhiskRight = 600, kWhiskTilt = 0.4f;

/// The wait after a pour before the bowl may slide (the length of each item's sequence).
constexpr double kWaitPowder = 3.5, kWaitSugar = 2.4, kWaitSalt = 2.6, kWaitFlour = 2.4, kWaitMilk = 4.9,
                 kWaitEgg = 2.2, kWaitNone = 0.5;

/// A spoonful sliding off its spoon as the spoon stands tipped (0.7 s on): `drop` down, fading.
Ref<Action> offTheSpoon(float drop) {
    // The 0.7 s wait and the 0.5 s fall are repeated in pourFlour(), where the batter rises while
    // the flour drops. Change them together.
    return Sequence::create(
        {DelayTime::create(0.7), Spawn::create({MoveBy::create(0.5, {0, -drop}), FadeOut::create(0.5)})});
}

}  // namespace

Ref<Scene> SceneMenu3Step1::scene() {
    return wrapInScene<SceneMenu3Step1>(kName);
}

// buildRoster() comes before the drags, which take the sprite pointers it fills in, and
// playOpening() comes last because it moves sprites and buttons that must already exist.
bool SceneMenu3Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // Six cells at 0.2 s make 1.2 s a pass. pourMilk() plays two passes, 2.4 s, which is also how
    // long the bottle is held tipped and the milk rises.
    milkPourAnimation_ = Animation::fromSheet(file("AnimSusuBotol.png"), {{200, 200}, 3, 6}, 0.2);
    buildRoster();
    buildButtons();
    powderDrag_ = Drag({.item = bakingPowder_, .shadow = powderShadow_});
    sugarDrag_ = Drag({.item = sugarSpoon_});
    saltDrag_ = Drag({.item = salt_, .shadow = saltShadow_});
    flourDrag_ = Drag({.item = flourSpoon_});
    bottleDrag_ = Drag({.item = bottle_, .shadow = bottleShadow_});
    for (int i = 0; i < 3; ++i) eggDrags_[i] = Drag({.item = eggs_[i]});
    frame_.build(*this, *background_, [this] { playClosing(); });
    // The hint hand gets a function rather than a fixed gesture, so the answer follows the state
    // of the scene at the time it is asked.
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

// Nearly everything here is at level 0, so the order of creation is the drawing order: back of the
// bowl, batter and contents, tools, then the front of the bowl. That is what makes the contents
// and the tools appear inside the bowl.
void SceneMenu3Step1::buildRoster() {
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/Taplak.png", {299, 0}, 0},
                             {&bowlBack_, "gfx/SceneMenu3Step1/WadahAdonanBelakang.png", {299, 239}, 0},
                             {&mixedBatter_, "gfx/SceneMenu3Step1/AdonanGantiWarna.png", {301, 150}, 0},
                             {&unmixedBatter_, "gfx/SceneMenu3Step1/AdonanBelumDicampur.png", {301, 60}, 0},
                             {&swirl_, "gfx/SceneMenu3Step1/Mix.png", {305, 150}, 0},
                             {&milk_, "gfx/SceneMenu3Step1/Susu.png", {301, 75}, 0},
                         });
    mixedBatter_->setVisible(false);
    unmixedBatter_->setScale(0.55f);
    swirl_->setVisible(false);
    milk_->setScale(1.5f);
    milk_->setVisible(false);
    // The three contents start at the same point, where the egg is cracked; changeEgg() spreads
    // them out as they fall.
    const Vec2 onBowl[3] = {kEggOnBowl, kEggOnBowl, kEggOnBowl};
    auto contents = frame_.pictures(*this, file("TelurPecahIsian.png"), onBowl, 0, true);
    std::copy(contents.begin(), contents.end(), eggContents_.begin());
    frame_.roster(*this, {{&whiskSprite_, kWhiskFull, kWhiskRest, 0}});

    stillMixer_ = addChild(Sprite::createWithSheetCell(kMixerSheet, {0, 0, kCell, kCell}));
    stillMixer_->setPosition(frame_.at(kMixerAt));
    // As a child, the body moves and hides with the mixer, and startMixer() can test a touch
    // against it in the mixer's own coordinates.
    stillBody_ = stillMixer_->addChild(Sprite::create(kMixerBody));
    stillBody_->setPosition(kBodyInMixer);
    // The running mixer plays cells 1 to 3 of the sheet for ever; its body and beaters are its
    // own children, in its own coordinates.
    runningMixer_ = addLoopingCells(*this, kMixerSheet, {{kCell, kCell}, 2, 3, 1}, 0.05, frame_.at(kMixerAt));
    runningMixer_->setVisible(false);
    runningMixer_->addChild(Sprite::create(kMixerBody))->setPosition(kBodyInMixer);
    beaterB_ = runningMixer_->addChild(Sprite::create("gfx/Mixer/4B.png"));
    beaterB_->setPosition({225, 120});
    beaterA_ = runningMixer_->addChild(Sprite::create("gfx/Mixer/4A.png"));
    beaterA_->setPosition({25, 120});

    frame_.roster(*this, {
                             {&bowlFront_, "gfx/SceneMenu3Step1/WadahAdonanDepan.png", {299, 83}, 0},
                             {&powderShadow_, "gfx/SceneMenu3Step1/BakingPowderBayangan.png", {918, 279}, 0},
                             {&bakingPowder_, "gfx/SceneMenu3Step1/BakingPowder.png", {918, 389}, 0},
                             {&sugarBowl_, "gfx/SceneMenu3Step1/GulaWadah.png", {691, 293}, 0},
                             {&sugarSpoon_, "gfx/SceneMenu3Step1/GulaSendok.png", {793, 429}, 0},
                             {&saltShadow_, "gfx/SceneMenu3Step1/SaltBayanagn.png", {683, 60}, 0},
                             {&salt_, "gfx/SceneMenu3Step1/Salt.png", {683, 122}, 0},
                             {&flourBag_, "gfx/SceneMenu3Step1/Tepung.png", {948, 152}, 0},
                             {&flourSpoon_, "gfx/SceneMenu3Step1/TepungSendokDepan.png", {1044, 274}, 0},
                             {&bottleShadow_, "gfx/SceneMenu3Step1/SusuBotolBayangan.png", {945, 214}, 0},
                             {&bottle_, "gfx/SceneMenu3Step1/SusuBotolDepan.png", {946, 355}, 0},
                         });
    // The grains belong to the spoon, so they travel with it while it is dragged and can still
    // slide off by an action of their own.
    sugar_ = children_.add(sugarSpoon_, file("Gula.png"), frame_.at({729, 425}));
    children_.add(flourSpoon_, file("TepungSendokBelakang.png"), frame_.at({996, 265}), -1);
    // Level -1 places the flour behind the front picture of the spoon, so it looks as if it lies
    // in the hollow.
    flour_ = children_.add(flourSpoon_, file("TepungSendok.png"), frame_.at({998, 269}), -1);
    children_.add(bottle_, file("SusuBotolBelakang.png"), frame_.at({946, 510}), -1);

    // It has no picture of its own; the frames of the pour animation give it one in pourMilk().
    milkPour_ = addChild(Sprite::createEmpty());
    milkPour_->setPosition(frame_.at({376, 257}));  // from the tipped bottle's mouth at (376, 357)
    auto eggs = frame_.pictures(*this, file("Telur.png"), kEggs, 0);
    std::copy(eggs.begin(), eggs.end(), eggs_.begin());
    frame_.roster(*this, {
                             {&shell1_, "gfx/SceneMenu3Step1/TelurPecah1.png", {304, 395}, 0},
                             {&shell2_, "gfx/SceneMenu3Step1/TelurPecah2.png", {244, 395}, 0},
                         });
    // One pair of shells serves the three eggs, which is why changeEgg() has to put them back
    // after each use.
    shell1_->setVisible(false);
    shell2_->setVisible(false);

    hintRing_ = addChild(ProgressDisplay::create(Sprite::create("gfx/Mixer/PerintahMixerLingkaran.png"),
                                                 ProgressType::Radial));
    hintRing_->setPosition(frame_.at(kMixerHint));
    frame_.roster(*this, {
                             {&hintArrow_, "gfx/Mixer/PerintahMixerPanah.png", kMixerHint, 0},
                             {&dimmer_, "gfx/BackgroundTransparan.png", {568, 320}, 0},
                         });
    hintArrow_->setVisible(false);
}

void SceneMenu3Step1::buildButtons() {
    // Level 1 keeps the buttons above the dimmer, which is at level 0 and is visible while they
    // are down.
    auto* group = addChild(ButtonGroup::create(), 1);
    handMixButton_ = group->addChild(ImageButton::create("gfx/Button/ButtonHandMixOn.png",
                                                         "gfx/Button/ButtonHandMixOff.png",
                                                         [this](Button* b) { ButtonHandMixCallback(b); }));
    handMixButton_->setPosition(frame_.at({368, 320}));
    machineMixButton_ = group->addChild(
        ImageButton::create("gfx/Button/ButtonMachineMixOn.png", "gfx/Button/ButtonMachineMixOff.png",
                            [this](Button* b) { ButtonMachineMixCallback(b); }));
    machineMixButton_->setPosition(frame_.at({768, 320}));
    // Live only once they have dropped in.
    handMixButton_->setEnabled(false);
    machineMixButton_->setEnabled(false);
}

// The pictures were built at their resting places. Here the tools and buttons go up and the stage
// 2 ingredients go right, out of view, before the opening lines are scheduled.
void SceneMenu3Step1::playOpening() {
    frame_.open();
    children_.attach();
    for (Node* b : {static_cast<Node*>(handMixButton_), static_cast<Node*>(machineMixButton_)})
        b->moveBy({0, kButtonPark});
    whiskSprite_->moveBy({0, kToolPark});
    stillMixer_->moveBy({0, kToolPark});
    for (Sprite* s : {eggs_[0], eggs_[1], eggs_[2], bottleShadow_, bottle_}) s->moveBy({kStage2Park, 0});
    dimmer_->setVisible(false);
    afterOpening();
}

void SceneMenu3Step1::afterOpening() {
    frame_.opened();
    // The bell sounds at 0.3 s and the title at 1.0 s; the instruction waits for the title line,
    // so the name given to waitForLine() must match the one in title().
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu3", 1.1), callBack([this] { subtitle(); })}));
}

void SceneMenu3Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu3Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu3");
}
void SceneMenu3Step1::subtitle() {
    TarveloAudio::playEffect("sfx/menu3_step1");
}

// The pouring sound is the one whose id is kept, because stopTuang() has to cut it when the bottle
// is done. The others play out by themselves, and an unknown value plays nothing.
void SceneMenu3Step1::soundEffects(int sound) {
    switch (sound) {
        case kSugar:
            TarveloAudio::playEffect("sfx/gula");
            break;
        case kPepper:
            TarveloAudio::playEffect("sfx/tuang_merica");
            break;
        case kEggCrack:
            TarveloAudio::playEffect("sfx/pecah_telur");
            break;
        case kWater:
            pouringSoundId_ = TarveloAudio::playEffect("sfx/tuang_air");
            break;
        default:
            break;
    }
}

void SceneMenu3Step1::stopTuang() {
    // An id of -1 means that no pour is sounding. Resetting it below makes a second call do
    // nothing.
    if (pouringSoundId_ == -1) return;
    TarveloAudio::stopEffect(pouringSoundId_);
    pouringSoundId_ = -1;
}

void SceneMenu3Step1::PowderParticle() {
    addPowderBurst(*bakingPowder_, file("BakingPowder.png"), kPowderMouth);
}

// ---- Touches ----

bool SceneMenu3Step1::onTouchBegan(Touch& touch) {
    // A frozen frame refuses the touch outright, which is how crackEgg() keeps a second egg from
    // being taken while the first is still falling.
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // The three attempts run on every accepted touch, whatever the earlier ones found. Their own
    // conditions decide which applies, and the touch is claimed even if it hits nothing.
    takeIngredient(p);
    takeWhisk(p);
    startMixer(p);
    return true;
}

// Takes at most one item per touch: the || chain stops at the first drag that accepts the point,
// so where pictures overlap, sugar wins over powder, salt and flour, and the bottle wins over the
// eggs.
bool SceneMenu3Step1::takeIngredient(Vec2 p) {
    if (stage_ == 1)
        return sugarDrag_.take(p) || powderDrag_.take(p) || saltDrag_.take(p) || flourDrag_.take(p);
    if (bottleDrag_.take(p)) return true;
    for (int i = 0; i < 3; ++i) {
        if (eggDrags_[i].take(p)) {
            selectedEgg_ = i;
            return true;
        }
    }
    return false;
}

// The move is offered to the five single drags without asking which is held, while the eggs need
// selectedEgg_ to pick theirs. An index of -1 means no egg.
void SceneMenu3Step1::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    for (Drag* d : {&powderDrag_, &sugarDrag_, &saltDrag_, &flourDrag_, &bottleDrag_}) d->follow(p);
    if (selectedEgg_ >= 0) eggDrags_[selectedEgg_].follow(p);
    if (whisk_.held()) stir(p);
}

// Lifting the finger silences the stirring loop but does not put the whisk down, so a later drag
// goes on stirring until mixingDone().
void SceneMenu3Step1::onTouchEnded(Touch& touch) {
    if (whiskingSoundId_ != -1) {
        TarveloAudio::stopEffect(whiskingSoundId_);
        whiskingSoundId_ = -1;
    }
    const double wait = dropIngredients(touch.location);
    // The count is tested after the drop, so the delay passed on belongs to the item that
    // completed the four. afterFourth() zeroes the count, so a later touch cannot start the slide
    // again.
    if (addedCount_ == 4) afterFourth(wait);
}

// Releases what is held and returns how long its pour will take. release() gives the index of the
// target that was hit, and the bowl is the single entry, so 0 means a hit. Without one the result
// is kWaitNone.
double SceneMenu3Step1::dropIngredients(Vec2 p) {
    const std::initializer_list<DropTarget> bowl = {{bowlBack_}};
    double wait = kWaitNone;
    if (stage_ == 1) {
        if (powderDrag_.release(p, bowl) == 0) {
            pourBakingPowder();
            wait = kWaitPowder;
        }
        if (sugarDrag_.release(p, bowl) == 0) {
            pourSugar();
            wait = kWaitSugar;
        }
        if (saltDrag_.release(p, bowl) == 0) {
            pourSalt();
            wait = kWaitSalt;
        }
        if (flourDrag_.release(p, bowl) == 0) {
            pourFlour();
            wait = kWaitFlour;
        }
        return wait;
    }
    if (bottleDrag_.release(p, bowl) == 0) {
        pourMilk();
        wait = kWaitMilk;
    }
    if (selectedEgg_ >= 0 && eggDrags_[selectedEgg_].held()) {
        if (eggDrags_[selectedEgg_].release(p, bowl) == 0) {
            crackEgg(selectedEgg_);
            wait = kWaitEgg;
        } else {
            // A miss forgets the egg at once. After a hit the index must survive, because
            // changeEgg() reads it half a second later and clears it then.
            selectedEgg_ = -1;
        }
    }
    return wait;
}

// If salt was the last item, the bowl slides after 2.6 s and the buttons drop 1 s later, at 3.6 s,
// when the 0.5 s slide has ended. Zeroing the count first prepares it for stage 2.
void SceneMenu3Step1::afterFourth(double wait) {
    addedCount_ = 0;
    runAction(Sequence::create({DelayTime::create(wait), callBack([this] { moveCenter(); }),
                                DelayTime::create(1), callBack([this] { moveDown(); })}));
}

// ---- Stage 1: the dry ingredients ----

void SceneMenu3Step1::pourBakingPowder() {
    // The box tips a quarter turn over the bowl, goes back to where its drag started and then
    // leaves to the right. The sound and the powder burst are hung on the moment it is tipped.
    ++addedCount_;
    soundSelector_ = kSugar;
    bakingPowder_->runAction(
        tip({.over = frame_.at({375, 361}),
             .tilt = -90,
             .hold = 1,
             .home = powderDrag_.start(),
             .away = {500, 0},
             .awaySeconds = 0.5,
             .tipped = {[this] { soundEffects(kSugar); }, [this] { PowderParticle(); }}}));
}

// The spoon tips over the bowl and heads for the sugar bowl, the grains slide off it by
// themselves, and the sugar bowl leaves with the spoon. The three run as separate actions and
// agree only by their timing.
void SceneMenu3Step1::pourSugar() {
    ++addedCount_;
    soundSelector_ = kSugar;
    sugarSpoon_->runAction(
        tip(spoonTip(frame_.at({390, 375}), sugarBowl_->position(), [this] { soundEffects(kSugar); })));
    sugar_->runAction(offTheSpoon(225));
    sugarBowl_->runAction(leavesWithSpoon());
}

void SceneMenu3Step1::pourSalt() {
    ++addedCount_;
    soundSelector_ = kPepper;
    // The jump has no travel, just two hops 20 high within 0.7 s, which shakes the salt in place
    // over the bowl.
    salt_->runAction(tip({.over = frame_.at({378, 411}),
                          .tilt = -135,
                          .turn = 0.2,
                          .holding = {JumpBy::create(0.7, {0, 0}, 20, 2)},
                          .home = frame_.at({844, 100}),
                          .away = {500, 0},
                          .awaySeconds = 0.5,
                          .tipped = {[this] { soundEffects(kPepper); }}}));
    addSmokePuff(*this, file("Gula.png"), bowlBack_->position() + Vec2(0, 50));
}

void SceneMenu3Step1::pourFlour() {
    ++addedCount_;
    soundSelector_ = kSugar;
    flourSpoon_->runAction(
        tip(spoonTip(frame_.at({380, 375}), flourBag_->position(), [this] { soundEffects(kSugar); })));
    flour_->runAction(offTheSpoon(175));
    flourBag_->runAction(leavesWithSpoon());
    // The dough rises by 90 as the flour falls, from design height 60 to 150, the height of the
    // mixed batter that replaces it.
    unmixedBatter_->runAction(Sequence::create({DelayTime::create(0.7), MoveBy::create(0.5, {0, 90})}));
}

// ---- The bowl slides, the tools ----

void SceneMenu3Step1::moveCenter() {
    TarveloAudio::playEffect("sfx/bahan_masuk2");
    // Every content keeps its offset from the bowl, read before the bowl moves.
    const float bowlX = bowlBack_->position().x;
    // An item keeps its distance from the bowl: in stage 1 the swirl at 305 is 6 to the right of
    // the bowl at 299, so it ends at 574.
    auto carry = [&](Node* n) {
        n->runAction(MoveTo::create(0.5, {kCentreX + (n->position().x - bowlX), n->position().y}));
    };
    for (Node* n : {static_cast<Node*>(bowlBack_), static_cast<Node*>(tablecloth_)})
        n->runAction(MoveTo::create(0.5, {kCentreX, n->position().y}));
    carry(bowlFront_);
    carry(mixedBatter_);
    // The swirl is carried in stage 1 only, because moveLeft() leaves it at the centre, where
    // stage 2 needs it again. The milk and the egg contents have to move in stage 2 alone.
    if (stage_ == 1) {
        carry(swirl_);
        carry(unmixedBatter_);
    } else {
        carry(milk_);
        for (Sprite* c : eggContents_) carry(c);
    }
}

void SceneMenu3Step1::moveDown() {
    TarveloAudio::playEffect("sfx/moveDown");
    for (ImageButton* b : {handMixButton_, machineMixButton_}) {
        // The buttons drop by the distance that raised them, and the back easing lets them
        // overshoot a little before they settle.
        b->runAction(easeBackOut(MoveBy::create(0.5, {0, -kButtonPark})));
        b->setEnabled(true);
    }
    dimmer_->setVisible(true);
}

void SceneMenu3Step1::moveUp() {
    for (ImageButton* b : {handMixButton_, machineMixButton_})
        b->runAction(easeBackIn(MoveBy::create(0.5, {0, kButtonPark})));
    dimmer_->setVisible(false);
}

void SceneMenu3Step1::ButtonHandMixCallback(Button*) {
    if (frame_.frozen()) return;
    // One tool per mixing: both buttons go dead until they drop in again.
    handMixButton_->setEnabled(false);
    machineMixButton_->setEnabled(false);
    TarveloAudio::playEffect("sfx/touch2");
    moveUp();
    whiskSprite_->runAction(MoveBy::create(1, {0, -kToolPark}));
    toolReady_ = true;
    // This tag also replaces the kUsed left by stage 1, which is what lets takeWhisk() accept the
    // whisk a second time.
    whiskSprite_->setTag(kToolBrought);
}

void SceneMenu3Step1::ButtonMachineMixCallback(Button*) {
    if (frame_.frozen()) return;
    handMixButton_->setEnabled(false);
    machineMixButton_->setEnabled(false);
    moveUp();
    stillMixer_->runAction(MoveBy::create(1, {0, -kToolPark}));
    hintRing_->setVisible(true);
    hintRing_->setPercentage(0);
    // One fill lasts 1 s and ends by emptying the ring. Two fills after a 1 s wait match the two
    // turns of the arrow, and both begin when the mixer has finished coming down.
    auto fillOnce = Sequence::create(
        {ProgressFromTo::create(1, 0, 100), callBack([this] { hintRing_->setPercentage(0); })});
    hintRing_->runAction(Sequence::create({DelayTime::create(1), Repeat::create(fillOnce, 2)}));
    hintArrow_->runAction(Sequence::create({Hide::create(), DelayTime::create(1), Show::create(),
                                            Repeat::create(RotateBy::create(1, 360), 2), Hide::create()}));
    toolReady_ = true;
    stillMixer_->setTag(kToolBrought);
    TarveloAudio::playEffect("sfx/touch2");
}

// ---- Mixing with the whisk ----

void SceneMenu3Step1::fadeStageContents() {
    // Fades just what the current stage added. The mixed batter is left alone, since in stage 2 it
    // is already in the bowl and goes on growing.
    if (stage_ == 1) {
        unmixedBatter_->runAction(FadeOut::create(1));
        return;
    }
    milk_->runAction(FadeOut::create(1));
    for (Sprite* c : eggContents_) c->runAction(FadeOut::create(1));
}

void SceneMenu3Step1::takeWhisk(Vec2 p) {
    // Until its button is pressed the whisk hangs 1000 higher, beyond the reach of a finger, so
    // its box is enough of a test. The tag bars it while it flies away after mixing.
    if (!whiskSprite_->boundingBox().containsPoint(p) || whiskSprite_->tag() == ItemTag::kUsed) return;
    whisk_.take();
    whiskSprite_->initWithFile(kWhiskInUse);
    whiskSprite_->setPositionX(kCentreX);
    fadeStageContents();
}

// Runs on each move while the whisk is held: it places the whisk, turns the swirl towards the
// finger, counts the movement and lets batter and swirl grow to the size for the new count. Past
// the stage's limit it hands over to mixingDone().
void SceneMenu3Step1::stir(Vec2 p) {
    if (whiskingSoundId_ == -1) whiskingSoundId_ = TarveloAudio::playEffect("sfx/kocok_telur", true);
    const float o = static_cast<float>(frame_.offset());
    // With an offset of 0, a finger at height 200 puts the whisk at 275, while one at 230 is
    // outside the band and leaves its height as it was.
    if (o + kWhiskBandLow < p.y && p.y < o + kWhiskBandHigh) whiskSprite_->setPositionY(p.y + kWhiskHold);
    if (kWhiskLeft < p.x && p.x < kWhiskRight) {
        whiskSprite_->setPositionX(p.x);
        whiskSprite_->setRotation(kWhiskTilt * (kCentreX - p.x));
    }
    const Vec2 d = p - swirl_->position();
    const float towards = static_cast<float>(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
    swirl_->setVisible(true);
    // Converts an angle measured from the right into the sprite's rotation: a finger directly
    // above the swirl gives 90 - 90 = 0, and one directly to its right gives 90.
    swirl_->setRotation(90 - towards);
    mixedBatter_->setVisible(true);
    // The scale is read once before step() and once after it. Setting the first and animating to
    // the second makes the growth start from the current count, even if an earlier growth was
    // still running.
    const float now = mixingScale(whisk_.steps());
    mixedBatter_->setScale(now);
    swirl_->setScale(now);
    swirl_->setOpacity(150);
    whisk_.step(p);
    const float next = mixingScale(whisk_.steps());
    mixedBatter_->runAction(ScaleTo::create(0.5, next));
    swirl_->runAction(Spawn::create({RotateBy::create(0.5, 90), ScaleTo::create(0.5, next)}));
    if (whisk_.steps() > (stage_ == 1 ? kStage1Stirs : kStage2Stirs)) mixingDone();
}

// Ends the whisk path for either stage. Putting the whisk down stops further calls of stir(), and
// the kUsed tag keeps a touch from picking it up as it leaves.
void SceneMenu3Step1::mixingDone() {
    if (stage_ == 2) whisk_.setSteps(kStage2Stirs);  // exactly 1.0
    whisk_.putDown();
    whiskSprite_->setTag(ItemTag::kUsed);
    TarveloAudio::playEffect("sfx/result_2");
    whiskSprite_->initWithFile(kWhiskFull);
    whiskSprite_->setPosition(frame_.at(kWhiskLift));
    whiskSprite_->setRotation(0);
    whiskSprite_->runAction(MoveBy::create(1, {0, kToolPark}));
    swirl_->runAction(FadeOut::create(0.2));
    if (stage_ == 1) {
        // The bowl waits 1 s for the whisk to fly off, then slides left, and the stage 2
        // ingredients come in 1 s after that.
        runAction(Sequence::create({DelayTime::create(1), callBack([this] { moveLeft(); }),
                                    DelayTime::create(1), callBack([this] { Bahan2Masuk(); })}));
        return;
    }
    // nextGesture() returns nothing once this is set, so no hint appears during the ending. The
    // 1.5 s before closing covers the 0.5 s wait and 1 s slide in moveClosing().
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { moveClosing(); }),
                                DelayTime::create(1.5), callBack([this] { playClosing(); })}));
}

// ---- Mixing with the electric mixer ----

void SceneMenu3Step1::hideHints() {
    // Their own timelines would show them again over the running mixer.
    hintRing_->stopAllActions();
    hintArrow_->stopAllActions();
    hintRing_->setVisible(false);
    hintArrow_->setVisible(false);
}

void SceneMenu3Step1::startMixer(Vec2 p) {
    // The body is a child of the mixer, so its box is in the mixer's coordinates and the touch has
    // to be converted before the test.
    const Vec2 local = stillMixer_->convertToNodeSpace(p);
    if (!stillBody_->boundingBox().containsPoint(local) || !stillMixer_->isVisible() || !toolReady_ ||
        stillMixer_->tag() == ItemTag::kUsed)
        return;
    TarveloAudio::playEffect("sfx/mixer");
    hideHints();
    stillMixer_->setVisible(false);
    // Hiding and tagging the still mixer keep a second touch from starting it again. The tag goes
    // on barring it after ubahMixer() shows it, until the button is pressed for the next stage.
    stillMixer_->setTag(ItemTag::kUsed);
    runningMixer_->setVisible(true);
    fadeStageContents();
    if (stage_ == 1) {
        mixedBatter_->setVisible(true);
        swirl_->setVisible(true);
        // The starting size is set from the old count before setSteps() jumps to the stage's
        // total. In the other order the batter would already be at its final size and would not
        // grow.
        mixedBatter_->setScale(mixingScale(whisk_.steps()));
        swirl_->setScale(mixingScale(whisk_.steps()));
        whisk_.setSteps(kStage1Stirs);
        // The 4.2 s are the 4 s of mixing plus the 0.2 s fade of the swirl. The bowl and the mixer
        // then leave together, and the ingredients follow 1 s later.
        runAction(Sequence::create({DelayTime::create(4.2), callBack([this] { moveLeft(); }),
                                    callBack([this] { ubahMixer(); }), DelayTime::create(1),
                                    callBack([this] { Bahan2Masuk(); })}));
    } else {
        whisk_.setSteps(kStage2Stirs);
        frame_.setNextScene(1);
        runAction(Sequence::create({DelayTime::create(4.2), callBack([this] { moveClosing(); }),
                                    callBack([this] { ubahMixer(); }), DelayTime::create(1),
                                    callBack([this] { playClosing(); })}));
    }
    const float target = mixingScale(whisk_.steps());
    // The swirl was faded out at the end of stage 1, so its opacity has to be restored before it
    // turns again.
    swirl_->setOpacity(150);
    mixedBatter_->runAction(ScaleTo::create(4, target));
    swirl_->runAction(Sequence::create(
        {Spawn::create({RotateBy::create(4, 1440), ScaleTo::create(4, target)}), FadeOut::create(0.2)}));
    // Ten shakes of 0.4 s fill the same 4 s as the growth and the four turns of the swirl, and
    // each shake ends where it began.
    for (Sprite* beater : {beaterA_, beaterB_})
        beater->runAction(Repeat::create(
            Sequence::create({MoveBy::create(0.2, {5, 0}), MoveBy::create(0.2, {-5, 0})}), 10));
}

// The still picture takes the place of the running one and rises by kToolPark, the distance it
// came down, so the next press of its button lands it in the same spot.
void SceneMenu3Step1::ubahMixer() {
    stillMixer_->setVisible(true);
    runningMixer_->setVisible(false);
    stillMixer_->runAction(MoveBy::create(1, {0, kToolPark}));
}

void SceneMenu3Step1::moveLeft() {
    TarveloAudio::playEffect("sfx/bahan_masuk2");
    // Read before the moves start, as in moveCenter(): mixed batter that sits 2 to the right of
    // the bowl ends at 292 when the bowl reaches 290.
    const float bowlX = bowlBack_->position().x;
    for (Node* n : {static_cast<Node*>(bowlBack_), static_cast<Node*>(tablecloth_)})
        n->runAction(MoveTo::create(0.5, {kLeftX, n->position().y}));
    for (Node* n : {static_cast<Node*>(bowlFront_), static_cast<Node*>(mixedBatter_)})
        n->runAction(MoveTo::create(0.5, {kLeftX + (n->position().x - bowlX), n->position().y}));
}

// ---- Stage 2: milk and eggs ----

void SceneMenu3Step1::Bahan2Masuk() {
    // From here the touch, pour and mixing methods take their stage 2 branches. It is set after
    // the bowl has slid back, not when the mixing ends.
    stage_ = 2;
    TarveloAudio::playEffect("sfx/menu3_step2");
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* s : {bottle_, eggs_[0], eggs_[1], eggs_[2]})
        s->runAction(MoveBy::create(1, {-kStage2Park, 0}));
}

void SceneMenu3Step1::pourMilk() {
    ++addedCount_;
    soundSelector_ = kWater;
    bottle_->runAction(tip({.over = frame_.at({550, 310}),
                            .tilt = -75,
                            .hold = 2.4,
                            .away = {1000, 0},
                            .tipped = {[this] { soundEffects(kWater); }},
                            .ending = {[this] { stopTuang(); }}}));
    // The stream begins 1 s in and is scaled to nothing after its second pass, as its last frame
    // would otherwise stay in the air.
    milkPour_->runAction(
        Sequence::create({DelayTime::create(1), Repeat::create(Animate::create(milkPourAnimation_), 2),
                          ScaleTo::create(0, 0)}));
    milk_->runAction(Sequence::create({DelayTime::create(1), Show::create(), MoveBy::create(2.4, {0, 65})}));
}

// The frame stays frozen until the content has landed, since changeEgg() finds its egg through
// selectedEgg_ and another touch could change that. The landing comes 2.0 s after the drop, within
// the 2.2 s of kWaitEgg.
void SceneMenu3Step1::crackEgg(int egg) {
    frame_.freeze();
    ++addedCount_;
    soundSelector_ = kEggCrack;
    soundEffects(kEggCrack);
    eggs_[egg]->runAction(MoveTo::create(0.5, frame_.at(kEggOnBowl)));
    runAction(Sequence::create({DelayTime::create(0.5), callBack([this] { changeEgg(); })}));
}

void SceneMenu3Step1::changeEgg() {
    const int i = selectedEgg_;
    if (i < 0) return;
    eggs_[i]->setVisible(false);
    // Fades a shell in, turns and parts it, fades it out, then undoes turn and shift in no time,
    // ready for the next egg. That takes 1.7 s, and with the 0.5 s flight before it makes the 2.2
    // s of kWaitEgg.
    auto halves = [](Sprite* shell, float turn, float away) {
        shell->setVisible(true);
        shell->setOpacity(0);
        shell->runAction(Sequence::create(
            {FadeIn::create(0.2), Spawn::create({RotateTo::create(1, turn), MoveBy::create(1, {away, 0})}),
             FadeOut::create(0.5), RotateTo::create(0, 0), MoveBy::create(0, {-away, 0})}));
    };
    halves(shell2_, 45, -25);
    halves(shell1_, -45, 25);
    Sprite* content = eggContents_[i];
    content->setVisible(true);
    content->setScale(0.5f);
    const float fi = static_cast<float>(i);
    content->runAction(Sequence::create(
        {DelayTime::create(0.5),
         Spawn::create({MoveBy::create(1, {30 * fi, -250 - 25 * fi}), ScaleTo::create(1, 1)}),
         callBack([this] { unfreeze(); })}));
    selectedEgg_ = -1;
}

void SceneMenu3Step1::moveClosing() {
    TarveloAudio::playEffect("sfx/feedback_nice_work");
    // The milk and the egg contents are left out because mixing has already faded them away.
    for (Node* n : {static_cast<Node*>(bowlBack_), static_cast<Node*>(tablecloth_),
                    static_cast<Node*>(bowlFront_), static_cast<Node*>(mixedBatter_)})
        n->runAction(Sequence::create({DelayTime::create(0.5), MoveBy::create(1, {1000, 0})}));
}

// Reached both from the timed ends of mixing and from the callback given to frame_.build(). The
// frame is closed before it is left.
void SceneMenu3Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu3Step1::afterClosing() {
    frame_.leave(*this);
}

// Picks the gesture to demonstrate by testing the latest phase first: a tool that has been brought
// in, then the buttons, then the ingredients. An empty gesture means there is nothing to show.
hint::Gesture SceneMenu3Step1::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    // Stirring counts in a band over the bowl's middle; the rub begins on the whisk.
    if (whiskSprite_->tag() == kToolBrought) return hint::Rub{Rect(frame_.at({510, 175}), Size(180, 110))};
    if (stillMixer_->tag() == kToolBrought && stillMixer_->isVisible())
        return hint::Tap{HintHand::centre(*stillBody_, *this)};
    if (handMixButton_->isEnabled() && hint::onStage(*handMixButton_))
        return hint::Tap{handMixButton_->position()};
    const Vec2 bowl = bowlBack_->position();
    // The order of the list is the order of the hints, so sugar is suggested first in stage 1 and
    // the bottle in stage 2, and an item that is not ready is passed over.
    const auto ingredients = stage_ == 1
                                 ? std::vector<const Sprite*>{sugarSpoon_, bakingPowder_, salt_, flourSpoon_}
                                 : std::vector<const Sprite*>{bottle_, eggs_[0], eggs_[1], eggs_[2]};
    for (const Sprite* s : ingredients)
        if (hint::ready(*s)) return hint::Glide{s->position(), bowl};
    return {};
}
