/*
 * Plays a step in two phases, with phase_ deciding which drag a new touch may take. In the first
 * the tongs go back and forth between the bowl and the glasses, their tag telling whether they
 * carry a wafer, and glassesFilled_ counts the glasses served. The third wafer leads to
 * potArrives, which clears the stage and brings in the pot. Letting the pot go over a glass calls
 * pour, which starts separate timed sequences for pot, stream, puddings and contents; nothing
 * links them but their delays, so these have to agree. One of them ends the step through
 * playClosing.
 */
#include "scenes/recipe4/scene_menu4_step2.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/squash.h"
#include "scenes/common/gestures/tip.h"
#include "scenes/common/frame/visible_band.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu4Step2/"};

// The tables down to kGlassFronts run left to right and are indexed by glass, so each needs
// kGlasses entries.
constexpr Vec2 kGlassBacks[] = {{143, 178}, {343, 178}, {543, 178}};
constexpr Vec2 kPuddingBacks[] = {{143, 155}, {343, 155}, {543, 155}};
constexpr Vec2 kWafers[] = {{142, 127}, {342, 127}, {542, 127}};
constexpr Vec2 kPuddingFronts[] = {{142, 125}, {342, 125}, {542, 125}};
constexpr Vec2 kGlassFronts[] = {{144, 153}, {344, 153}, {544, 153}};
// Twelve wafers for three grabs of kWafersPerGrab. They vanish from the bowl in this order, so the
// first four go with the first grab.
constexpr Vec2 kBowlWafers[] = {{987, 178}, {951, 172}, {986, 147}, {945, 129}, {909, 167}, {859, 167},
                                {904, 139}, {886, 130}, {844, 136}, {817, 188}, {885, 115}, {807, 153}};
constexpr Vec2 kTongsOnBowl{925, 275};
// Brings the wafer from the tongs to its resting height. The tongs stop 200 above a glass back at
// 178, so at 378; their wafer hangs 76 lower, at 302, and falling 175 ends at 127, the y in
// kWafers.
constexpr float kWaferFall = 175;
constexpr float kPuddingDepth = 150;  // the puddings wait this far down, out of their glasses
constexpr float kPotPark = 700;       // the pot waits this far right until the wafers are in
constexpr float kAway = 500;          // the tongs and the bowl leave this far right
constexpr float kPourTilt = 65;
// The pot tipped over each glass: its lip, 57 right of and 138 below its centre when tipped, hangs
// over the glass's middle and above its rim.
constexpr Vec2 kPourAt[] = {{86, 445}, {286, 445}, {486, 445}};
constexpr float kGlassStep = 200;                                 // from one glass to the next
// The glass parts and the tongs are built at 0 and the stream at 1, so a glass front at kFront
// covers the stream and a falling wafer alike.
constexpr int kFront = 2, kBehind = 0;

}  // namespace

Ref<Scene> SceneMenu4Step2::scene() {
    return wrapInScene<SceneMenu4Step2>(kName);
}

bool SceneMenu4Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    streamAnimation_ = Animation::fromSheet(file("AnimTuangAdonan.png"), {{150, 200}, 2, 2}, 0.1);
    buildRoster();
    tongs_->setTag(ItemTag::kEmpty);
    // The tongs are not taken while the wafer they let go of is still falling.
    tongsDrag_ =
        Drag({.item = tongs_, .zWhileHeld = 1, .miss = Miss::Stay, .grabs = [this](Vec2 p) {
                  return tongs_->boundingBox().containsPoint(p) && tongWafer_->numberOfRunningActions() == 0;
              }});
    potDrag_ = Drag(
        {.item = pot_,
         .zWhileHeld = 1,
         .miss = Miss::Stay,
         .grabs =
             [this](Vec2 p) { return holdsInside(pot_, potFront_, p); },
         .grip = potFront_});
    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 1, .curtains = 3});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

