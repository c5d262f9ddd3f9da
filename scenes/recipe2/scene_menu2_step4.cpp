/*
 * Alternates between two states kept in the scraper's tag: empty, it can scrape the frozen blend;
 * loaded, it can drop a scoop into the glass. The touch handlers move the scraper, and a release
 * tests what it overlaps to choose the next action. Scraping and dropping change the tag at once
 * and leave the pictures to timed actions. The count of scoops picks the next scoop sprite, sets
 * the strength of the marks and ends the step, and the hint reads the same tag and count.
 */
#include "scenes/recipe2/scene_menu2_step4.h"

#include <string>

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/gestures/item_tags.h"
#include "scenes/common/frame/lost_touch.h"
#include "scenes/common/gestures/node_checks.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/common/frame/visible_band.h"
#include "scenes/recipe2/fruit_variant.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Folder file{"gfx/SceneMenu2Step4/"};
// Filled in drop order: two side by side, then the third above and between them. Needs one entry
// for each of kScoops.
constexpr Vec2 kScoopPlaces[3] = {{180, 164}, {275, 164}, {227, 248}};
constexpr Vec2 kLoadOnScraper{50, 0};
constexpr Vec2 kScraperRest{1076, 172};

/// Changes the anchor's y without moving the picture on screen.
void reanchorY(Node& n, float anchorY) {
    // The height is unscaled, so the picture stays put only at a vertical scale of 1. Going from
    // anchor 0 to 1 on a picture 100 high moves y up by 100. The old anchor must be read before it
    // is replaced.
    const float h = n.contentSize().height;
    n.setPositionY(n.position().y + (anchorY - n.anchorPoint().y) * h);
    n.setAnchorPoint({0.5f, anchorY});
}

}  // namespace

Ref<Scene> SceneMenu2Step4::scene() {
    return wrapInScene<SceneMenu2Step4>(kName);
}

bool SceneMenu2Step4::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // The chosen fruit is kept: the ice shows its colour here and in the photo.
    const std::string v = std::to_string(recipe2::blendVariant());
    const std::string blend = file("Adonan" + v + ".png");
    const std::string marks = file("Adonan" + v + "KerokanBekas.png");
    const std::string scoop = file("Adonan" + v + "HasilKerokan.png");

    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&clothRight_, "gfx/BG/BG24Taplak1.png", {793, 125}, 0},
                             {&clothLeft_, "gfx/BG/BG24Taplak2.png", {0, 75}, 0},
                             {&containerBack_, "gfx/SceneMenu2Step4/AdonanWadahBelakang.png", {793, 337}, 0},
                             {&frozen_, blend.c_str(), {796, 224}, 0},
                         });
    // The marks show only on the frozen blend: its own sprite is the stencil.
    marksMask_ = addChild(ClippingGroup::create(Ref<Node>(frozen_)), 0);
    // Nearly transparent pixels of the stencil, up to 5 percent alpha, let no marks through.
    marksMask_->setAlphaThreshold(0.05f);
    marks_ = marksMask_->addChild(Sprite::create(marks), 0);
    marks_->setPosition(frame_.at({787, 305}));
    marks_->setOpacity(0);
    frame_.roster(*this, {
                             {&containerFront_, "gfx/SceneMenu2Step4/AdonanWadahDepan.png", {793, 197}, 0},
                             {&glassBack_, "gfx/SceneMenu2Step4/GelasSajiBelakang.png", {227, 165}, 0},
                         });
    // Everything here shares z 0, so the order of adding decides what covers what: the scoops go
    // between the back and the front of the glass.
    for (int i = 0; i < kScoops; ++i) {
        scoopSprites_[i] = addChild(Sprite::create(scoop), 0);
        scoopSprites_[i]->setPosition(frame_.at(kScoopPlaces[i]));
        scoopSprites_[i]->setVisible(false);
    }
    frame_.roster(*this, {
                             {&glassFront_, "gfx/SceneMenu2Step4/GelasSajiDepan.png", {227, 168}, 0},
                             {&guide_, "gfx/SceneMenu2Step4/PetunjukGarisBantu.png", {789, 338}, 0},
                             {&scraper_, "gfx/SceneMenu2Step4/Kerokan1.png", kScraperRest, 0},
                         });
    guide_->setVisible(false);
    scraper_->setTag(ItemTag::kEmpty);
    // A child of the scraper, so it travels with it and its position is in the scraper's own
    // space. Anchored at its bottom and scaled to 0, it is unseen until a scrape makes it grow
    // upward.
    load_ = scraper_->addChild(Sprite::create(scoop), 0);
    load_->setPosition(kLoadOnScraper);
    load_->setAnchorPoint({0.5f, 0});
    load_->setScale(0);
    frame_.build(*this, *background_, [this] { playClosing(); });
    hand_.attach(*this, frame_, [this] { return nextGesture(); });
    playOpening();
    return true;
}

void SceneMenu2Step4::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu2Step4::afterOpening() {
    frame_.opened();
    runAction(after(1, callBack([this] { subtitle(); })));
}

