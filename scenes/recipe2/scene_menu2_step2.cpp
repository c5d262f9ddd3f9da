/*
 * Plays a step in which five ingredients are dragged to a blender jar, the lid is put on, the
 * button starts and stops the mixer, and the jar is poured into a serving bowl. A touch goes
 * through pick(), hold() and drop(), and ends in land() or missed(). hold() freezes the frame and
 * a landed item's timed sequence unfreezes it, so soundSelector_ and lastHeld_ still belong to
 * that item when its callbacks run. The fifth landing raises the blender and brings the lid; the
 * second button press tags the jar kUsed, which opens the last drag.
 */
#include "scenes/recipe2/scene_menu2_step2.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/squash.h"
#include "scenes/common/gestures/tip.h"
#include "scenes/recipe2/fruit_variant.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu2Step2/"};
// Puts the number between two parts of a file name: "Adonan", 3 and "2.png" give "Adonan32.png".
std::string withVariant(const std::string& before, int v, const std::string& after) {
    return before + std::to_string(v) + after;
}

/// The cut pieces in the fruit bowl, by fruit.
const char* const kFruitPiece[5] = {"", "gfx/SceneMenu2Step1/Buah1B.png", "gfx/SceneMenu2Step1/Buah2B.png",
                                    "gfx/SceneMenu2Step1/Buah3C.png", "gfx/SceneMenu2Step1/Buah4C.png"};
// Places of the five pieces in the bowl on the table. Their counterparts in the jar get random
// places in tipFruit().
constexpr Vec2 kFruitPieces[5] = {{775, 115}, {700, 125}, {740, 99}, {685, 99}, {750, 80}};

constexpr float kLidRestY = 395;
constexpr Vec2 kLidRest{286, kLidRestY};
constexpr Vec2 kJarRest{262, 295};
constexpr float kServingDip = 115;  // how far the serving bowl dips for the pour
// The blender stands this much lower while ingredients are added. playOpening() lowers it and
// blendeerMove() raises it again.
constexpr float kBlenderDrop = 100;
// Undone by two rises of kContentsRise, one with the juice and one with the yogurt, in either
// order: -250 + 125 + 125 = 0.
constexpr float kContentsParked = 250;
constexpr float kContentsRise = 125;
// The heap is a sprite of its own, kept at this offset from the spoon. tipSugar() depends on it as
// well: the spoon's stop at (325, 400) gives the heap's stop at (279, 394).
constexpr Vec2 kSugarOnSpoon{-46, -6};
constexpr Vec2 kAway700{-700, 0};

/// The layer's wait after each landing before the lid may come (the item's own sequence).
constexpr double kWaitJug = 4.9, kWaitFruit = 4.7, kWaitSugar = 2.4, kWaitHoney = 2.5, kWaitYogurt = 4.9,
                 kWaitLid = 0.5;

constexpr SquashRules kMissSquash{1.2f, 0.8f};

Ref<Animation> cells(const std::string& path, Size cell, int columns, int count, double delay) {
    return Animation::fromSheet(path, {cell, columns, count}, delay);
}

/// A touch inside `part`'s box, in the space of its parent `item`.
/// Stages of the juice in the jug and of the blend in the jar: offsets from their rest by number.
/// Once the vessel tilts, each picture is turned back by its angle, so that what is left in it
/// lies level in its low corner.
std::vector<PictureStage> juiceStages() {
    // Entries for stages 0 to 7. pourJuice() steps six times, and the 32 degrees belong to the
    // moment about halfway through the jug's turn of -65.
    return {{},
            {},
            {{0, 10}},
            {{-35, -52}, 32},
            {{-65, -24}, 65},
            {{-66, -32}, 65},
            {{-66, -41}, 65},
            {{-67, -48}, 65}};
}
std::vector<PictureStage> blendStages() {
    // Entries for stages 0 to 8, begun at 2. The six steps of pourBlend() lead through 3 to 8, the
    // last entry. The -45 belongs to the middle of the jar's turn to 90.
    return {{},
            {},
            {},
            {{0, 13}},
            {{62, -12}, -45},
            {{97, 70}, -90},
            {{99, 81}, -90},
            {{100, 88}, -90},
            {{101, 97}, -90}};
}

}  // namespace

Ref<SceneMenu2Step2> SceneMenu2Step2::create() {
    return createLayer<SceneMenu2Step2>();
}

