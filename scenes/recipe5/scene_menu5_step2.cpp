/*
 * Runs the cutting and plating step in two phases told apart by phase_. While it is 1, releases of
 * the knife over the guide lines lead to cut(), which uncovers the roll bit by bit; when the last
 * line is done, allCut() freezes input and nextStep() brings in the plate and sets phase_ to 2.
 * From then on the touch handlers drag pieces instead, and dropPiece() counts those that land
 * until the finish can run. The animations are tied together only by their durations and delays,
 * so a changed time has to be checked against the others that start with it.
 */
#include "scenes/recipe5/scene_menu5_step2.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/finish/dish_layer.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/gestures/squash.h"
#include "services/custom_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu5Step2/"};
constexpr float kPieceY = 262;
/// Piece 0 is the right end, 1 to 9 the middle, 10 the left end.
constexpr float kPieceX[SceneMenu5Step2::kPieces] = {813, 765, 715, 665, 615, 565, 515, 465, 415, 365, 322};
// Middle pieces stand slightly narrowed only until they are cut: the last action in cut() scales
// the piece to 1.0.
constexpr float kMiddleScaleX = 0.95f, kMiddleScaleY = 0.98f;
// Line i lies between piece i and piece i + 1, for instance 794 between 813 and 765, and 341
// between 365 and 322. That shared index is why cut(i) can move pieces_[i].
constexpr float kLineX[SceneMenu5Step2::kLines] = {794, 748, 698, 647, 596, 544, 494, 443, 391, 341};
constexpr float kLineY = 264;
constexpr Vec2 kKnife{956, 248};
constexpr SquashRules kPieceSquash{1.2f, 0.8f, 0.75};
/// From a cut to the piece's shift and the cover's drop: the knife's glide and three saws.
constexpr double kSawing = 1.7;
// Ten cuts of 10 use up the full 100, so this has to change together with kLines.
constexpr float kCoverStep = 10;  ///< percent of the roll uncovered by each cut
constexpr int kAlmostDoneAt = 5;

/// Off-stage shifts at the opening, and the moves of the change-over and the end.
constexpr float kPlateOff = -1000, kKnifeOff = 500;
// The plate's shifts cancel out: -1000 at the opening, +700 at the change-over and +300 at the end
// leave it where init() placed it. The pieces still to be plated are moved aside by 250 together
// with the mat.
constexpr float kPlateIn = 700, kMatAside = 250, kMatOut = 600, kDishToCentre = 300;

}  // namespace

Ref<Scene> SceneMenu5Step2::scene() {
    return wrapInScene<SceneMenu5Step2>(kName);
}

