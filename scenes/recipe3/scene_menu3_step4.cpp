/*
 * Shows six pies on a plate, lets the player decorate them from a row of icons and then runs the
 * finish. init() builds the dish before the panel, because the panel needs its clip, its pies and
 * the dish layer. Plate, pies, clip and rims are all children of that one layer, so the finish can
 * shrink and move them as a single picture. Touches pass from the scene to the panel, Next passes
 * to the finish sequence, and playClosing() shuts the frame and leaves.
 */
#include "scenes/recipe3/scene_menu3_step4.h"

#include "engine/actions.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/finish/dish_layer.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr const char* kIcons = "gfx/SceneMenu3Step4/Taburan%d.png";
constexpr Vec2 kPieAt[SceneMenu3Step4::kPies] = {{343, 271}, {537, 271}, {733, 271},
                                                 {414, 152}, {608, 152}, {803, 152}};
// A table of its own, because the distance from pie to rim differs by row: 21 in the upper one
// (271 to 250), 25 in the lower one (152 to 127).
constexpr Vec2 kRimAt[SceneMenu3Step4::kPies] = {{343, 250}, {537, 250}, {733, 250},
                                                 {414, 127}, {608, 127}, {803, 127}};
/// Each pie's top, the stencil of the decoration clip, stands this far above the pie.
constexpr Vec2 kTopAbovePie{0, 13.5f};
constexpr float kDishScale = 0.65f;
constexpr Vec2 kDishDrop{0, -125};

}  // namespace

// One pattern names both the icon in the row and the piece laid on the dish, so the two share a
// picture. Choices count from 0: with 20 icons and toppings from 11, the last nine (11 to 19) are
// toppings, and adding a sprinkle means raising both numbers.
DecoratingRules SceneMenu3Step4::decoratingRules() {
    return {.panelImage = "gfx/SceneMenu3Step4/PanelHiasan.png",
            .rows = {{.icons = {.pattern = kIcons, .count = 20, .none = false, .snapRight = 1060},
                      .choice = Choice::Arm,
                      .piecePattern = kIcons}},
            .panel = PanelMode::OneRowAlwaysUp,
            .sprinkling = Sprinkling::trailWithToppingsFrom(11)};
}

Ref<Scene> SceneMenu3Step4::scene() {
    return wrapInScene<SceneMenu3Step4>(kName);
}

bool SceneMenu3Step4::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    decorating_.attach({this, &frame_, &panel_, &finish_});
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                             {&tablecloth_, "gfx/BG/BG34Taplak.png", {568, 161}, 0},
                         });
    buildDish();

    // The buttons' group joins the scene after the results pictures, so that it is drawn (and
    // touched) above them.
    auto buttons = ButtonGroup::create();
    // The panel and Next are added through this pointer while `buttons` still owns the group;
    // decorating_.build() is handed the ownership last.
    auto* group = buttons.get();
    std::vector<Node*> targets(pies_.begin(), pies_.end());
    panel_.build({.layer = this,
                  .offset = frame_.offset(),
                  .frozen = [this] { return frame_.frozen(); },
                  .decorationClip = decorationClip_,
                  .sprinkleTargets = targets,
                  .pieceParent = dish_},
                 decoratingRules(), group);
    next_ = decorating_.addNext(*group, [this] { ButtonNextCallback(nullptr); });
    decorating_.build(
        std::move(buttons), next_, *background_,
        {.background = background_,
         .finishBackground = finishBackgroundOf(kName),
         .menu = FinishSequence::Menu::SlidesAtNext,
         .tablecloth = tablecloth_,
         .dish = dish_,
         .dishScale = kDishScale,
         .dishMove = kDishDrop,
         .confettiZ = 1},
        [this] { playClosing(); }, false);
    playOpening();
    return true;
}

void SceneMenu3Step4::buildDish() {
    dish_ = DishLayer::add(*this);
    auto place = [&](const char* file, Vec2 at, int z) {
        auto* s = dish_->addChild(Sprite::create(file), z);
        s->setPosition(frame_.at(at));
        return s;
    };
    plate_ = place("gfx/SceneMenu3Step4/PiringSaji.png", {570, 179}, 0);
    for (int i = 0; i < kPies; ++i) pies_[i] = place("gfx/SceneMenu3Step4/PaiBelakang.png", kPieAt[i], 0);
    // Sprinkles show only on the pie tops: a copy of each top is the clip's stencil.
    auto tops = Node::create();
    for (Vec2 at : kPieAt)
        tops->addChild(Sprite::create("gfx/SceneMenu3Step4/PaiBelakang2.png"))
            ->setPosition(frame_.at(at + kTopAbovePie));
    decorationClip_ = dish_->addChild(ClippingGroup::create(tops), 0);
    decorationClip_->setAlphaThreshold(0.05f);
    // The rims go on z 1, over the pies and the clipped sprinkles on z 0, so a sprinkle near the
    // front edge passes behind its rim.
    for (Vec2 at : kRimAt) place("gfx/SceneMenu3Step4/PaiDepan.png", at, 1);
}

void SceneMenu3Step4::playOpening() {
    decorating_.open();
    afterOpening();
}

void SceneMenu3Step4::afterOpening() {
    // The second line's start is tied to the clip that subtitle() plays, so a new clip there must
    // be named here too.
    decorating_.opened({{1, [this] { subtitle(); }},
                        {Languages::afterLine("sfx/general_time_to_decorate", 2), [this] { subtitle2(); }}});
}

void SceneMenu3Step4::subtitle() {
    TarveloAudio::playEffect("sfx/general_time_to_decorate");
}
void SceneMenu3Step4::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step8");
}

void SceneMenu3Step4::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu3Step4::afterClosing() {
    frame_.leave(*this);
}
