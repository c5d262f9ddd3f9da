#include "scenes/finish/finish_sequence.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "engine/render_target.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/timeline.h"
#include "scenes/finish/dish_layer.h"
#include "services/global_var.h"
#include "services/languages.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr double kSlide = 0.5;
constexpr float kButtonSlide = 200;
constexpr double kPanelAfter = 5;  // from finish to the results panel
// Pieces start at y 640 to 2560, so after this fall they end between -1950 and -30: even the
// highest one passes below the band's bottom edge.
constexpr Vec2 kConfettiFall{0, -2590};

// Builds a new action at each call, one for each node that grows. The back easing overshoots full
// size a little before settling at 1.
Ref<Action> popIn() {
    return easeBackOut(ScaleTo::create(0.5, 1.0f));
}

}  // namespace

void FinishSequence::build(LastStep step, ButtonGroup& group) {
    step_ = std::move(step);
    Node& layer = *step_.layer;
    const StepFrame& frame = *step_.frame;
    auto add = [&](const std::string& image, Vec2 pos) {
        auto* sp = layer.addChild(Sprite::create(image), 2);
        sp->setPosition(frame.at(pos));
        return sp;
    };
    dimmer = add(step_.dimmerImage, {568, 320});
    rays = add("gfx/SceneFinish/ResultsCahaya.png", {567, 237});
    panel = add("gfx/SceneFinish/ResultsPanel.png", {567, 237});
    title = layer.addChild(Label::create(Languages::text("finish.title", "You did it!"),
                                         "fonts/snaphand-v1-free.ttf", 72, {350, 58}),
                           2);
    title->setPosition(frame.at({567, 250}));
    praise = add("gfx/SceneFinish/ResultsText5.png", {568, 375});
    flash = layer.addChild(ColorLayer::create({255, 255, 255, 150}), 2);
    flash->setVisible(false);
    photoButton =
        group.addChild(ImageButton::create("gfx/Button/ButtonFoto1.png", "gfx/Button/ButtonFoto2.png",
                                           [this](Button*) { ButtonFotoCallback(); }));
    photoButton->setPosition(frame.at({480, 160}));
    okButton = group.addChild(ImageButton::create("gfx/Button/ButtonOk1.png", "gfx/Button/ButtonOk2.png",
                                                  [this](Button*) { ButtonOkCallback(); }));
    okButton->setPosition(frame.at({655, 160}));
}

void FinishSequence::hide() {
    // The flash is not in this list: build() hides it, and only the photo's timeline shows it.
    for (Node* n : {static_cast<Node*>(dimmer), static_cast<Node*>(rays), static_cast<Node*>(panel),
                    static_cast<Node*>(title), static_cast<Node*>(praise), static_cast<Node*>(photoButton),
                    static_cast<Node*>(okButton)})
        n->setVisible(false);
}

void FinishSequence::slideMenu() {
    if (Button* menu = step_.frame->popup.menuButton)
        menu->runAction(MoveBy::create(kSlide, {-kButtonSlide, 0}));
}

void FinishSequence::ButtonNextCallback() {
    if (step_.frame->frozen()) return;
    // The step's opening voice lines would otherwise go on over the celebration.
    TarveloAudio::stopAllEffects();
    TarveloAudio::playEffect("sfx/touch");
    if (step_.nextButton) {
        step_.nextButton->setEnabled(false);
        step_.nextButton->runAction(MoveBy::create(kSlide, {kButtonSlide, 0}));
    }
    if (step_.menu == Menu::SlidesAtNext) slideMenu();
    if (step_.onNext) step_.onNext();
    run();
}

void FinishSequence::run(double delay) {
    std::vector<Ref<Action>> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(callBack([this] { finish(); }));
    steps.push_back(DelayTime::create(kPanelAfter));
    steps.push_back(callBack([this] { showCapturePanel(); }));
    step_.layer->runAction(Sequence::create(std::move(steps)));
}

void FinishSequence::finish() {
    // For good: only the photo and OK buttons act from now on, and the dish can no longer be
    // abandoned (under the results, OK would lie inside the popup's Yes).
    step_.frame->freeze();
    step_.frame->popup.closeForGood();
    if (step_.onFinish) step_.onFinish();
    if (step_.menu == Menu::SlidesAtFinish) slideMenu();
    if (step_.tablecloth) {
        if (step_.tableclothAtFinish == Tablecloth::Hidden) {
            step_.tablecloth->setVisible(false);
        } else {
            step_.tablecloth->setScale(step_.tableclothScale);
            step_.tablecloth->setPosition(step_.tablecloth->position() - Vec2(0, step_.tableclothDrop));
        }
    }
    step_.background->initWithFile(step_.finishBackground);
    if (step_.dish) DishLayer::shrinkAndMove(*step_.dish, step_.dishScale, step_.dishMove);
    showParticle();
}