bool SceneMenu5Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG51.jpg", {568, 320}, 0},
                             {&mat_, "gfx/SceneMenu5Step1/AlatGulungBambut.png", {571, 263}, 0},
                         });
    // Plate, garnish and pieces share this parent, so the finish can scale and move them as one
    // dish. Their z values count only among themselves: plate 0, a plated piece 1, garnish 2, a
    // held piece 3.
    plateGroup_ = DishLayer::add(*this);
    frame_.roster(*plateGroup_, {
                                    {&plate_, "gfx/SceneMenu5Step2/Piring.png", {568, 263}, 0},
                                    {&garnish_, "gfx/SceneMenu5Step2/PiringGarnish.png", {573, 215}, 2},
                                });
    for (int i = 0; i < kPieces; ++i) {
        const char* picture = i == 0             ? "HasilJadiPotongan3.png"
                              : i == kPieces - 1 ? "HasilJadiPotongan1.png"
                                                 : "HasilJadiPotongan2.png";
        Sprite* p = plateGroup_->addChild(Sprite::create(file(picture)), 0);
        p->setPosition(frame_.at({kPieceX[i], kPieceY}));
        if (i > 0 && i < kPieces - 1) {
            p->setScaleX(kMiddleScaleX);
            p->setScaleY(kMiddleScaleY);
        }
        pieces_[i] = p;
        // The pieces are drawn here with the fillings in CustomVar::isianSushi, so both choices
        // must be set before init() runs.
        showFillings(*p);
        pieceDrags_[i] = Drag({.item = p, .zWhileHeld = 3, .zOnMiss = 1, .squash = kPieceSquash});
    }
    // The cover hides the pieces not yet cut: a bar of the finished roll revealed from the left.
    cover_ = addChild(ProgressDisplay::create(Sprite::create(file("HasilGulungan.png"))), 0);
    cover_->setPosition(frame_.at({567, 262}));
    // The bar changes in width only, with its left edge fixed, so a lower percentage takes the
    // cover away from the right, where piece 0 stands and cutting begins.
    cover_->setMidpoint({0, 0});
    cover_->setBarChangeRate({1, 0});
    cover_->setPercentage(100);
    for (int i = 0; i < kLines; ++i) {
        lines_[i] = addChild(Sprite::create(file("PetunjukGarisPutus.png")), 0);
        lines_[i]->setPosition(frame_.at({kLineX[i], kLineY}));
        lines_[i]->setVisible(false);
    }
    frame_.roster(*this, {{&knife_, "gfx/SceneMenu5Step2/Pisau1.png", kKnife, 0}});
    // Built after the loop above because the marks are copied from lines_, which must already hold
    // the sprites. Requiring a visible line in the test keeps a line that cut() has hidden from
    // being cut a second time.
    knifeCuts_ = KnifeOverMarks({.knife = knife_,
                                 .marks = {lines_.begin(), lines_.end()},
                                 .judged = KnifeOverMarks::Judged::OnRelease,
                                 .cuts =
                                     [](const Sprite& knife, const Sprite& line) {
                                         return line.isVisible() &&
                                                knife.boundingBox().intersectsRect(line.boundingBox());
                                     },
                                 .onTake = [this] { knife_->initWithFile(file("Pisau2.png")); },
                                 .onCut = [this](int line) { cut(line); }});  // a miss: it lies where let go

    frame_.build(*this, *background_, [this] { playClosing(); }, {.menu = 2, .curtains = 4});
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    // Menu, photo and OK share one group, drawn above the results pictures of the same z.
    auto* buttons = static_cast<ButtonGroup*>(frame_.popup.menuButton->parent());
    finish_.build({.layer = this,
                   .frame = &frame_,
                   .background = background_,
                   .finishBackground = finishBackgroundOf(kName),
                   .dish = plateGroup_,
                   .dishScale = 0.65f,
                   .dishMove = {-50, -150},
                   .confettiZ = 1,
                   .playClosing = [this] { playClosing(); }},
                  *buttons);
    const int z = buttons->localZOrder();
    buttons->setLocalZOrder(z + 1);
    buttons->setLocalZOrder(z);  // back to its z, now after the results pictures

    playOpening();
    return true;
}

void SceneMenu5Step2::playOpening() {
    frame_.open();
    // The plate and garnish stay off stage for the whole cutting phase and return in nextStep().
    // The knife's shift is undone at once by afterOpening().
    for (Sprite* s : {plate_, garnish_}) s->moveBy({kPlateOff, 0});
    knife_->moveBy({kKnifeOff, 0});
    finish_.hide();
    afterOpening();
}

void SceneMenu5Step2::afterOpening() {
    frame_.opened();
    voiceCue_ = 1;
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
    TarveloAudio::playEffect("sfx/bahan_masuk");
    knife_->runAction(MoveBy::create(1, {-kKnifeOff, 0}));
}

void SceneMenu5Step2::subtitle() {
    if (voiceCue_ == 1) {
        TarveloAudio::playEffect("sfx/menu5_step5");
    } else if (voiceCue_ == 2) {
        TarveloAudio::playEffect("sfx/menu5_step6");
        TarveloAudio::playEffect("sfx/bahan_masuk");
    }
}

