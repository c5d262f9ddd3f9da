/*
 * Flattens the meat by uncovering it: a flat picture lies under a thick one, and each strike that
 * lands cuts the thick one away through an inverted mask. onTouchEnded judges the drop and keeps
 * its point; pipihkan, run when the mallet's jump ends, gives that point to the mask for the
 * picture and to the coverage grid for the progress. When the grid is done the mallet is tagged
 * used, slides out, and the scene closes.
 */
#include "scenes/recipe8/scene_menu8_step1.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kFlatMeat = "gfx/SceneMenu8Step1/Daging2.png";
constexpr float kMalletSlide = 700;        // the mallet comes in from this far right
constexpr Vec2 kMalletAway{1000, 0};       // and leaves by this once the meat is flat
constexpr Vec2 kStampFromStrike{-100, 0};  // the mallet's head lies left of its centre
constexpr float kStampScale = 0.5f;
constexpr float kWobbleX = 1.1f, kWobbleY = 0.9f;  // the squash of a strike, mallet and meat

// Springs back to scale 1 in 0.25 s, going slightly past it before it settles.
Ref<Action> wobbleBack() {
    return easeBackOut(ScaleTo::create(0.25, 1.0f));
}

}  // namespace

Ref<SceneMenu8Step1> SceneMenu8Step1::create() {
    return createLayer<SceneMenu8Step1>();
}
Ref<Scene> SceneMenu8Step1::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu8Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/BG/BG81Taplak.png", {568, 160}, 0},
                             {&board_, "gfx/SceneMenu8Step1/Telenan.png", {570, 183}, 0},
                             {&flatMeat_, kFlatMeat, {588, 237}, 0},
                         });
    // The thick meat is drawn only where no strike has landed; the flat meat shows there.
    meatMask_.attach(*this, {.stamp = {kFlatMeat, kStampScale, kStampFromStrike}, .inverted = true});
    // The thick meat goes into the mask's own group, at the flat meat's place, so the stamps cut
    // this picture alone. The mallet is added afterwards so that it is drawn above both.
    frame_.roster(*meatMask_.group(), {{&thickMeat_, "gfx/SceneMenu8Step1/Daging1.png", {588, 237}, 0}});
    frame_.roster(*this, {{&mallet_, "gfx/SceneMenu8Step1/PemukulDaging.png", {782, 353}, 0}});
    malletDrag_ = Drag({.item = mallet_, .miss = Miss::Stay});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

hint::Gesture SceneMenu8Step1::nextGesture() const {
    if (mallet_->tag() == ItemTag::kUsed || !hint::ready(*mallet_)) return {};
    // Strikes count at distinct spots: the hint aims at a part of the meat no strike has reached.
    const Vec2 meat = flatMeat_->position();
    // A spot counts as struck when a covered grid point lies within kReach of it on both axes, so
    // the test area is a square.
    const auto struck = [this](Vec2 spot) {
        for (int i = 0; i < CoverageGrid::kPoints; ++i) {
            const Vec2 d = CoverageGrid::point(i) - spot;
            if (grid_.isCovered(i) && std::abs(d.x) <= CoverageGrid::kReach &&
                std::abs(d.y) <= CoverageGrid::kReach)
                return true;
        }
        return false;
    };
    for (Vec2 spot :
         {meat, meat + Vec2(-110, 0), meat + Vec2(110, 0), meat + Vec2(0, 60), meat + Vec2(0, -60)})
        if (!struck(spot)) return hint::Glide{mallet_->position(), spot};
    // All five spots can be near covered points before the grid is done; the hint then returns to
    // the middle.
    return hint::Glide{mallet_->position(), meat};
}

void SceneMenu8Step1::playOpening() {
    frame_.open();
    // Shifted out and slid back by the same distance, so the mallet ends at its roster place: x
    // 782, then 1482, then 782 again.
    mallet_->moveBy({kMalletSlide, 0});
    mallet_->runAction(MoveBy::create(1, {-kMalletSlide, 0}));
    afterOpening();
}

void SceneMenu8Step1::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu8", 1), callBack([this] { subtitle(); })}));
}

void SceneMenu8Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu8Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu8");
}
void SceneMenu8Step1::subtitle() {
    TarveloAudio::playEffect("sfx/menu8_step1");
}

bool SceneMenu8Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    malletDrag_.take(touch.location);  // not while it slides in, strikes or leaves
    return true;
}

void SceneMenu8Step1::onTouchMoved(Touch& touch) {
    malletDrag_.follow(touch.location);
}

void SceneMenu8Step1::onTouchEnded(Touch& touch) {
    // Away from the meat the mallet stays where it was let go, silent.
    if (malletDrag_.release(touch.location, {{flatMeat_}}) < 0) return;
    // Kept for pipihkan, which runs 0.4 s later, when this touch is over.
    strikePoint_ = touch.location;
    // The jump rises 100 and returns to the same point in 0.4 s, with the sound halfway. Then the
    // meat flattens, and the mallet is squashed for 0.15 s and springs back in 0.25 s, 0.8 s in
    // all.
    mallet_->runAction(Sequence::create(
        {Spawn::create({JumpBy::create(0.4, {0, 0}, 100, 1),
                        Sequence::create({DelayTime::create(0.2), callBack([this] { sPukul(); })})}),
         callBack([this] { pipihkan(); }), ScaleTo::create(0.15, kWobbleX, kWobbleY), wobbleBack()}));
}

void SceneMenu8Step1::sPukul() {
    TarveloAudio::playEffect("sfx/palu");
}

void SceneMenu8Step1::pipihkan() {
    meatMask_.stamp(strikePoint_);
    for (Sprite* meat : {thickMeat_, flatMeat_}) {
        meat->setScaleX(kWobbleX);
        meat->setScaleY(kWobbleY);
        meat->runAction(wobbleBack());
    }
    grid_.stroke(strikePoint_);
    // The tag lets the ending run once, even if another strike lands after the grid is done.
    if (!grid_.done() || mallet_->tag() == ItemTag::kUsed) return;
    meatMask_.group()->setVisible(false);  // the flat meat whole
    mallet_->runAction(MoveBy::create(1.5, kMalletAway));
    mallet_->setTag(ItemTag::kUsed);
    frame_.setNextScene(1);
    // The wait equals the mallet's 1.5 s way out, so the closing starts with it gone.
    runAction(Sequence::create({DelayTime::create(1.5), callBack([this] { playClosing(); })}));
}

void SceneMenu8Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu8Step1::afterClosing() {
    frame_.leave(*this);
}
