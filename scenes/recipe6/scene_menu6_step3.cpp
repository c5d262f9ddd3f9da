/*
 * Plays a cooking step as three phases held in phase_: adding ingredients, stirring, pouring. init
 * builds the sprites, then the drags that point at them, then the frame, hint hand and finish, and
 * last shifts the plates and spatula off to the right. The touch handlers branch on the phase; a
 * successful drop starts timed animations and the fifth one opens stirring. The loose pieces meet
 * in panContents_, which stirring fades and shrinks until the sauce replaces them. A kUsed tag,
 * set as soon as an item has done its part, keeps touches and the hint hand away from it.
 */
#include "scenes/recipe6/scene_menu6_step3.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/tip.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu6Step3/"};

// The last entry of each layout, slice 5, is the anchor buildPlate measures from. Changing it
// shifts the other five slices on the plate and leaves slice 5 where it was.
constexpr Vec2 kOnionLayout[6] = {{650, 266}, {687, 250}, {627, 250}, {664, 232}, {628, 228}, {682, 213}};
constexpr Vec2 kTomatoLayout[6] = {{642, 253}, {658, 243}, {618, 232}, {674, 229}, {630, 213}, {633, 243}};
// The count has to stay equal to the size of beef_, since buildRoster copies the resulting sprites
// into that fixed array.
constexpr Vec2 kBeef[11] = {{209, 270}, {247, 279}, {268, 248}, {231, 237}, {193, 246}, {209, 216},
                            {263, 211}, {308, 231}, {308, 269}, {283, 286}, {339, 245}};
constexpr float kSliceScale = 0.75f;

constexpr float kPlatesPark = 700;    // the pasta plates wait to the right until the sauce is made
constexpr float kSpatulaPark = 1000;  // the spatula waits to the right until everything is in
constexpr float kLeave = 1000;        // how far a used ingredient leaves to the right

/// Over the pan, where the margarine and the small plates tip in.
constexpr Vec2 kOverPan{266, 400};
constexpr int kLumps = 10;
/// The lumps drop from three places over the pan, in turn.
constexpr float kLumpX[3] = {266, 200, 300};

/// Stirring counts only strictly inside this band (design, before the offset).
constexpr float kStirLeft = 230, kStirRight = 450, kStirLow = 260, kStirHigh = 475;

// Longer than the 3 seconds pour needs for the plate swap (0.5 + 2.5) and for the draining sauce
// (1 + 2).
constexpr double kFinishAfterPour = 4;

}  // namespace

Ref<Scene> SceneMenu6Step3::scene() {
    return wrapInScene<SceneMenu6Step3>(kName);
}

// The order matters: buildDrags copies sprite pointers that buildRoster fills in, and playOpening
// moves sprites away from the places the roster gave them.
bool SceneMenu6Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    buildRoster();
    buildDrags();
    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 2, .curtains = 4});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    auto buttons = ButtonGroup::create();
    finish_.build({.layer = this,
                   .frame = &frame_,
                   .background = background_,
                   .finishBackground = finishBackgroundOf(kName),
                   .confettiZ = 1,
                   .dimmerImage = "gfx/BackgroundTransparan.png",
                   .onFinish =
                       [this] {
                           // 1136 is twice 568, the x at which the background is placed, so the
                           // pan clears the view to the left while the finished dish takes the
                           // middle.
                           pan_->moveBy({-1136, 0});
                           saucedPlate_->setPosition(background_->position());
                           saucedPlate_->setScale(0.8f);
                       },
                   .playClosing = [this] { playClosing(); }},
                  *buttons);
    addChild(buttons, 2);
    playOpening();
    return true;
}