Ref<Scene> SceneMenu2Step2::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu2Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // Read once and kept, because the file names built here and later in playOpening() must use
    // the same variant.
    variant_ = recipe2::blendVariant();
    const int v = variant_;

    mixAnimB_ = cells(withVariant(file("AnimBlenderIsi"), v, "B.png"), {320, 320}, 2, 2, 0.1);
    mixAnimA_ = cells(withVariant(file("AnimBlenderIsi"), v, "A.png"), {350, 350}, 2, 2, 0.1);
    buttonBlink_ = cells(file("BlenderButtonSprite.png"), {60, 60}, 2, 2, 0.2);
    // Six cells of 0.2 s make 1.2 s, so two rounds fill the 2.4 s for which the jug is held
    // tipped. The yogurt below uses the same numbers.
    juicePour_ = cells(file("AnimAirJeruk.png"), {200, 200}, 3, 6, 0.2);
    yogurtPour_ = cells(file("AnimYogurt.png"), {200, 200}, 3, 6, 0.2);
    // Two cells of 0.1 s, so the ten rounds in pourBlend() fill the 2 s for which the jar is held
    // tipped.
    blendPour_ = cells(withVariant(file("AnimTuangAdonan"), v, ".png"), {150, 200}, 2, 2, 0.1);

    auto put = [this](const std::string& image, Vec2 p, int z = 0) {
        Sprite* s = addChild(Sprite::create(image), z);
        s->setPosition(frame_.at(p));
        return s;
    };
    auto empty = [this](Vec2 p) {
        Sprite* s = addChild(Sprite::createEmpty(), 0);
        s->setPosition(frame_.at(p));
        return s;
    };
    // The point is given in the frame's coordinates, not in the parent's, unlike the one passed to
    // stream() below.
    auto child = [this](Sprite* parent, const std::string& image, Vec2 p, int z = 0) {
        return children_.add(parent, image, frame_.at(p), z);
    };
    /// A pouring stream: an empty sprite straight in its parent's coordinates.
    auto stream = [](Sprite* parent, Vec2 local, int z) {
        Sprite* s = parent->addChild(Sprite::createEmpty(), z);
        s->setPosition(local);
        return s;
    };

    // From here the order of creation is the drawing order among pictures of equal z, so shadows
    // come before their items and the serving bowl's back before its front.
    background_ = put("gfx/BG/BG11.jpg", {568, 320});
    tablecloth_ = put("gfx/BG/BG24Taplak1.png", {288, 50});
    base_ = put(file("BlenderDudukan.png"), {288, 106});
    jarBack_ = put(file("BlenderBelakang.png"), kJarRest);
    finishedBlend_ = child(jarBack_, withVariant(file("Adonan"), v, "2.png"), {290, 240}, 1);
    finishedBlend_->setVisible(false);
    // A second front that belongs to the jar and so moves and tilts with it, while jarFront_
    // belongs to the layer. pick() swaps the two when the jar is taken.
    carriedFront_ = child(jarBack_, file("BlenderDepan.png"), {302, 232}, 1);
    carriedFront_->setVisible(false);
    // Tipped on its side over the bowl, the jar pours from its mouth's low lip at (802, 157).
    blendStream_ = stream(jarBack_, {333, 247}, 1);
    blendStream_->setScaleY(0.6f);
    mixB_ = empty({292, 229});
    mixA_ = empty({290, 264});
    servingBack_ = put(file("MangkokKosongBelakang.png"), {845, 203});

    // The jar's contents and the blend in the serving bowl show only inside their containers:
    // the stencil holds the first colour and the bowl blend at their resting places.
    level_.build(*this, 0);
    auto inMask = [this](const std::string& image, Vec2 p, float scale, bool stencil) {
        auto s = Sprite::create(image);
        s->setPosition(frame_.at(p));
        s->setScale(scale);
        return level_.add(std::move(s), stencil);
    };
    // Added before contents1_ and so drawn beneath it: when contents1_ fades during the juice
    // pour, this colour comes through.
    contents2_ = inMask("gfx/SceneMenu7Step1/BlenderIsi2GantiWarna.png", {290, 240}, 1, false);
    contents1_ = inMask("gfx/SceneMenu7Step1/BlenderIsi1.png", {290, 240}, 1, true);
    bowlBlend_ = inMask(withVariant("gfx/SceneMenu2Step4/Adonan", v, ".png"), {846, 211}, 0.88f, true);

    jarFront_ = put(file("BlenderDepan.png"), {302, 232}, 1);
    button_ = addChild(Sprite::createWithSheetCell(file("BlenderButtonSprite.png"), {0, 0, 60, 60}), 0);
    button_->setPosition(frame_.at({291, 38}));
    lid_ = put(file("BlenderTutup.png"), kLidRest, 1);
    jugShadow_ = put(file("AirJerukBayangan.png"), {930, 217});
    jug_ = put(file("AirJerukWadahBelakang.png"), {922, 412});
    juice_ = child(jug_, file("AirJeruk.png"), {928, 305}, 1);
    jugFront_ = child(jug_, file("AirJerukWadahDepan.png"), {945, 309}, 1);
    juiceStream_ = stream(jug_, {-55, 345}, 1);  // lowered 100 as it pours: from the tipped jug's lip
    juiceStream_->setScale(0.75f);
    sugarBowl_ = put(file("GulaWadah.png"), {739, 287});
    sugarSpoon_ = put(file("GulaSendok.png"), {824, 405});
    sugarHeap_ = put(file("Gula.png"), {769, 403});
    fruitShadow_ = put(file("AnggurMangkokBayangan.png"), {726, 82});
    fruitBowl_ = put(file("AnggurMangkokBelakang.png"), {728, 138});
    for (Vec2 p : kFruitPieces)
        fruitPieces_.push_back(child(fruitBowl_, kFruitPiece[recipe2::chosenFruit()], p));
    child(fruitBowl_, file("AnggurMangkokDepan.png"), {728, 99});
    yogurtShadow_ = put(file("YogurtBayangan.png"), {1075, 193});
    tub_ = put(file("YogurtBelakang.png"), {1069, 350});
    tubFront_ = child(tub_, file("YogurtDepan.png"), {1071, 291}, 1);
    yogurtStream_ = stream(tub_, {-92, 272}, 0);  // lowered 100 as it pours: from the tipped tub's lip
    honeyJar_ = put(file("Madu.png"), {936, 126});
    honeySpoon_ = put(file("MaduSendok.png"), {1013, 261});
    servingFront_ = put(file("MangkokKosongDepan.png"), {845, 165});
    // The contents and their stencil are listed as moving, so the clipping stays in line with the
    // jar when the blender is lowered and raised. The lid is not listed, because it comes in later
    // at its own height.
    blender_.attach({.moving = {jarBack_, button_, carriedFront_, jarFront_, base_, contents1_, contents2_,
                                level_.stencil(), tablecloth_},
                     .lid = lid_,
                     .button = button_,
                     .lidClosedY = frame_.at(kLidRest).y,
                     .buttonBlink = buttonBlink_});
    // Has to follow the pictures, since the drags are given the sprite pointers as they are now.
    buildDrags();

    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 1, .curtains = 4});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu2Step2::buildDrags() {
    // Every item taken lies above the table; one that misses goes straight back to where it was
    // taken, squashed with its shadow, and down among the others again.
    const auto item = [](Sprite* s, Sprite* shadow, std::function<bool(Vec2)> grabs, int z = 2,
                         int zBack = 0) {
        return Drag({.item = s,
                     .shadow = shadow,
                     .zWhileHeld = z,
                     .zOnMiss = zBack,
                     .squash = kMissSquash,
                     .grabs = std::move(grabs)});
    };
    fruitBowlDrag_ = item(fruitBowl_, fruitShadow_, {});
    yogurtDrag_ = item(tub_, yogurtShadow_, [this](Vec2 p) { return holdsInside(tub_, tubFront_, p); });
    honeySpoonDrag_ =
        item(honeySpoon_, nullptr, [this](Vec2 p) { return holds(honeySpoon_, p) || holds(honeyJar_, p); });
    jugDrag_ = item(jug_, jugShadow_, [this](Vec2 p) { return holdsInside(jug_, jugFront_, p); });
    sugarSpoonDrag_ =
        item(sugarSpoon_, nullptr, [this](Vec2 p) { return holds(sugarSpoon_, p) || holds(sugarBowl_, p); });
    // The lid is never taken off the jar, and it lies over the jar, held or not.
    const auto lidOffTheJar = [this](Vec2 p) { return holds(lid_, p) && !blender_.lidClosed(); };
    lidDrag_ = item(lid_, nullptr, lidOffTheJar, 1, 1);
    // The jar is carried once blending is done, and not while the lid still moves.
    jarDrag_ = item(jarBack_, nullptr, [this](Vec2 p) {
        // The tag is set when the mixer is stopped. The lid then needs 0.5 + 0.7 s to move off, so
        // the jar can be taken 1.2 s after that press.
        return holds(jarBack_, p) && jarBack_->tag() == ItemTag::kUsed && idle(lid_);
    });
}

