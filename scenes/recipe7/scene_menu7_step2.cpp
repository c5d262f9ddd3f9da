/*
 * Runs the step through three phases kept in phase_, on which the touch handlers branch:
 * strawberries into the mould, the jar poured over it, then the sticks. A successful drop hands
 * the sprite to a timed action sequence, and callbacks in such sequences start the next phase: the
 * plate's exit leads to blenderMasuk, the end of the pour to stickMasuk. placed_ counts
 * strawberries first and sticks later, so it returns to 0 in between. Pieces for later phases are
 * built at once, parked off stage and brought in by opposite moves.
 */
#include "scenes/recipe7/scene_menu7_step2.h"

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/tip.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu7Step2/"};

constexpr Vec2 kCavities[3] = {{435, 260}, {565, 260}, {695, 260}};
constexpr Vec2 kCavityBacks[3] = {{436, 243}, {566, 243}, {696, 243}};
constexpr Vec2 kCavityFronts[3] = {{436, 231}, {566, 231}, {696, 231}};
constexpr Vec2 kBerries[6] = {{140, 140}, {193, 140}, {246, 140}, {140, 87}, {193, 87}, {246, 87}};
constexpr Vec2 kGlassPoint{80, 287};
constexpr Vec2 kJarHome{985, 297};
// pour lowers the mould by this much and stickMasuk raises it by the same, so the sticks find the
// cavities back at the points in cavities_.
constexpr float kMouldDrop = 125;
constexpr float kJuiceSunk = 50;

constexpr int kSoundMove = 1;   // "sfx/pindah"
constexpr int kSoundPour = 2;   // "sfx/tuang_air"
constexpr int kSoundStick = 3;  // "sfx/kluk2"

}  // namespace

Ref<Scene> SceneMenu7Step2::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu7Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    for (int i = 0; i < 3; ++i) cavities_[i] = frame_.at(kCavities[i]);
    pourFrames_ = Animation::fromSheet(file("AnimTuangAdonan.png"), SheetGrid{{150, 200}, 2, 2}, 0.1);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&cloth_, "gfx/BG/BG71Taplak.png", {966, 100}, 0},
                             {&base_, "gfx/SceneMenu7Step2/BlenderDudukan.png", {966, 144}, 0},
                             {&jar_, "gfx/SceneMenu7Step2/BlenderBelakang.png", kJarHome, 0},
                         });
    cloth_->setScale(0.9f);
    jarJuice_ = children_.add(jar_, file("1.png"), frame_.at({970, 235}));
    children_.add(jar_, file("BlenderDepan.png"), frame_.at({954, 246}));
    stream_ = addChild(Sprite::createEmpty(), 2);
    stream_->setPosition(frame_.at({433, 132}));  // from the tipped jar's lip at (434, 232)
    stream_->setFlipX(true);
    frame_.roster(*this, {{&mouldBack_, "gfx/SceneMenu7Step2/CetakanBelakang.png", {565, 257}, 0}});
    for (int i = 0; i < 3; ++i)
        frame_.roster(
            *this, {{&cavityBacks_[i], "gfx/SceneMenu7Step2/CetakaanIsianBelakang.png", kCavityBacks[i], 0},
                    {&cavityFronts_[i], "gfx/SceneMenu7Step2/CetakaanIsianDepan.png", kCavityFronts[i], 2}});
    // The sticks share one point and one z, so the order of adding decides the overlap: stick 0
    // goes in last and lies on top. onTouchBegan tries them from 0 upwards, so a touch where they
    // overlap goes to the front one.
    frame_.roster(*this, {
                             {&mouldFront_, "gfx/SceneMenu7Step2/CetakanDepan.png", {565, 154}, 2},
                             {&glassBack_, "gfx/SceneMenu7Step2/StickGelasBelakang.png", {81, 257}, 0},
                             {&sticks_[2], "gfx/SceneMenu7Step2/Stick3.png", kGlassPoint, 0},
                             {&sticks_[1], "gfx/SceneMenu7Step2/Stick2.png", kGlassPoint, 0},
                             {&sticks_[0], "gfx/SceneMenu7Step2/Stick1.png", kGlassPoint, 0},
                             {&glassFront_, "gfx/SceneMenu7Step2/StickGelasDepan.png", {81, 242}, 2},
                             {&plate_, "gfx/SceneMenu7Step2/Piring.png", {195, 107}, 0},
                         });
    mouldFront_->setScaleX(0.995f);
    sticks_[1]->setRotation(-20);
    sticks_[2]->setRotation(20);
    for (int i = 0; i < 6; ++i) {
        frame_.roster(*this, {{&strawberries_[i], "gfx/SceneMenu7Step2/Strawberry.png", kBerries[i], 0}});
        strawberryDrags_[i] =
            Drag({.item = strawberries_[i], .zWhileHeld = 3, .zOnMiss = 1, .squash = SquashRules{}});
    }
    for (int i = 0; i < 3; ++i)
        stickDrags_[i] = Drag({.item = sticks_[i],
                               .zWhileHeld = 3,
                               .zOnMiss = 1,
                               .miss = Miss::JumpTo,
                               .restingPlace = frame_.at(kGlassPoint),
                               .squash = SquashRules{0.8f, 1.2f}});
    jarDrag_ = Drag({.item = jar_, .zWhileHeld = 3, .zOnMiss = 1, .squash = SquashRules{}});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