void SceneMenu6Step3::buildRoster() {
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG63.jpg", {568, 320}, 0},
                             {&plainPlate_, "gfx/SceneMenu6Step3/PiringPastaTanpaSaos.png", {903, 273}, 0},
                             {&saucedPlate_, "gfx/SceneMenu6Step3/PiringPastaTuangSaos.png", {903, 282}, 0},
                             {&pan_, "gfx/SceneMenu6Step3/Teflon.png", {259, 88}, 0},
                         });
    // Stands almost where the plain plate does and makes the same moves, so that pour can swap the
    // two by hiding one and showing the other.
    saucedPlate_->setVisible(false);
    // A child of the pan, so it travels and tilts with it while pouring. The squeezed sauce lies
    // at the same spot but belongs to the layer and would stay behind.
    friedSauce_ = children_.add(pan_, file("SausTumis2.png"), frame_.at({262, 239}));
    friedSauce_->setVisible(false);
    frame_.roster(*this,
                  {
                      {&squeezedSauce_, "gfx/SceneMenu6Step3/SausTumis1.png", {262, 239}, 0},
                      {&margarineShadow_, "gfx/SceneMenu6Step3/MargarinPiringBayangan.png", {814, 390}, 0},
                      {&margarinePlate_, "gfx/SceneMenu6Step3/MargarinPiring.png", {815, 396}, 0},
                      {&margarine_, "gfx/SceneMenu6Step3/Margarin.png", {817, 416}, 0},
                      {&bottle_, "gfx/SceneMenu6Step3/SausBotol.png", {1016, 374}, 0},
                      {&canShadow_, "gfx/SceneMenu6Step3/BeefBayangan.png", {1019, 161}, 0},
                      {&can_, "gfx/SceneMenu6Step3/BeefkalengBelakang.png", {1018, 213}, 0},
                  });
    squeezedSauce_->setVisible(false);
    // The filling and the front are children of the can, so a drag or a tilt of the can carries
    // them along.
    beefInCan_ = children_.add(can_, file("BeefkalengIsian.png"), frame_.at({1012, 189}));
    canFront_ = children_.add(can_, file("BeefkalengDepan.png"), frame_.at({1018, 194}));
    auto beef = frame_.pictures(*this, file("BeefTeflon.png"), kBeef, 0, true);
    std::copy(beef.begin(), beef.end(), beef_.begin());
    frame_.roster(*this,
                  {
                      {&onionShadow_, "gfx/SceneMenu6Step3/PiringPotonganBayangan.png", {815, 238}, 0},
                      {&onionPlate_, "gfx/SceneMenu6Step3/PiringPotonganBelakang.png", {818, 278}, 0},
                      {&tomatoShadow_, "gfx/SceneMenu6Step3/PiringPotonganBayangan.png", {815, 108}, 0},
                      {&tomatoPlate_, "gfx/SceneMenu6Step3/PiringPotonganBelakang.png", {818, 148}, 0},
                  });
    buildPlate(onionPlate_, "gfx/SceneMenu6Step2/BawangPotongan.png", kOnionLayout, {25, -30}, {818, 241},
               onionSlices_);
    buildPlate(tomatoPlate_, "gfx/SceneMenu6Step2/TomatPotongan.png", kTomatoLayout, {-13, 0}, {818, 111},
               tomatoSlices_);
    frame_.roster(*this, {{&spatula_, "gfx/SceneMenu6Step3/Spatula.png", {347, 378}, 0}});
}

// Builds one plate of six slices as children of the plate, so that they follow its drag. For the
// onions the plate is at (818, 278) and slice 5 belongs at (843, 248); its layout entry is (682,
// 213), which gives a shift of (161, 35). Slice 0 at (650, 266) therefore goes to (811, 301) in
// design coordinates.
void SceneMenu6Step3::buildPlate(Sprite* plate, const char* slice, const Vec2 (&layout)[6], Vec2 slice5,
                                 Vec2 front, std::array<Sprite*, 6>& slices) {
    // The pile keeps its layout, shifted so that its slice 5 lies at `slice5` from the plate.
    const Vec2 shift = plate->position() + slice5 - frame_.at(layout[5]);
    for (int i = 0; i < 6; ++i) {
        slices[i] = children_.add(plate, slice, frame_.at(layout[i]) + shift);
        slices[i]->setScale(kSliceScale);
    }
    children_.add(plate, file("PiringPotonganDepan.png"), frame_.at(front));
}

