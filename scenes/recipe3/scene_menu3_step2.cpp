/*
 * Runs a greasing step in which one of two tools, picked by button, covers a mould with butter.
 * The picked tool drops from its park above the stage, the other stays up, and touch moves then
 * reach brush() or spray(). Brushing uncovers ready-made smears through a mask and is measured on
 * a grid; spraying raises the opacity of the same smears by a move counter. Both ways end in
 * setNextScene(1), which stops further takes and hints, and in a delayed playClosing().
 */
#include "scenes/recipe3/scene_menu3_step2.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/frame/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kSmear = "gfx/SceneMenu3Step2/CetakanMetegaOlesan.png";
constexpr const char* kHollowBack = "gfx/SceneMenu3Step2/CetakanLubangBelakang.png";
constexpr const char* kHollowFront = "gfx/SceneMenu3Step2/CetakanLubangDepan.png";

/// Each hollow's back and front, in the order they are drawn.
constexpr Vec2 kHollows[7][2] = {{{373, 400}, {374, 369}}, {{491, 357}, {492, 329}}, {{491, 270}, {492, 240}},
                                 {{372, 316}, {373, 286}}, {{254, 357}, {255, 328}}, {{254, 270}, {255, 240}},
                                 {{372, 226}, {373, 195}}};
// The smears run in another order than kHollows, so an index does not carry over: smear 3 at (371,
// 218) lies in hollow 6 at (372, 226), and smear 6 in hollow 3. The code treats all seven alike
// and pairs nothing by index.
constexpr Vec2 kSmears[7] = {{373, 393}, {491, 354}, {490, 264}, {371, 218},
                             {254, 264}, {255, 351}, {371, 310}};

constexpr float kPark = 500;      // tools and tool buttons wait this far up
constexpr float kToolAway = 700;  // a tool that is done flies this far up
/// The butter stamp lands under the bristles: 50 left of and 100 below the finger.
constexpr Vec2 kStampOffset{-50, -100};
constexpr Vec2 kNozzle{10, 210};  // where the mist leaves the can, in its own coordinates
constexpr uint8_t kFullButter = 255;

}  // namespace

Ref<Scene> SceneMenu3Step2::scene() {
    return wrapInScene<SceneMenu3Step2>(kName);
}

bool SceneMenu3Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // The builders set the pointers read below: frame_.build() dereferences background_, and
    // playOpening() moves the buttons and tools.
    buildRoster();
    buildButtons();
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu3Step2::buildRoster() {
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG32.jpg", {568, 320}, 0},
                             {&knob_, "gfx/Button/ButtonKompor.png", {419, 86}, 0},
                             {&mouldBack_, "gfx/SceneMenu3Step2/CetakanBGLubang.png", {371, 308}, 0},
                             {&firstButter_, kSmear, {373, 393}, 0},
                         });
    for (const auto& h : kHollows) {
        frame_.pictures(*this, kHollowBack, std::span(&h[0], 1), 0);
        frame_.pictures(*this, kHollowFront, std::span(&h[1], 1), 0);
    }
    frame_.roster(*this, {{&mouldBottom_, "gfx/SceneMenu3Step2/CetakanBawah.png", {372, 279}, 0}});
    // Every pixel of a stamp counts: a soft brush edge still shows butter.
    butterMask_.attach(*this, {.stamp = {"gfx/SceneMenu4Step3/Buah5.png", 1, kStampOffset}, .threshold = 0});
    // The smears go into the mask's group instead of the layer, which is what lets the mask hide
    // and reveal them.
    auto smears = frame_.pictures(*butterMask_.group(), kSmear, kSmears, 0);
    std::copy(smears.begin(), smears.end(), smears_.begin());
    frame_.roster(*this, {
                             {&brush_, "gfx/SceneMenu3Step2/Kuas.png", {689, 343}, 0},
                             {&spray_, "gfx/SceneMenu3Step2/Spray.png", {689, 419}, 0},
                             {&dimmer_, "gfx/BackgroundTransparan.png", {568, 320}, 0},
                         });
    mist_.attach(*spray_, kSmear, kNozzle);
    // A tool is taken where it stands, even while it still drops in.
    brushDrag_ = Drag({.item = brush_, .takesWhileMoving = true});
    sprayDrag_ = Drag({.item = spray_, .takesWhileMoving = true});
}

