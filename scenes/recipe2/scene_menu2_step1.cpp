/*
 * Runs a touch-driven step: a fruit is dragged from its bowl to the board, cut, and dropped as a
 * pile into an empty bowl. phase_ is 0 while choosing and then the fruit number 1 to 4, and the
 * touch handlers branch on it: fruits 1 and 4 are cut by taps, 2 and 3 by the knife. cutCount_
 * climbs to the fruit's entry in kPieces, then allCut() sets it to kAllCut, which unlocks the
 * pile. A landed pile sets the frame's next scene to 1, which blocks further lifting and leads to
 * the closing.
 */
#include "scenes/recipe2/scene_menu2_step1.h"

#include <string>

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/gestures/squash.h"
#include "services/custom_var.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu2Step1/"};
constexpr const char* kKnifeIdle = "gfx/SceneMenu5Step2/Pisau1.png";
constexpr const char* kKnifeTaken = "gfx/SceneMenu5Step2/Pisau2.png";

// The position tables hold design points, which go through frame_.at() before use. Index b in the
// bowl tables belongs to fruit b + 1.
constexpr Vec2 kBowlBacks[4] = {{737, 276}, {989, 331}, {988, 146}, {738, 83}};
constexpr Vec2 kBowlFronts[4] = {{736, 253}, {985, 310}, {986, 127}, {735, 60}};
constexpr Vec2 kBowlFruit1[6] = {{764, 305}, {718, 301}, {674, 288}, {697, 264}, {745, 266}, {780, 277}};
constexpr Vec2 kBowlFruit2[1] = {{981, 356}};
constexpr Vec2 kBowlFruit3[5] = {{1021, 195}, {975, 183}, {932, 168}, {1043, 168}, {984, 155}};
constexpr Vec2 kBowlFruit4[1] = {{730, 108}};
/// Bowls 1..4 leave in this order: the nearest to the edge first.
constexpr double kLeaveDelay[4] = {0.6, 0.45, 0.3, 0.3};

constexpr Vec2 kEmptyBack{841, 220}, kEmptyFront{840, 181};
constexpr Vec2 kBoard1[6] = {{171, 263}, {251, 243}, {324, 280}, {330, 192}, {199, 187}, {261, 147}};
// The tighter heap into which fruit 1 jumps when its cut pile is lifted. Entry i moves fruit1_[i],
// so this table needs as many entries as kBoard1.
constexpr Vec2 kPile1[6] = {{261, 200}, {199, 187}, {330, 192}, {300, 180}, {251, 150}, {200, 163}};
constexpr Vec2 kBar{258, 227};
// Slices 0 to 3 appear with cuts 0 to 3. Slice 4 is the end that remains and appears together with
// the last cut.
constexpr Vec2 kSlices[5] = {{414, 285}, {459, 258}, {404, 232}, {456, 206}, {356, 263}};
constexpr Vec2 kFourthSliceOnPile{500, 258};
constexpr Vec2 kBoard3[5] = {{192, 292}, {373, 279}, {273, 201}, {171, 133}, {356, 130}};
constexpr Vec2 kPile3[5] = {{225, 225}, {325, 225}, {273, 201}, {225, 175}, {325, 175}};
// Ordered from right to left, x 320 down to 209, because the lines are cut in this turn and the
// bar loses its right end first.
constexpr Vec2 kGuides[4] = {{320, 233}, {285, 225}, {247, 208}, {209, 190}};
constexpr Vec2 kKnife{570, 150};
// Piece i here is replaced by piece i of kCut4 when tapped, so the two tables must keep the same
// length and order.
constexpr Vec2 kUncut4[13] = {{225, 196}, {272, 269}, {241, 261}, {228, 231}, {301, 241},
                              {270, 236}, {259, 209}, {254, 179}, {295, 206}, {284, 174},
                              {349, 191}, {321, 181}, {327, 217}};
constexpr Vec2 kCut4[13] = {{410, 309}, {452, 297}, {419, 271}, {460, 267}, {380, 287},
                            {393, 247}, {433, 240}, {404, 209}, {456, 220}, {418, 288},
                            {415, 253}, {460, 269}, {424, 288}};

