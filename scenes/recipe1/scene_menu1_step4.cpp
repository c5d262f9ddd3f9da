#include "scenes/recipe1/scene_menu1_step4.h"

#include "engine/actions.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

Ref<Scene> SceneMenu1Step4::scene() {
    return wrapInScene<SceneMenu1Step4>(kName);
}

bool SceneMenu1Step4::init() {
    if (!Layer::init()) return false;
    frame_.begin(*this, kName);
    frame_.roster(*this, {
                             {&background_, "gfx/BG/BG14.jpg", {568, 320}, 0},
                             {&fridge_, "gfx/SceneMenu1Step4/LemariEs.png", {567, 284}, 0},
                             {&fridgeFront_, "gfx/SceneMenu1Step4/LemariEsDepan.png", {565, 302}, 0},
                             {&drink_, "gfx/SceneMenu1Step4/Adonan.png", {568, 320}, 0},
                             {&openDoor_, "gfx/SceneMenu1Step4/LemariEsPintu1.png", {822, 244}, 0},
                             {&closedDoor_, "gfx/SceneMenu1Step4/LemariEsPintu2.png", {568, 278}, 0},
                             {&hint_, "gfx/SceneMenu1Step4/Petunjuk.png", {1007, 161}, 0},
                             {&thermometer_, "gfx/SceneMenu1Step4/Termo.png", {750, 425}, 0},
                             {&indicator_, "gfx/SceneMenu1Step4/Termo2.png", {635, 400}, 0},
                         });
    openDoor_->setAnchorPoint({0, 0.5f});
    for (Sprite* s : {closedDoor_, thermometer_, indicator_}) s->setVisible(false);
    frame_.build(*this, *background_, [this] { playClosing(); });
    playOpening();
    return true;
}

void SceneMenu1Step4::playOpening() {
    frame_.open();
    afterOpening();
}

void SceneMenu1Step4::afterOpening() {
    frame_.opened();
    hint_->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.9, {-100, 0}), Hide::create(), MoveBy::create(0.1, {100, 0}), Show::create()})));
    runAction(Sequence::create({DelayTime::create(1), callBack([this] { subtitle(); }),
                                DelayTime::create(2.5), callBack([this] { subtitle2(); })}));
}

void SceneMenu1Step4::subtitle() {
    TarveloAudio::playEffect("sfx/menu1_step5");
}
void SceneMenu1Step4::subtitle2() {
    TarveloAudio::playEffect("sfx/menu2_step6");
}
void SceneMenu1Step4::sBel() {
    TarveloAudio::playEffect("sfx/bel");
}

bool SceneMenu1Step4::onTouchBegan(Touch& touch) {
    if (frame_.frozen()) return false;
    if (openDoor_->boundingBox().containsPoint(touch.location) && openDoor_->numberOfRunningActions() == 0 &&
        openDoor_->isVisible() && frame_.nextScene() != 1) {
        TarveloAudio::playEffect("sfx/klek");
        hint_->setVisible(false);
        hint_->stopAllActions();
        frame_.setNextScene(1);
        openDoor_->runAction(
            Sequence::create({FadeOut::create(0.5), DelayTime::create(5), FadeIn::create(0.5)}));
        closedDoor_->runAction(Sequence::create({Show::create(), DelayTime::create(5.5), Hide::create()}));
        thermometer_->runAction(Sequence::create({Show::create(), DelayTime::create(5.5), Hide::create()}));
        indicator_->runAction(
            Sequence::create({Show::create(), DelayTime::create(0.25), MoveBy::create(4.75, {225, 0}),
                              callBack([this] { sBel(); }), DelayTime::create(0.5), Hide::create(),
                              callBack([this] { showParticle(); }), DelayTime::create(2),
                              callBack([this] { playClosing(); })}));
    }
    return true;
}

void SceneMenu1Step4::showParticle() {
    TarveloAudio::playEffect("sfx/klek");
    TarveloAudio::playEffect("sfx/blink");
    const Vec2 c = fridgeFront_->position();
    const Size s = fridgeFront_->contentSize();
    for (int i = 0; i < 10; ++i) {
        const int x = GlobalVar::getRandom(static_cast<int>(c.x - s.width / 2 + 50),
                                           static_cast<int>(c.x + s.width / 2 - 50));
        const int y = GlobalVar::getRandom(static_cast<int>(c.y - s.height / 2 + 50),
                                           static_cast<int>(c.y + s.height / 2 - 50));
        auto* ice = addChild(Sprite::create("gfx/SceneMenu1Step4/IcePartikel.png"), 1);
        ice->setPosition({static_cast<float>(x), static_cast<float>(y)});
        ice->setScale(0.5f);
        ice->runAction(
            Sequence::create({ScaleTo::create(0.1 * i, 1.5f), ScaleTo::create(0.5, 0.5f),
                              ScaleTo::create(0.5, 1.0f), ScaleTo::create(0.2, 0.5f), RemoveSelf::create()}));
    }
}

void SceneMenu1Step4::playClosing() {
    frame_.close();
    afterClosing();
}

void SceneMenu1Step4::afterClosing() {
    frame_.leave(*this);
}
