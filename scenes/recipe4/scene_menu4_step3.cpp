#include "scenes/recipe4/scene_menu4_step3.h"

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/finish/dish_layer.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kSprinkles = "gfx/SceneMenu4Step3/Taburan%d.png";
constexpr const char* kFruit = "gfx/SceneMenu4Step3/Buah%d.png";
constexpr const char* kSurface = "gfx/SceneMenu4Step3/Permukaan.png";
constexpr Vec2 kGlassAt[] = {{304, 281}, {564, 281}, {824, 281}};
constexpr Vec2 kGlassFrontAt[] = {{305, 269}, {565, 269}, {825, 269}};
constexpr Vec2 kSurfaceAbove{0, 57};  // each pudding's surface from its glass's centre
constexpr int kHome = 1;              // new fruit appears on the middle glass

}  // namespace

// Two rows over three glasses, raised by their category buttons; a touch picks the later row's
// icon and "None" keeps its row open; a sprinkle falls one per touch; a fruit piece pops in on
// the middle glass in the dish layer, behind the glass fronts; it stays where it is let go only
// with the finger on a glass, over its pudding, else it jumps back to the middle glass, still
// lifted in front of them.
DecoratingRules SceneMenu4Step3::decoratingRules() {
    return {
        .panelImage = "gfx/SceneMenu4Step3/PanelHiasan.png",
        .rows = {{.icons = {.pattern = kSprinkles, .count = 20, .snapRight = 1060},
                  .choice = Choice::Arm,
                  .piecePattern = kSprinkles,
                  .button = {"gfx/Button/ButtonSpringkle1.png",
                             "gfx/Button/ButtonSpringkle2.png",
                             {1040, 321},
                             -200}},
                 {.icons = {.pattern = kFruit, .count = 11, .scale = 0.9f},
                  .choice = Choice::Piece,
                  .piecePattern = kFruit,
                  .button = {"gfx/Button/ButtonBuah1.png", "gfx/Button/ButtonBuah2.png", {99, 323}, 200}}},
        .panel = PanelMode::CategoryButtons,
        .rowHit = RowHit::LaterRowWins,
        .none = NoneTap::KeepsRowOpen,
        .sprinkling = Sprinkling::onePerTouch(),
        .piece = {.entry = PieceEntry::popsAtHome(),
                  .drop = PieceDrop::touchOnTargetNearIt({-40, -20, 80, 110}),
                  .miss = PieceMiss::staysLifted()},
    };
}

Ref<SceneMenu4Step3> SceneMenu4Step3::create() {
    return createLayer<SceneMenu4Step3>();
}
Ref<Scene> SceneMenu4Step3::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu4Step3::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    decorating_.attach({this, &frame_, &panel_, &finish_});
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/BG/BG43Taplak.png", {568, 185}, 0},
                         });
    // The glasses and everything put on them sit in the dish layer, which the finish shrinks.
    dish_ = DishLayer::add(*this);
    for (int i = 0; i < kGlasses; ++i) {
        glasses_[i] = dish_->addChild(Sprite::create("gfx/SceneMenu4Step3/GelasSajiBelakang.png"));
        glasses_[i]->setPosition(frame_.at(kGlassAt[i]));
    }
    // Sprinkles show only on the pudding surfaces: copies of the surface are the stencil.
    auto surfaces = Node::create();
    for (Vec2 g : kGlassAt)
        surfaces->addChild(Sprite::create(kSurface))->setPosition(frame_.at(g + kSurfaceAbove));
    decorationClip_ = dish_->addChild(ClippingGroup::create(std::move(surfaces)));
    decorationClip_->setAlphaThreshold(0.05f);
    for (int i = 0; i < kGlasses; ++i) {
        glassFronts_[i] = dish_->addChild(Sprite::create("gfx/SceneMenu4Step3/GelasSajiDepan.png"), 2);
        glassFronts_[i]->setPosition(frame_.at(kGlassFrontAt[i]));
    }

    // The buttons' group joins the scene after the results pictures, so that it is drawn (and
    // touched) above them.
    auto buttons = ButtonGroup::create();
    auto* group = buttons.get();
    panel_.build({.layer = this,
                  .offset = frame_.offset(),
                  .frozen = [this] { return frame_.frozen(); },
                  .decorationClip = decorationClip_,
                  .sprinkleTargets = {glasses_.begin(), glasses_.end()},
                  .pieceParent = dish_,
                  .pieceHome = glasses_[kHome],
                  .dropTargets = {glasses_.begin(), glasses_.end()}},
                 decoratingRules(), group);
    next_ = decorating_.addNext(*group, [this] { ButtonNextCallback(nullptr); });
    decorating_.build(std::move(buttons), next_, *background_,
                      {.background = background_,
                       .finishBackground = finishBackgroundOf(kName),
                       .menu = FinishSequence::Menu::SlidesAtNext,
                       .tablecloth = tablecloth_,
                       .tableclothAtFinish = FinishSequence::Tablecloth::ScaledAndLowered,
                       .tableclothScale = 0.75f,
                       .tableclothDrop = 90,
                       .dish = dish_,
                       .dishScale = 0.75f,
                       .dishMove = {0, -125},
                       .confettiZ = 1},
                      [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu4Step3::playOpening() {
    decorating_.open();
    afterOpening();
}

void SceneMenu4Step3::afterOpening() {
    decorating_.opened({{1, [this] { subtitle(); }},
                        {Languages::afterLine("sfx/general_time_to_decorate", 2), [this] { subtitle2(); }}});
}

void SceneMenu4Step3::subtitle() {
    TarveloAudio::playEffect("sfx/general_time_to_decorate");
}
void SceneMenu4Step3::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step8");
}

void SceneMenu4Step3::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu4Step3::afterClosing() {
    frame_.leave(*this);
}