void SceneMenu2Step2::playOpening() {
    frame_.open();
    // Has to come before blender_.moveBy() below, because the points of the jar's children were
    // given for the jar at its raised place.
    children_.attach();
    servingBack_->moveBy({700, 0});
    servingFront_->moveBy({700, 0});
    // Parked 280 too low as well as 700 aside. afterBlend() takes back the 700, and pourBlend()
    // raises the blend by 280 as the bowl fills.
    bowlBlend_->moveBy({700, -280});
    // From (286, 395) this goes to (1386, 195). The later move of 700 to the left stops the lid at
    // (686, 195), where it waits to be dragged.
    lid_->moveBy({1100, -200});
    contents1_->moveBy({0, -kContentsParked});
    contents2_->moveBy({0, -kContentsParked});
    juiceStages_ = PictureStages(file("%d.png"), juiceStages());
    juiceStages_.attach(juice_);
    // Begins at number 2, the picture finishedBlend_ was created with. For variant 1 the pattern
    // then gives Adonan12.png.
    blendStages_ = PictureStages(withVariant(file("Adonan"), variant_, "%d.png"), blendStages(), 2);
    blendStages_.attach(finishedBlend_);
    blender_.moveBy(-kBlenderDrop);
    afterOpening();
}

void SceneMenu2Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }),
                                waitForLine("sfx/menu2_step4", 4), callBack([this] { subtitle2(); })}));
}

