/*
 * Runs a blender step: two bowls of fruit and a milk carton are tipped into the jar in any order,
 * the lid is dragged on, and the button is pressed once to start and once to stop. The blender
 * stands lowered while it is filled. The third ingredient schedules the lid's entrance together
 * with the blender's rise, and the closed lid leads on to the button. The second press shows the
 * blended juice and closes the scene. Drops, timed callbacks and touches share the ingredient
 * count, the lid delay and the list of fruit pieces in the jar.
 */
#include "scenes/recipe7/scene_menu7_step1.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/tip.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu7Step1/"};

constexpr Vec2 kMangoes[10] = {{726, 302}, {755, 294}, {798, 296}, {843, 302}, {856, 278},
                               {807, 269}, {768, 268}, {831, 310}, {775, 305}, {721, 271}};
constexpr Vec2 kOranges[6] = {{789, 155}, {850, 142}, {745, 138}, {809, 120}, {698, 123}, {767, 102}};
// Shared by the juice and the blended picture, so that the second replaces the first in place.
constexpr Vec2 kJuiceAt{291, 257};
// The closed height is used for building the lid, for the blender's own check, for the final glide
// and for the hint, so it has to stay one value.
constexpr float kLidClosedY = 400;
constexpr Vec2 kLidWaiting{885, 200};
// How far the blender stands below its built position during filling. Whatever is placed in or
// over the jar in that time has to be lowered by the same amount, as dropFruit and dropMilk do.
constexpr float kBlenderDrop = 125;
constexpr float kJuiceDepth = 250;

constexpr int kSoundMove = 1;  // "sfx/pindah"
constexpr int kSoundPour = 2;  // "sfx/tuang_air"

Ref<Animation> twoCells(const std::string& sheet, float w, float h, double delay) {
    return Animation::fromSheet(sheet, SheetGrid{{w, h}, 2, 2}, delay);
}

}  // namespace

Ref<Scene> SceneMenu7Step1::scene() {
    return wrapInScene<SceneMenu7Step1>(kName);
}