void SceneMenu3Step2::buildButtons() {
    auto* group = addChild(ButtonGroup::create(), 1);
    auto add = [&](const char* normal, const char* pressed, Vec2 at, void (SceneMenu3Step2::*cb)(Button*)) {
        auto* b =
            group->addChild(ImageButton::create(normal, pressed, [this, cb](Button* s) { (this->*cb)(s); }));
        b->setPosition(frame_.at(at));
        return b;
    };
    powerButton_ = add("gfx/Button/ButtonPower1.png", "gfx/Button/ButtonPower2.png", {572, 99},
                       &SceneMenu3Step2::ButtonPowerCallback);
    brushButton_ = add("gfx/Button/ButtonKuas1.png", "gfx/Button/ButtonKuas2.png", {368, 320},
                       &SceneMenu3Step2::ButtonKuasCallback);
    sprayButton_ = add("gfx/Button/ButtonSpray1.png", "gfx/Button/ButtonSpray2.png", {768, 320},
                       &SceneMenu3Step2::ButtonSprayCallback);
}

// Lifts buttons and tools by kPark from their roster places, so that a later move by -kPark lands
// them exactly there: the brush goes from y 343 to 843 and back.
void SceneMenu3Step2::playOpening() {
    frame_.open();
    for (Node* n : {static_cast<Node*>(brushButton_), static_cast<Node*>(sprayButton_),
                    static_cast<Node*>(brush_), static_cast<Node*>(spray_)})
        n->moveBy({0, kPark});
    dimmer_->setVisible(false);
    afterOpening();
}

void SceneMenu3Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
    moveDown();
}

void SceneMenu3Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu3_step3");
}

// Brings down only the buttons; the tools stay parked until chooseTool() sends one. The dimmer
// must be made visible again for its fade to show, as playOpening() hid it.
void SceneMenu3Step2::moveDown() {
    TarveloAudio::playEffect("sfx/moveDown");
    for (ImageButton* b : {brushButton_, sprayButton_})
        b->runAction(easeBackOut(MoveBy::create(0.5, {0, -kPark})));
    dimmer_->setVisible(true);
    dimmer_->setOpacity(0);
    dimmer_->runAction(FadeIn::create(0.5));
}

void SceneMenu3Step2::moveUp() {
    for (ImageButton* b : {brushButton_, sprayButton_})
        b->runAction(easeBackIn(MoveBy::create(0.5, {0, kPark})));
    dimmer_->runAction(FadeOut::create(0.5));
}

void SceneMenu3Step2::chooseTool(Sprite* tool) {
    // One tool only: the other button leaves with it and is never live again.
    brushButton_->setEnabled(false);
    sprayButton_->setEnabled(false);
    moveUp();
    // The wait matches the 0.5 s that moveUp() takes, so the tool comes in once the buttons are
    // gone and is in place 1.5 s after the press.
    tool->runAction(Sequence::create({DelayTime::create(0.5), MoveBy::create(1, {0, -kPark})}));
}

void SceneMenu3Step2::ButtonKuasCallback(Button*) {
    if (frame_.frozen()) return;
    TarveloAudio::playEffect("sfx/touch2");
    chooseTool(brush_);
}

void SceneMenu3Step2::ButtonSprayCallback(Button*) {
    if (frame_.frozen()) return;
    chooseTool(spray_);
    // Spraying builds butter up from nothing, so the smears start at opacity 0 here; brushing
    // leaves their opacity alone and lets the mask decide what shows.
    for (Sprite* s : smears_) s->setOpacity(0);
    TarveloAudio::playEffect("sfx/touch2");
}

void SceneMenu3Step2::ButtonPowerCallback(Button*) {
    if (frame_.frozen()) return;
    TarveloAudio::playEffect("sfx/touch");
}

bool SceneMenu3Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    if (frame_.nextScene() == 1) return true;  // greased: the departing tool is not taken again
    const Vec2 p = touch.location;
    (void)(brushDrag_.take(p) || sprayDrag_.take(p));
    return true;
}

void SceneMenu3Step2::onTouchMoved(Touch& touch) {
    if (sprayDrag_.held()) spray(touch.location);
    if (brushDrag_.held()) brush(touch.location);
}

