/*
 * Sets up the decorating step and supplies the one choice the panel does not carry out itself, the
 * wafer. decoratingRules() describes the four rows as data, and init() builds the pictures, hands
 * them with those rules to panel_, then gives the buttons and the finish settings to decorating_.
 * From there touches go to the panel, and a tap on a wafer icon comes back through a callback to
 * placeWafer(). The finish hides the category buttons, and playClosing() leaves the scene.
 */
#include "scenes/recipe1/scene_menu1_step5.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

// Used both for the row's icons and for the wafer placed in the glass, so icon 3 gives the wafer
// the same picture, Wafer3.png.
constexpr const char* kWaferPattern = "gfx/SceneMenu1Step5/Wafer%d.png";

}  // namespace

// Recipe 1's panel: four rows raised by their category buttons; a touch picks the earlier row's
// icon and "None" closes its row; a sprinkle falls one per touch; a fruit piece springs into the
// clip beside the glass, stays where it meets the drink and jumps back onto the glass, still
// lifted, when it misses.
DecoratingRules SceneMenu1Step5::decoratingRules(std::function<void(int)> placeWafer) {
    // The order of the rows must match the Kind enum in the header, whose values the button and
    // show/hide methods pass to the panel as row numbers: sprinkles 0, fruit 1, syrup 2, wafer 3.
    // Rows also differ in what a choice does: syrup swaps in a ready-made picture, so icon 2 shows
    // as Saus2.png but its result is Saus2Jadi.png, while a wafer choice only calls placeWafer.
    return {
        .panelImage = "gfx/SceneMenu1Step5/PanelHiasan.png",
        .rows =
            {
                {.icons = {.pattern = "gfx/SceneMenu4Step3/Taburan%d.png", .count = 20, .snapRight = 1060},
                 .choice = Choice::Arm,
                 .piecePattern = "gfx/SceneMenu4Step3/Taburan%d.png",
                 .button = {"gfx/Button/ButtonSpringkle1.png",
                            "gfx/Button/ButtonSpringkle2.png",
                            {1040, 365},
                            -200,
                            0.4}},
                {.icons = {.pattern = "gfx/SceneMenu4Step3/Buah%d.png", .count = 11, .scale = 0.9f},
                 .choice = Choice::Piece,
                 .piecePattern = "gfx/SceneMenu4Step3/Buah%d.png",
                 .button =
                     {"gfx/Button/ButtonBuah1.png", "gfx/Button/ButtonBuah2.png", {1040, 167}, -200, 0.5}},
                {.icons = {.pattern = "gfx/SceneMenu1Step5/Saus%d.png",
                           .count = 7,
                           .scale = 0.5f,
                           .quarterGaps = true},
                 .choice = Choice::Picture,
                 .piecePattern = "gfx/SceneMenu1Step5/Saus%dJadi.png",
                 .button = {"gfx/Button/ButtonSaos1.png", "gfx/Button/ButtonSaos2.png", {95, 167}, 200, 0.4}},
                {.icons = {.pattern = kWaferPattern,
                           .count = 13,
                           .scale = 0.5f,
                           .rotation = 15,
                           .quarterGaps = true},
                 .choice = Choice::Call,
                 .call = std::move(placeWafer),
                 .button =
                     {"gfx/Button/ButtonWafer1.png", "gfx/Button/ButtonWafer2.png", {95, 365}, 200, 0.5}},
            },
        .panel = PanelMode::CategoryButtons,
        .rowHit = RowHit::EarlierRowWins,
        .none = NoneTap::ClosesRow,
        .sprinkling = Sprinkling::onePerTouch(),
        .piece = {.entry = PieceEntry::springsIntoClip({100, 30}),
                  .drop = PieceDrop::overTarget(),
                  .miss = PieceMiss::staysLifted()},
    };
}