void SceneMenu2Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu2_step4");
}
void SceneMenu2Step2::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step4add");
}

void SceneMenu2Step2::soundEffects() {
    // Called from timed callbacks, so the sound depends on the selector that the landed item set
    // at the start of its sequence.
    switch (soundSelector_) {
        case kSugar:
            TarveloAudio::playEffect("sfx/gula");
            break;
        case kFruit:
            TarveloAudio::playEffect("sfx/pindah");
            break;
        case kHoney:
            TarveloAudio::playEffect("sfx/kluk2");
            break;
        case kPour:
            // The id is kept for this sound alone, because stopTuang() has to end it when the pour
            // ends.
            pourId_ = TarveloAudio::playEffect("sfx/tuang_air");
            break;
        default:
            break;
    }
}

void SceneMenu2Step2::stopTuang() {
    // -1 means that no pour is sounding. Clearing the id below makes a second call do nothing.
    if (pourId_ == -1) return;
    TarveloAudio::stopEffect(pourId_);
    pourId_ = -1;
}

void SceneMenu2Step2::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

void SceneMenu2Step2::ubahIsi() {
    juiceStages_.next();
    setOrders();
}

void SceneMenu2Step2::ubahIsiBlender() {
    blendStages_.next();
}

void SceneMenu2Step2::setOrders() {
    // lastHeld_ keeps its value after the release, unlike held_, so this still applies when
    // tipSugar() calls back during the spoon's sequence.
    if (lastHeld_ == &sugarSpoonDrag_) sugarHeap_->setLocalZOrder(0);
    // Set to 1 and back: drawn after every other picture at z 0.
    for (Node* n : std::initializer_list<Node*>{level_.group(), mixB_, mixA_}) {
        n->setLocalZOrder(1);
        n->setLocalZOrder(0);
    }
    servingFront_->setLocalZOrder(1);
}

void SceneMenu2Step2::blendeerMove() {
    // The heap and the fruit in the jar are not in the blender's own list of moving parts, so they
    // are raised along with it here.
    blender_.moveBy(kBlenderDrop, {sugarHeap_});
    blender_.moveAlso(kBlenderDrop, jarContents_);
}

void SceneMenu2Step2::afterBlend() {
    blender_.blinkButton();
    moveEffect();
    TarveloAudio::playEffect("sfx/menu2_step5");
    // Brings in the serving bowl and its blend, parked 700 to the right since the opening. This
    // happens after the first press, so the bowl is on its way before the mixer is stopped.
    for (Node* n : std::initializer_list<Node*>{servingBack_, servingFront_, bowlBlend_})
        n->runAction(MoveBy::create(1, kAway700));
}

// ---- Touches ----

bool SceneMenu2Step2::onTouchBegan(Touch& touch) {
    // The frame is frozen from hold() on, so a further touch is refused while an item is held or
    // still runs its sequence.
    if (frame_.frozen()) return false;
    pick(touch.location);
    return true;
}