void SceneMenu6Step3::buildDrags() {
    // The order here has to match the Item enum, because items_ and drags_ are both indexed by it
    // and addToPan picks the animation from the same number.
    items_ = {margarine_, bottle_, onionPlate_, tomatoPlate_, can_};
    drags_[kMargarineItem] = Drag({.item = margarine_, .zWhileHeld = 1});
    drags_[kBottle] = Drag({.item = bottle_, .zWhileHeld = 1});
    drags_[kOnionPlate] = Drag({.item = onionPlate_, .shadow = onionShadow_, .zWhileHeld = 1});
    drags_[kTomatoPlate] = Drag({.item = tomatoPlate_, .shadow = tomatoShadow_, .zWhileHeld = 1});
    // The can asks grabs, so that the drag and the search in onTouchBegan use one and the same
    // test for it.
    drags_[kCan] = Drag({.item = can_, .shadow = canShadow_, .zWhileHeld = 1, .grabs = [this](Vec2 p) {
                             return grabs(kCan, p);
                         }});
    // Kept out of drags_, since the pan is the drop target while ingredients are added and may be
    // taken only in the pouring phase.
    panDrag_ = Drag({.item = pan_});
}

// Shifts sprites away from their roster places; later moves bring them back by the same amounts.
// The plates return by kPlatesPark in stirringDone, the spatula by kSpatulaPark when the fifth
// ingredient is in.
void SceneMenu6Step3::playOpening() {
    frame_.open();
    children_.attach();
    for (Sprite* p : {plainPlate_, saucedPlate_}) p->moveBy({kPlatesPark, 0});
    spatula_->moveBy({kSpatulaPark, 0});
    finish_.hide();
    afterOpening();
}

void SceneMenu6Step3::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }),
                                waitForLine("sfx/menu6_step3", 2.9), callBack([this] { subtitle2(); })}));
}

void SceneMenu6Step3::subtitle() {
    TarveloAudio::playEffect("sfx/menu6_step3");
}
void SceneMenu6Step3::subtitle2() {
    TarveloAudio::playEffect("sfx/menu6_step3add");
}

void SceneMenu6Step3::soundEffects(SoundMode mode) {
    switch (mode) {
        case kMargarine:
            TarveloAudio::playEffect("sfx/margarin");
            break;
        case kSauce:
            TarveloAudio::playEffect("sfx/saos");
            break;
        case kMove:
            TarveloAudio::playEffect("sfx/pindah");
            break;
        case kPhoto:
            TarveloAudio::playEffect("sfx/photo");
            break;
    }
}

void SceneMenu6Step3::sMove() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

// The can is tested together with its front picture, while the other items need only their own
// bounding box.
bool SceneMenu6Step3::grabs(Item item, Vec2 touch) const {
    if (item == kCan) return holdsInside(can_, canFront_, touch);
    return items_[item]->boundingBox().containsPoint(touch);
}

// Returns true even when nothing was taken, because a spatula already in use stirs with moves of
// touches that began elsewhere.
bool SceneMenu6Step3::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    switch (phase_) {
        case kAdding:
            // The first item in the order whose box holds the touch decides; a busy one takes
            // nothing, and one already in the pan has left the game.
            for (int i = 0; i < kItems; ++i) {
                if (items_[i]->tag() == ItemTag::kUsed || !grabs(static_cast<Item>(i), p)) continue;
                drags_[i].take(p);
                break;
            }
            break;
        case kStirring:
            // The running-action test keeps the spatula from being taken while it still waits or
            // slides in, when its MoveBy and the finger would both set its position.
            if (spatula_->boundingBox().containsPoint(p) && spatula_->numberOfRunningActions() == 0 &&
                spatula_->tag() != ItemTag::kUsed) {
                spatulaTool_.take();
                spatula_->setLocalZOrder(1);
            }
            break;
        case kPouring:
            // pour tags the pan as used, so it cannot be lifted and poured a second time.
            if (pan_->tag() != ItemTag::kUsed) panDrag_.take(p);
            break;
    }
    return true;
}

