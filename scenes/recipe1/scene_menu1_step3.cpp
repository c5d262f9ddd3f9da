/*
 * Runs one drag-and-pour step: the layer builds its pictures, lets the jar be dragged, and turns a
 * drop on the glass into a set of timed actions. init() builds everything and ends in
 * playOpening(), which attaches the jar's inner pictures and lowers the drink out of sight in the
 * glass. A touch goes through jarDrag_, and a release over the glass starts pour(), whose last
 * callback leads to playClosing() and so to the next scene. The next-scene number doubles as the
 * sign that pouring has begun.
 */
#include "scenes/recipe1/scene_menu1_step3.h"

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/tip.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {
// The jar's rest in unshifted scene coordinates: the roster in init() takes it as it stands, while
// pour() passes it through frame_.at() before handing it to tip().
constexpr Vec2 kJarHome{830, 285};
}  // namespace

Ref<Scene> SceneMenu1Step3::scene() {
    return wrapInScene<SceneMenu1Step3>(kName);
}

bool SceneMenu1Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    streamAnimation_ =
        Animation::fromSheet("gfx/SceneMenu1Step3/AnimTuangAdonan.png", {{150, 200}, 2, 2}, 0.1);

    Sprite* cloth = nullptr;
    Sprite* base = nullptr;
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&cloth, "gfx/BG/BG12Taplak2.png", {812, 85}, 0},
                             {&base, "gfx/SceneMenu1Step3/BlenderDudukan.png", {812, 131}, 0},
                             {&glassBack_, "gfx/SceneMenu1Step3/GelasBelakang.png", {258, 200}, 0},
                         });
    cloth->setScale(0.8f);
    // The drink fills the glass from below, through a stencil of its own picture at rest.
    auto drink = Sprite::create("gfx/SceneMenu1Step3/GelasAdonan.png");
    drink->setPosition(frame_.at({257, 176}));
    glassMask_.build(*this, 0);
    glassDrink_ = glassMask_.add(drink);
    // Starts without a picture, so nothing falls until pour() runs the animation on it.
    stream_ = addChild(Sprite::createEmpty(), 0);
    stream_->setFlipX(true);
    // The stream falls from the jar's lip, tipped over the glass at (281, 264), into the glass.
    stream_->setPosition(frame_.at({281, 134}));
    stream_->setScaleY(1.3f);
    // The glass front joins after the drink and the stream at the same depth, 0, so it is drawn
    // over both; the jar at depth 3 passes in front of the whole glass.
    frame_.roster(*this, {
                             {&glassFront_, "gfx/SceneMenu1Step3/GelasDepan.png", {258, 178}, 0},
                             {&jar_, "gfx/SceneMenu1Step3/BlenderBelakang.png", kJarHome, 3},
                         });
    jarDrag_ = Drag({.item = jar_, .miss = Miss::GlideBack, .glideSeconds = 0.5});
    // The drink is added before the jar's front so that the front covers it.
    jarDrink_ = children_.add(jar_, "gfx/SceneMenu1Step3/1.png", frame_.at({812, 225}));
    children_.add(jar_, "gfx/SceneMenu1Step3/BlenderDepan.png", frame_.at({798, 238}));
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu1Step3::playOpening() {
    frame_.open();
    children_.attach();
    glassMask_.lower(300);
    // Only the visible drink changes picture here; the mask was already built in init() from the
    // earlier one.
    glassDrink_->initWithFile("gfx/SceneMenu1Step3/AdonanGelas.png");
    // Must follow children_.attach(): the stage offsets count from the drink's rest inside the
    // jar, not from its place in the scene.
    jarDrinkStages_.attach(jarDrink_);
    afterOpening();
}

void SceneMenu1Step3::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu1Step3::subtitle() {
    TarveloAudio::playEffect("sfx/menu1_step4");
}
void SceneMenu1Step3::soundEffect() {
    // The id is kept so that stopSoundEffect() can end this one sound when the jar has finished
    // pouring.
    soundId_ = TarveloAudio::playEffect("sfx/tuang_adonan");
}

void SceneMenu1Step3::stopSoundEffect() {
    TarveloAudio::stopEffect(soundId_);
    soundId_ = -1;
}

void SceneMenu1Step3::effectPindah() {
    TarveloAudio::playEffect("sfx/pindah");
}

void SceneMenu1Step3::ubahIsi() {
    jarDrinkStages_.next();
}

bool SceneMenu1Step3::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    jarDrag_.take(touch.location);
    return true;
}

void SceneMenu1Step3::onTouchMoved(Touch& touch) {
    jarDrag_.follow(touch.location);
}

void SceneMenu1Step3::onTouchEnded(Touch& touch) {
    // The glass is the only target in the list, so index 0 means a hit; on a miss the jar glides
    // back in half a second.
    if (jarDrag_.release(touch.location, {{glassBack_}}) == 0) pour();
}

void SceneMenu1Step3::pour() {
    // Both halves of the glass, its drink and the mask's stencil move together; a stencil left
    // behind would cut the drink at the old place. Down 0.5 s, wait 3 s, up 0.5 s: the glass is
    // back after 4 s.
    for (Node* n : {static_cast<Node*>(glassBack_), static_cast<Node*>(glassFront_),
                    static_cast<Node*>(glassDrink_), glassMask_.stencil()})
        n->runAction(Sequence::create(
            {MoveBy::create(0.5, {0, -125}), DelayTime::create(3), MoveBy::create(0.5, {0, 125})}));
    jar_->runAction(tip({.over = frame_.at({458, 350}),
                         .tilt = -65,
                         .hold = 2,
                         .home = frame_.at(kJarHome),
                         .tipped = {[this] { soundEffect(); }},
                         .ending = {[this] { stopSoundEffect(); }},
                         .atHome = {[this] { effectPindah(); }}}));
    // The waits add up, so the jar's picture changes at 0.5, 0.75, 1, 2, 2.5 and 3 s. With 1.5 s
    // more, closing starts at 4.5 s, half a second after the glass is back in place.
    auto sink = afterEachWait({0.5, 0.25, 0.25, 1.0, 0.5, 0.5}, [this] { ubahIsi(); });
    sink.push_back(DelayTime::create(1.5));
    sink.push_back(callBack([this] { playClosing(); }));
    runAction(Sequence::create(sink));
    jarDrink_->runAction(Sequence::create({DelayTime::create(3), Hide::create()}));
    stream_->runAction(Sequence::create(
        {DelayTime::create(1), Repeat::create(Animate::create(streamAnimation_), 10), Hide::create()}));
    // The rise starts after 1 s, when the glass has already finished its 0.5 s move down.
    glassDrink_->runAction(Sequence::create({DelayTime::create(1), glassMask_.rise(2)}));
    frame_.setNextScene(1);
}

void SceneMenu1Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step3::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu1Step3::nextGesture() const {
    // pour() sets the next scene to 1, so from then on the hand has nothing to show.
    if (frame_.nextScene() == 1) return {};  // pouring
    return hint::Glide{jar_->position(), glassBack_->position()};
}
