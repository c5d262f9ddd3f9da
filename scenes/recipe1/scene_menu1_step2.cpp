/*
 * Blends two batches in a jar that is lowered for filling and raised for mixing. In phase 1 the
 * bowl of slices and the milk are tipped in, in either order; ingredientsIn_ counts them and at
 * two calls the lid. Closing the lid makes the button blink, one press starts the mixer and the
 * next stops it. The first stop switches to phase 2, where the chocolate bowl slides in and goes
 * through the same lid and button steps; the second stop closes the scene. Most of the motion is
 * parallel timed sequences, so their delays have to agree with one another.
 */
#include "scenes/recipe1/scene_menu1_step2.h"

#include "engine/actions.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/gestures/tip.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu1Step2/"};

constexpr Vec2 kSlices[10] = {{729, 153}, {806, 188}, {770, 163}, {821, 163}, {777, 140},
                              {823, 136}, {869, 168}, {913, 158}, {847, 176}, {871, 141}};
// The roster, the blender's closed test, the drop in onTouchEnded and the hint share this height;
// if one used another value, a lid put on the jar would not count as closed.
constexpr float kLidClosedY = 400;
// dropBananas() subtracts the same distance as a plain 125, so the two have to change together.
constexpr float kBlenderDrop = 125;

Ref<Animation> sheet(const std::string& path, std::initializer_list<Rect> cells, double delay) {
    auto a = Animation::create(delay);
    for (const Rect& c : cells) a->addCell(path, c);
    return a;
}

// Six cells at 0.1 s make 0.6 s a run. The pouring streams repeat this four times, 2.4 s, which
// the hold times in dropMilk() and dropChocolate() are matched to.
Ref<Animation> sixCells(const std::string& path) {
    return sheet(path,
                 {{0, 0, 200, 200},
                  {200, 0, 200, 200},
                  {400, 0, 200, 200},
                  {0, 200, 200, 200},
                  {200, 200, 200, 200},
                  {400, 200, 200, 200}},
                 0.1);
}

}  // namespace

Ref<Scene> SceneMenu1Step2::scene() {
    return wrapInScene<SceneMenu1Step2>(kName);
}