bool SceneMenu7Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    blendA_ = twoCells(file("AnimBlenderA.png"), 320, 320, 0.1);
    blendB_ = twoCells(file("AnimBlenderB.png"), 350, 350, 0.1);
    pour_ = twoCells(file("AnimTuangAdonan.png"), 150, 200, 0.1);
    buttonBlink_ = twoCells(file("BlenderButtonSprite.png"), 60, 60, 0.2);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&cloth_, "gfx/BG/BG71Taplak.png", {288, 50}, 0},
                             {&base_, "gfx/SceneMenu7Step1/BlenderDudukan.png", {288, 111}, 0},
                             {&jarBack_, "gfx/SceneMenu7Step1/BlenderBelakang.png", {263, 303}, 0},
                         });
    // The jar's contents show only inside the jar: the stencil is a copy of the juice at rest;
    // the pieces that fall in go behind the juice, which rises over them.
    jarMask_.build(*this, 0);
    auto juice = Sprite::create(file("BlenderIsi1.png"));
    juice->setPosition(frame_.at(kJuiceAt));
    juice_ = jarMask_.add(juice);
    juice_->setLocalZOrder(1);
    // Makes a sprite without a picture, to be filled by an animation later: the two whirls and the
    // milk stream.
    auto empty = [&](Vec2 p, int z) {
        auto* s = addChild(Sprite::createEmpty(), z);
        s->setPosition(frame_.at(p));
        return s;
    };
    frame_.roster(*this, {{&blended_, "gfx/SceneMenu7Step1/BlenderIsi2GantiWarna.png", kJuiceAt, 0}});
    blended_->setVisible(false);
    whirlA_ = empty({293, 240}, 0);
    whirlB_ = empty({291, 274}, 0);
    // The jar's front and the lid come after the juice and the whirls, so that at equal z the
    // contents lie behind the glass.
    frame_.roster(*this, {
                             {&jarFront_, "gfx/SceneMenu7Step1/BlenderDepan.png", {302, 240}, 0},
                             {&lid_, "gfx/SceneMenu7Step1/BlenderTutup.png", {285, kLidClosedY}, 0},
                         });
    button_ = addChild(Sprite::createWithSheetCell(file("BlenderButtonSprite.png"), {0, 0, 60, 60}), 0);
    button_->setPosition(frame_.at({289, 45}));
    frame_.roster(*this, {
                             {&mangoShadow_, "gfx/SceneMenu7Step1/ManggaMangkokBayangan.png", {789, 216}, 0},
                             {&mangoBowl_, "gfx/SceneMenu7Step1/ManggaMangkokBelakang.png", {791, 302}, 0},
                         });
    for (int i = 0; i < 10; ++i)
        mangoes_[i] = children_.add(mangoBowl_, file("Mangga.png"), frame_.at(kMangoes[i]));
    children_.add(mangoBowl_, file("ManggaMangkokDepan.png"), frame_.at({792, 245}));
    frame_.roster(*this, {
                             {&orangeShadow_, "gfx/SceneMenu7Step1/JerukMangkokBayangan.png", {771, 64}, 0},
                             {&orangeBowl_, "gfx/SceneMenu7Step1/JerukMangkokBelakang.png", {772, 153}, 0},
                         });
    for (int i = 0; i < 6; ++i)
        oranges_[i] = children_.add(orangeBowl_, file("Jeruk.png"), frame_.at(kOranges[i]));
    children_.add(orangeBowl_, file("JerukMangkokDepan.png"), frame_.at({770, 97}));
    frame_.roster(*this, {
                             {&milkShadow_, "gfx/SceneMenu7Step1/SusuBayangan.png", {993, 121}, 0},
                             {&carton_, "gfx/SceneMenu7Step1/SusuBelakang.png", {980, 363}, 0},
                         });
    milkLevel_ = children_.add(carton_, file("1.png"), frame_.at({989, 230}));
    cartonFront_ = children_.add(carton_, file("SusuDepan.png"), frame_.at({1010, 236}));
    // At z 2 the stream lies between the carton, held at 1, and the jar's front, which dropMilk
    // raises to 3 while pouring.
    stream_ = empty({384, 350}, 2);

    // The stencil is listed with the juice because a mask left behind would clip the contents in
    // the wrong place. The whirls and the blended picture are not listed: they are seen only after
    // the blender has risen, and were placed for that position.
    blender_.attach({.moving = {jarBack_, button_, jarFront_, base_, juice_, jarMask_.stencil(), cloth_},
                     .lid = lid_,
                     .button = button_,
                     .lidClosedY = frame_.at({0, kLidClosedY}).y,
                     .buttonBlink = buttonBlink_});
    const auto bowl = [](Sprite* item, Sprite* shadow) {
        return Drag({.item = item, .shadow = shadow, .zWhileHeld = 1, .zOnMiss = 1, .squash = SquashRules{}});
    };
    mangoDrag_ = bowl(mangoBowl_, mangoShadow_);
    orangeDrag_ = bowl(orangeBowl_, orangeShadow_);
    // The carton is made of a back and a front picture, so its drag uses the same two-part test as
    // onTouchBegan.
    milkDrag_ = Drag({.item = carton_,
                      .shadow = milkShadow_,
                      .zWhileHeld = 1,
                      .zOnMiss = 1,
                      .squash = SquashRules{},
                      .grabs = [this](Vec2 p) {
                          return holdsInside(carton_, cartonFront_, p);
                      }});
    // A lid that misses the jar returns to the fixed waiting place, which is also where its
    // entrance ends.
    lidDrag_ = Drag({.item = lid_,
                     .zWhileHeld = 1,
                     .miss = Miss::JumpTo,
                     .restingPlace = frame_.at(kLidWaiting),
                     .squash = SquashRules{}});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu7Step1::playOpening() {
    frame_.open();
    children_.attach();
    milkLevelOrigin_ = milkLevel_->position();
    milkStages_.attach(milkLevel_);
    // Puts the lid at (1385, 200) in design coordinates. Its entrance in onTouchEnded moves it 500
    // left to (885, 200), which is kLidWaiting; the three values have to change together.
    lid_->setPosition(lid_->position() + Vec2(1100, -200));
    // Sets the juice up for the rise that dropMilk starts; until then the jar is to look empty of
    // it.
    jarMask_.lower(kJuiceDepth);
    blender_.moveBy(-kBlenderDrop);
    afterOpening();
}