bool SceneMenu2Step2::pick(Vec2 p) {
    // The first ingredient under the finger that runs no action is taken.
    for (Drag* d : {&fruitBowlDrag_, &yogurtDrag_, &honeySpoonDrag_, &jugDrag_, &sugarSpoonDrag_}) {
        if (!d->take(p)) continue;
        hold(*d);
        // The heap is not a child of the spoon, so it has to be lifted to the spoon's level
        // separately.
        if (d == &sugarSpoonDrag_) sugarHeap_->setLocalZOrder(2);
        break;
    }
    // The lid, the button and the jar are tested whatever came before.
    if (lidDrag_.take(p)) hold(lidDrag_);
    if (blender_.acceptPress(p)) pressButton();
    if (jarDrag_.take(p)) {
        hold(jarDrag_);
        // A missed jar needs no swap back: with the jar at rest, both fronts stand at (302, 232).
        carriedFront_->setVisible(true);
        jarFront_->setVisible(false);
    }
    return held_ != nullptr;
}

void SceneMenu2Step2::hold(Drag& item) {
    if (held_ && held_ != &item) held_->letGo();  // a later test took the touch over
    held_ = &item;
    lastHeld_ = &item;
    frame_.freeze();
}

void SceneMenu2Step2::onTouchMoved(Touch& touch) {
    if (!held_) return;
    held_->follow(touch.location);
    if (held_ == &sugarSpoonDrag_) sugarHeap_->setPosition(touch.location + kSugarOnSpoon);
}

void SceneMenu2Step2::onTouchEnded(Touch& touch) {
    drop(touch.location);
}

void SceneMenu2Step2::drop(Vec2 p) {
    // Emptied before the landing code runs, so that later move events cannot pull at an item that
    // plays its sequence.
    Drag* item = std::exchange(held_, nullptr);
    if (!item) return;
    const Node* target = item == &jarDrag_ ? servingBack_ : jarBack_;
    if (item->release(p, {{target}}) == 0)
        land(*item);
    else
        missed(*item);
}

void SceneMenu2Step2::missed(const Drag& item) {
    // The item is back where it was taken, squashed, its shadow shown again.
    if (&item == &sugarSpoonDrag_) {
        // A spoon back at its first place, (824, 405), puts the heap at (778, 399).
        sugarHeap_->setPosition(item.start() + kSugarOnSpoon);
        sugarHeap_->setLocalZOrder(0);
        squash(*sugarHeap_, kMissSquash);
    }
    // The drawing order a missed jug or yogurt tub leaves behind it.
    if (&item == &jugDrag_)
        for (Sprite* n : {honeySpoon_, honeyJar_, sugarSpoon_, sugarHeap_}) n->setLocalZOrder(1);
    if (&item == &yogurtDrag_) honeySpoon_->setLocalZOrder(1);
    if (&item == &lidDrag_) runAction(after(kWaitLid, callBack([this] { unfreeze(); })));
    unfreeze();
}

void SceneMenu2Step2::land(const Drag& item) {
    // The lid and the jar return early, so they do not count towards the five ingredients.
    if (&item == &lidDrag_) return putLid();
    if (&item == &jarDrag_) return pourBlend();
    // Each ingredient's sequence, and the layer's wait after it before the lid may come.
    const struct {
        const Drag* drag;
        void (SceneMenu2Step2::*pour)();
        double wait;
    } ingredients[] = {{&jugDrag_, &SceneMenu2Step2::pourJuice, kWaitJug},
                       {&fruitBowlDrag_, &SceneMenu2Step2::tipFruit, kWaitFruit},
                       {&sugarSpoonDrag_, &SceneMenu2Step2::tipSugar, kWaitSugar},
                       {&honeySpoonDrag_, &SceneMenu2Step2::dripHoney, kWaitHoney},
                       {&yogurtDrag_, &SceneMenu2Step2::pourYogurt, kWaitYogurt}};
    double wait = 0;
    for (const auto& i : ingredients) {
        if (i.drag != &item) continue;
        (this->*i.pour)();
        wait = i.wait;
    }
    // Counts landings and not kinds, so it relies on a landed ingredient leaving the table. The
    // count is reset below, so the lid is sent for once.
    if (++added_ < 5) return;
    added_ = 0;
    TarveloAudio::playEffect("sfx/feedback_nice_work");
    // The wait is that of the fifth ingredient, whichever it was, so the blender rises after that
    // item's own sequence and not in the middle of its pour.
    lid_->runAction(Sequence::create({DelayTime::create(wait), callBack([this] { blendeerMove(); }),
                                      callBack([this] { moveEffect(); }), MoveBy::create(1, kAway700),
                                      callBack([this] { unfreeze(); })}));
}