Ref<SceneMenu1Step5> SceneMenu1Step5::create() {
    return createLayer<SceneMenu1Step5>();
}
Ref<Scene> SceneMenu1Step5::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu1Step5::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    // Passes pointers to the layer and its own members, so decorating_ depends on them staying in
    // place as long as it is in use.
    decorating_.attach({this, &frame_, &panel_, &finish_});
    frame_.roster(
        *this, {
                   {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                   {&tablecloth_, "gfx/BG/BG12Taplak2.png", {568, 100}, 0},
                   {&glassBack_, "gfx/SceneMenu1Step5/GelasBelakang.png", {566, 236}, 0},
                   {&drink_, "gfx/SceneMenu1Step5/Adonan1.png", {566, 223}, 0},
                   // The wafer stands in the frozen drink (its top at y 322), its foot under the glass rim.
                   {&waferSpot_, "gfx/SceneMenu1Step5/Wafer1.png", {598, 317}, 0},
                   {&syrup_, "gfx/SceneMenu1Step5/Saus1Jadi.png", {573, 319}, 1},
               });
    tablecloth_->setScale(0.8f);
    // This sprite only marks a place: placeWafer() reads its position and adds a separate sprite
    // for the wafer. The syrup also starts hidden, and is handed to the panel below as the picture
    // its syrup row works on.
    waferSpot_->setVisible(false);
    syrup_->setVisible(false);
    // Sprinkles and fruit show only over the drink: the drink itself is the stencil.
    decorationClip_ = addChild(ClippingGroup::create(Ref<Node>(drink_)), 1);
    // Makes the stencil follow the drink's visible outline rather than its full rectangle: nearly
    // transparent pixels, below 5 percent alpha, do not let decorations through.
    decorationClip_->setAlphaThreshold(0.05f);
    // Added after the syrup and the clip at the same depth, 1, so the front of the glass is drawn
    // over them.
    frame_.roster(*this, {{&glassFront_, "gfx/SceneMenu1Step5/GelasDepan.png", {567, 204}, 1}});

    // The buttons' group joins the scene after the results pictures, so that it is drawn (and
    // touched) above them.
    auto buttons = ButtonGroup::create();
    // A plain pointer taken while the reference is still here: the panel and the Next button need
    // the group first, and buttons is moved away into decorating_.build() below.
    auto* group = buttons.get();
    panel_.build({.layer = this,
                  .offset = frame_.offset(),
                  .frozen = [this] { return frame_.frozen(); },
                  .decorationClip = decorationClip_,
                  .sprinkleTargets = {glassFront_},
                  .pieceHome = glassFront_,
                  .dropTargets = {drink_},
                  .picture = syrup_},
                 decoratingRules([this](int icon) { placeWafer(icon); }), group);
    next_ = decorating_.addNext(*group, [this] { ButtonNextCallback(nullptr); });
    decorating_.build(std::move(buttons), next_, *background_,
                      {.background = background_,
                       .finishBackground = finishBackgroundOf(kName),
                       .tablecloth = tablecloth_,
                       .confettiZ = 10,
                       .onFinish = [this] { hideButton(); }},
                      [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu1Step5::playOpening() {
    decorating_.open();
    afterOpening();
}

void SceneMenu1Step5::afterOpening() {
    // The first line plays after one second. Each later cue waits on the line the cue before it
    // plays, so these names must stay equal to those in subtitle() and subtitle2().
    decorating_.opened({{1, [this] { subtitle(); }},
                        {Languages::afterLine("sfx/general_time_to_decorate", 2), [this] { subtitle2(); }},
                        {Languages::afterLine("sfx/menu1_step6", 3.6), [this] { subtitle3(); }}});
}

void SceneMenu1Step5::subtitle() {
    TarveloAudio::playEffect("sfx/general_time_to_decorate");
}
void SceneMenu1Step5::subtitle2() {
    TarveloAudio::playEffect("sfx/menu1_step6");
}
void SceneMenu1Step5::subtitle3() {
    TarveloAudio::playEffect("sfx/menu1_step6add");
}

void SceneMenu1Step5::placeWafer(int icon) {
    if (icon < 1) return;  // "None" leaves the wafer as it is
    panel_.disarm();
    const std::string file = numbered(kWaferPattern, icon);
    // Builds a new action for each call, one for each wafer shown. The elastic easing overshoots
    // full size before it settles.
    const auto popIn = [] { return easeElasticOut(ScaleTo::create(0.75, 1.0f)); };
    // A second choice reuses the sprite: its position, name and cream stay, and only the picture
    // changes. The anchor is set again after the new picture is loaded, so the wafer grows from
    // its foot.
    if (wafer_) {
        wafer_->initWithFile(file);
        wafer_->setAnchorPoint({0.5f, 0});
        wafer_->setScale(0);
        wafer_->runAction(popIn());
        return;
    }
    // Depth 0 puts the wafer over the drink, which was added earlier at the same depth, but behind
    // the syrup, the decorations and the glass front at depth 1.
    wafer_ = addChild(Sprite::create(file), 0);
    wafer_->setName("wafer");
    // With the anchor at the bottom centre this is where the foot stands: the marker at (598, 317)
    // gives (598, 337), before any frame offset.
    wafer_->setPosition(waferSpot_->position() + Vec2(0, 20));
    wafer_->setAnchorPoint({0.5f, 0});
    // The first wafer keeps its full width and only rises from zero height, unlike a replacement,
    // which grows in both directions.
    wafer_->setScaleX(1);
    wafer_->setScaleY(0);
    wafer_->runAction(popIn());
    // A dollop of cream at the wafer's foot, sitting on the glass's rim (y 362).
    const Size ws = wafer_->contentSize();
    wafer_->addChild(Sprite::create("gfx/SceneMenu1Step5/Adonan2.png"))
        ->setPosition({ws.width / 2 - 30, ws.height / 2 - 45});
}

void SceneMenu1Step5::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step5::afterClosing() {
    frame_.leave(*this);
}