// Pictures added here at z 0 are drawn in the order they are added. A glass is layered as back,
// pudding back, wafer, pudding front, glass front; the tongs come later and so lie over the
// glasses until setOrders lifts a front.
void SceneMenu4Step2::buildRoster() {
    Sprite* cloth = nullptr;
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&cloth, "gfx/BG/BG42Taplak.png", {568, 162}, 0},
                         });
    auto backs = frame_.pictures(*this, file("GelasSajiBelakang.png"), kGlassBacks, 0);
    std::copy(backs.begin(), backs.end(), glassBacks_.begin());
    // Each pudding rises into its glass through a stencil of its own picture at rest.
    fill_.build(*this, 0);
    for (int i = 0; i < kGlasses; ++i) {
        auto back = Sprite::create(file("GelasSajiWaferAdonanBelakang.png"));
        back->setPosition(frame_.at(kPuddingBacks[i]));
        puddingBacks_[i] = fill_.add(back);
    }
    fill_.lower(kPuddingDepth);
    for (int i = 0; i < kGlasses; ++i) {
        frame_.roster(*this,
                      {
                          {&wafers_[i], "gfx/SceneMenu4Step2/GelasSajiWafer.png", kWafers[i], 0},
                          {&puddingFronts_[i], "gfx/SceneMenu4Step2/GelasSajiWaferAdonanDepan.png",
                           kPuddingFronts[i], 0},
                          {&glassFronts_[i], "gfx/SceneMenu4Step2/GelasSajiDepan.png", kGlassFronts[i], 0},
                      });
        wafers_[i]->setVisible(false);
        puddingFronts_[i]->setVisible(false);
    }
    frame_.roster(*this, {{&tongs_, "gfx/SceneMenu4Step2/PenjapitBelakang.png", {925, 326}, 0}});
    tongWafer_ = children_.add(tongs_, file("GelasSajiWafer.png"), frame_.at({925, 250}));
    tongWafer_->setVisible(false);
    children_.add(tongs_, file("PenjapitDepan.png"), frame_.at({964, 324}));
    frame_.roster(*this, {{&bowlBack_, "gfx/SceneMenu4Step2/WaferMangkokBelakang.png", {899, 126}, 0}});
    bowlWafers_ = frame_.pictures(*this, file("WaferMangkokok.png"), kBowlWafers, 0);
    frame_.roster(*this, {
                             {&bowlFront_, "gfx/SceneMenu4Step2/WaferMangkokDepan.png", {897, 100}, 0},
                             {&potShadow_, "gfx/SceneMenu4Step2/AdonanBayangan.png", {938, 88}, 0},
                             {&pot_, "gfx/SceneMenu4Step2/AdonanBelakang.png", {924, 372}, 0},
                         });
    contents_ = children_.add(pot_, file("AdonanIsian.png"), frame_.at({933, 217}));
    potFront_ = children_.add(pot_, file("AdonanDepan.png"), frame_.at({960, 219}));
    stream_ = addChild(Sprite::createEmpty(), 1);
    stream_->setName("pouring stream");
    stream_->setPosition(frame_.at({143, 207}));  // from the tipped pot's lip at y 307
}

void SceneMenu4Step2::playOpening() {
    frame_.open();
    children_.attach();
    for (Sprite* s : {pot_, potShadow_}) s->moveBy({kPotPark, 0});
    contentsStages_.attach(contents_);
    afterOpening();
}

void SceneMenu4Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu4Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu4_step4");
}

void SceneMenu4Step2::soundEffect(int sound) {
    switch (sound) {
        case kFall:
            TarveloAudio::playEffect("sfx/jatuh");
            break;
        case kPouring:
            pouringSoundId_ = TarveloAudio::playEffect("sfx/tuang_air");
            break;
        case kTongs:
            TarveloAudio::playEffect("sfx/penjepit");
            break;
        default:
            break;
    }
}

// The caller passes 1 to 3, while the array counts from 0. dropWafer lowers the front again after
// the landing; pour leaves it raised.
void SceneMenu4Step2::setOrders(int glass) {
    glassFronts_[glass - 1]->setLocalZOrder(kFront);
}

void SceneMenu4Step2::gantiIsi() {
    contentsStages_.next();
}

void SceneMenu4Step2::stopTuang() {
    // The praise closes every pour. The pouring sound is stopped only while it is still heard:
    // it may have played out, or been stopped as the leave question opened.
    if (pouringSoundId_ == -1) return;
    TarveloAudio::playEffect("sfx/feedback_nice_work");
    const auto& playing = TarveloAudio::EffectsID;
    if (std::find(playing.begin(), playing.end(), pouringSoundId_) != playing.end())
        TarveloAudio::stopEffect(pouringSoundId_);
    pouringSoundId_ = -1;
}