void SceneMenu2Step4::subtitle() {
    TarveloAudio::playEffect("sfx/menu2_step7");
}
void SceneMenu2Step4::sKerok() {
    TarveloAudio::playEffect("sfx/kerok");
}
void SceneMenu2Step4::showKerok() {
    // Runs during a scrape, before that scoop is counted, so the three scrapes give 100, 150 and
    // 200.
    marks_->setOpacity(static_cast<uint8_t>(100 + 50 * scoops_));
}
void SceneMenu2Step4::sJatuh() {
    TarveloAudio::playEffect("sfx/pop");
}

bool SceneMenu2Step4::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    // A scraper in the middle of an action cannot be taken.
    if (scraper_->boundingBox().containsPoint(touch.location) && scraper_->numberOfRunningActions() == 0) {
        scraperHand_.take();
        if (scraper_->tag() == ItemTag::kEmpty) {
            scraper_->initWithFile(file("Kerokan2.png"));
            guide_->setVisible(true);
        }
    }
    return true;
}

void SceneMenu2Step4::onTouchMoved(Touch& touch) {
    // Moves are ignored while an action runs, or the finger and the action would both set the
    // position.
    if (scraperHand_.held() && scraper_->numberOfRunningActions() == 0) scraper_->setPosition(touch.location);
}

void SceneMenu2Step4::onTouchEnded(Touch&) {
    if (scraperHand_.held()) {
        // A scrape is tested first: only a loaded scraper drops a scoop.
        if (scraper_->tag() == ItemTag::kEmpty && landed(overlap(scraper_, frozen_)))
            scrape();
        else if (scraper_->tag() == ItemTag::kLoaded && landed(overlap(scraper_, glassBack_)))
            dropScoop();
        else if (scraper_->numberOfRunningActions() == 0)
            keepInBand(*scraper_);  // it stays where it was let go, in sight
    }
    // The praise and the closing come once, at the touch that finds the glass full; touches
    // after it change nothing.
    if (scoops_ == kScoops && frame_.nextScene() != 1) {
        // Set before the delayed closing, so the test above fails for later touches.
        frame_.setNextScene(1);
        TarveloAudio::playEffect("sfx/feedback_perfect");
        runAction(after(1, callBack([this] { playClosing(); })));
    }
}

void SceneMenu2Step4::scrape() {
    // Changed at the start of the motion, so a release during it cannot begin a second scrape.
    scraper_->setTag(ItemTag::kLoaded);
    // Three moves of 0.5 s: the sound comes at 0.5 s and the marks at 1 s, halfway along the
    // stroke.
    scraper_->runAction(
        Sequence::create({MoveTo::create(0.5, frame_.at({1000, 424})), callBack([this] { sKerok(); }),
                          MoveTo::create(0.5, frame_.at({918.5f, 394})), callBack([this] { showKerok(); }),
                          MoveTo::create(0.5, frame_.at({837, 364}))}));
    // 0.25 s of waiting and 1.25 s of growth end together with the stroke at 1.5 s.
    load_->runAction(after(0.25, ScaleTo::create(1.25, 1.0f)));
    guide_->setVisible(false);
}

void SceneMenu2Step4::dropScoop() {
    // Counted here rather than after the animation, so the release that drops the third scoop also
    // finds the glass full.
    Sprite* scoop = scoopSprites_[scoops_++];
    scraper_->setTag(ItemTag::kEmpty);
    // The negative jump height makes a dip and return. It lasts from 0.5 to 0.7 s, the same time
    // in which the load is squeezed.
    scraper_->runAction(
        Sequence::create({MoveTo::create(0.5, frame_.at({335, 400})), JumpBy::create(0.2, {0, 0}, -50, 1)}));
    // The load is squeezed off the blade from its top, then waits, invisible, for the next scrape.
    reanchorY(*load_, 1);
    load_->runAction(
        Sequence::create({DelayTime::create(0.5), ScaleTo::create(0.2, 0.75f, 1.25f), callBack([this] {
                              // reanchorY moved both anchor and position, so both are restored;
                              // otherwise the next load would grow from the wrong point.
                              load_->setScale(0);
                              load_->setAnchorPoint({0.5f, 0});
                              load_->setPosition(kLoadOnScraper);
                          })}));
    // The scoop pops up from its base.
    reanchorY(*scoop, 0);
    // Narrow and tall while still hidden, so it springs out to its full shape when shown at 0.7 s,
    // as the scraper's dip ends.
    scoop->setScaleX(0.5f);
    scoop->setScaleY(1.5f);
    scoop->runAction(
        Sequence::create({DelayTime::create(0.7), Show::create(), easeElasticOut(ScaleTo::create(0.75, 1.0f)),
                          callBack([scoop] { reanchorY(*scoop, 0.5f); })}));
    runAction(after(0.7, callBack([this] { sJatuh(); })));
}

void SceneMenu2Step4::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu2Step4::afterClosing() {
    frame_.leave(*this);
}

hint::Gesture SceneMenu2Step4::nextGesture() const {
    if (scoops_ == kScoops) return {};
    // The tag turns as soon as a scrape starts, so the hint already points to the glass while the
    // scraper is still moving.
    const Node* to = scraper_->tag() == ItemTag::kLoaded ? glassBack_ : frozen_;
    return hint::Glide{scraper_->position(), to->position()};
}
