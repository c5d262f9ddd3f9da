/*
 * Plays a step of four phases in which seaweed, rice and fillings are laid on a mat and rolled up.
 * phase_ tells the touch handlers and nextGesture what is going on; it moves on in nasiMasuk,
 * generateIsian and startRolling, the first two reached through delayed callbacks, so those phases
 * outlast their last touch. Whatever must disappear into the roll is put into rollMask_, whose
 * stencil the swipes raise. The props are placed in init, shifted away in playOpening and brought
 * in by the opposite shift. Instructions go through subtitle, which queues them while one is being
 * spoken.
 */
#include "scenes/recipe5/scene_menu5_step1.h"

#include <algorithm>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/gestures/squash.h"
#include "services/custom_var.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu5Step1/"};
constexpr const char* kLinePattern = "gfx/SceneMenu5Step1/Isian%dGarisBantu.png";
constexpr const char* kFillingPattern = "gfx/SceneMenu5Step1/Isian%d.png";

constexpr Vec2 kFillingPlates[3] = {{989, 406}, {988, 260}, {994, 115}};
constexpr Vec2 kMat{571, 263};
constexpr Vec2 kSeaweedOnMat{572, 266};
constexpr Vec2 kSpreadRice{574, 263};
constexpr float kLineLeft = 401, kLineGap = 111, kRow1Y = 328, kRow2Y = 208;
/// Each kind's four fillings on its plate, column 0 to 3.
constexpr Vec2 kFillings[3][4] = {
    {{954, 418}, {973, 408}, {991, 398}, {1013, 394}},
    {{936, 279}, {974, 272}, {1006, 267}, {1033, 257}},
    {{993, 165}, {935, 132}, {1036, 134}, {983, 100}},
};
/// The rice on the paddle always sits this far from the paddle.
constexpr Vec2 kLoadFromPaddle{-61, -38};
/// Each spreading move shrinks the rice on the paddle by this much.
constexpr float kLoadShrink = 0.002f;
/// The roll mask's stencil starts this far below the mat, hiding nothing.
constexpr float kStencilBelow = 700;
constexpr float kKind3LineScale = 0.85f;
constexpr SquashRules kFillingSquash{1.1f, 0.8f, 0.75};

/// Off-stage shifts of the later phases' props, by x at once in playOpening.
constexpr float kFillingsOff = 700, kBowlOff = -700, kSheetOff = -500;

/// Where a roll swipe may start (touch y, offset added) and which way it must go, by roll count.
struct SwipeBand {
    float above;
    float below;
    bool up;
};
// Indexed by rollCount_. The limits are exclusive, and each band takes in the height where the
// roll rests by then: 109, 175, 325 and 450. The first has no real lower limit.
constexpr SwipeBand kBands[4] = {{-1e9f, 175, true}, {109, 325, true}, {175, 525, true}, {175, 525, false}};

/// What each of the three swipes up does: the roll rises (the first to y 175), the stencil
/// rises and hides what has been rolled up, the hint waits higher up for the next swipe.
struct RollStep {
    float rollToY;  ///< > 0: to this design y; otherwise by `rollBy`
    float rollBy;
    float stencilBy;
    double stencilSeconds;
    float hintBy;
    bool flipHint;  ///< the last swipe is down: the arrow turns over
};
// The roll starts at 109 and goes to 175, 325 and 450. The stencil starts at 263 - 700 = -437 and
// goes to -87, 63 and 238, covering the mat from its lower edge up. The hint starts at 109 and
// goes to 175, 325 and 475.
constexpr RollStep kRollSteps[3] = {
    {175, 0, 350, 0.2, 66, false},
    {0, 150, 150, 1.0, 150, false},
    {0, 125, 175, 1.0, 150, true},
};
constexpr double kRollSeconds = 1.0;

}  // namespace