bool SceneMenu1Step2::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);

    // Index 0 is the first batch and 1 the second; pressButton() picks them with phase_ - 1, while
    // the file names count from 1.
    for (int b = 0; b < 2; ++b) {
        const std::string n = std::to_string(b + 1);
        mixAnimA_[b] =
            sheet(file("AnimBlenderBahan" + n + "A.png"), {{0, 0, 320, 320}, {320, 0, 320, 320}}, 0.1);
        mixAnimB_[b] =
            sheet(file("AnimBlenderBahan" + n + "B.png"), {{0, 0, 350, 350}, {350, 0, 350, 350}}, 0.1);
    }
    chocolatePour_ = sixCells(file("AnimCoklatCairTuang.png"));
    milkPour_ = sixCells(file("AnimSusuBotolTuang.png"));
    buttonBlink_ = sheet(file("BlenderButtonSprite.png"), {{0, 0, 60, 60}, {60, 0, 60, 60}}, 0.2);

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&clothRight_, "gfx/BG/BG12Taplak1.png", {1030, 105}, 0},
                             {&clothLeft_, "gfx/BG/BG12Taplak2.png", {290, 50}, 0},
                             {&base_, "gfx/SceneMenu1Step2/BlenderDudukan.png", {290, 109}, 0},
                             {&jarBack_, "gfx/SceneMenu1Step2/BlenderBelakang.png", {264, 295}, 0},
                         });
    base_->setScale(0.8f);
    // Sprites without a picture, to be filled by the mixing animations. Where they are added
    // matters: the mixA_ pair comes before the jar's contents and the mixB_ pair after, so the
    // whirl is drawn both behind and in front of them.
    auto empty = [&](Vec2 p) {
        auto* s = addChild(Sprite::createEmpty(), 0);
        s->setPosition(frame_.at(p));
        return s;
    };
    mixA_ = {empty({290, 222}), empty({290, 222})};
    // The jar's contents show only inside the jar: a copy of their picture at their resting
    // place is the stencil, and the contents rise into it from below.
    auto contents = Sprite::create("gfx/SceneMenu7Step1/BlenderIsi1.png");
    contents->setPosition(frame_.at({290, 242}));
    contentsMask_.build(*this, 0);
    contents_ = contentsMask_.add(contents);
    mixed2_ = addChild(Sprite::create(file("BlenderIsiBahan2.png")), 0);
    mixed2_->setPosition(frame_.at({290, 242}));
    mixed2_->setVisible(false);
    mixB_ = {empty({290, 258}), empty({290, 258})};
    button_ = addChild(Sprite::createWithSheetCell(file("BlenderButtonSprite.png"), {0, 0, 60, 60}), 0);
    button_->setPosition(frame_.at({290, 39}));
    frame_.roster(*this, {
                             {&jarFront_, "gfx/SceneMenu1Step2/BlenderDepan.png", {303, 232}, 1},
                             {&lid_, "gfx/SceneMenu1Step2/BlenderTutup.png", {291, kLidClosedY}, 1},
                             {&milkShadow_, "gfx/SceneMenu1Step2/SusuBotolBayangan.png", {1029, 178}, 0},
                             {&milk_, "gfx/SceneMenu1Step2/SusuBotolDepan.png", {1020, 297}, 0},
                         });
    // Positions are given in scene coordinates, not relative to the parent; the children join
    // their parents when playOpening() calls attach().
    auto pend = [&](Sprite* parent, const std::string& image, Vec2 pos, int z) {
        return children_.add(parent, image, frame_.at(pos), z);
    };
    pend(milk_, file("SusuBotolBelakang.png"), {1020, 422}, -1);
    milkStream_ = milk_->addChild(Sprite::createEmpty(), -1);
    // Counter-turned as the bottle tips, the stream hangs from the bottle's mouth (60, 285).
    milkStream_->setPosition({-37, 259});
    frame_.roster(*this, {
                             {&bowlShadow_, "gfx/SceneMenu1Step2/MangkokPisangBayangan.png", {821, 78}, 0},
                             {&bowl_, "gfx/SceneMenu1Step2/MangkokPisangBelakang.png", {821, 181}, 0},
                         });
    // Added before the bowl's front at the same layer, so the slices lie between its back and
    // front and travel with the bowl.
    for (int i = 0; i < 10; ++i) slices_[i] = pend(bowl_, file("PisangPotongan.png"), kSlices[i], 0);
    pend(bowl_, file("MangkokPisangDepan.png"), {818, 115}, 0);
    frame_.roster(*this,
                  {
                      {&chocolateShadow_, "gfx/SceneMenu1Step2/MangkokCoklatCairBayangan.png", {834, 129}, 0},
                      {&chocolateBowl_, "gfx/SceneMenu1Step2/MangkokBelakang.png", {836, 207}, 0},
                  });
    chocolate_ = pend(chocolateBowl_, file("Adonan1.png"), {835, 173}, 0);
    pend(chocolateBowl_, file("MangkokDepan.png"), {836, 165}, 0);
    chocolateStream_ = chocolateBowl_->addChild(Sprite::createEmpty(), 0);
    // Counter-turned as the bowl tips, the stream hangs from the bowl's low lip (2, 38).
    chocolateStream_->setPosition({-89, -4});

    // Layer 2 lifts a held item over the jar's front and the lid, which are at layer 1.
    bowlDrag_ = Drag({.item = bowl_, .shadow = bowlShadow_, .zWhileHeld = 2});
    milkDrag_ = Drag({.item = milk_, .shadow = milkShadow_, .zWhileHeld = 2});
    chocolateDrag_ = Drag({.item = chocolateBowl_, .shadow = chocolateShadow_, .zWhileHeld = 2});
    // The lid has its own grab test so that it can't be pulled off once closed; after that
    // pressButton() sends it away through lidAway().
    lidDrag_ =
        Drag({.item = lid_,
              .zWhileHeld = 1,
              .miss = Miss::JumpTo,
              .restingPlace = frame_.at({891, 200}),
              .grabs = [this](Vec2 p) { return lid_->boundingBox().containsPoint(p) && !lidClosed(); }});
    // The stencil has to move with the contents, or they would be clipped at the old height. The
    // whirl sprites and mixed2_ are left out of the list because they are placed for the raised
    // jar, where the mixing takes place.
    blender_.attach(
        {.moving = {jarBack_, button_, jarFront_, base_, contents_, contentsMask_.stencil(), clothLeft_},
         .lid = lid_,
         .button = button_,
         .lidClosedY = frame_.at({0, kLidClosedY}).y,
         .buttonBlink = buttonBlink_});
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu1Step2::playOpening() {
    frame_.open();
    // Done before the shifts below, while the parents still stand at the places the children's
    // scene coordinates refer to.
    children_.attach();
    // The chocolate waits 700 to the right of its place until the first batch is done;
    // pressButton() brings it back by the same 700.
    for (Node* n : {static_cast<Node*>(chocolateBowl_), static_cast<Node*>(chocolateShadow_)})
        n->setPosition(n->position() + Vec2(700, 0));
    // From (291, 400) this gives (1391, 200), the same spot where lidAway() puts the lid for its
    // second entrance.
    lid_->setPosition(lid_->position() + Vec2(1100, -200));
    contentsMask_.lower(250);
    chocolateStages_.attach(chocolate_);
    moveDownBlender();
    afterOpening();
}

