/*
 * Runs the same chopping routine for two ingredients, whichever is picked first. Dropping a whole
 * one on the board sets phase_, which makes onBoard() return it; the knife's cuts then change its
 * picture until the fifth turns it into a pile, and dropping the pile on its plate returns phase_
 * to kChoose. The knife and the five lines are shared, so their state is reset between the two
 * ingredients. Tags carry the rest: kUsed on the knife means the cutting is over, and on a
 * reference slice that its pile is on the plate. When both piles are plated the step closes by
 * itself.
 */
#include "scenes/recipe6/scene_menu6_step2.h"

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/lost_touch.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kKnifeResting = "gfx/SceneMenu6Step2/Pisau1.png";
constexpr const char* kKnifeCutting = "gfx/SceneMenu6Step2/Pisau2.png";
constexpr Vec2 kKnifeHome{952, 59};
constexpr Vec2 kLeftEdge{0, 0.5f};  // the ingredients on the board keep their left edge

// Ordered from right to left, the way the picture on the board shrinks.
constexpr Vec2 kLinePlaces[5] = {{518, 212}, {498, 218}, {479, 220}, {461, 216}, {442, 216}};
constexpr Vec2 kOnionSlices[6] = {{650, 266}, {687, 250}, {627, 250}, {664, 232}, {628, 228}, {682, 213}};
constexpr Vec2 kTomatoSlices[6] = {{642, 263}, {688, 243}, {618, 232}, {677, 219}, {630, 203}, {593, 253}};

constexpr float kWholePark = 500;   // the whole ingredients and their plate wait to the right
constexpr float kKnifePark = 500;   // the knife waits below
constexpr float kPlatesPark = 500;  // the small plates wait to the left until their pile is cut
constexpr double kCloseAfter = 1;

}  // namespace

Ref<SceneMenu6Step2> SceneMenu6Step2::create() {
    return createLayer<SceneMenu6Step2>();
}