// ---- Touches ----

bool SceneMenu4Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    // Phase 2 starts as soon as the third wafer is let go, so from then on the tongs cannot be
    // taken even though they are still on the stage.
    if (phase_ == 1) {
        tongsDrag_.take(touch.location);
    } else if (potDrag_.take(touch.location)) {
        potShadow_->setVisible(false);  // for good: the pot is not put back on its place
    }
    return true;
}

void SceneMenu4Step2::onTouchMoved(Touch& touch) {
    tongsDrag_.follow(touch.location);
    potDrag_.follow(touch.location);
}

void SceneMenu4Step2::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (tongsDrag_.held()) {
        if (tongs_->tag() == ItemTag::kEmpty) {
            if (tongsDrag_.release(p, {{bowlBack_}}) == 0) takeWafer();
        } else if (tongsDrag_.release(p, {{glassBacks_[0]}, {glassBacks_[1]}, {glassBacks_[2]}}) >= 0) {
            dropWafer();
        }
        // The last release fills the order at once, before the wafer has landed, which is why
        // potArrives begins with waits. The phase test keeps it from running twice.
        if (glassesFilled_.full() && phase_ == 1) potArrives();
    }
    // release is also called when the pot is not held, so the pour depends on it giving a negative
    // result then.
    if (potDrag_.release(p, {{glassBacks_[0]}, {glassBacks_[1]}, {glassBacks_[2]}}) >= 0) pour();
}

// ---- Wafers ----

void SceneMenu4Step2::takeWafer() {
    tongs_->setTag(ItemTag::kLoaded);
    // The tongs take 0.25 s to reach the bowl, and the carried wafer, the bowl's wafers and the
    // sound wait those same 0.25 s so that all change together on arrival.
    tongs_->runAction(Sequence::create(
        {MoveTo::create(0.25, frame_.at(kTongsOnBowl)), callBack([this] { squash(*tongs_); })}));
    tongWafer_->setScaleX(1.2f);
    tongWafer_->setScaleY(0.8f);
    tongWafer_->runAction(Sequence::create(
        {DelayTime::create(0.25), Show::create(), callBack([this] { squash(*tongWafer_); })}));
    // The glasses served so far give the wafers already gone: with one filled, first is 4 and
    // wafers 4 to 7 are hidden. The size test stops the loop at the end of the bowl.
    const int first = glassesFilled_.filled() * kWafersPerGrab;
    for (int k = first; k < first + kWafersPerGrab && k < static_cast<int>(bowlWafers_.size()); ++k)
        bowlWafers_[k]->runAction(Sequence::create({DelayTime::create(0.25), Hide::create()}));
    runAction(Sequence::create({DelayTime::create(0.25), callBack([this] { soundEffect(kTongs); })}));
}

void SceneMenu4Step2::dropWafer() {
    // Glasses fill left to right whichever one the tongs were let go over.
    const int n = glassesFilled_.next() + 1;
    tongs_->setTag(ItemTag::kEmpty);
    tongs_->runAction(MoveTo::create(0.5, glassBacks_[n - 1]->position() + Vec2(0, 200)));
    Sprite* landed = wafers_[n - 1];
    Sprite* front = glassFronts_[n - 1];
    // Waits out the tongs' 0.5 s move, then lifts the glass front before the fall so that the
    // wafer drops behind it. The closing callback runs with the tongs' wafer hidden: it puts that
    // wafer back in the tongs at its normal size for the next grab and shows the glass's own wafer
    // in its stead.
    tongWafer_->runAction(Sequence::create(
        {DelayTime::create(0.5), callBack([this, n] { setOrders(n); }),
         Spawn::create({MoveBy::create(0.5, {0, -kWaferFall}), ScaleTo::create(0.5, 0.8f, 1.2f)}),
         callBack([this] { soundEffect(kFall); }), Hide::create(), callBack([this, landed, front] {
             front->setLocalZOrder(kBehind);
             tongWafer_->moveBy({0, kWaferFall});
             tongWafer_->setScale(1);
             landed->setVisible(true);
             squash(*landed, {.scaleX = 0.8f, .scaleY = 1.2f});
         })}));
}