void SceneMenu7Step1::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu7", 1.4), callBack([this] { subtitle(); }),
                                waitForLine("sfx/menu7_step1", 1.4), callBack([this] { subtitle2(); })}));
}

void SceneMenu7Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu7Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu7");
}
void SceneMenu7Step1::subtitle() {
    TarveloAudio::playEffect("sfx/menu7_step1");
}
void SceneMenu7Step1::subtitle2() {
    TarveloAudio::playEffect("sfx/menu7_step1add");
}

void SceneMenu7Step1::sooundEffect(int mode) {
    if (mode == kSoundMove) TarveloAudio::playEffect("sfx/pindah");
    // Only the pouring sound's id is kept, because it is the one that has to be cut off when the
    // carton is lifted.
    if (mode == kSoundPour) pourSoundId_ = TarveloAudio::playEffect("sfx/tuang_air");
}

void SceneMenu7Step1::stopEffectTuang() {
    // -1 marks that no pouring sound is to be stopped. Resetting it below makes a repeated call
    // harmless.
    if (pourSoundId_ == -1) return;
    TarveloAudio::stopEffect(pourSoundId_);
    pourSoundId_ = -1;
}

void SceneMenu7Step1::ubahIsi() {
    // Read before next() advances the stages, hence the + 1.
    milkLevelStep_ = milkStages_.number() + 1;
    milkStages_.next();
}

void SceneMenu7Step1::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

// Brings the blender back up by the distance playOpening lowered it. The fruit pieces were created
// after blender_.attach, so they are not among its moving parts and are passed separately.
void SceneMenu7Step1::moveEffect2() {
    TarveloAudio::playEffect("sfx/bahan_masuk2");
    blender_.moveBy(kBlenderDrop);
    blender_.moveAlso(kBlenderDrop, fruitPieces_);
}

void SceneMenu7Step1::afterBlend() {
    blender_.blinkButton();
}

bool SceneMenu7Step1::takeLid(Vec2 p) {
    // A closed lid is refused before the drag sees the touch, so it cannot be pulled off again
    // during blending.
    return !blender_.lidClosed() && lidDrag_.take(p);
}

bool SceneMenu7Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    // The first item under the finger decides; one that is still moving refuses the touch.
    for (Drag* d : {&orangeDrag_, &mangoDrag_}) {
        if (!d->item()->boundingBox().containsPoint(p)) continue;
        return d->take(p);
    }
    // The carton's test comes after the bowls and before the lid; the button is tried only when
    // none of these was touched.
    if (holdsInside(carton_, cartonFront_, p)) return milkDrag_.take(p);
    if (lid_->boundingBox().containsPoint(p)) return takeLid(p);
    if (blender_.acceptPress(p)) pressButton();
    return true;
}