// The pictures that must shift together whenever the mould moves; one left out would part from the
// others by kMouldDrop. The strawberries are absent because dropStrawberry hides them.
std::array<Node*, 8> SceneMenu7Step2::mouldParts() const {
    return {mouldBack_,      mouldFront_,      cavityBacks_[0], cavityFronts_[0],
            cavityBacks_[1], cavityFronts_[1], cavityBacks_[2], cavityFronts_[2]};
}

// Shifts the pieces from their final places in init to their starting ones. blenderMasuk and
// stickMasuk undo the 700 units later: the jar goes from x 985 to 1685 here and comes back to 985.
// A distance changed here must change there too.
void SceneMenu7Step2::playOpening() {
    frame_.open();
    children_.attach();
    juiceOrigin_ = jarJuice_->position();
    juiceStages_.attach(jarJuice_);
    for (Node* n : {static_cast<Node*>(jar_), static_cast<Node*>(base_)})
        n->setPosition(n->position() + Vec2(700, 0));
    for (Node* n :
         {static_cast<Node*>(glassBack_), static_cast<Node*>(glassFront_), static_cast<Node*>(sticks_[0]),
          static_cast<Node*>(sticks_[1]), static_cast<Node*>(sticks_[2])})
        n->setPosition(n->position() - Vec2(700, 0));
    for (int i = 0; i < 3; ++i)
        for (Node* n : {cavityBacks_[i], cavityFronts_[i]})
            n->setPosition(n->position() - Vec2(0, kJuiceSunk));
    moveEffect();
    plate_->setPosition(plate_->position() - Vec2(500, 0));
    plate_->runAction(MoveBy::create(0.5, {500, 0}));
    for (Sprite* s : strawberries_) {
        s->setPosition(s->position() - Vec2(500, 0));
        s->runAction(MoveBy::create(0.5, {500, 0}));
    }
    afterOpening();
}

void SceneMenu7Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu7Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu7_step2");
}
void SceneMenu7Step2::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk2");
}

// Only the pour's id is stored, because stopTuang has to cut that sound off when the jar is done.
// A mode outside the three plays nothing.
void SceneMenu7Step2::soundEffect(int mode) {
    if (mode == kSoundMove) TarveloAudio::playEffect("sfx/pindah");
    if (mode == kSoundPour) pourSoundId_ = TarveloAudio::playEffect("sfx/tuang_air");
    if (mode == kSoundStick) TarveloAudio::playEffect("sfx/kluk2");
}