// Parking and sliding in cancel out: 841 + 700 - 700 brings the bowl's back to the place init()
// gave it.
constexpr Vec2 kEmptyBowlParked{700, 0};
constexpr Vec2 kEmptyBowlSlidesIn{-700, 0};
// The knife does not return to its init() place: 570 + 1000 - 900 leaves it at x 670.
constexpr Vec2 kKnifeParked{1000, 0};
constexpr Vec2 kKnifeSlideIn{-900, 0};
constexpr Vec2 kKnifeLeaves{-700, 0};
constexpr Vec2 kBowlsLeave{1000, 0};
constexpr Vec2 kChop{0, -50};
constexpr float kBarStep = 20;
// Indexed by phase_. Fruit 2 needs 4 cuts for its 5 slices. No entry may equal kAllCut, or
// allCut() would run again on later touches.
constexpr int kPieces[5] = {0, 6, 4, 5, 13};  // cuts that finish each fruit (fruit 2: cuts made)

/// Where the pile goes in the empty bowl, and how far it then drops, by fruit.
struct PileLanding {
    // Added to the position of the bowl's back to give the target of the pile's first move.
    Vec2 offset;
    // A relative move after that. For fruit 1 the pile goes to (-50, 50) from the bowl and ends at
    // (-50, -65).
    Vec2 drop;
};
constexpr PileLanding kLanding[5] = {
    {}, {{-50, 50}, {0, -115}}, {{-75, 50}, {0, -115}}, {{50, 100}, {0, -150}}, {{0, 100}, {0, -100}}};

constexpr SquashRules kShowSquash{1.2f, 0.8f};
constexpr SquashRules kFruitBack{1.1f, 0.9f};
constexpr SquashRules kBowlWobble{1.1f, 0.8f};

}  // namespace

Ref<Scene> SceneMenu2Step1::scene() {
    return wrapInScene<SceneMenu2Step1>(kName);
}

bool SceneMenu2Step1::init() {
    if (!Layer::init()) return false;
    // Has to come before the pictures, because put() converts its points with frame_.at().
    frame_.begin(*this, kName);
    auto put = [this](const std::string& image, Vec2 p, bool hidden = false) {
        Sprite* s = addChild(Sprite::create(image), 0);
        s->setPosition(frame_.at(p));
        s->setVisible(!hidden);
        return s;
    };

    background_ = put("gfx/BG/BG11.jpg", {568, 320});
    board_ = put("gfx/BG/BG21Telenan.png", {275, 175});
    const std::span<const Vec2> bowlFruit[4] = {kBowlFruit1, kBowlFruit2, kBowlFruit3, kBowlFruit4};
    const char* bowlFruitImage[4] = {"Buah1A.png", "Buah2A.png", "Buah3A.png", "Buah4A.png"};
    // Back, fruit and front are added in this order at the same z, so the fruit shows between the
    // two halves of its bowl.
    for (int b = 0; b < 4; ++b) {
        Bowl& bowl = bowls_[b];
        const std::string n = std::to_string(b + 1);
        bowl.back = put(file("MangkokBuah" + n + "Belakang.png"), kBowlBacks[b]);
        for (Vec2 p : bowlFruit[b]) bowl.fruit.push_back(put(file(bowlFruitImage[b]), p));
        bowl.front = put(file("MangkokBuah" + n + "Depan.png"), kBowlFronts[b]);
        bowl.leaveDelay = kLeaveDelay[b];
    }
    emptyBack_ = put(file("MangkokKosongBelakang.png"), kEmptyBack);
    emptyFront_ = put(file("MangkokKosongDepan.png"), kEmptyFront);
    for (Vec2 p : kBoard1) fruit1_.push_back(put(file("Buah1A.png"), p, true));
    bar_ = addChild(ProgressDisplay::create(Sprite::create(file("Buah2A.png"))), 0);
    // With the midpoint at x 0 and a change rate in x alone, a falling percentage trims the
    // picture from its right end.
    bar_->setMidpoint({0, 0});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(100);
    bar_->setPosition(frame_.at(kBar));
    bar_->setVisible(false);
    for (int i = 0; i < 5; ++i) {
        slices_.push_back(put(file("Buah2B.png"), kSlices[i], true));
        fruit3_.push_back(put(file("Buah3A.png"), kBoard3[i], true));
        if (i < 4) guides_.push_back(put(file("PetunjukGarisBantu.png"), kGuides[i], true));
    }
    knife_ = put(kKnifeIdle, kKnife);
    for (int i = 0; i < 13; ++i) {
        uncut4_.push_back(put(file("Buah4B.png"), kUncut4[i], true));
        cut4_.push_back(put(file("Buah4C.png"), kCut4[i], true));
    }
    frame_.build(*this, *background_, [this] { playClosing(); });
    // The pictures must exist by now, since nextGesture() reads the bowls, the board and the piece
    // lists through their pointers.
    hand_.attach(*this, frame_, [this] { return nextGesture(); });

    playOpening();
    return true;
}