void SceneMenu1Step2::afterOpening() {
    frame_.opened();
    voiceCue_ = 1;
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); })}));
}

void SceneMenu1Step2::subtitle() {
    // voiceCue_ picks the line: 1 from the opening, 2 once the first batch is blended.
    if (voiceCue_ == 1) TarveloAudio::playEffect("sfx/menu1_step2");
    if (voiceCue_ == 2) TarveloAudio::playEffect("sfx/menu1_step3");
}

void SceneMenu1Step2::soundEffect(PourSound sound) {
    if (sound == PourSound::Falling) TarveloAudio::playEffect("sfx/jatuh");
    // The pouring sound's id is kept because stopSoundEffect() has to cut it off when the pour
    // ends; the falling sound just plays out.
    if (sound == PourSound::Pouring) soundId_ = TarveloAudio::playEffect("sfx/tuang_air");
}

void SceneMenu1Step2::stopSoundEffect() {
    // -1 means no pour is sounding, so a second call does nothing.
    if (soundId_ == -1) return;
    TarveloAudio::stopEffect(soundId_);
    soundId_ = -1;
}

void SceneMenu1Step2::moveEffect() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}

void SceneMenu1Step2::moveDownBlender() {
    // A relative shift, so down and up have to alternate: down at the opening, up when both
    // ingredients are in, down for the chocolate, up after it. One call too many would leave the
    // jar 125 off.
    blender_.moveBy(-kBlenderDrop);
}

void SceneMenu1Step2::moveUpBlender() {
    blender_.moveBy(kBlenderDrop);
}

void SceneMenu1Step2::blinkButton() {
    blender_.blinkButton();
}
void SceneMenu1Step2::afterBlend() {
    blinkButton();
}
bool SceneMenu1Step2::lidClosed() const {
    return blender_.lidClosed();
}

void SceneMenu1Step2::ubahIsi() {
    chocolateStages_.next();
}

bool SceneMenu1Step2::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    const Vec2 p = touch.location;
    if (phase_ == 1) {
        // One item at a time: the milk is tried only when the bowl was not taken.
        if (!bowlDrag_.take(p)) milkDrag_.take(p);
    } else {
        chocolateDrag_.take(p);
    }
    lidDrag_.take(p);
    if (blender_.acceptPress(p)) pressButton();
    return true;
}

void SceneMenu1Step2::pressButton() {
    TarveloAudio::playEffect("sfx/klek");
    // Read before phase_ changes below, so that the stop names the same whirl sprites and
    // animations as the start did.
    const int batch = phase_ - 1;
    const Blender::Whirl a{mixA_[batch], mixAnimA_[batch]}, b{mixB_[batch], mixAnimB_[batch]};
    // The button is a toggle. The mixer's callback merely makes it blink again; the blend is
    // finished by the second press.
    if (!blenderRunning_) {
        blenderRunning_ = true;
        contents_->setVisible(false);
        blender_.startMixer(*this, a, b, [this] { afterBlend(); });
        return;
    }
    blenderRunning_ = false;
    blender_.stopMixer(a, b);
    if (phase_ == 1) {
        contents_->setVisible(true);
        // The raw contents were hidden when the mixer started; they return here with the picture
        // of the blended first batch, which stays in the jar for the second.
        contents_->initWithFile(file("BlenderIsiBahan1.png"));
        phase_ = 2;
        voiceCue_ = 2;
        // After 1 s the jar goes down and the bowl slides in for 0.7 s, so the second voice line
        // starts at 1.7 s. The shadow runs the same delay and slide on its own to stay beneath the
        // bowl.
        chocolateBowl_->runAction(
            Sequence::create({DelayTime::create(1), callBack([this] { moveDownBlender(); }),
                              callBack([this] { moveEffect(); }), MoveBy::create(0.7, {-700, 0}),
                              callBack([this] { subtitle(); })}));
        chocolateShadow_->runAction(Sequence::create({DelayTime::create(1), MoveBy::create(0.7, {-700, 0})}));
    } else {
        mixed2_->setVisible(true);
        // No touch may restart the mixer during the second before the closing.
        frame_.freeze();
        frame_.setNextScene(1);
        runAction(Sequence::create({DelayTime::create(1), callBack([this] { playClosing(); })}));
    }
    lidAway();
}