// ---- The ingredients ----

void SceneMenu2Step2::fadeSugarUnderPour() {
    // Fades sugar that was tipped before this pour, over the same 2.4 s in which the contents
    // rise. Sugar that comes after both pours keeps its opacity until pressButton() fades it.
    if (sugarHeap_->tag() == ItemTag::kUsed) sugarHeap_->runAction(after(1, FadeOut::create(2.4)));
}

void SceneMenu2Step2::pourJuice() {
    soundSelector_ = kPour;
    jug_->runAction(tip({.over = frame_.at({410, 385}),
                         .tilt = -65,
                         .hold = 2.4,
                         .home = frame_.at({830, 285}),
                         .away = {500, 0},
                         .awaySeconds = 0.5,
                         .tipped = {[this] { soundEffects(); }},
                         .ending = {[this] { stopTuang(); }},
                         .upright = {[this] { moveEffect(); }},
                         .gone = {[this] { unfreeze(); }}}));
    // The waits add up, so the picture changes at 0.5, 0.75, 1.2, 2.2, 2.7 and 3.2 s, before the
    // juice is hidden at 3.4 s.
    runAction(Sequence::create(afterEachWait({0.5, 0.25, 0.45, 1.0, 0.5, 0.5}, [this] { ubahIsi(); })));
    juiceStream_->moveBy({0, -100});
    // Turned by 65 against the jug's -65, so the stream hangs straight down. It ends at 0.5 + 0.5
    // + 2.4 = 3.4 s, together with the juice.
    juiceStream_->runAction(
        Sequence::create({DelayTime::create(0.5), RotateBy::create(0.5, 65),
                          Repeat::create(Animate::create(juicePour_), 2), Hide::create()}));
    juice_->runAction(after(3.4, Hide::create()));
    // Rises and fades at the same time, so the level climbs while the colour changes to that of
    // contents2_, which rises alongside.
    contents1_->runAction(
        after(1, Spawn::create({FadeOut::create(2.4), MoveBy::create(2.4, {0, kContentsRise})})));
    contents2_->runAction(after(1, MoveBy::create(2.4, {0, kContentsRise})));
    fadeSugarUnderPour();
}

void SceneMenu2Step2::tipFruit() {
    soundSelector_ = kFruit;
    frame_.freeze();
    // One unfreeze, when the bowl is upright again: a second one later would free an item
    // picked in between while it still pours.
    fruitBowl_->runAction(tip({.over = frame_.at({400, 390}),
                               .tilt = -60,
                               .move = 1,
                               .together = true,
                               .toAngle = true,
                               .hold = 2,
                               .away = {1000, 0},
                               .tipped = {[this] { setOrders(); }, [this] { fruitBowl_->setLocalZOrder(0); }},
                               .upright = {[this] { unfreeze(); }, [this] { moveEffect(); }}}));
    // Piece i starts at 0.5 + 0.2 * i s, slides to the rim, falls, and is hidden 1 s later. The
    // last one is gone at 2.3 s.
    for (size_t i = 0; i < fruitPieces_.size(); ++i)
        fruitPieces_[i]->runAction(Sequence::create(
            {DelayTime::create(0.5 + 0.2 * static_cast<double>(i)),
             Spawn::create({RotateBy::create(0.5, -180), MoveTo::create(0.5, {20, 175})}),
             Spawn::create({RotateTo::create(0.5, -90), MoveBy::create(0.5, {-200, -50})}), Hide::create()}));
    const std::string image = kFruitPiece[recipe2::chosenFruit()];
    for (int j = 0; j < 5; ++j) {
        // The ranges fit the raised blender. Taking off kBlenderDrop places the piece in the
        // lowered jar, at y 75 to 125.
        const int x = GlobalVar::getRandom(230, 335);
        const int y = GlobalVar::getRandom(175, 225);
        auto piece = Sprite::create(image);
        piece->setPosition(frame_.at({static_cast<float>(x), static_cast<float>(y) - kBlenderDrop}));
        piece->setScaleX(1.2f);
        piece->setScaleY(0.8f);
        piece->setVisible(false);
        addChild(piece, 0);
        // Kept because blendeerMove() has to raise these pieces and pressButton() has to hide
        // them.
        jarContents_.push_back(piece);
        // A newly added picture draws after its equals at z 0, so the jar's contents and the mixer
        // pictures are put in front of it again.
        setOrders();
        // The first piece shows at 1.5 s, just as the first one from the bowl disappears. The
        // others follow 0.1 s apart, each with its own sound.
        piece->runAction(Sequence::create({DelayTime::create(1.5 + 0.1 * j), Show::create(),
                                           callBack([this] { soundEffects(); }),
                                           easeElasticOut(ScaleTo::create(0.75, 1.0f))}));
    }
}