Ref<SceneMenu5Step1> SceneMenu5Step1::create() {
    return createLayer<SceneMenu5Step1>();
}
Ref<Scene> SceneMenu5Step1::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu5Step1::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG51.jpg", {568, 320}, 0},
                             {&sheetPlate_, "gfx/SceneMenu5Step1/PiringRumputLaut.png", {150, 390}, 0},
                         });
    const auto plates = frame_.pictures(*this, file("PiringIsian.png"), kFillingPlates, 0);
    std::copy(plates.begin(), plates.end(), fillingPlates_.begin());

    // The roll mask hides whatever the mat has rolled up: its stencil, a copy of the mat,
    // rises from below as the roll goes up.
    auto stencil = Node::create();
    rollStencil_ = stencil.get();
    // Mat, seaweed, rice, lines and fillings are all added to the mask, in this drawing order, so
    // that one rising stencil hides them together. The roll and its arrow are added to the scene
    // instead, or they would be hidden too.
    rollMask_ = addChild(ClippingGroup::create(std::move(stencil)), 0);
    rollMask_->setInverted(true);
    frame_.roster(*rollMask_, {
                                  {&mat_, "gfx/SceneMenu5Step1/AlatGulungBambut.png", kMat, 0},
                                  {&seaweed_, "gfx/SceneMenu5Step1/RumputLautJadi.png", kSeaweedOnMat, 0},
                              });
    rollStencil_->addChild(Sprite::createCopyOf(*mat_))
        ->setPosition(mat_->position() - Vec2(0, kStencilBelow));
    rice_.attach(*rollMask_, {.stamp = {file("NasiCentongIsian.png"), 1, {-50, -50}}});
    frame_.roster(*rice_.group(), {{&spreadRice_, "gfx/SceneMenu5Step1/NasiJadi.png", kSpreadRice, 0}});
    for (int i = 0; i < kColumns; ++i) {
        const float x = kLineLeft + kLineGap * static_cast<float>(i);
        // Built hidden: generateIsian gives each line its picture and kind once the two kinds are
        // drawn.
        frame_.roster(*rollMask_, {
                                      {&row1_[i], "gfx/SceneMenu5Step1/Isian1GarisBantu.png", {x, kRow1Y}, 0},
                                      {&row2_[i], "gfx/SceneMenu5Step1/Isian2GarisBantu.png", {x, kRow2Y}, 0},
                                  });
        row1_[i]->setVisible(false);
        row2_[i]->setVisible(false);
    }
    for (int i = 0; i < kColumns; ++i)
        for (int k = 0; k < kKinds; ++k) {
            Sprite* f = rollMask_->addChild(Sprite::create(numbered(kFillingPattern, k + 1)), 0);
            f->setPosition(frame_.at(kFillings[k][i]));
            // The kind, 1 to 3, is compared with the line's tag; once the filling is placed it
            // gives way to kUsed.
            f->setTag(k + 1);
            fillings_[i][k] = f;
            fillingDrags_[i][k] = Drag({.item = f,
                                        .zWhileHeld = 3,
                                        .zOnMiss = 1,
                                        .squash = kFillingSquash,
                                        .takesWhileMoving = true});
        }

    frame_.roster(*this, {
                             {&sheet_, "gfx/SceneMenu5Step1/RumputLaut.png", {145, 396}, 0},
                             {&bowlBack_, "gfx/SceneMenu5Step1/NasiMangkokBelakang.png", {149, 182}, 0},
                             {&bowlRice_, "gfx/SceneMenu5Step1/NasiMangkok.png", {146, 173}, 0},
                             {&bowlFront_, "gfx/SceneMenu5Step1/NasiMangkokDepan.png", {148, 145}, 0},
                             {&paddle_, "gfx/SceneMenu5Step1/NasiCentong.png", {264, 317}, 0},
                             {&load_, "gfx/SceneMenu5Step1/NasiCentongIsian.png", {203, 279}, 0},
                             {&finishedRoll_, "gfx/SceneMenu5Step2/HasilGulungan.png", {567, 262}, 0},
                             {&roll_, "gfx/SceneMenu5Step2/Gulungan.png", {571, 109}, 0},
                             {&hint_, "gfx/SceneMenu5Step2/Petunjuk.png", {571, 109}, 0},
                         });
    for (Sprite* s : {finishedRoll_, roll_, hint_}) s->setVisible(false);
    sheetDrag_ = Drag({.item = sheet_});
    paddleDrag_ = Drag({.item = paddle_});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });

    playOpening();
    return true;
}