// The first press starts the mixer, the second one stops it and ends the step. blending_ tells
// them apart and is not set back here.
void SceneMenu7Step1::pressButton() {
    const Blender::Whirl a{whirlA_, blendA_}, b{whirlB_, blendB_};
    if (!blending_) {
        blending_ = true;
        // The whirl animations stand in for the juice from here on; the blended picture takes
        // their place after the second press.
        juice_->setVisible(false);
        blender_.startMixer(*this, a, b, [this] { afterBlend(); });
        return;
    }
    blender_.stopMixer(a, b);
    blended_->setVisible(true);
    // Also silences the hint hand, since nextGesture returns nothing once the next scene is 1.
    frame_.setNextScene(1);
    // The scene closes from the end of this sequence, after 0.5 + 0.7 = 1.2 seconds, so the lid is
    // seen leaving first.
    lid_->runAction(Sequence::create({DelayTime::create(0.5), callBack([this] { moveEffect(); }),
                                      MoveBy::create(0.7, {-700, 0}), callBack([this] { playClosing(); })}));
}

void SceneMenu7Step1::onTouchMoved(Touch& touch) {
    for (Drag* d : {&mangoDrag_, &orangeDrag_, &milkDrag_, &lidDrag_}) d->follow(touch.location);
}

// Tips a bowl and replaces each fruit by a copy inside the jar's mask. Input stays frozen until
// the bowl is upright again, when the callback unfreezes it.
void SceneMenu7Step1::dropFruit(Fruit fruit) {
    const bool mango = fruit == Fruit::Mango;
    Sprite* bowl = mango ? mangoBowl_ : orangeBowl_;
    frame_.freeze();
    soundMode_ = kSoundMove;
    // The callbacks below capture this copy, because a later drop may overwrite soundMode_ while
    // they are still pending.
    const int mode = soundMode_;
    ++ingredientsAdded_;
    // Has to outlast the landing: the last mango settles at 1.5 + 0.9 + 0.75 = 3.15 seconds, the
    // last orange at 2.75. The gap of 0.6 between the two delays equals the gap between their hold
    // times. A later drop overwrites the value, so the third ingredient decides the wait.
    lidDelay_ = mango ? 4.7 : 4.1;
    bowl->runAction(tip({.over = frame_.at({400, 400}),
                         .tilt = -60,
                         .toAngle = true,
                         .hold = mango ? 2.2 : 1.6,
                         .away = {1000, 0},
                         .tipped = {[this] { jarFront_->setLocalZOrder(3); }},
                         .ending = {[this] { jarFront_->setLocalZOrder(0); }},
                         .upright = {[this] { unfreeze(); }, [this] { moveEffect(); }}}));
    const int count = mango ? 10 : 6;
    const Vec2 mouth = mango ? Vec2(20, 70) : Vec2(20, 80);
    for (int i = 0; i < count; ++i) {
        Sprite* piece = mango ? mangoes_[i] : oranges_[i];
        // Piece i is hidden after 0.5 + 0.1i + 0.5 + 0.5 = 1.5 + 0.1i seconds, the same moment its
        // copy is shown in the jar. The moves are in the bowl's own space.
        piece->runAction(Sequence::create(
            {DelayTime::create(0.5 + 0.1 * i),
             Spawn::create({RotateBy::create(0.5, mango ? -180 : -135), MoveTo::create(0.5, mouth)}),
             Spawn::create({RotateTo::create(0.5, mango ? -90 : 90), MoveBy::create(0.5, {-220, -50})}),
             Hide::create()}));
        const int x = GlobalVar::getRandom(225, 350);
        const int y = GlobalVar::getRandom(170, 250);
        auto copy = Sprite::create(file(mango ? "Mangga.png" : "Jeruk.png"));
        // The random spot is meant for the raised blender, so the drop is taken off: a y of 200
        // becomes 75 now and returns to 200 in moveEffect2.
        copy->setPosition(frame_.at({static_cast<float>(x), static_cast<float>(y) - kBlenderDrop}));
        copy->setScaleX(1.2f);
        copy->setScaleY(0.8f);
        // Joining the mask's group clips the copy to the jar, and z 0 keeps it behind the juice at
        // 1.
        jarMask_.group()->addChild(copy, 0);
        fruitPieces_.push_back(copy);
        copy->runAction(Sequence::create({Hide::create(), DelayTime::create(1.5 + 0.1 * i), Show::create(),
                                          easeElasticOut(ScaleTo::create(0.75, 1.0f)),
                                          callBack([this, mode] { sooundEffect(mode); })}));
    }
}