void FinishSequence::showParticle() {
    TarveloAudio::playEffect("sfx/blink");
    TarveloAudio::playEffect("sfx/applause");
    TarveloAudio::stopBackgroundMusic();
    if (TarveloAudio::isMusicEnabled()) TarveloAudio::playBackgroundMusic("sfx/gameplay2", true);
    step_.layer->runAction(Sequence::create({DelayTime::create(3), callBack([this] { sReady(); })}));
    // On a screen taller than the band the pieces that come to rest below it would show over the
    // bottom curtain (and in the photo): they are drawn inside the band only.
    const int offset = step_.frame->offset();
    const float o = static_cast<float>(offset);
    if (!confetti) confetti = step_.layer->addChild(ClippingRect::create({0, o, 1136, 640}), step_.confettiZ);
    for (int i = 0; i < kConfetti; ++i) {
        const int picture = GlobalVar::getRandom(1, 10);
        const int x = GlobalVar::getRandom(0, 1136);
        const int y = GlobalVar::getRandom(640, 2560);
        auto* piece = confetti->addChild(Sprite::create(numbered("gfx/Finish/%d.png", picture)));
        piece->setPosition({static_cast<float>(x), static_cast<float>(y + offset)});
        if (i < 35)
            piece->runAction(Spawn::create({MoveBy::create(5, kConfettiFall), RotateBy::create(5, 900)}));
        else
            piece->runAction(MoveBy::create(5, kConfettiFall));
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
    praise->initWithFile(numbered("gfx/SceneFinish/ResultsText%d.png", g));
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
    TarveloAudio::playEffect(numbered("sfx/result_%d", g));
    // "You did it!" follows the word of praise, whose length sets the wait.
    const double wait = g == 3 ? 1.5 : g == 4 ? 1.2 : 1.0;
    step_.layer->runAction(Sequence::create(
        {waitForLine(numbered("sfx/result_%d", g).c_str(), wait), callBack([this] { sFinish(); })}));
}

void FinishSequence::closeButtons() {
    photoButton->setEnabled(false);
    okButton->setEnabled(false);
}

void FinishSequence::ButtonFotoCallback() {
    step_.frame->freeze();  // nothing of the step answers through the flash and the picture
    closeButtons();         // a second tap would save the picture and ask the shell twice
    TarveloAudio::playEffect("sfx/touch");
    flash->runAction(Sequence::create({callBack([this] { hiddenPanel(); }), DelayTime::create(0.5),
                                       Show::create(), callBack([this] { sEffect(); }), FadeOut::create(0.2),
                                       DelayTime::create(0.3), callBack([this] { capturing(); }),
                                       DelayTime::create(1), callBack([this] { step_.playClosing(); })}));
}

void FinishSequence::hiddenPanel() {
    for (Node* n : {static_cast<Node*>(dimmer), static_cast<Node*>(rays), static_cast<Node*>(panel),
                    static_cast<Node*>(title), static_cast<Node*>(praise), static_cast<Node*>(photoButton),
                    static_cast<Node*>(okButton)})
        n->runAction(FadeOut::create(0.5));
}

void FinishSequence::sEffect() {
    if (step_.shutter)
        step_.shutter();
    else
        TarveloAudio::playEffect("sfx/photo");
}

void FinishSequence::capturing() {
    // The 1136 × 640 band round the background, whatever the screen's shape: the whole dish,
    // and none of the curtains.
    auto target = RenderTarget::create(static_cast<int>(Director::kDesignSize.width),
                                       static_cast<int>(Director::kDesignSize.height));
    target->setAnchorPoint({0.5f, 0.5f});
    target->setPosition(step_.background->position());
    target->beginWithClear();
    target->visit(*step_.layer);
    target->end();
    // Encoded and written off the frame; the shell is asked to copy the photo once it is whole
    // on disk, or, when the data folder could not take it, once the picture is held in memory
    // for the shell to keep. Leaving the scene first drops the request (the file is still
    // finished).
    const std::string file = DataFolder::resolve(kPhotoFile);
    target->saveToFileInBackground(file, step_.layer, [file](bool ok) {
        if (ok || RenderTarget::unsavedPicture(file)) GlobalVar::jniCopyScreenshot();
    });
}

void FinishSequence::ButtonOkCallback() {
    closeButtons();
    TarveloAudio::playEffect("sfx/touch");
    step_.frame->setNextScene(0);
    step_.playClosing();
}