// Called on each move over the mould; the -1 test keeps it to one running sound until stopSound()
// gives up the id.
void SceneMenu3Step2::startSound(const char* sound) {
    if (greasingSoundId_ == -1) greasingSoundId_ = TarveloAudio::playEffect(sound, true);
}

void SceneMenu3Step2::stopSound() {
    if (greasingSoundId_ == -1) return;
    TarveloAudio::stopEffect(greasingSoundId_);
    greasingSoundId_ = -1;
}

void SceneMenu3Step2::spray(Vec2 p) {
    sprayDrag_.follow(p);
    const Size s = spray_->contentSize();
    // The nozzle is a box an eighth of the can's size, half a can left of and above the finger:
    // for a can of 160 by 240 and a finger at (400, 300) it starts at (320, 420) and measures 20
    // by 30.
    const Rect nozzle{p.x - s.width / 2, p.y + s.height / 2, s.width / 8, s.height / 8};
    if (!nozzle.intersectsRect(mouldBottom_->boundingBox())) return;
    mist_.spray(true);
    butterMask_.invert();
    startSound("sfx/spread");
    ++sprayCount_;
    // Opacity follows the count from 1 to 249 and jumps to 255 on move 250. The cast holds only
    // while kSprayMoves is at most 256; with a higher limit, count 256 would wrap to opacity 0.
    const uint8_t butter = sprayCount_ >= kSprayMoves ? kFullButter : static_cast<uint8_t>(sprayCount_);
    for (Sprite* smear : smears_) {
        smear->setVisible(true);
        smear->setOpacity(butter);
    }
    if (sprayCount_ < kSprayMoves) return;
    mist_.spray(false);
    // Let go before the fly-off, so that further finger moves no longer pull the can along.
    sprayDrag_.letGo();
    frame_.setNextScene(1);
    spray_->runAction(MoveBy::create(1, {0, kToolAway}));
    runAction(Sequence::create({DelayTime::create(2), callBack([this] { playClosing(); })}));
}

// The mask shows butter where the stamp falls, while grid_ keeps its own account of the strokes to
// tell when enough is reached; showWhole() then fills in the rest, so the child need not hit every
// spot.
void SceneMenu3Step2::brush(Vec2 p) {
    brushDrag_.follow(p);
    if (!brush_->boundingBox().intersectsRect(mouldBottom_->boundingBox())) return;
    butterMask_.stamp(p);
    startSound("sfx/selai");
    grid_.stroke(p);
    if (!grid_.done() || greased_) return;
    stopSound();
    greased_ = true;
    brushDrag_.letGo();
    butterMask_.showWhole();
    brush_->runAction(Sequence::create({DelayTime::create(1), MoveBy::create(1, {0, kToolAway})}));
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(3), callBack([this] { playClosing(); })}));
}

// A tool that finished its work was already let go, so held() is false for it and its fly-off is
// left alone.
void SceneMenu3Step2::onTouchEnded(Touch&) {
    stopSound();
    mist_.spray(false);
    // A tool let go stays where it is, in sight, a lost touch too (nothing is judged where it
    // lies); one still dropping in goes on with its move.
    for (Drag* d : {&brushDrag_, &sprayDrag_}) {
        if (d->held() && d->item()->numberOfRunningActions() == 0) keepInBand(*d->item());
        d->letGo();
    }
}

void SceneMenu3Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu3Step2::afterClosing() {
    frame_.leave(*this);
}

// The tests follow the course of the step: nothing once greased, the brush button before a choice,
// then the tool that is down. Enabled buttons mean no choice yet, since chooseTool() disables
// both.
hint::Gesture SceneMenu3Step2::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (brushButton_->isEnabled()) return hint::Tap{brushButton_->position()};
    const Rect mould = mouldBack_->boundingBox();
    for (const Sprite* tool : {brush_, spray_}) {
        if (!hint::onStage(*tool)) continue;
        // A tool resting beside the mould is first carried over it; over it, it is rubbed about.
        if (!mould.containsPoint(tool->position()))
            return hint::Glide{tool->position(), mouldBack_->position()};
        return hint::Rub{hint::around(tool->position(), mould)};
    }
    return {};
}