void SceneMenu6Step3::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    for (auto& d : drags_) d.follow(p);
    panDrag_.follow(p);
    if (phase_ == kStirring) stir(p);
}

void SceneMenu6Step3::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == kAdding) {
        // A release gives the index of the target hit; the pan is the sole target in the list, so
        // 0 means the item was dropped on it.
        for (int i = 0; i < kItems; ++i)
            if (drags_[i].held() && drags_[i].release(p, {{pan_}}) == 0) addToPan(static_cast<Item>(i));
        // Changing the phase at once keeps this block from running again on the next touch end.
        if (ingredientsAdded_ == kIngredients) {
            phase_ = kStirring;
            // The 3 seconds cover the longest landing: the last margarine lump needs 0.5 + 0.25 *
            // 9 = 2.75 seconds, the last slice 1.6 + 0.2 * 5 = 2.6 and the last beef piece 0.85 +
            // 0.05 * 10 = 1.35. A shorter wait could let stirring begin while pieces are still
            // arriving.
            spatula_->runAction(Sequence::create({DelayTime::create(3), callBack([this] { sMove(); }),
                                                  MoveBy::create(0.7, {-kSpatulaPark, 0})}));
        }
        return;
    }
    if (phase_ == kPouring && panDrag_.held() && panDrag_.release(p, {{plainPlate_}}) == 0) pour();
}

// Counts and tags the item before its animation starts, so a touch during the animation cannot add
// it twice.
void SceneMenu6Step3::addToPan(Item item) {
    ++ingredientsAdded_;
    items_[item]->setTag(ItemTag::kUsed);  // never taken again
    switch (item) {
        case kMargarineItem:
            addMargarine();
            break;
        case kOnionPlate:
            tipPlate(onionPlate_, onionSlices_);
            break;
        case kTomatoPlate:
            tipPlate(tomatoPlate_, tomatoSlices_);
            break;
        case kBottle:
            squeezeBottle();
            break;
        case kCan:
            tipCan();
            break;
        // kItems is the number of items and not an ingredient; it is listed so that the switch
        // names each enumerator.
        case kItems:
            break;
    }
}

// Creates a hidden piece on the layer and registers it for stirring; the caller has to show it
// when it lands. The position is a screen position, so design points go through frame_.at first.
// The scale is uniform, which stir relies on when it reads scaleX alone.
Sprite* SceneMenu6Step3::addPiece(const std::string& image, Vec2 screen, float scale) {
    auto* piece = addChild(Sprite::create(image));
    piece->setPosition(screen);
    piece->setScale(scale);
    piece->setVisible(false);
    panContents_.push_back(piece);
    return piece;
}

void SceneMenu6Step3::addMargarine() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* s : {margarinePlate_, margarineShadow_}) s->runAction(MoveBy::create(1, {kPlatesPark, 0}));
    // The block glides over the pan in 0.5 seconds, shrinks to a quarter while it shakes for 1
    // second, then drops 150 in 0.5 seconds and vanishes, 2 seconds in total.
    margarine_->runAction(Sequence::create(
        {MoveTo::create(0.5, frame_.at(kOverPan)), callBack([this] { soundEffects(kMargarine); }),
         Spawn::create({ScaleTo::create(1, 0.25f),
                        Sequence::create({MoveBy::create(0.25, {-50, 0}), MoveBy::create(0.25, {50, 0})})}),
         MoveBy::create(0.5, {0, -150}), Hide::create()}));
    // Later lumps fall more slowly and less far, and may drift further sideways, which spreads
    // them over the pan. Lump 0 falls 250 at once; lump 9 takes 2.25 seconds to fall 10 * 9 - 250
    // = -160, from y 400 to 240, and drifts by up to 135 either way.
    for (int i = 0; i < kLumps; ++i) {
        const int h = GlobalVar::getRandom(-15, 15);
        auto* lump = addPiece(file("Margarin.png"), frame_.at({kLumpX[i % 3], kOverPan.y}), 0.25f);
        const float fi = static_cast<float>(i);
        lump->runAction(
            Sequence::create({DelayTime::create(0.5), Show::create(),
                              MoveBy::create(0.25 * i, {fi * static_cast<float>(h), 10 * fi - 250})}));
    }
}