// Has to run after init has placed the props, as it shifts them from there. Each later entrance is
// a MoveBy of the opposite sign, so the props end exactly on their places.
void SceneMenu5Step1::playOpening() {
    frame_.open();
    auto shift = [](Node* n, float dx) { n->moveBy({dx, 0}); };
    for (Sprite* p : fillingPlates_) shift(p, kFillingsOff);
    for (auto& column : fillings_)
        for (Sprite* f : column) shift(f, kFillingsOff);
    for (Sprite* s : {bowlBack_, bowlFront_, bowlRice_, paddle_, load_}) shift(s, kBowlOff);
    for (Sprite* s : {sheet_, sheetPlate_}) shift(s, kSheetOff);
    seaweed_->setScale(0.3f);
    seaweed_->setVisible(false);
    afterOpening();
}

void SceneMenu5Step1::afterOpening() {
    frame_.opened();
    voiceCue_ = 1;
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu5", 1.0), callBack([this] { subtitle(); })}));
    TarveloAudio::playEffect("sfx/bahan_masuk2");
    for (Sprite* s : {sheet_, sheetPlate_}) s->runAction(MoveBy::create(0.5, {-kSheetOff, 0}));
}

void SceneMenu5Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu5Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu5");
}
void SceneMenu5Step1::subtitle() {
    if (voiceCue_ < 1 || voiceCue_ > 4) return;
    // A quick child reaches the next task before the last instruction has been heard out: the
    // new one follows it rather than talking over it.
    if (speaking_)
        waitingCues_.push_back(voiceCue_);
    else
        speak(voiceCue_);
}

// Holds speaking_ for the length of the sound; spoken then releases it and plays the oldest cue
// waiting, if there is one.
void SceneMenu5Step1::speak(int cue) {
    const int id = TarveloAudio::playEffect(numbered("sfx/menu5_step%d", cue));
    const double seconds = TarveloAudio::getDuration(id);
    speaking_ = seconds > 0;  // a sound that cannot play keeps no one waiting
    if (speaking_) runAction(Sequence::create({DelayTime::create(seconds), callBack([this] { spoken(); })}));
}

void SceneMenu5Step1::spoken() {
    speaking_ = false;
    if (waitingCues_.empty()) return;
    const int next = waitingCues_.front();
    waitingCues_.erase(waitingCues_.begin());
    speak(next);
}
void SceneMenu5Step1::sGulung() {
    TarveloAudio::playEffect("sfx/gulung");
}

bool SceneMenu5Step1::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    switch (phase_) {
        case 1:
            sheetDrag_.take(p);
            break;
        case 2:
            // Phase 2 lasts another second after the rice is done, while the paddle goes back to
            // the bowl, so it must not be taken again.
            if (!spread_) paddleDrag_.take(p);
            break;
        case 3:
            takeFilling(p);
            break;
        case 4:
            beginSwipe(p);
            break;
    }
    return true;
}

void SceneMenu5Step1::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == 1) sheetDrag_.follow(p);
    if (phase_ == 2 && paddleDrag_.held()) spread(p);
    // selected_ holds, for each kind, the column of the filling in hand, or a negative number for
    // none.
    if (phase_ == 3)
        for (int k = 0; k < kKinds; ++k)
            if (selected_[k] >= 0) fillingDrags_[selected_[k]][k].follow(p);
}

void SceneMenu5Step1::onTouchEnded(Touch& touch) {
    // Stopped whatever the phase: when the rice is finished in mid-stroke, riceSpread lets go of
    // the paddle, so the held test below no longer sees it.
    stopSpreadSound();
    const Vec2 p = touch.location;
    if (phase_ == 1 && sheetDrag_.held()) dropSheet(p);
    if (phase_ == 2 && paddleDrag_.held()) dropPaddle(p);
    if (phase_ == 3) dropFilling(p);
    if (phase_ == 4 && swiping_) endSwipe(p);
}

void SceneMenu5Step1::stopSpreadSound() {
    if (spreadSoundId_ == -1) return;
    TarveloAudio::stopEffect(spreadSoundId_);
    spreadSoundId_ = -1;
}