void SceneMenu2Step1::playOpening() {
    frame_.open();
    // init() has set the resting places, so these shifts let allCut() and showChosen() bring the
    // pictures in with relative moves.
    emptyBack_->moveBy(kEmptyBowlParked);
    emptyFront_->moveBy(kEmptyBowlParked);
    knife_->moveBy(kKnifeParked);
    afterOpening();
}

void SceneMenu2Step1::afterOpening() {
    frame_.opened();
    voiceCue_ = 1;
    // The opening asks for a fruit; a child who has chosen one already is past that line (the
    // choice gives its own instruction), so it is not spoken then.
    const auto askForFruit = [this] {
        if (phase_ == kChoosing) subtitle();
    };
    runAction(Sequence::create({DelayTime::create(0.3), callBack([this] { lonceng(); }),
                                DelayTime::create(0.7), callBack([this] { title(); }),
                                waitForLine("sfx/title_menu2", 1.3), callBack(askForFruit)}));
}

void SceneMenu2Step1::lonceng() {
    TarveloAudio::playEffect("sfx/bell3");
}
void SceneMenu2Step1::title() {
    TarveloAudio::playEffect("sfx/title_menu2");
}
void SceneMenu2Step1::subtitle() {
    static const char* const kCues[] = {nullptr, "sfx/menu2_step1", "sfx/menu2_step2", "sfx/menu2_step3"};
    // The range test covers the initial cue of -1 and keeps the null entry 0 from being played.
    if (voiceCue_ >= 1 && voiceCue_ <= 3) TarveloAudio::playEffect(kCues[voiceCue_]);
}
void SceneMenu2Step1::sPotong() {
    TarveloAudio::playEffect("sfx/potong_pisang");
}
void SceneMenu2Step1::sPindah() {
    TarveloAudio::playEffect("sfx/jatuh");
}
void SceneMenu2Step1::ubahBuah(Sprite* piece) {
    piece->initWithFile(file("Buah3C.png"));
}
void SceneMenu2Step1::setOrders() {
    // Lifts the bowl's front over the pile, whose pieces lie at z 0, so that the pile sinks in
    // behind it.
    emptyFront_->setLocalZOrder(1);
}

// ---- Touches ----

bool SceneMenu2Step1::onTouchBegan(Touch& touch) {
    // Refusing the touch here means that no move or end event follows for it.
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    switch (phase_) {
        case kChoosing:
            takeBowl(p);
            break;
        case 1:
        case 4:
            tapPiece(p);
            break;
        default:
            // At most one of the two calls succeeds: the knife can be taken until cutCount_ is
            // kAllCut, the pile from then on.
            knifeCuts_.take(p);
            takePile(p);
            break;
    }
    return true;
}

void SceneMenu2Step1::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == kChoosing) {
        if (selection_ != kNone) dragged_.follow(p);
        return;
    }
    // This also runs for fruits 1 and 4, where knifeCuts_ is still the default object, so follow()
    // and held() have to accept one that was not set up.
    knifeCuts_.follow(p);
    if (cutCount_ == kAllCut && selection_ == kPile && mayTakePile()) dragged_.follow(p);
}

void SceneMenu2Step1::onTouchEnded(Touch& touch) {
    if (phase_ == kChoosing) {
        if (selection_ != kNone) dropChoice(touch.location);
        return;
    }
    if (knifeCuts_.held()) {
        knifeCuts_.release();  // a knife on no line or piece stays where it was let go, in sight
        // The cut is judged on release, through cutLine() or cutPiece(), so the count can be
        // compared only afterwards. The fifth cut of fruit 3 gives 5, which equals kPieces[3].
        if (cutCount_ == kPieces[phase_]) allCut();
    }
    if (selection_ == kPile) dropPile();
}

// ---- Choosing ----