void SceneMenu2Step2::tipSugar() {
    soundSelector_ = kSugar;
    Tip spoon = spoonTip(frame_.at({325, 400}), sugarBowl_->position(), [this] { soundEffects(); });
    spoon.atHome = {[this] { moveEffect(); }};
    spoon.gone = {[this] { unfreeze(); }};
    sugarSpoon_->runAction(tip(spoon));
    // From now on a pour of juice or yogurt fades the heap.
    sugarHeap_->setTag(ItemTag::kUsed);
    // The heap travels beside the spoon and then falls without it, from y 394 by 65 and 260 to 69.
    // The whole path takes 1.95 s, less than kWaitSugar, so it is at rest before the blender can
    // rise.
    sugarHeap_->runAction(
        Sequence::create({MoveTo::create(0.5, frame_.at({279, 394})), RotateBy::create(0.2, -5),
                          MoveBy::create(0.1, {0, -65}), callBack([this] { setOrders(); }),
                          Spawn::create({MoveBy::create(0.4, {0, -260}), ScaleTo::create(0.4, 1.2f, 0.8f)}),
                          easeElasticOut(ScaleTo::create(0.75, 1.0f))}));
    sugarBowl_->runAction(leavesWithSpoon());
}

void SceneMenu2Step2::dripHoney() {
    soundSelector_ = kHoney;
    // The steps add up to 0.5 + 1 + 0.5 + 0.5 = 2.5 s, which is kWaitHoney. Change one and the
    // other has to follow.
    honeySpoon_->runAction(
        Sequence::create({MoveTo::create(0.5, frame_.at({335, 400})), DelayTime::create(1),
                          MoveTo::create(0.5, honeyJar_->position()), callBack([this] { moveEffect(); }),
                          MoveBy::create(0.5, {500, 0}), callBack([this] { unfreeze(); })}));
    // The drops appear together at 0.5 s but fall for 0.5, 0.7 and 0.9 s, so they land at 1.0, 1.2
    // and 1.4 s, before the spoon turns back at 1.5 s.
    for (int i = 0; i < 3; ++i) {
        Sprite* drop = addChild(Sprite::create(file("MaduTetes.png")), 0);
        drop->setPosition(frame_.at({275, 314}));
        setOrders();
        drop->runAction(
            Sequence::create({Hide::create(), DelayTime::create(0.5), Show::create(),
                              callBack([this] { setOrders(); }), MoveBy::create(0.5 + 0.2 * i, {0, -275}),
                              callBack([this] { soundEffects(); }), RemoveSelf::create()}));
    }
    // Starts at 2 s, when the spoon is back at the jar, and moves at the same pace, so the two
    // leave together.
    honeyJar_->runAction(after(2, MoveBy::create(0.5, {500, 0})));
}

void SceneMenu2Step2::pourYogurt() {
    soundSelector_ = kPour;
    setOrders();
    tub_->runAction(tip({.over = frame_.at({400, 345}),
                         .tilt = -75,
                         .hold = 2.4,
                         .away = {1000, 0},
                         .tipped = {[this] { soundEffects(); }},
                         .ending = {[this] { stopTuang(); }},
                         .upright = {[this] { moveEffect(); }},
                         .gone = {[this] { unfreeze(); }}}));
    yogurtStream_->moveBy({0, -100});
    // Turned by 75 against the tub's -75 to hang straight down. It runs until 3.4 s and is then
    // hidden by a scale of 0.
    yogurtStream_->runAction(
        Sequence::create({DelayTime::create(0.5), RotateBy::create(0.5, 75),
                          Repeat::create(Animate::create(yogurtPour_), 2), ScaleTo::create(0, 0)}));
    // Both colours rise, because contents1_ is still the one in view when the yogurt comes before
    // the juice.
    for (Sprite* c : {contents1_, contents2_})
        c->runAction(after(1, MoveBy::create(2.4, {0, kContentsRise})));
    fadeSugarUnderPour();
}

// ---- The blender ----

void SceneMenu2Step2::putLid() {
    lid_->runAction(MoveTo::create(0.5, frame_.at(kLidRest)));
    blender_.blinkButton();
    // Matches the 0.5 s the lid needs to reach its rest, so the next touch is accepted once the
    // lid is on.
    runAction(after(kWaitLid, callBack([this] { unfreeze(); })));
}