Ref<Scene> SceneMenu6Step2::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu6Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    buildRoster();
    buildIngredients();
    // The knife and the lines are handed over as pointers, so this has to come after buildRoster
    // has filled them.
    knifeOverLines_ = KnifeOverMarks({
        .knife = knife_,
        .marks = {lines_.begin(), lines_.end()},
        .canTake =
            [this] {
                // onBoard() is null while nothing has been chosen, so it is tested first. After
                // the fifth cut both other conditions refuse the knife: the board picture is
                // hidden and the knife is tagged kUsed.
                return onBoard() && onBoard()->onBoard->isVisible() && knife_->tag() != ItemTag::kUsed;
            },
        .onTake = [this] { knife_->initWithFile(kKnifeCutting); },
        .onCut = [this](int line) { cut(line); },
    });
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu6Step2::buildRoster() {
    frame_.roster(*this,
                  {
                      {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                      {&board_, "gfx/SceneMenu6Step2/Telenan.png", {556, 179}, 0},
                      {&wholePlateBack_, "gfx/SceneMenu6Step2/PiringUtuhBelakang.png", {988, 214}, 0},
                      {&onion_.whole, "gfx/SceneMenu6Step2/BawangA.png", {1024, 246}, 0},
                      {&tomato_.whole, "gfx/SceneMenu6Step2/Tomat.png", {889, 243}, 0},
                      {&wholePlateFront_, "gfx/SceneMenu6Step2/PiringBahanUtuhDepan.png", {988, 176}, 0},
                      {&onion_.plateBack, "gfx/SceneMenu6Step2/PiringPotonganBelakang.png", {140, 248}, 0},
                      {&onion_.plateFront, "gfx/SceneMenu6Step2/PiringPotonganDepan.png", {140, 215}, 0},
                      {&tomato_.plateBack, "gfx/SceneMenu6Step2/PiringPotonganBelakang.png", {140, 88}, 0},
                      {&tomato_.plateFront, "gfx/SceneMenu6Step2/PiringPotonganDepan.png", {140, 55}, 0},
                      {&onion_.onBoard, "gfx/SceneMenu6Step2/BawangB.png", {397, 220}, 0},
                      {&tomato_.onBoard, "gfx/SceneMenu6Step2/Tomat.png", {406, 228}, 0},
                  });
    tomato_.whole->setAnchorPoint(kLeftEdge);
    for (Sprite* s : {onion_.onBoard, tomato_.onBoard}) {
        s->setAnchorPoint(kLeftEdge);
        s->setVisible(false);
    }
    auto lines = frame_.pictures(*this, "gfx/SceneMenu6Step2/PetunjukGarisBantu.png", kLinePlaces, 0, true);
    // Writes into an array of kLines entries, so kLinePlaces must not hold more places than that.
    std::copy(lines.begin(), lines.end(), lines_.begin());
    // Slices added interleaved, onion i then tomato i.
    for (int i = 0; i < kSlices; ++i) {
        for (auto [in, image, pos] :
             {std::tuple{&onion_, "gfx/SceneMenu6Step2/BawangPotongan.png", kOnionSlices[i]},
              std::tuple{&tomato_, "gfx/SceneMenu6Step2/TomatPotongan.png", kTomatoSlices[i]}}) {
            auto* s = addChild(Sprite::create(image));
            s->setPosition(frame_.at(pos));
            s->setVisible(false);
            in->slices[i] = s;
        }
    }
    // Added last at the same z 0 as the board and the slices, so that the knife lies over them.
    frame_.roster(*this, {{&knife_, kKnifeResting, kKnifeHome, 0}});
}

// Gathers everything in which the onion and the tomato differ, so that the touch, cutting and
// plating code can treat them alike.
void SceneMenu6Step2::buildIngredients() {
    onion_.stages = "gfx/SceneMenu6Step2/BawangB%d.png";
    onion_.landing = {25, -10};
    onion_.boardPhase = kOnionOnBoard;
    tomato_.stages = "gfx/SceneMenu6Step2/TomatPotong%d.png";
    tomato_.landing = {-50, 30};
    tomato_.boardPhase = kTomatoOnBoard;
    for (Ingredient* in : {&onion_, &tomato_}) {
        in->wholeDrag = Drag({.item = in->whole, .zWhileHeld = 1, .zOnMiss = 0});
        // Slice 5 is the reference; every other slice keeps its build-time offset to it.
        in->pile = DragGroup({in->slices.begin(), in->slices.end()});
    }
}

// The whole ingredients and the knife are moved off and slid straight back to their built places.
// The small plates are only moved off: they stay 500 to the left until cut() brings them in.
void SceneMenu6Step2::playOpening() {
    frame_.open();
    for (Sprite* s : {wholePlateBack_, wholePlateFront_, onion_.whole, tomato_.whole}) {
        s->moveBy({kWholePark, 0});
        s->runAction(MoveBy::create(0.5, {-kWholePark, 0}));
    }
    knife_->moveBy({0, -kKnifePark});
    for (Sprite* s : {onion_.plateBack, onion_.plateFront, tomato_.plateBack, tomato_.plateFront})
        s->moveBy({-kPlatesPark, 0});
    TarveloAudio::playEffect("sfx/bahan_masuk");
    knife_->runAction(MoveBy::create(1, {0, kKnifePark}));
    afterOpening();
}

void SceneMenu6Step2::afterOpening() {
    frame_.opened();
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu6Step2::subtitle() {
    TarveloAudio::playEffect("sfx/menu6_step2");
}

bool SceneMenu6Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    if (phase_ == kChoose) {
        // The tomato is asked only if the onion wasn't taken, so one touch holds at most one of
        // them.
        if (!onion_.wholeDrag.take(p)) tomato_.wholeDrag.take(p);
        return true;
    }
    // Outside kChoose the phase names one of the two ingredients, so the pointer can't be null
    // here.
    Ingredient& in = *onBoard();
    knifeOverLines_.take(p);
    if (in.reference()->tag() == ItemTag::kUsed) return true;
    for (Sprite* s : in.slices)
        if (s->boundingBox().containsPoint(p)) {
            // A touch on one slice takes the whole pile. Slices overlap, so the search stops at
            // the first hit and the pile is taken once.
            in.pileHeld = true;
            in.pile.take();
            break;
        }
    return true;
}

void SceneMenu6Step2::onTouchMoved(Touch& touch) {
    const Vec2 p = touch.location;
    for (Ingredient* in : {&onion_, &tomato_}) {
        in->wholeDrag.follow(p);
        if (in->pileHeld) in->pile.follow(p);
    }
    knifeOverLines_.follow(p);
}

void SceneMenu6Step2::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    for (Ingredient* in : {&onion_, &tomato_}) {
        if (!in->wholeDrag.held()) continue;
        // The board is the only target, so 0 means it was hit; any other result is a miss.
        if (in->wholeDrag.release(p, {{board_}}) == 0)
            putOnBoard(*in);
        else
            wholePlateFront_->setLocalZOrder(1);  // the one left sits in its plate again
    }
    knifeOverLines_.release();
    for (Ingredient* in : {&onion_, &tomato_}) {
        if (!in->pileHeld) continue;
        in->pileHeld = false;
        // Only the reference slice is tested against the plate, whichever slice the finger holds;
        // on a miss the whole pile goes back.
        if (landed(in->reference()->boundingBox().intersectsRect(in->plateBack->boundingBox())))
            plate(*in);
        else
            in->pile.putBack();
    }
}