// Serves both phases: it sounds when the sawing of a cut ends and when a piece lands on the plate.
void SceneMenu5Step2::sPotong() {
    TarveloAudio::playEffect("sfx/pindah");
}

bool SceneMenu5Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    if (phase_ == 1) {
        knifeCuts_.take(p);
    } else {
        // Plated pieces carry kUsed and are passed over, so none can be picked up or counted
        // twice. The first piece that accepts the touch wins, and selected_ stays negative if none
        // does.
        for (int i = 0; i < kPieces; ++i)
            if (pieces_[i]->tag() != ItemTag::kUsed && pieceDrags_[i].take(p)) {
                selected_ = i;
                break;
            }
    }
    // The touch is accepted even when it took nothing, so the move and release handlers have to
    // cope with an empty hand.
    return true;
}

void SceneMenu5Step2::onTouchMoved(Touch& touch) {
    if (phase_ == 1) knifeCuts_.follow(touch.location);
    if (phase_ == 2 && selected_ >= 0) pieceDrags_[selected_].follow(touch.location);
}

void SceneMenu5Step2::onTouchEnded(Touch& touch) {
    if (phase_ == 2) {
        dropPiece(touch.location);
        return;
    }
    // release() can run cut() through onCut, so the count is read on both sides of it. Going from
    // 9 to 10 starts allCut(), while 10 on both sides does not.
    const int before = knifeCuts_.cutsMade();
    knifeCuts_.release();
    const int cuts = knifeCuts_.cutsMade();
    if (cuts == kAlmostDoneAt) TarveloAudio::playEffect("sfx/feedback_almost_done");
    if (cuts == kLines && before < kLines) allCut();  // once, at the release of the tenth cut
}

// Cutting.
void SceneMenu5Step2::cut(int i) {
    Sprite* line = lines_[i];
    line->setVisible(false);
    // The glide of 0.5 s and three saws of 0.4 s add up to the 1.7 s of kSawing. Each saw goes up
    // 10 and down 25, so the knife ends 45 below the middle of the line.
    knife_->runAction(Sequence::create(
        {MoveTo::create(0.5, line->position()),
         Repeat::create(Sequence::create({MoveBy::create(0.2, {0, 10}), MoveBy::create(0.2, {0, -25})}),
                        3)}));
    // The shift shrinks with the index, from 15 for piece 0 to 6 for piece 9, which opens gaps
    // between the slices. Piece 10 is what remains after the last cut and is not shifted.
    pieces_[i]->runAction(
        Sequence::create({DelayTime::create(kSawing), callBack([this] { sPotong(); }),
                          Spawn::create({ScaleTo::create(0.2, 0.9f, 1.1f),
                                         MoveBy::create(0.2, {15.0f - static_cast<float>(i), 0})}),
                          easeElasticOut(ScaleTo::create(0.75, 1.0f))}));
    const float uncovered = cover_->percentage() - kCoverStep;
    cover_->runAction(Sequence::create(
        {DelayTime::create(kSawing), callBack([this, uncovered] { cover_->setPercentage(uncovered); })}));
}

void SceneMenu5Step2::allCut() {
    frame_.freeze();
    TarveloAudio::playEffect("sfx/feedback_nice_work");
    // The wait of 2 s outlasts the 1.7 s of sawing, so the knife leaves only after the last cut.
    // The change-over at 3 s likewise follows the piece's own animation, which ends at 2.65 s.
    knife_->runAction(Sequence::create({DelayTime::create(2), MoveBy::create(1, {0, -700})}));
    runAction(Sequence::create({DelayTime::create(3), callBack([this] { nextStep(); })}));
}