// Called from within a flight, right after its jump, to give touches back and forget the dropped
// item. Until then the freeze keeps onTouchBegan from choosing another, so the index cleared here
// is still that of the dropped one.
void SceneMenu7Step2::setOrders() {
    unfreeze();
    if (phase_ == kStrawberries) selectedStrawberry_ = -1;
    if (phase_ == kSticks) selectedStick_ = -1;
}

void SceneMenu7Step2::blenderMasuk() {
    phase_ = kPouring;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    TarveloAudio::playEffect("sfx/menu7_step3");
    for (Node* n : {static_cast<Node*>(jar_), static_cast<Node*>(base_)})
        n->runAction(MoveBy::create(1, {-700, 0}));
}

// pour calls this six times, twice for each of three cavities, which takes the juice from picture
// 1 to picture 7, the last entry of juiceStages_.
void SceneMenu7Step2::ubahIsi() {
    juiceLevel_ = juiceStages_.number() + 1;
    juiceStages_.next();
}

// The juice is hidden even when no sound id is held. Putting the id back to -1 keeps a second call
// from stopping the same sound again.
void SceneMenu7Step2::stopTuang() {
    jarJuice_->setVisible(false);
    if (pourSoundId_ == -1) return;
    TarveloAudio::stopEffect(pourSoundId_);
    pourSoundId_ = -1;
}

// The mould is back up after 0.5 s and the glass arrives after 1 s, so the targets in cavities_
// hold again before the sticks stand still.
void SceneMenu7Step2::stickMasuk() {
    phase_ = kSticks;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    TarveloAudio::playEffect("sfx/menu7_step4");
    for (Node* n : mouldParts()) n->runAction(MoveBy::create(0.5, {0, kMouldDrop}));
    for (Node* n :
         {static_cast<Node*>(glassBack_), static_cast<Node*>(glassFront_), static_cast<Node*>(sticks_[0]),
          static_cast<Node*>(sticks_[1]), static_cast<Node*>(sticks_[2])})
        n->runAction(MoveBy::create(1, {700, 0}));
}

bool SceneMenu7Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    if (phase_ == kStrawberries) {
        for (int i = 0; i < 6; ++i)
            if (strawberries_[i]->tag() != ItemTag::kUsed && strawberryDrags_[i].take(p)) {
                selectedStrawberry_ = i;
                break;
            }
    } else if (phase_ == kPouring) {
        if (jar_->tag() != ItemTag::kUsed) jarDrag_.take(p);
    } else {
        for (int i = 0; i < 3; ++i)
            if (sticks_[i]->tag() != ItemTag::kUsed && stickDrags_[i].take(p)) {
                selectedStick_ = i;
                // The outer sticks lean by 20 degrees in the glass; straightened here, a stick
                // enters its cavity upright.
                sticks_[i]->setRotation(0);
                break;
            }
    }
    return true;
}

void SceneMenu7Step2::onTouchMoved(Touch& touch) {
    if (selectedStrawberry_ >= 0) strawberryDrags_[selectedStrawberry_].follow(touch.location);
    if (selectedStick_ >= 0) stickDrags_[selectedStick_].follow(touch.location);
    jarDrag_.follow(touch.location);
}