void SceneMenu4Step2::potArrives() {
    phase_ = 2;
    TarveloAudio::playEffect("sfx/menu4_step5");
    // The third wafer lands 1 s after its release, so the tongs wait 1.5 s. They reach the bowl at
    // 2 s and leave together with it, until 2.7 s; the pot slides in from 3 to 3.7 s.
    tongs_->runAction(Sequence::create({DelayTime::create(1.5), MoveTo::create(0.5, bowlBack_->position()),
                                        MoveBy::create(0.7, {kAway, 0})}));
    // The bowl's wafers need no move: three grabs have hidden all twelve.
    for (Sprite* s : {bowlBack_, bowlFront_})
        s->runAction(Sequence::create({DelayTime::create(2), MoveBy::create(0.7, {kAway, 0})}));
    for (Sprite* s : {pot_, potShadow_})
        s->runAction(Sequence::create({DelayTime::create(3), MoveBy::create(0.7, {-kPotPark, 0})}));
}

// ---- The pour ----

void SceneMenu4Step2::pour() {
    frame_.setNextScene(1);
    auto frontUp = [this](int glass) { return callBack([this, glass] { setOrders(glass); }); };
    pot_->runAction(tip({.over = frame_.at(kPourAt[0]),
                         .tilt = -kPourTilt,
                         .holding = {DelayTime::create(0.7), Place::create(frame_.at(kPourAt[1])), frontUp(2),
                                     DelayTime::create(0.7), Place::create(frame_.at(kPourAt[2])), frontUp(3),
                                     DelayTime::create(0.6)},
                         .home = frame_.at({830, 285}),
                         .away = {kAway, 0},
                         .awaySeconds = 0.5,
                         .tipped = {[this] { setOrders(1); }, [this] { soundEffect(kPouring); }},
                         .ending = {[this] { stopTuang(); }}}));
    // The waits add up, so the contents change at 0.5, 0.75, 1, 2 and 2.5 s, and playClosing
    // follows at 4.5 s.
    auto timeline = afterEachWait({0.5, 0.25, 0.25, 1.0, 0.5}, [this] { gantiIsi(); });
    timeline.push_back(DelayTime::create(2));
    timeline.push_back(callBack([this] { playClosing(); }));
    runAction(Sequence::create(timeline));
    contents_->runAction(Sequence::create({DelayTime::create(3), Hide::create()}));
    // Read once before the sequence runs, so both jumps are counted from the first glass and land
    // 200 and 400 to its right.
    const Vec2 at = stream_->position();
    stream_->runAction(Sequence::create(
        {DelayTime::create(1),
         Spawn::create({Repeat::create(Animate::create(streamAnimation_), 10),
                        Sequence::create({DelayTime::create(0.7), Place::create(at + Vec2(kGlassStep, 0)),
                                          DelayTime::create(0.7), Place::create(at + Vec2(2 * kGlassStep, 0)),
                                          DelayTime::create(0.6)})}),
         Hide::create()}));
    for (int i = 0; i < kGlasses; ++i) {
        // The pour spends 0.7 s on each glass: the puddings start at 1, 1.7 and 2.4 s, in step
        // with the stream's jumps, and each front follows 0.2 s after its back begins to rise.
        const double lag = 0.7 * i;
        puddingBacks_[i]->runAction(Sequence::create({DelayTime::create(1 + lag), fill_.rise(0.7)}));
        puddingFronts_[i]->runAction(Sequence::create({DelayTime::create(1.2 + lag), Show::create()}));
    }
}

void SceneMenu4Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu4Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu4Step2::nextGesture() const {
    if (phase_ == 1) {
        // Also guards the index below: with three glasses filled, filled() would point past the
        // last one.
        if (glassesFilled_.full()) return {};
        const Node* to = tongs_->tag() == ItemTag::kEmpty ? static_cast<const Node*>(bowlBack_)
                                                          : glassBacks_[glassesFilled_.filled()];
        return hint::Glide{tongs_->position(), to->position()};
    }
    // No hint while the pot is off stage, sliding in or pouring.
    if (frame_.nextScene() == 1 || !hint::onStage(*pot_) || pot_->numberOfRunningActions() > 0) return {};
    return hint::Glide{pot_->position(), glassBacks_[0]->position()};
}