void SceneMenu2Step1::takeBowl(Vec2 touch) {
    for (int b = 0; b < 4; ++b) {
        const Bowl& bowl = bowls_[b];
        // A bowl still wobbling after a miss is passed over until both halves are at rest.
        if (!holds(bowl.back, touch) || !idle(bowl.back) || !idle(bowl.front)) continue;
        selection_ = b + 1;
        // Above the bowl fronts, which stand at z 0, or at 1 after an earlier miss.
        for (Sprite* f : bowl.fruit) f->setLocalZOrder(2);
        dragged_ = DragGroup({bowl.fruit.begin(), bowl.fruit.end()});
        dragged_.take();
        return;
    }
}

void SceneMenu2Step1::dropChoice(Vec2 touch) {
    const int off = frame_.offset();
    // The finger's place decides, not the fruit's box: x between 0 and 568, and y within 400 above
    // the frame's offset.
    const bool onBoardHalf = landed(touch.x > 0 && touch.x < 568 && touch.y > off && touch.y < off + 400);
    const int fruit = selection_;
    if (!onBoardHalf) {
        const Bowl& bowl = bowls_[fruit - 1];
        dragged_.putBack();
        for (Sprite* f : bowl.fruit) {
            f->setLocalZOrder(0);
            squash(*f, kFruitBack);
        }
        // Setting a z again makes a sprite draw after its equals, so the returned fruit would
        // cover the front if that stayed at 0.
        bowl.front->setLocalZOrder(1);
        squash(*bowl.back, kBowlWobble);
        squash(*bowl.front, kBowlWobble);
        selection_ = kNone;
        return;
    }
    TarveloAudio::playEffect("sfx/feedback_good_choice");
    // Later touches branch on this. selection_ keeps the fruit number, which matches neither kNone
    // nor kPile.
    phase_ = fruit;
    CustomVar::idxBuahPilihan = fruit;
    // Has to run before the delayed subtitle() below, because it sets the voiceCue_ which that
    // call plays.
    showChosen(fruit);
    TarveloAudio::playEffect("sfx/geser");
    sendBowlsAway();
    // The instruction follows the praise for the choice.
    runAction(after(Languages::afterLine("sfx/feedback_good_choice", 1), callBack([this] { subtitle(); })));
}

void SceneMenu2Step1::showChosen(int fruit) {
    auto appear = [](Sprite* s) {
        s->setVisible(true);
        squash(*s, kShowSquash);
    };
    // Hidden but not removed: these sprites still travel off with their bowl in sendBowlsAway().
    for (Sprite* f : bowls_[fruit - 1].fruit) f->setVisible(false);
    switch (fruit) {
        case 1:
            voiceCue_ = 3;
            for (Sprite* s : fruit1_) appear(s);
            break;
        case 2:
            bar_->setVisible(true);
            squash(*bar_, kShowSquash);
            voiceCue_ = 2;
            break;
        case 3:
            for (Sprite* s : fruit3_) appear(s);
            voiceCue_ = 2;
            break;
        default:
            voiceCue_ = 3;
            for (Sprite* s : uncut4_) appear(s);
            break;
    }
    if (fruit == 2 || fruit == 3) {
        // Built at this point because the marks and their order depend on the fruit. The knife
        // itself arrives 2 s later, after a wait of 1 s and a slide of 1 s.
        knifeCuts_ = knifeFor(fruit);
        knife_->runAction(after(1, MoveBy::create(1, kKnifeSlideIn)));
    }
}

void SceneMenu2Step1::sendBowlsAway() {
    for (const Bowl& bowl : bowls_) {
        // A copy, so that adding the two halves leaves the bowl's own fruit list unchanged.
        std::vector<Sprite*> all = bowl.fruit;
        all.push_back(bowl.back);
        all.push_back(bowl.front);
        for (Sprite* s : all) s->runAction(after(bowl.leaveDelay, MoveBy::create(1, kBowlsLeave)));
    }
}

// ---- Cutting ----