// Phase 1: the seaweed sheet onto the mat.
void SceneMenu5Step1::dropSheet(Vec2 touch) {
    if (sheetDrag_.release(touch, {{mat_}}) < 0) return;  // back at once
    // The sheet takes 0.5 s to reach the mat and is swapped there for the seaweed, which grows for
    // 1.5 s; the rice comes 2 s after the drop.
    sheet_->runAction(Sequence::create({MoveTo::create(0.5, seaweed_->position()), Hide::create()}));
    seaweed_->runAction(Sequence::create({DelayTime::create(0.5), Show::create(), ScaleTo::create(1.5, 1.0f),
                                          callBack([this] { nasiMasuk(); })}));
    TarveloAudio::playEffect("sfx/bahan_masuk");
    sheetPlate_->runAction(MoveBy::create(1, {kSheetOff, 0}));
}

void SceneMenu5Step1::nasiMasuk() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* s : {bowlBack_, bowlFront_, bowlRice_, paddle_, load_})
        s->runAction(MoveBy::create(1, {-kBowlOff, 0}));
    phase_ = 2;
    voiceCue_ = 2;
    subtitle();
}

// Phase 2: the rice spread with the paddle.
void SceneMenu5Step1::spread(Vec2 touch) {
    paddleDrag_.follow(touch);
    // The rice is a sprite of its own, not a child of the paddle, and has to be moved along by
    // hand. With the paddle at (264, 317), the offset gives (203, 279), the place it was built at.
    load_->setPosition(touch + kLoadFromPaddle);
    // Off the seaweed the paddle just moves: no rice is laid, used up or counted.
    if (!paddle_->boundingBox().intersectsRect(seaweed_->boundingBox())) return;
    if (spreadSoundId_ == -1) spreadSoundId_ = TarveloAudio::playEffect("sfx/spread", true);
    rice_.stamp(touch);
    // Clamped before use, since the last subtraction may have gone below zero and a negative scale
    // would mirror the rice.
    loadScale_ = std::max(loadScale_, 0.0f);
    load_->setScale(loadScale_);
    loadScale_ -= kLoadShrink;
    grid_.stroke(touch);  // the grid's points are compared with the touch as it arrives
    if (grid_.done()) riceSpread();
}

void SceneMenu5Step1::riceSpread() {
    spread_ = true;
    // Without this, lifting the finger would send the still held paddle through dropPaddle,
    // against its move to the bowl.
    paddleDrag_.letGo();
    rice_.showWhole();
    load_->setVisible(false);
    paddle_->runAction(MoveTo::create(0.5, bowlRice_->position()));
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { generateIsian(); })}));
}

// sheet_ is hidden by now, but dropSheet left it at the seaweed's place, so it serves as the
// target. On a miss the rice has to be put back as well, from the paddle's start.
void SceneMenu5Step1::dropPaddle(Vec2 touch) {
    // Let go over the seaweed on the mat it stays; anywhere else it is back at once.
    if (paddleDrag_.release(touch, {{sheet_}}) < 0) load_->setPosition(paddleDrag_.start() + kLoadFromPaddle);
}

// Phase 3: the fillings on their rows.
void SceneMenu5Step1::generateIsian() {
    phase_ = 3;
    // Two different kinds of the three: when b repeats a it is drawn again. The third kind has no
    // line to match and stays as a distractor.
    const int a = GlobalVar::getRandom(1, 3);
    int b = GlobalVar::getRandom(1, 3);
    while (b == a) b = GlobalVar::getRandom(1, 3);
    CustomVar::isianSushi = {a, b};  // the pieces of the next step show what was rolled
    auto dress = [](Sprite* line, int kind) {
        line->initWithFile(numbered(kLinePattern, kind));
        line->setTag(kind);
        if (kind == 3) line->setScale(kKind3LineScale);
        line->setVisible(true);
    };
    for (int i = 0; i < kColumns; ++i) {
        dress(row1_[i], a);
        dress(row2_[i], b);
        for (Sprite* f : fillings_[i]) f->runAction(MoveBy::create(1, {-kFillingsOff, 0}));
    }
    for (Sprite* p : fillingPlates_) p->runAction(MoveBy::create(1, {-kFillingsOff, 0}));
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* s : {bowlBack_, bowlFront_, bowlRice_, paddle_})
        s->runAction(MoveBy::create(1, {kBowlOff, 0}));
    voiceCue_ = 3;
    subtitle();
}

void SceneMenu5Step1::takeFilling(Vec2 touch) {
    for (int i = 0; i < kColumns; ++i)
        for (int k = 0; k < kKinds; ++k)
            if (fillings_[i][k]->tag() != ItemTag::kUsed && fillingDrags_[i][k].take(touch)) {
                selected_[k] = i;
                return;  // one filling a touch, the first in this order
            }
}

