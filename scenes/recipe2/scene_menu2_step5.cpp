/*
 * Builds a layer in which the player decorates three scoops of ice in a glass. init() stacks the
 * pictures from back to front, then gives the panel the scoops, the clip and the rules table, and
 * gives the decorating step the buttons and the closing callback. After that, touches go to the
 * panel and the next button to the finish sequence. The steps of init() depend on each other,
 * because later ones take pointers to sprites that earlier ones created.
 */
#include "scenes/recipe2/scene_menu2_step5.h"

#include <string>

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/recipe2/fruit_variant.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

// The same pattern serves the icons and the pieces of a row, so the number of an icon also names
// the picture that lands on the ice.
constexpr const char* kSprinkles = "gfx/SceneMenu4Step3/Taburan%d.png";
constexpr const char* kFruit = "gfx/SceneMenu4Step3/Buah%d.png";
constexpr Vec2 kScoops[3] = {{517, 249}, {614, 251}, {570, 341}};

}  // namespace

// Two rows raised by their category buttons; a touch picks the later row's icon and "None"
// closes its row; a sprinkle falls one per touch, clipped to the scoops; a fruit piece pops in at
// the glass front, unclipped, stays only over a scoop near the glass, and else jumps back behind
// the glass front with a squash.
DecoratingRules SceneMenu2Step5::decoratingRules() {
    // The order of the rows must match Kind in the header, 0 for sprinkles and 1 for fruit,
    // because the show, hide and open calls address a row by that index.
    return {
        .panelImage = "gfx/SceneMenu2Step5/PanelHiasan.png",
        .rows = {{.icons = {.pattern = kSprinkles, .count = 20, .snapRight = 1060},
                  .choice = Choice::Arm,
                  .piecePattern = kSprinkles,
                  .button = {"gfx/Button/ButtonSpringkle1.png",
                             "gfx/Button/ButtonSpringkle2.png",
                             {1040, 320},
                             -200,
                             0.5}},
                 {.icons = {.pattern = kFruit, .count = 11, .scale = 0.9f},
                  .choice = Choice::Piece,
                  .piecePattern = kFruit,
                  .button = {"gfx/Button/ButtonBuah1.png", "gfx/Button/ButtonBuah2.png", {98, 320}, 200}}},
        .panel = PanelMode::CategoryButtons,
        .rowHit = RowHit::LaterRowWins,
        .none = NoneTap::ClosesRow,
        .sprinkling = Sprinkling::onePerTouch(),
        .piece = {.entry = PieceEntry::popsAtHome(),
                  .drop = PieceDrop::overTargetNearHome({-75, -5, 150, 155}),
                  .miss = PieceMiss::squashesBack({.scaleX = 0.8f, .scaleY = 1.2f})}};
}

Ref<SceneMenu2Step5> SceneMenu2Step5::create() {
    return createLayer<SceneMenu2Step5>();
}
Ref<Scene> SceneMenu2Step5::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu2Step5::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    decorating_.attach({this, &frame_, &panel_, &finish_});
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/BG/BG24Taplak1.png", {568, 110}, 0},
                             {&glassBack_, "gfx/SceneMenu2Step5/GelasBelakang.png", {568, 253}, 0},
                         });
    tablecloth_->setScale(0.75f);
    // The variant number completes the file name, so a variant of 2 loads Ice2.png, and the three
    // scoops share that one picture.
    const std::string ice = "gfx/SceneMenu2Step5/Ice" + std::to_string(recipe2::blendVariant()) + ".png";
    for (int i = 0; i < 3; ++i) {
        scoops_[i] = addChild(Sprite::create(ice), 0);
        scoops_[i]->setPosition(frame_.at(kScoops[i]));
    }
    // Sprinkles show only over the ice: copies of the three scoops are the stencil.
    decorationClip_.build(*this, 0);
    // The scoops are copied after they have been positioned, so this loop has to stay below the
    // one that places them.
    for (Sprite* s : scoops_) decorationClip_.addStencilCopy(*s);
    // The sauce joins after the clip at the same level and so lies over the sprinkles. The glass
    // front gets level 2, above the level 1 given for the confetti.
    frame_.roster(*this, {
                             {&sauce_, "gfx/SceneMenu2Step5/Saus.png", {573, 300}, 0},
                             {&glassFront_, "gfx/SceneMenu2Step5/GelasDepan.png", {568, 254}, 2},
                         });

    // The buttons' group joins the scene after the results pictures, so that it is drawn (and
    // touched) above them.
    auto buttons = ButtonGroup::create();
    // The plain pointer is taken now because the owning reference is moved away in
    // decorating_.build() below, while the panel and the next button still need the group before
    // that.
    auto* group = buttons.get();
    panel_.build({.layer = this,
                  .offset = frame_.offset(),
                  .frozen = [this] { return frame_.frozen(); },
                  .decorationClip = decorationClip_.group(),
                  .sprinkleTargets = {scoops_.begin(), scoops_.end()},
                  .pieceHome = glassFront_,
                  .dropTargets = {scoops_.begin(), scoops_.end()}},
                 decoratingRules(), group);
    // The button goes through ButtonNextCallback(), so a tap and a direct call take the same path.
    // The null argument is fine because that method ignores its parameter.
    next_ = decorating_.addNext(*group, [this] { ButtonNextCallback(nullptr); });
    decorating_.build(std::move(buttons), next_, *background_,
                      {.background = background_,
                       .finishBackground = finishBackgroundOf(kName),
                       .tablecloth = tablecloth_,
                       .confettiZ = 1,
                       .onFinish = [this] { hideButton(); }},
                      [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu2Step5::playOpening() {
    decorating_.open();
    afterOpening();
}

void SceneMenu2Step5::afterOpening() {
    // The second delay is worked out from the first line's sound, so the name here must stay equal
    // to the one played in subtitle().
    decorating_.opened({{1, [this] { subtitle(); }},
                        {Languages::afterLine("sfx/general_time_to_decorate", 2), [this] { subtitle2(); }}});
}

void SceneMenu2Step5::subtitle() {
    TarveloAudio::playEffect("sfx/general_time_to_decorate");
}
void SceneMenu2Step5::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step8");
}

void SceneMenu2Step5::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu2Step5::afterClosing() {
    frame_.leave(*this);
}