void SceneMenu2Step1::tapPiece(Vec2 touch) {
    if (phase_ == 1) {
        for (Sprite* s : fruit1_) {
            if (!holds(s, touch) || !s->isVisible() || !idle(s)) continue;
            // A tap cuts one piece at most. A piece already cut does not end the loop while others
            // remain, so an uncut one beneath it can still be reached.
            if (s->tag() != ItemTag::kUsed) {
                ++cutCount_;
                sPotong();
                s->initWithFile(file("Buah1B.png"));
                s->setTag(ItemTag::kUsed);
                break;
            }
            if (cutCount_ == kAllCut && mayTakePile()) {
                selection_ = kPile;
                // Moved before the group is taken, so that the pieces are lifted in the shape of
                // the heap.
                for (size_t i = 0; i < fruit1_.size(); ++i) fruit1_[i]->setPosition(frame_.at(kPile1[i]));
                dragged_ = DragGroup(pileMembers());
                dragged_.take();
                break;
            }
        }
    } else {
        // The two lists are walked as pairs. The tag sits on the uncut picture and speaks for
        // both: once it is kUsed, the cut picture is the one that shows and can be grabbed.
        for (size_t i = 0; i < uncut4_.size(); ++i) {
            Sprite* u = uncut4_[i];
            Sprite* c = cut4_[i];
            if (holds(u, touch) && u->isVisible() && idle(u) && u->tag() != ItemTag::kUsed) {
                ++cutCount_;
                sPotong();
                u->setVisible(false);
                c->setVisible(true);
                u->setTag(ItemTag::kUsed);
                break;
            }
            if (holds(c, touch) && c->isVisible() && idle(c) && u->tag() == ItemTag::kUsed &&
                cutCount_ == kAllCut && mayTakePile()) {
                selection_ = kPile;
                dragged_ = DragGroup(pileMembers());
                dragged_.take();
                break;
            }
        }
    }
    // The sixth tap on fruit 1 gives 6, which matches. allCut() then moves the count on to 100, so
    // later taps no longer match and it runs once.
    if (cutCount_ == kPieces[phase_]) allCut();
}

KnifeOverMarks SceneMenu2Step1::knifeFor(int fruit) {
    const bool lines = fruit == 2;
    const std::vector<Sprite*>& marks = lines ? guides_ : fruit3_;
    // The callbacks capture this scene, so the returned object must not outlive it; it is kept in
    // the member knifeCuts_.
    return KnifeOverMarks({.knife = knife_,
                           .marks = marks,
                           .order = lines ? KnifeOverMarks::Order::InTurn : KnifeOverMarks::Order::Any,
                           .judged = KnifeOverMarks::Judged::OnRelease,
                           // After the last cut the knife has left for good: there is no line or
                           // piece left for it.
                           .canTake = [this] { return cutCount_ != kAllCut; },
                           .onTake = [this] { knife_->initWithFile(kKnifeTaken); },
                           .onCut = [this, lines](int i) { lines ? cutLine(i) : cutPiece(i); }});
}

void SceneMenu2Step1::cutLine(int n) {
    Sprite* line = guides_[n];
    ++cutCount_;
    knife_->runAction(Sequence::create({MoveTo::create(0.5, line->position()), MoveBy::create(0.5, kChop)}));
    line->runAction(after(0.5, Hide::create()));
    slices_[n]->runAction(after(1, Show::create()));
    runAction(after(1, callBack([this] { sPotong(); })));
    const float p = bar_->percentage();
    const bool last = cutCount_ == kPieces[2];
    // Four cuts take the bar from 100 to 80, 60, 40 and 0. The last takes two steps because it
    // frees two slices.
    const float to = p - (last ? 2 * kBarStep : kBarStep);
    bar_->runAction(after(1, ProgressFromTo::create(0, p, to)));
    if (last) slices_[4]->runAction(after(1, Show::create()));
}

void SceneMenu2Step1::cutPiece(int i) {
    Sprite* piece = fruit3_[i];
    cutPiece_ = i;
    ++cutCount_;
    // Tagged at once, so the hint moves on to the next piece while the picture itself changes 1 s
    // later, at the end of the chop.
    piece->setTag(ItemTag::kUsed);
    knife_->runAction(Sequence::create({MoveTo::create(0.5, piece->position()), MoveBy::create(0.5, kChop)}));
    runAction(after(1, callBack([this] { sPotong(); })));
    piece->runAction(after(1, callBack([this, piece] { ubahBuah(piece); })));
}