void SceneMenu5Step2::nextStep() {
    phase_ = 2;
    TarveloAudio::playEffect("sfx/bahan_masuk");
    mat_->runAction(MoveBy::create(1, {kMatAside, 0}));
    for (Sprite* p : pieces_) p->runAction(MoveBy::create(1, {kMatAside, 0}));
    voiceCue_ = 2;
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
    for (Sprite* s : {plate_, garnish_})
        s->runAction(Sequence::create({DelayTime::create(1), MoveBy::create(1, {kPlateIn, 0})}));
    // Input comes back at 2 s, just as the plate finishes its slide (1 s of delay and 1 s of
    // movement), so no piece can be taken before its target is in place.
    runAction(Sequence::create({DelayTime::create(2), callBack([this] { unfreeze(); })}));
}

// Plating.
void SceneMenu5Step2::dropPiece(Vec2 touch) {
    // Reached on every release in the second phase, including touches that picked up no piece.
    if (selected_ < 0) return;
    Sprite* piece = pieces_[selected_];
    // The plate is the only target offered, so index 0 means a hit.
    const bool onPlate = pieceDrags_[selected_].release(touch, {{plate_}}) == 0;  // a miss: back, squashed
    selected_ = -1;
    if (!onPlate) return;
    sPotong();
    ++plated_;
    // The picture must change before showFillings() is called, because that method reads the
    // piece's file and size to choose the layout.
    piece->initWithFile(file("PiringSushiJadi.png"));
    showFillings(*piece);
    piece->setTag(ItemTag::kUsed);
    piece->setLocalZOrder(1);
    squash(*piece, kPieceSquash);
    garnish_->setLocalZOrder(2);
    // Each piece adds to plated_ once, so the finish starts with the eleventh and input is frozen
    // from there.
    if (plated_ < kPieces) return;
    frame_.freeze();
    TarveloAudio::playEffect("sfx/bahan_masuk");
    mat_->runAction(MoveBy::create(0.6, {kMatOut, 0}));
    for (Sprite* p : pieces_) p->runAction(MoveBy::create(1, {kDishToCentre, 0}));
    for (Sprite* s : {garnish_, plate_}) s->runAction(MoveBy::create(1, {kDishToCentre, 0}));
    finish_.run(1.5);
}

// The cut face of the two rolled fillings, side by side in the middle of the piece's rice: one
// above the other on a piece standing on the mat, beside each other on a piece on the plate.
void SceneMenu5Step2::showFillings(Sprite& piece) {
    // Called again when a piece is plated, so the fillings of the standing picture are removed
    // first and do not pile up under the new ones.
    piece.removeAllChildren();
    const Size s = piece.contentSize();
    const bool onPlate = piece.file() == file("PiringSushiJadi.png");
    for (int k = 0; k < 2; ++k) {
        auto* f =
            piece.addChild(Sprite::create(numbered(file("IsianPotongan%d.png"), CustomVar::isianSushi[k])));
        const float side = k == 0 ? -1.0f : 1.0f;
        // On the plate the two sit at 0.33 and 0.67 of the width, at mid height. On a standing
        // piece both are at 0.68 of the width, the first at 0.66 of the height and the second at
        // 0.34.
        f->setPosition(onPlate ? Vec2(s.width * (0.5f + 0.17f * side), s.height * 0.5f)
                               : Vec2(s.width * 0.68f, s.height * (0.5f - 0.16f * side)));
        f->setScale(onPlate ? 0.75f : 0.55f);
    }
}

void SceneMenu5Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu5Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu5Step2::nextGesture() const {
    if (phase_ == 1) {
        // The lines are cut in turn from the right; the next shows only once the knife is taken.
        const int cuts = knifeCuts_.cutsMade();
        // With all lines cut, lines_[cuts] would be past the end of the array, so no gesture is
        // offered until the phase changes.
        if (cuts >= kLines) return {};
        return hint::Glide{knife_->position(), lines_[cuts]->position()};
    }
    // Pieces still sliding or squashing are skipped, since their position is not yet the one the
    // hand should point at. The empty gesture below covers the case where every piece is plated or
    // moving.
    for (const Sprite* piece : pieces_)
        if (piece->tag() != ItemTag::kUsed && piece->numberOfRunningActions() == 0)
            return hint::Glide{piece->position(), plate_->position()};
    return {};
}