void SceneMenu1Step2::lidAway() {
    // Slides off to the left, then is put back out of sight on the right, so that the next slide
    // of -700 brings it in from the same side as before.
    lid_->runAction(
        Sequence::create({DelayTime::create(0.5), callBack([this] { moveEffect(); }),
                          MoveBy::create(0.7, {-700, 0}), Place::create(frame_.at({1391, 200}))}));
}

void SceneMenu1Step2::onTouchMoved(Touch& touch) {
    for (Drag* d : {&bowlDrag_, &milkDrag_, &chocolateDrag_, &lidDrag_}) d->follow(touch.location);
}

void SceneMenu1Step2::dropBananas() {
    // Touches stay blocked until the bowl is upright again, so the milk can't be tipped in while
    // the slices are still falling. In the tipped step the bowl drops to layer 0, which puts it
    // and its slices behind the jar's front.
    frame_.freeze();
    ++ingredientsIn_;
    bowl_->runAction(tip({.over = frame_.at({400, 375}),
                          .tilt = -60,
                          .toAngle = true,
                          .hold = 2.2,
                          .away = {1000, 0},
                          .tipped = {[this] { bowl_->setLocalZOrder(0); }},
                          .upright = {[this] { unfreeze(); }, [this] { moveEffect(); }}}));
    // The slices are children of the bowl, so these moves are in its tilted coordinates: first to
    // the lip at (20, 60), then out. Slice i starts at 0.5 + 0.1 * i and is hidden 1 s later.
    for (int i = 0; i < 10; ++i) {
        const int r = GlobalVar::getRandom(-100, 30);
        slices_[i]->runAction(Sequence::create(
            {DelayTime::create(0.5 + 0.1 * i),
             Spawn::create({RotateBy::create(0.5, -180), MoveTo::create(0.5, {20, 60})}),
             Spawn::create({RotateTo::create(0.5, -90), MoveBy::create(0.5, {-200, static_cast<float>(r)})}),
             Hide::create()}));
    }
    // Each copy takes over in the jar when its slice vanishes: slice 3 starts at 0.8 s and hides
    // at 1.8 s, and copy 3 shows at 1.5 + 0.3 = 1.8 s. The jar is lowered at this point, so
    // heights of 160 to 225 become 35 to 100.
    for (int j = 0; j < 10; ++j) {
        const int x = GlobalVar::getRandom(200, 375);
        const int y = GlobalVar::getRandom(160, 225);
        auto copy = Sprite::create(file("PisangPotongan.png"));
        copy->setPosition(frame_.at({static_cast<float>(x), static_cast<float>(y) - 125}));
        copy->setRotation(90);
        addChild(copy);
        // Kept so that dropMilk() can fade them. The blender doesn't carry the copies along, so
        // they have to be gone before it rises.
        sliceCopies_.push_back(copy);
        if (milk_->tag() == ItemTag::kUsed) {
            copy->setVisible(false);  // under the milk already: never seen
        } else {
            copy->runAction(
                Sequence::create({Hide::create(), DelayTime::create(1.5 + 0.1 * j), Show::create(),
                                  callBack([this] { soundEffect(PourSound::Falling); })}));
        }
    }
}

void SceneMenu1Step2::dropMilk() {
    ++ingredientsIn_;
    // Set before the pour starts, because dropBananas() reads it to decide whether its slices
    // would be seen, and the hint to stop offering the milk.
    milk_->setTag(ItemTag::kUsed);
    milk_->runAction(tip({.over = frame_.at({520, 320}),  // the mouth over the jar, at (370, 360)
                          .tilt = -75,
                          .hold = 2.4,
                          .away = {1000, 0},
                          .tipped = {[this] { soundEffect(PourSound::Pouring); }},
                          .ending = {[this] { stopSoundEffect(); }},
                          .upright = {[this] { moveEffect(); }}}));
    // The stream turns 75 against the bottle's -75 to stay upright, then runs 4 times 0.6 s. It
    // ends at 0.5 + 0.5 + 2.4 = 3.4 s, together with the contents, which start rising at 1 s and
    // take 2.4 s.
    milkStream_->runAction(
        Sequence::create({DelayTime::create(0.5), RotateBy::create(0.5, 75),
                          Repeat::create(Animate::create(milkPour_), 4), ScaleTo::create(0, 0)}));
    contentsMask_.group()->setLocalZOrder(1);  // back to 0 next: in front of the slices already in the jar
    contentsMask_.group()->setLocalZOrder(0);
    contents_->runAction(Sequence::create({DelayTime::create(1), contentsMask_.rise(2.4)}));
    // With the milk poured first the list is still empty and nothing happens. Otherwise the copies
    // are gone by 3 s, well before the blender goes up at 4.9 s.
    for (auto& copy : sliceCopies_)
        copy->runAction(Sequence::create({DelayTime::create(2), FadeOut::create(1)}));
}