void SceneMenu6Step2::putOnBoard(Ingredient& in) {
    TarveloAudio::playEffect("sfx/pindah");
    in.whole->setVisible(false);
    in.onBoard->setVisible(true);
    // The first ingredient leaves the knife tagged kUsed, and canTake would then refuse it for the
    // second one.
    knife_->setTag(ItemTag::kEmpty);
    phase_ = in.boardPhase;
}

void SceneMenu6Step2::cut(int line) {
    Ingredient& in = *onBoard();
    knife_->setPosition(lines_[line]->position());
    lines_[line]->setVisible(false);
    TarveloAudio::playEffect("sfx/pindah");
    // The count already includes this cut: the second cut reads 2 and loads stage picture 2. Cuts
    // 1 to 4 take the branch below, and the fifth goes past it.
    const int cuts = knifeOverLines_.cutsMade();
    if (cuts < kLines) {
        in.slices[cuts]->setVisible(true);
        // Each stage ends at the line just cut: anchored at its left edge, it shrinks from the right.
        in.onBoard->initWithFile(numbered(in.stages, cuts));
        in.onBoard->setAnchorPoint(kLeftEdge);
        return;
    }
    in.reference()->setVisible(true);
    in.onBoard->setVisible(false);
    // Starts the count again for the other ingredient; cuts was read before this, so the fifth cut
    // is still recognised.
    knifeOverLines_.restart();
    knife_->initWithFile(kKnifeResting);
    knife_->setPosition(frame_.at(kKnifeHome));
    // This tag does two jobs: it keeps the knife from being taken and tells nextGesture() to point
    // at the pile.
    knife_->setTag(ItemTag::kUsed);
    TarveloAudio::playEffect("sfx/bahan_masuk2");
    // Undoes the shift of -kPlatesPark from playOpening, so the plate stops where it was built.
    for (Sprite* s : {in.plateBack, in.plateFront}) s->runAction(MoveBy::create(0.5, {kPlatesPark, 0}));
}

void SceneMenu6Step2::plate(Ingredient& in) {
    in.reference()->setTag(ItemTag::kUsed);
    phase_ = kChoose;
    // This is where the reference slice goes. For the onion it is (140 + 25, 248 - 10) = (165,
    // 238), and for the tomato (140 - 50, 88 + 30) = (90, 118), before the frame's offset.
    const Vec2 target = in.plateBack->position() + in.landing;
    std::array<Vec2, kSlices> places;
    // All the places are worked out before any slice moves, so none is derived from a pile that is
    // already half moved.
    for (int i = 0; i < kSlices; ++i) places[i] = in.pile.placeFor(*in.slices[i], target);
    for (int i = 0; i < kSlices; ++i) in.slices[i]->setPosition(places[i]);
    // After the first pile this returns with phase_ at kChoose, ready for the other ingredient;
    // the order doesn't matter because both tags are checked.
    if (onion_.reference()->tag() != ItemTag::kUsed || tomato_.reference()->tag() != ItemTag::kUsed) return;
    // Also silences the hint hand, since nextGesture() returns nothing once this is 1.
    frame_.setNextScene(1);
    runAction(Sequence::create({DelayTime::create(kCloseAfter), callBack([this] { playClosing(); })}));
}

void SceneMenu6Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu6Step2::afterClosing() {
    frame_.leave(*this);
}

// Follows the same state as the touch handlers: a whole ingredient to the board, then the knife to
// the next line, then the pile to its plate.
hint::Gesture SceneMenu6Step2::nextGesture() const {
    if (frame_.nextScene() == 1) return {};
    if (phase_ == kChoose) {
        // A whole ingredient stays visible until it is put on the board, so visibility tells which
        // are left; the onion is suggested first.
        for (const Ingredient* in : {&onion_, &tomato_})
            if (in->whole->isVisible()) return hint::Glide{in->whole->position(), board_->position()};
        return {};
    }
    const Ingredient& in = phase_ == kOnionOnBoard ? onion_ : tomato_;
    if (knife_->tag() == ItemTag::kUsed) {
        // No hint while the plate is still sliding in, as its position would be out of date at
        // once.
        if (in.plateBack->numberOfRunningActions() > 0) return {};
        return hint::Glide{in.reference()->position(), in.plateBack->position()};
    }
    // The number of cuts made is also the index of the next line: none made points to lines_[0],
    // the rightmost. The limit of 4 keeps a count of 5 inside the array.
    const int cuts = std::min(knifeOverLines_.cutsMade(), kLines - 1);
    return hint::Glide{knife_->position(), lines_[cuts]->position()};
}