void SceneMenu2Step2::pressButton() {
    const Blender::Whirl b{mixB_, mixAnimB_}, a{mixA_, mixAnimA_};
    // The first accepted press starts the mixer and a later one stops it; this flag is what tells
    // them apart.
    if (!mixerStarted_) {
        mixerStarted_ = true;
        for (auto& piece : jarContents_) piece->setVisible(false);
        contents2_->setVisible(false);
        // Full opacity and no running action mean that no pour has faded the heap or is about to.
        if (sugarHeap_->opacity() == 255 && idle(sugarHeap_)) sugarHeap_->runAction(FadeOut::create(1));
        blender_.startMixer(*this, b, a, [this] { afterBlend(); });
        return;
    }
    blender_.stopMixer(b, a);
    finishedBlend_->setVisible(true);
    // Lets jarDrag_ take the jar and turns nextGesture() to the pour.
    jarBack_->setTag(ItemTag::kUsed);
    lid_->runAction(Sequence::create(
        {DelayTime::create(0.5), callBack([this] { moveEffect(); }), MoveBy::create(0.7, kAway700)}));
}

void SceneMenu2Step2::pourBlend() {
    soundSelector_ = kPour;
    jarBack_->runAction(tip({.over = frame_.at({705, 300}),
                             .tilt = 90,
                             .toAngle = true,
                             .hold = 2,
                             .home = frame_.at(kJarRest),
                             .homeSeconds = 1,
                             .tipped = {[this] { soundEffects(); }},
                             .ending = {[this] { stopTuang(); }}}));
    // The waits add up to steps at 0.5, 0.75, 1.0, 2.0, 2.5 and 3.0 s. The half-turned picture
    // comes at 0.75 s and the level one at 1.0 s, when the stream has finished its turn.
    runAction(
        Sequence::create(afterEachWait({0.5, 0.25, 0.25, 1.0, 0.5, 0.5}, [this] { ubahIsiBlender(); })));
    // 0.5 s to the bowl, 0.5 s to tilt and 2 s of pouring: the jar is empty at 3 s.
    finishedBlend_->runAction(after(3, Hide::create()));
    // The serving bowl dips under the tipped jar only as far as keeps it on screen: its rim at
    // y 110, its foot at the screen's bottom edge.
    bowlBlend_->runAction(
        Sequence::create({MoveBy::create(0.5, {0, -kServingDip}), MoveBy::create(2.5, {0, 280}),
                          MoveBy::create(0.5, {0, kServingDip})}));
    // The stencil dips with the bowl, so that the rising blend stays clipped to it. The blend
    // itself goes -115 + 280 + 115, which makes up the 280 it was parked too low.
    for (Node* n : std::initializer_list<Node*>{servingBack_, servingFront_, level_.stencil()})
        n->runAction(Sequence::create({MoveBy::create(0.5, {0, -kServingDip}), DelayTime::create(2.5),
                                       MoveBy::create(0.5, {0, kServingDip})}));
    blendStream_->setVisible(false);
    // Ten rounds of 0.2 s after the first 1 s end the stream at 3 s, at the moment the blend in
    // the jar is hidden.
    blendStream_->runAction(
        Sequence::create({DelayTime::create(0.5), RotateTo::create(0.5, -90), Show::create(),
                          Repeat::create(Animate::create(blendPour_), 10), Hide::create()}));
    // Nothing in this method unfreezes the frame, so touches stay refused from the taking of the
    // jar until the closing.
    frame_.setNextScene(1);
    runAction(after(5, callBack([this] { playClosing(); })));
}

void SceneMenu2Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu2Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu2Step2::nextGesture() const {
    // The tests run from the end of the step back to its start, because later stages leave earlier
    // conditions behind. A poured jar gives no hint.
    if (jarBack_->tag() == ItemTag::kUsed)
        return frame_.nextScene() == 1 ? hint::Gesture{}
                                       : hint::Glide{jarBack_->position(), servingBack_->position()};
    if (blender_.offersPress()) return hint::Tap{button_->position()};
    if (hint::onStage(*lid_) && !blender_.lidClosed())
        return hint::Glide{lid_->position(), frame_.at(kLidRest)};
    // Offers the first ingredient that is ready, in this fixed order, although the ingredients may
    // be added in any order.
    for (const Sprite* s : {fruitBowl_, tub_, honeySpoon_, jug_, sugarSpoon_})
        if (hint::ready(*s)) return hint::Glide{s->position(), jarBack_->position()};
    return {};
}