// Runs the carton, its milk level, the stream and the juice side by side. Unlike dropFruit it does
// not freeze input.
void SceneMenu7Step1::dropMilk() {
    ++ingredientsAdded_;
    soundMode_ = kSoundPour;
    const int mode = soundMode_;
    lidDelay_ = 4.5;
    carton_->runAction(
        tip({.over = frame_.at({425, 375}),
             .tilt = -65,
             .hold = 2,
             .home = frame_.at({830, 285}),
             .away = {500, 0},
             .awaySeconds = 0.5,
             .tipped = {[this] { jarFront_->setLocalZOrder(3); }, [this, mode] { sooundEffect(mode); }},
             .ending = {[this] { jarFront_->setLocalZOrder(0); }, [this] { stopEffectTuang(); }},
             .upright = {[this] { moveEffect(); }}}));
    // The waits add up to 3 seconds, with changes at 0.5, 0.75, 1, 2, 2.5 and 3. The level is
    // hidden at 3 seconds as well, so both lines have to be retimed together.
    runAction(Sequence::create(afterEachWait({0.5, 0.25, 0.25, 1.0, 0.5, 0.5}, [this] { ubahIsi(); })));
    milkLevel_->runAction(Sequence::create({DelayTime::create(3), Hide::create()}));
    // The stream was placed for the raised blender; lowering it from 350 to 225 fits the jar as it
    // stands now.
    stream_->setPosition(stream_->position() - Vec2(0, kBlenderDrop));
    stream_->runAction(
        Sequence::create({DelayTime::create(1), Repeat::create(Animate::create(pour_), 10), Hide::create()}));
    // Rises from second 1 to second 3, starting together with the stream and ending when the
    // carton's level is hidden.
    juice_->runAction(Sequence::create({DelayTime::create(1), jarMask_.rise(2)}));
}

void SceneMenu7Step1::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (mangoDrag_.release(p, {{jarBack_}}) == 0) dropFruit(Fruit::Mango);
    if (orangeDrag_.release(p, {{jarBack_}}) == 0) dropFruit(Fruit::Orange);
    if (milkDrag_.release(p, {{jarBack_}}) == 0) dropMilk();
    // The lid lands at the height given to blender_.attach, and the blinking button then invites
    // the first press.
    if (lidDrag_.release(p, {{jarBack_}}) == 0) {
        lid_->runAction(MoveTo::create(0.5, frame_.at({285, kLidClosedY})));
        blender_.blinkButton();
    }
    if (ingredientsAdded_ == 3) {
        // Without the reset, the next touch end, such as letting go of the lid, would send the lid
        // in again.
        ingredientsAdded_ = 0;
        // The wait lets the last ingredient finish; the blender rises just before the lid slides
        // in, so the lid meets the jar at its full height.
        lid_->runAction(Sequence::create({DelayTime::create(lidDelay_), callBack([this] { moveEffect2(); }),
                                          MoveBy::create(0.5, {-500, 0})}));
    }
}

void SceneMenu7Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu7Step1::afterClosing() {
    frame_.leave(*this);
}

// Goes from the latest stage back to the earliest. The lid comes before the ingredients because it
// is on stage only once these are in.
hint::Gesture SceneMenu7Step1::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (blender_.offersPress()) return hint::Tap{button_->position()};
    const Vec2 jar = jarBack_->position();
    if (hint::onStage(*lid_) && !blender_.lidClosed() && lid_->numberOfRunningActions() == 0)
        return hint::Glide{lid_->position(), frame_.at({285, kLidClosedY})};
    for (const Sprite* s : {mangoBowl_, orangeBowl_, carton_})
        if (hint::ready(*s)) return hint::Glide{s->position(), jar};
    return {};
}