// Each slice exists twice here: the original slides off the plate and hides, and a copy on the
// layer appears in the pan. The originals cannot stay there themselves, because as children they
// leave with the plate.
void SceneMenu6Step3::tipPlate(Sprite* plate, const std::array<Sprite*, 6>& slices) {
    plate->runAction(tip({.over = frame_.at(kOverPan),
                          .tilt = -65,
                          .move = 1,
                          .together = true,
                          .hold = 2,
                          .away = {kLeave, 0},
                          .upright = {[this] { sMove(); }}}));
    for (int i = 0; i < 6; ++i) {
        Sprite* s = slices[i];
        s->setLocalZOrder(2);
        // These moves are in the plate's own space, so (0, 50) is a point on the plate, and
        // turning by 65 cancels the plate's tilt of -65.
        s->runAction(
            Sequence::create({DelayTime::create(1 + 0.2 * i), MoveTo::create(0.1, {0, 50}),
                              RotateBy::create(0.1, 65), MoveBy::create(0.4, {-100, 0}), Hide::create()}));
        const float x = static_cast<float>(GlobalVar::getRandom(150, 350));
        const float y = static_cast<float>(GlobalVar::getRandom(200, 300));
        auto* landed = addPiece(s->file(), frame_.at({x, y}), kSliceScale);
        // Slice i hides after 1 + 0.2i + 0.1 + 0.1 + 0.4 = 1.6 + 0.2i seconds, which is exactly
        // this delay. If one sequence is retimed, the other has to follow.
        landed->runAction(Sequence::create(
            {DelayTime::create(1.6 + 0.2 * i), callBack([this] { soundEffects(kMove); }), Show::create()}));
    }
}

// The bottle starts 50 left of the sauce's centre and travels 200 to the right while upside down.
// The sauce it leaves is not put into panContents_, so stirring does not fade it; stirringDone
// does that.
void SceneMenu6Step3::squeezeBottle() {
    const Vec2 sauce = squeezedSauce_->position();
    bottle_->runAction(tip({.over = sauce + Vec2(-50, 150),
                            .tilt = -180,
                            .together = true,
                            .holding = {MoveBy::create(1, {200, 0})},
                            .away = {kLeave, 0},
                            .tipped = {[this] { soundEffects(kSauce); }},
                            .upright = {[this] { sMove(); }}}));
    squeezedSauce_->runAction(Sequence::create({DelayTime::create(1.5), Show::create()}));
}

void SceneMenu6Step3::tipCan() {
    const Vec2 sauce = squeezedSauce_->position();
    can_->runAction(tip({.over = sauce + Vec2(0, 150),
                         .tilt = -135,
                         .turn = 0.2,
                         .holding = {JumpBy::create(0.7, {0, 0}, 20, 2)},
                         .away = {kLeave, 0},
                         .upright = {[this] { sMove(); }}}));
    // The filling fades from 0.9 to 1.4 seconds, while the eleven pieces appear in the pan from
    // 0.85 to 1.35.
    beefInCan_->runAction(Sequence::create({DelayTime::create(0.9), FadeOut::create(0.5)}));
    for (int i = 0; i < static_cast<int>(beef_.size()); ++i) {
        // These sprites were created with the scene and not by addPiece, so they have to be
        // registered here for stirring to reach them.
        panContents_.push_back(beef_[i]);
        beef_[i]->runAction(Sequence::create(
            {DelayTime::create(0.85 + 0.05 * i), callBack([this] { soundEffects(kMove); }), Show::create()}));
    }
}