void SceneMenu7Step2::dropStrawberry(int i) {
    frame_.freeze();
    Sprite* s = strawberries_[i];
    s->setTag(ItemTag::kUsed);
    // The cavity follows from how many berries are already in, not from where this one was let go:
    // the fourth finds placed_ at 3 and goes to cavity 1. It must be worked out before placed_ is
    // raised, and nextGesture repeats the rule.
    const int cavity = placed_ < 2 ? 0 : placed_ < 4 ? 1 : 2;
    // Half a second of jump, then half a second of sinking behind the mould's front at z 2.
    // Touches return after the jump, so the next berry can be taken while this one sinks. The
    // sound below waits 1 s, until the sinking ends.
    s->runAction(Sequence::create({JumpTo::create(0.5, cavities_[cavity], 50, 1),
                                   callBack([s] { s->setLocalZOrder(1); }), callBack([this] { setOrders(); }),
                                   MoveBy::create(0.5, {0, -160}), Hide::create()}));
    ++placed_;
    soundMode_ = kSoundMove;
    const int mode = soundMode_;
    runAction(Sequence::create({DelayTime::create(1), callBack([this, mode] { soundEffect(mode); })}));
}

// Jar, stream and fillings run on separate timelines that have to agree: 1 s of travel, 0.7 s over
// the first cavity, a 0.25 s hop, 0.7 s, another 0.25 s and 0.6 s over the last. A wait changed in
// one must change in the others. The used tag keeps the jar from being picked up again.
void SceneMenu7Step2::pour() {
    soundMode_ = kSoundPour;
    const int mode = soundMode_;
    jar_->setTag(ItemTag::kUsed);
    for (Node* n : mouldParts()) n->runAction(MoveBy::create(0.5, {0, -kMouldDrop}));
    // Over each cavity the juice in the jar goes two stages down, each followed by its wait;
    // between cavities the jar hops 130 units on, rocking.
    constexpr double kStageWait[3] = {0.35, 0.35, 0.3};
    std::vector<Ref<Action>> pouring;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // x is 738 for the second cavity and 868 for the third, each 173 to the right of its
            // cavity, just as 608 is for the first.
            const Vec2 next = frame_.at({608 + 130.0f * static_cast<float>(i), 325});
            pouring.push_back(Spawn::create(
                {JumpTo::create(0.25, next, 20, 1),
                 Sequence::create({RotateBy::create(0.125, 10), RotateBy::create(0.125, -10)})}));
        }
        for (int stage = 0; stage < 2; ++stage) {
            pouring.push_back(callBack([this] { ubahIsi(); }));
            pouring.push_back(DelayTime::create(kStageWait[i]));
        }
    }
    // z 1 brings the jar down from the 3 it had while held, so the stream at 2 is drawn over it.
    // The stick phase hangs on the last callback and cannot begin while the jar is still pouring.
    jar_->runAction(tip({.over = frame_.at({608, 325}),
                         .tilt = -65,
                         .move = 1,
                         .together = true,
                         .hop = 30,
                         .holding = std::move(pouring),
                         .home = frame_.at(kJarHome),
                         .tipped = {[this] { jar_->setLocalZOrder(1); }, [this, mode] { soundEffect(mode); }},
                         .ending = {[this] { stopTuang(); }},
                         .upright = {[this] { stickMasuk(); }}}));
    // The stream follows the jar over the three cavities, 130 units each time.
    const Vec2 s0 = stream_->position();
    // The places are counted from s0, giving x 433, 563 and 693, and each change happens while the
    // stream is hidden during the jar's hop.
    stream_->runAction(Sequence::create(
        {DelayTime::create(1),
         Spawn::create(
             {Repeat::create(Animate::create(pourFrames_), 10),
              Sequence::create({DelayTime::create(0.7), Hide::create(), Place::create(s0 + Vec2(130, 0)),
                                DelayTime::create(0.25), Show::create(), DelayTime::create(0.7),
                                Hide::create(), Place::create(s0 + Vec2(260, 0)), DelayTime::create(0.25),
                                Show::create(), DelayTime::create(0.6)})}),
         Hide::create()}));
    // Filling i starts to rise at 1, 1.95 or 2.9 s, as 0.95 is one pour of 0.7 plus one hop of
    // 0.25. The same pictures are lowered with the mould, but that ends at 0.5 s, and both moves
    // are relative, so they add up.
    for (int i = 0; i < 3; ++i)
        for (Node* n : {cavityBacks_[i], cavityFronts_[i]})
            n->runAction(
                Sequence::create({DelayTime::create(1 + 0.95 * i), MoveBy::create(0.7, {0, kJuiceSunk})}));
}

