#include "scenes/recipe1/scene_menu1_step5.h"

#include "engine/actions.h"
#include "scenes/common/recipe_routing.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

// Recipe 1's rows and buttons, by kind: sprinkles, fruit, syrup, wafer.
const std::array<DecoratingPanel::Row, 4> kRows = {{
    {"gfx/SceneMenu4Step3/Taburan%d.png", 20, 1.0f, 0, true, 1060},
    {"gfx/SceneMenu4Step3/Buah%d.png", 11, 0.9f, 0, true, 1040},
    {"gfx/SceneMenu1Step5/Saus%d.png", 7, 0.5f, 0, false, 0},
    {"gfx/SceneMenu1Step5/Wafer%d.png", 13, 0.5f, 15, false, 1040},
}};
const std::array<DecoratingPanel::CategoryButton, 4> kButtons = {{
    {"gfx/Button/ButtonSpringkle1.png", "gfx/Button/ButtonSpringkle2.png", {1040, 365}, -200, 0.4},
    {"gfx/Button/ButtonBuah1.png", "gfx/Button/ButtonBuah2.png", {1040, 167}, -200, 0.5},
    {"gfx/Button/ButtonSaos1.png", "gfx/Button/ButtonSaos2.png", {95, 167}, 200, 0.4},
    {"gfx/Button/ButtonWafer1.png", "gfx/Button/ButtonWafer2.png", {95, 365}, 200, 0.5},
}};

}  // namespace

Ref<SceneMenu1Step5> SceneMenu1Step5::create() {
    return createLayer<SceneMenu1Step5>();
}
Ref<Scene> SceneMenu1Step5::scene() {
    return sceneHolding(create(), kName);
}

bool SceneMenu1Step5::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, kName);
    addRoster(*this,
              {
                  {&background_, "gfx/BG/BG11.jpg", {568, 320}, 0},
                  {&tablecloth_, "gfx/BG/BG12Taplak2.png", {568, 100}, 0},
                  {&glassBack_, "gfx/SceneMenu1Step5/GelasBelakang.png", {566, 236}, 0},
                  {&drink_, "gfx/SceneMenu1Step5/Adonan1.png", {566, 223}, 0},
                  {&waferSpot_, "gfx/SceneMenu1Step5/Wafer1.png", {598, 377}, 0},
                  {&syrup_, "gfx/SceneMenu1Step5/Saus1Jadi.png", {573, 319}, 1},
              },
              offset_);
    tablecloth_->setScale(0.8f);
    waferSpot_->setVisible(false);
    syrup_->setVisible(false);
    // Sprinkles and fruit show only over the drink: the drink itself is the stencil.
    decorationClip_ = addChild(ClippingGroup::create(Ref<Node>(drink_)), 1);
    decorationClip_->setAlphaThreshold(0.05f);
    addRoster(*this, {{&glassFront_, "gfx/SceneMenu1Step5/GelasDepan.png", {567, 204}, 1}}, offset_);

    // The buttons' group joins the scene after the results pictures, so that it is drawn (and
    // touched) above them.
    auto buttons = ButtonGroup::create();
    auto* group = buttons.get();
    panel_.build({this,
                  offset_,
                  &freeze_,
                  glassFront_,
                  drink_,
                  decorationClip_,
                  waferSpot_,
                  syrup_,
                  kRows,
                  kButtons,
                  "gfx/SceneMenu1Step5/PanelHiasan.png",
                  {568, 78},
                  "gfx/SceneMenu1Step5/Saus%dJadi.png",
                  "gfx/SceneMenu1Step5/Wafer%d.png",
                  "gfx/SceneMenu1Step5/Adonan2.png",
                  "gfx/SceneMenu4Step3/Taburan%d.png",
                  "gfx/SceneMenu4Step3/Buah%d.png"},
                 *group);
    next_ = group->addChild(ImageButton::create("gfx/Button/ButtonNext1.png", "gfx/Button/ButtonNext2.png",
                                                [this](Button* b) { ButtonNextCallback(b); }));
    next_->setPosition({1070, 580.0f + offset_});
    popup_.build(*this, 3, 2, offset_,
                 {&freeze_, &nextScene_, [this] { playClosing(); }, [this] { unfreeze(); }});
    finish_.build({this, offset_, &freeze_, &nextScene_, background_, tablecloth_, popup_.menuButton, next_,
                   "gfx/BG/BGFinish1.jpg", [this] { panel_.lowerForFinish(); }, [this] { hideButton(); },
                   [this] { afterClosing(); }},
                  *group);
    addChild(buttons, 2);
    curtains_ = Curtains::attach(*this, *background_, 4);
    playOpening();
    return true;
}

void SceneMenu1Step5::playOpening() {
    freeze_ = true;
    panel_.park();
    finish_.hide();
    popup_.park();
    showButton();
    afterOpening();
}

void SceneMenu1Step5::afterOpening() {
    freeze_ = false;
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }), DelayTime::create(2),
                                callBack([this] { subtitle2(); }), DelayTime::create(3.6),
                                callBack([this] { subtitle3(); })}));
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

void SceneMenu1Step5::afterClosing() {
    closeRecipeStep(*this, kName, nextScene_);
}