void SceneMenu1Step2::dropChocolate() {
    chocolateBowl_->runAction(
        tip({.over = frame_.at({325, 430}),  // the low lip over the jar's mouth, at (300, 312)
             .tilt = -65,
             .move = 1,
             .together = true,
             .hold = 2.5,
             .home = frame_.at({830, 285}),
             .away = {700, 0},
             .awaySeconds = 0.5,
             .tipped = {[this] { soundId_ = TarveloAudio::playEffect("sfx/tuang_air"); }},
             .ending = {[this] { stopSoundEffect(); }},
             .upright = {[this] { moveEffect(); }}}));
    // The waits add up to 2.9 s, and the closing 0.5 s makes 3.4 s. That is when chocolate_ is
    // hidden and when the stream has finished, at 0.5 + 0.5 + 2.4 s.
    auto pour = afterEachWait({0.5, 0.25, 0.65, 1.0, 0.5}, [this] { ubahIsi(); });
    pour.push_back(DelayTime::create(0.5));
    runAction(Sequence::create(pour));
    chocolate_->runAction(Sequence::create({DelayTime::create(3.4), Hide::create()}));
    chocolateStream_->runAction(
        Sequence::create({DelayTime::create(0.5), RotateBy::create(0.5, 65),
                          Repeat::create(Animate::create(chocolatePour_), 4), Hide::create()}));
    // With one ingredient in this batch there is nothing to count, so the jar's rise and the lid's
    // entrance are timed from the drop itself, at 5 s.
    lid_->runAction(Sequence::create({DelayTime::create(5), callBack([this] { moveUpBlender(); }),
                                      callBack([this] { moveEffect(); }), MoveBy::create(0.7, {-700, 0})}));
}

void SceneMenu1Step2::onTouchEnded(Touch& touch) {
    const Vec2 p = touch.location;
    if (phase_ == 1) {
        // Time for the last ingredient to finish before the jar rises. Slices first and milk
        // second gives 4.9 s, with the lid in place at 5.6 s.
        double wait = 0.5;
        if (bowlDrag_.held()) {
            if (bowlDrag_.release(p, {{jarBack_}}) == 0) {
                dropBananas();
                wait = 4.7;
            }
        } else if (milkDrag_.held()) {
            if (milkDrag_.release(p, {{jarBack_}}) == 0) {
                dropMilk();
                wait = 4.9;
            }
        }
        if (ingredientsIn_ == 2) {
            // Zeroed at once, or the next finger lifted in this phase would call the lid a second
            // time.
            ingredientsIn_ = 0;
            lid_->runAction(
                Sequence::create({DelayTime::create(wait), callBack([this] { moveUpBlender(); }),
                                  callBack([this] { moveEffect(); }), MoveBy::create(0.7, {-700, 0})}));
        }
    } else if (chocolateDrag_.release(p, {{jarBack_}}) == 0) {
        dropChocolate();
    }
    // Checked in both phases, since each batch needs the lid closed before the button is offered.
    if (lidDrag_.release(p, {{jarBack_}}) == 0) {
        lid_->runAction(MoveTo::create(0.5, frame_.at({291, kLidClosedY})));
        blinkButton();
    }
}

void SceneMenu1Step2::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step2::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu1Step2::nextGesture() const {
    const Vec2 jar = jarBack_->position();
    // Goes from the latest stage back to the earliest: the button, then an open lid on stage, then
    // an ingredient. The slices are suggested before the milk although either may go first, and
    // while nothing is ready the hint is empty.
    if (blender_.offersPress()) return hint::Tap{button_->position()};
    if (hint::onStage(*lid_) && !lidClosed())
        return hint::Glide{lid_->position(), frame_.at({291, kLidClosedY})};
    if (phase_ == 1) {
        if (hint::ready(*bowl_)) return hint::Glide{bowl_->position(), jar};
        if (milk_->tag() != ItemTag::kUsed && hint::ready(*milk_)) return hint::Glide{milk_->position(), jar};
    } else if (hint::ready(*chocolateBowl_)) {
        return hint::Glide{chocolateBowl_->position(), jar};
    }
    return {};
}