// Goes by the filling's box, not the finger, and takes columns from the left. Say row 1 wants kind
// 1 and row 2 kind 2: a kind 2 filling that touches both lines of a column gets neither there.
// Once the row 1 line is filled and hidden, it no longer blocks row 2.
Sprite* SceneMenu5Step1::lineFor(const Sprite& f) const {
    const Rect box = f.boundingBox();
    for (int i = 0; i < kColumns; ++i) {
        if (row1_[i]->isVisible() && box.intersectsRect(row1_[i]->boundingBox())) {
            if (f.tag() == row1_[i]->tag()) return row1_[i];
            continue;  // the column is given up: its row-2 line is not tried
        }
        if (row2_[i]->isVisible() && box.intersectsRect(row2_[i]->boundingBox()) &&
            f.tag() == row2_[i]->tag())
            return row2_[i];
    }
    return nullptr;
}

void SceneMenu5Step1::dropFilling(Vec2 touch) {
    const auto held = std::find_if(selected_.begin(), selected_.end(), [](int c) { return c >= 0; });
    if (held == selected_.end()) return;
    const int k = static_cast<int>(held - selected_.begin());
    Drag& drag = fillingDrags_[*held][k];
    Sprite* f = fillings_[*held][k];
    // Found before the release, because a miss moves the filling back and its box with it.
    Sprite* line = lineFor(*f);
    const bool placed = drag.release(touch, {{line}}) == 0;  // a miss: back at once, squashed
    // Every filling still in hand is let go, not just the one that was judged, so none goes on
    // following the finger.
    for (int kind = 0; kind < kKinds; ++kind) {
        if (selected_[kind] >= 0) fillingDrags_[selected_[kind]][kind].letGo();
        selected_[kind] = -1;
    }
    if (!placed) return;
    TarveloAudio::playEffect("sfx/pindah");
    ++(std::find(row1_.begin(), row1_.end(), line) != row1_.end() ? placedRow1_ : placedRow2_);
    f->setLocalZOrder(1);
    squash(*f, kFillingSquash);
    f->setPosition(line->position());
    // Keeps the filling from being taken again or hinted at, and sets it apart from the
    // distractors in startRolling.
    f->setTag(ItemTag::kUsed);
    // A hidden line counts as filled: lineFor and nextGesture pass it over.
    line->setVisible(false);
    if (placedRow1_ == kColumns && placedRow2_ == kColumns) startRolling();
}

// Phase 4: rolling.
void SceneMenu5Step1::startRolling() {
    phase_ = 4;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    for (Sprite* p : fillingPlates_) p->runAction(MoveBy::create(0.7, {kFillingsOff, 0}));
    for (auto& column : fillings_) {
        // The eight placed fillings are all those of the two chosen kinds, so each column has one
        // left, of the third kind; it leaves with the plates.
        const auto distractor =
            std::find_if(column.begin(), column.end(), [](Sprite* f) { return f->tag() != ItemTag::kUsed; });
        if (distractor != column.end()) (*distractor)->runAction(MoveBy::create(0.7, {kFillingsOff, 0}));
    }
    hint_->setVisible(true);
    TarveloAudio::playEffect("sfx/feedback_perfect");
    voiceCue_ = 4;
    runAction(Sequence::create({waitForLine("sfx/feedback_perfect", 1), callBack([this] { subtitle(); })}));
}

void SceneMenu5Step1::beginSwipe(Vec2 touch) {
    // The roll's box counts even before the first swipe, when the roll is not yet visible.
    if (!roll_->boundingBox().containsPoint(touch)) return;
    // After a swipe the arrow is hidden and the roll moves for 1 s, so a new swipe cannot start
    // until both are done.
    if (!hint_->isVisible() || roll_->numberOfRunningActions() != 0) return;
    const SwipeBand& band = kBands[rollCount_];
    const float o = static_cast<float>(frame_.offset());
    if (touch.y <= band.above + o || touch.y >= band.below + o) return;
    swiping_ = true;
    swipeStart_ = touch;
}