void SceneMenu2Step1::allCut() {
    cutCount_ = kAllCut;
    emptyBack_->runAction(MoveBy::create(1, kEmptyBowlSlidesIn));
    emptyFront_->runAction(MoveBy::create(1, kEmptyBowlSlidesIn));
    // The pieces draw together at 1.25 s, after the last of them has changed its picture at 1 s.
    if (phase_ == 3)
        for (size_t i = 0; i < fruit3_.size(); ++i)
            fruit3_[i]->runAction(after(1.25, Place::create(frame_.at(kPile3[i]))));
    if (phase_ == 2 || phase_ == 3) knifeLeaves();
}

void SceneMenu2Step1::knifeLeaves() {
    // The wait covers the last cut's move and chop, 0.5 + 0.5 s. Without it, two moves would pull
    // at the knife together.
    knife_->runAction(after(1, MoveBy::create(0.7, kKnifeLeaves)));
}

// ---- The pile ----

bool SceneMenu2Step1::mayTakePile() const {
    // Once the pile has landed it belongs to the bowl.
    return frame_.nextScene() != 1;
}

std::vector<Node*> SceneMenu2Step1::pileMembers() const {
    const std::vector<Sprite*>* pile = phase_ == 1   ? &fruit1_
                                       : phase_ == 2 ? &slices_
                                       : phase_ == 3 ? &fruit3_
                                                     : &cut4_;
    return {pile->begin(), pile->end()};
}

void SceneMenu2Step1::takePile(Vec2 touch) {
    if (cutCount_ != kAllCut || !mayTakePile()) return;
    const std::vector<Node*> pile = pileMembers();
    for (Node* s : pile) {
        // Pieces of fruit 3 have a Place pending for 1.25 s after the last cut, so they are not
        // idle and the pile cannot be lifted before it has drawn together.
        if (!holds(s, touch) || !s->isVisible() || !idle(s)) continue;
        selection_ = kPile;
        // Shifts the slice from (456, 206) to (500, 258) before the group is taken, so the pile is
        // carried in its new shape.
        if (phase_ == 2) slices_[3]->setPosition(frame_.at(kFourthSliceOnPile));
        dragged_ = DragGroup(pile);
        dragged_.take();
        return;
    }
}

void SceneMenu2Step1::dropPile() {
    if (frame_.nextScene() == 1) return;  // already landed
    // The whole pile is judged, as the child sees it over the bowl: the piece under the finger
    // need not be the one that leads.
    if (cutCount_ != kAllCut || !landed(dragged_.bounds().intersectsRect(emptyBack_->boundingBox()))) {
        dragged_.putBack();
        return;
    }
    const PileLanding& landing = kLanding[phase_];
    const Vec2 into = emptyBack_->position() + landing.offset;
    // The members run the same beats side by side, so setOrders() and the landing sound are called
    // once per member, at the same moments.
    for (Node* m : dragged_.members())
        m->runAction(Sequence::create({MoveTo::create(0.5, dragged_.placeFor(*m, into)),
                                       callBack([this] { setOrders(); }), MoveBy::create(0.5, landing.drop),
                                       callBack([this] { sPindah(); })}));
    // Set at the drop and not when the pieces have settled, so that mayTakePile() and
    // nextGesture() already treat the pile as landed during the 1.5 s before the closing.
    frame_.setNextScene(1);
    runAction(after(1.5, callBack([this] { playClosing(); })));
}

void SceneMenu2Step1::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu2Step1::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu2Step1::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (phase_ == kChoosing) return hint::Glide{bowls_[0].back->position(), board_->position()};
    if (cutCount_ == kAllCut) {
        const std::vector<Node*> pile = pileMembers();
        return hint::Glide{pile.front()->position(), emptyBack_->position()};
    }
    if (phase_ == 1 || phase_ == 4) {
        const std::vector<Sprite*>& pieces = phase_ == 1 ? fruit1_ : uncut4_;
        for (Sprite* s : pieces)
            if (s->isVisible() && s->tag() != ItemTag::kUsed) return hint::Tap{s->position()};
        return {};
    }
    // The count doubles as the index of the next line: 0 before the first cut, 3 before the last.
    // The limit keeps the index within the four guides.
    if (phase_ == 2) return hint::Glide{knife_->position(), guides_[std::min(cutCount_, 3)]->position()};
    for (Sprite* s : fruit3_)
        if (s->tag() != ItemTag::kUsed) return hint::Glide{knife_->position(), s->position()};
    return {};
}