void SceneMenu6Step3::stir(Vec2 touch) {
    // Taking off the frame's offset turns the touch into design coordinates, in which the band is
    // given.
    const Vec2 d = touch - frame_.at({0, 0});
    if (!(kStirLeft < d.x && d.x < kStirRight && kStirLow < d.y && d.y < kStirHigh)) return;
    if (!spatulaTool_.step(touch)) return;
    spatula_->setPosition(touch);
    // The level depends on the step count alone, so the pieces share one opacity. Stirring ends at
    // 206 steps, since 255 - 206 = 49. A lump at scale 0.25 is already down to zero after 125
    // shrinks of 0.002, while a slice at 0.75 still has about 0.34 left at the end.
    const int level = kStirStart - spatulaTool_.steps();
    for (Sprite* piece : panContents_) {
        piece->setOpacity(static_cast<uint8_t>(level));
        // A piece shrinks to nothing and no further (it would otherwise grow again, mirrored).
        piece->setScale(std::max(0.0f, piece->scaleX() - kShrinkPerStir));
    }
    if (level <= kStirDone) stirringDone();
}

// Swaps the loose pieces and the squeezed sauce for the fried sauce inside the pan and opens
// pouring. Setting the phase here also stops further moves from reaching stir.
void SceneMenu6Step3::stirringDone() {
    for (Sprite* piece : panContents_) piece->setVisible(false);
    spatulaTool_.putDown();
    spatula_->setTag(ItemTag::kUsed);
    spatula_->runAction(MoveBy::create(0.5, {-700, 0}));
    friedSauce_->setVisible(true);
    squeezedSauce_->runAction(FadeOut::create(1));
    phase_ = kPouring;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* p : {plainPlate_, saucedPlate_}) p->runAction(MoveBy::create(1, {-kPlatesPark, 0}));
}

// Runs the pan, both plates and the sauce on separate timelines that have to agree. The pan goes
// home to where its drag began, as its current position is wherever it was dropped.
void SceneMenu6Step3::pour() {
    pan_->setTag(ItemTag::kUsed);
    pan_->runAction(tip(
        {.over = plainPlate_->position() + Vec2(-200, 0), .tilt = 45, .hold = 2, .home = panDrag_.start()}));
    plainPlate_->runAction(
        Sequence::create({MoveBy::create(0.5, {0, -150}), DelayTime::create(2.5), Hide::create()}));
    saucedPlate_->runAction(
        Sequence::create({MoveBy::create(0.5, {0, -150}), DelayTime::create(2.5), Show::create()}));
    // Runs from second 1 to second 3 in the pan's own space, so the sauce is gone at the moment
    // the plates change places.
    friedSauce_->runAction(Sequence::create(
        {DelayTime::create(1), Spawn::create({MoveBy::create(2, {175, 0}), ScaleTo::create(2, 0.0f)})}));
    finish_.run(kFinishAfterPour);
}

void SceneMenu6Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu6Step3::afterClosing() {
    frame_.leave(*this);
}

// Mirrors the touch rules: used, moving or absent things are not pointed at, and an empty gesture
// means there is nothing to show for now.
hint::Gesture SceneMenu6Step3::nextGesture() const {
    const Vec2 pan = pan_->position();
    switch (phase_) {
        case kAdding:
            for (const Sprite* item : items_)
                if (item->tag() != ItemTag::kUsed && hint::ready(*item))
                    return hint::Glide{item->position(), pan};
            return {};
        case kStirring:
            if (spatula_->tag() == ItemTag::kUsed || !hint::onStage(*spatula_) ||
                spatula_->numberOfRunningActions() > 0)
                return {};
            // With the spatula in use the hand rubs over the same band that stir accepts. The
            // corner needs the frame's offset; the size, being a difference, does not.
            if (spatulaTool_.held())
                return hint::Rub{Rect(frame_.at({kStirLeft, kStirLow}),
                                      Size(kStirRight - kStirLeft, kStirHigh - kStirLow))};
            return hint::Glide{spatula_->position(), pan};
        default:
            if (pan_->tag() == ItemTag::kUsed || pan_->numberOfRunningActions() > 0) return {};
            return hint::Glide{pan, plainPlate_->position()};
    }
}