void SceneMenu5Step1::endSwipe(Vec2 touch) {
    swiping_ = false;
    // Judged by y alone, however short; no movement is no swipe.
    const bool up = touch.y > swipeStart_.y, down = touch.y < swipeStart_.y;
    if (!landed(up || down) || up != kBands[rollCount_].up) return;
    // The fourth swipe has its own ending; kRollSteps has just three entries, so this must come
    // before the lookup.
    if (rollCount_ == 3) {
        finalRoll();
        return;
    }
    const RollStep& step = kRollSteps[rollCount_];
    sGulung();
    ++rollCount_;
    roll_->setVisible(true);
    if (step.rollToY > 0)
        roll_->runAction(MoveTo::create(kRollSeconds, frame_.at({roll_->position().x, step.rollToY})));
    else
        roll_->runAction(MoveBy::create(kRollSeconds, {0, step.rollBy}));
    rollStencil_->runAction(MoveBy::create(step.stencilSeconds, {0, step.stencilBy}));
    // Hidden and moved at once, the arrow comes back after 1 s, when the roll has stopped. Its new
    // place is worked out now from where it stands.
    std::vector<Ref<Action>> hint = {Hide::create(), Place::create(hint_->position() + Vec2(0, step.hintBy))};
    if (step.flipHint) hint.push_back(FlipY::create(true));
    hint.push_back(DelayTime::create(1));
    hint.push_back(Show::create());
    hint_->runAction(Sequence::create(std::move(hint)));
}

void SceneMenu5Step1::finalRoll() {
    hint_->setVisible(false);
    // The laid food is hidden first, as the sinking stencil would otherwise bring it back into
    // view together with the mat.
    spreadRice_->setVisible(false);
    seaweed_->setVisible(false);
    for (auto& column : fillings_)
        for (Sprite* f : column) f->setVisible(false);
    sGulung();
    // From 450 the roll comes down to 267, close to the finished roll at 262, which takes its
    // place at 0.75 s.
    roll_->runAction(Sequence::create({MoveBy::create(0.75, {0, -183}), Hide::create()}));
    rollStencil_->runAction(MoveBy::create(1.15, {0, -466}));  // the empty mat comes back whole
    finishedRoll_->runAction(Sequence::create({DelayTime::create(0.75), Show::create()}));
    // No more touches are taken from here on; the closing waits 1.5 s, past the stencil's 1.15 s.
    frame_.freeze();
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(1.5), callBack([this] { playClosing(); })}));
}

void SceneMenu5Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu5Step1::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu5Step1::nextGesture() const {
    switch (phase_) {
        case 1:
            return hint::Glide{sheet_->position(), mat_->position()};
        case 2:
            if (spread_) return {};
            if (paddle_->boundingBox().intersectsRect(seaweed_->boundingBox()))
                return hint::Rub{hint::around(paddle_->position(), seaweed_->boundingBox())};
            return hint::Glide{paddle_->position(), seaweed_->position()};
        case 3:
            // Row 1 is served first. For an open line it takes a filling of its kind that lies
            // still; placed ones fall out by their tag, and ones still sliding in are passed over.
            for (const auto* row : {&row1_, &row2_})
                for (const Sprite* line : *row) {
                    if (!line->isVisible()) continue;
                    for (const auto& column : fillings_)
                        for (const Sprite* f : column)
                            if (f->tag() == line->tag() && f->numberOfRunningActions() == 0)
                                return hint::Glide{f->position(), line->position()};
                }
            return {};
        default: {
            if (!hint_->isVisible() || roll_->numberOfRunningActions() != 0) return {};
            // A swipe through the band the roll takes its next swipe in.
            const SwipeBand& band = kBands[rollCount_];
            const float o = static_cast<float>(frame_.offset());
            // The first band has no real lower limit, so 0 is used instead: 0 to 175 gives a
            // middle of 87.5 and a reach of 61.25, a glide from 26.25 to 148.75 before the offset.
            const float low = std::max(band.above, 0.0f) + o, high = band.below + o;
            const float x = roll_->position().x, mid = (low + high) / 2, reach = (high - low) * 0.35f;
            const Vec2 a{x, mid - reach}, b{x, mid + reach};
            // The last swipe goes down: for 175 to 525 the hand glides from 472.5 to 227.5.
            return band.up ? hint::Glide{a, b} : hint::Glide{b, a};
        }
    }
}