void SceneMenu7Step2::dropStick(int i) {
    soundMode_ = kSoundStick;
    const int mode = soundMode_;
    frame_.freeze();
    ++placed_;
    Sprite* s = sticks_[i];
    s->setTag(ItemTag::kUsed);
    // The stick jumps to 100 above the cavity point and goes down 50 twice, through y 360 and 310
    // to 260. The sound falls between the two halves, 0.75 s after the drop.
    s->runAction(Sequence::create(
        {JumpTo::create(0.5, cavities_[i] + Vec2(0, 100), 50, 1), callBack([s] { s->setLocalZOrder(1); }),
         callBack([this] { setOrders(); }), MoveBy::create(0.25, {0, -50}),
         callBack([this, mode] { soundEffect(mode); }), MoveBy::create(0.25, {0, -50})}));
}

void SceneMenu7Step2::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == kStrawberries) {
        if (selectedStrawberry_ >= 0) {
            const int i = selectedStrawberry_;
            if (strawberryDrags_[i].release(p, {{mouldBack_}, {mouldFront_}}) >= 0)
                dropStrawberry(i);
            else
                selectedStrawberry_ = -1;
        }
        // Resetting placed_ makes this run once and readies the count for the sticks. The plate
        // takes 0.5 s to leave and waits 0.5 s, so the blender sets off just as the sixth berry
        // finishes sinking.
        if (placed_ == 6) {
            placed_ = 0;
            plate_->runAction(
                Sequence::create({callBack([this] { moveEffect(); }), MoveBy::create(0.5, {-500, 0}),
                                  DelayTime::create(0.5), callBack([this] { blenderMasuk(); })}));
        }
    } else if (phase_ == kPouring) {
        if (jarDrag_.release(p, {{mouldFront_}}) == 0) pour();
    } else {
        if (selectedStick_ >= 0) {
            const int i = selectedStick_;
            if (stickDrags_[i].release(p, {{mouldBack_}, {mouldFront_}}) >= 0)
                dropStick(i);
            else
                selectedStick_ = -1;
        }
        // placed_ stays at 3, so closing_ is what keeps a later release from starting a second
        // closing. The 1.5 s covers the last stick's 1 s flight.
        if (placed_ == 3 && !closing_) {
            closing_ = true;
            frame_.setNextScene(1);
            runAction(Sequence::create({DelayTime::create(1.5), callBack([this] { playClosing(); })}));
        }
    }
}

void SceneMenu7Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu7Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu7Step2::nextGesture() const {
    if (closing_) return {};
    if (phase_ == kStrawberries) {
        if (placed_ >= 6) return {};
        const int cavity = placed_ < 2 ? 0 : placed_ < 4 ? 1 : 2;
        for (const Sprite* s : strawberries_)
            if (s->tag() != ItemTag::kUsed)
                return hint::Glide{s->position(), cavityBacks_[cavity]->position()};
        return {};
    }
    if (phase_ == kPouring) {
        // No hint while the jar is still sliding in, since the glide would start from a point it
        // has already left.
        if (jar_->tag() == ItemTag::kUsed || !hint::onStage(*jar_) || jar_->numberOfRunningActions() > 0)
            return {};
        return hint::Glide{jar_->position(), mouldFront_->position()};
    }
    // Each stick goes to the cavity of its own number, wherever it is let go over the mould.
    for (size_t i = 0; i < sticks_.size(); ++i)
        if (sticks_[i]->tag() != ItemTag::kUsed && hint::onStage(*sticks_[i]))
            return hint::Glide{sticks_[i]->position(), cavityBacks_[i]->position()};
    return {};
}
