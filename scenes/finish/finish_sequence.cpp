#include "scenes/finish/finish_sequence.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "engine/render_target.h"
#include "scenes/common/scene_frame.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {
Ref<Action> popIn() {
    return easeBackOut(ScaleTo::create(0.5, 1.0f));
}
}  // namespace

void FinishSequence::build(Scene scene, ButtonGroup& group) {
    s_ = std::move(scene);
    Node& layer = *s_.layer;
    const float o = static_cast<float>(s_.offset);
    auto add = [&](const char* image, Vec2 pos) {
        auto* sp = layer.addChild(Sprite::create(image), 2);
        sp->setPosition({pos.x, pos.y + o});
        return sp;
    };
    dimmer = add("gfx/SceneFinish/BGTransparan.png", {568, 320});
    rays = add("gfx/SceneFinish/ResultsCahaya.png", {567, 237});
    panel = add("gfx/SceneFinish/ResultsPanel.png", {567, 237});
    title = layer.addChild(Label::create("You did it!", "fonts/snaphand-v1-free.ttf", 72, {350, 58}), 2);
    title->setPosition({567, 250 + o});
    praise = add("gfx/SceneFinish/ResultsText5.png", {568, 375});
    flash = layer.addChild(ColorLayer::create({255, 255, 255, 150}), 2);
    flash->setVisible(false);
    photoButton =
        group.addChild(ImageButton::create("gfx/Button/ButtonFoto1.png", "gfx/Button/ButtonFoto2.png",
                                           [this](Button*) { ButtonFotoCallback(); }));
    photoButton->setPosition({480, 160 + o});
    okButton = group.addChild(ImageButton::create("gfx/Button/ButtonOk1.png", "gfx/Button/ButtonOk2.png",
                                                  [this](Button*) { ButtonOkCallback(); }));
    okButton->setPosition({655, 160 + o});
}

void FinishSequence::hide() {
    for (Node* n : {static_cast<Node*>(dimmer), static_cast<Node*>(rays), static_cast<Node*>(panel),
                    static_cast<Node*>(title), static_cast<Node*>(praise), static_cast<Node*>(photoButton),
                    static_cast<Node*>(okButton)})
        n->setVisible(false);
}

void FinishSequence::ButtonNextCallback() {
    if (*s_.freeze) return;
    TarveloAudio::playEffect("sfx/touch");
    s_.nextButton->setEnabled(false);
    s_.nextButton->runAction(MoveBy::create(0.5, {200, 0}));
    s_.hideDecorating();
    s_.layer->runAction(Sequence::create(
        {callBack([this] { finish(); }), DelayTime::create(5), callBack([this] { showCapturePanel(); })}));
}

void FinishSequence::finish() {
    *s_.freeze = true;  // for good: only the photo and OK buttons act from now on
    s_.hideButton();
    s_.menuButton->runAction(MoveBy::create(0.5, {-200, 0}));
    s_.tablecloth->setVisible(false);
    s_.background->initWithFile(s_.finishBackground);
    showParticle();
}

void FinishSequence::showParticle() {
    TarveloAudio::playEffect("sfx/blink");
    TarveloAudio::playEffect("sfx/applause");
    TarveloAudio::stopBackgroundMusic();
    if (TarveloAudio::isMusicEnabled()) TarveloAudio::playBackgroundMusic("sfx/gameplay2", true);
    s_.layer->runAction(Sequence::create({DelayTime::create(3), callBack([this] { sReady(); })}));
    for (int i = 0; i < 75; ++i) {
        const int picture = GlobalVar::getRandom(1, 10);
        const int x = GlobalVar::getRandom(0, 1136);
        const int y = GlobalVar::getRandom(640, 2560);
        auto* piece =
            s_.layer->addChild(Sprite::create("gfx/Finish/" + std::to_string(picture) + ".png"), 10);
        piece->setPosition({static_cast<float>(x), static_cast<float>(y + s_.offset)});
        if (i < 35)
            piece->runAction(Spawn::create({MoveBy::create(5, {0, -2590}), RotateBy::create(5, 900)}));
        else
            piece->runAction(MoveBy::create(5, {0, -2590}));
    }
}

void FinishSequence::sReady() {
    TarveloAudio::playEffect("sfx/general_ready_to_serve");
}
void FinishSequence::sFinish() {
    TarveloAudio::playEffect("sfx/feedback_you_did_it");
}

void FinishSequence::showCapturePanel() {
    for (Node* n : {static_cast<Node*>(dimmer), static_cast<Node*>(rays), static_cast<Node*>(panel),
                    static_cast<Node*>(title), static_cast<Node*>(praise), static_cast<Node*>(photoButton),
                    static_cast<Node*>(okButton)})
        n->setVisible(true);
    for (Node* n : {static_cast<Node*>(panel), static_cast<Node*>(title)}) {
        n->setScale(0);
        n->runAction(popIn());
    }
    const int g = GlobalVar::getRandom(1, 5);
    praise->initWithFile("gfx/SceneFinish/ResultsText" + std::to_string(g) + ".png");
    praise->setScale(0);
    praise->runAction(popIn());
    rays->setScale(0);
    rays->runAction(Sequence::create({DelayTime::create(0.5), popIn()}));
    rays->runAction(RepeatForever::create(RotateBy::create(1, 45)));
    for (Node* b : {static_cast<Node*>(photoButton), static_cast<Node*>(okButton)}) {
        b->setScale(0);  // not pressable until grown in
        b->runAction(Sequence::create({DelayTime::create(0.5), popIn()}));
    }
    TarveloAudio::playEffect("sfx/blink");
    TarveloAudio::playEffect("sfx/result_" + std::to_string(g));
    const double wait = g == 3 ? 1.5 : g == 4 ? 1.2 : 1.0;
    s_.layer->runAction(Sequence::create({DelayTime::create(wait), callBack([this] { sFinish(); })}));
}

void FinishSequence::ButtonFotoCallback() {
    TarveloAudio::playEffect("sfx/touch");
    flash->runAction(Sequence::create({callBack([this] { hiddenPanel(); }), DelayTime::create(0.5),
                                       Show::create(), callBack([this] { sEffect(); }), FadeOut::create(0.2),
                                       DelayTime::create(0.3), callBack([this] { capturing(); }),
                                       DelayTime::create(1), callBack([this] { playClosing(); })}));
}

void FinishSequence::hiddenPanel() {
    for (Node* n : {static_cast<Node*>(dimmer), static_cast<Node*>(rays), static_cast<Node*>(panel),
                    static_cast<Node*>(title), static_cast<Node*>(praise), static_cast<Node*>(photoButton),
                    static_cast<Node*>(okButton)})
        n->runAction(FadeOut::create(0.5));
}

void FinishSequence::sEffect() {
    TarveloAudio::playEffect("sfx/photo");
}

void FinishSequence::capturing() {
    const Size win = Director::instance().winSize();
    auto target = RenderTarget::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(s_.background->position());
    target->beginWithClear();
    target->visit(*s_.layer);
    target->end();
    target->saveToFile(DataFolder::resolve(kPhotoFile));
    GlobalVar::jniCopyScreenshot();
}

void FinishSequence::ButtonOkCallback() {
    TarveloAudio::playEffect("sfx/touch");
    *s_.nextScene = 0;
    playClosing();
}

void FinishSequence::playClosing() {
    *s_.freeze = true;
    GlobalVar::jniShowCloseAdsMust();
    s_.afterClosing();
}
