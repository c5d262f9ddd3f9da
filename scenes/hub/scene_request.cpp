/*
 * Runs the hub where customers come through the door one at a time, sit down, show an order in a
 * balloon, and are served or sent away. The arrivals feed themselves: generateChara leads to
 * charaJalanKeKursi, whose balloon sequence calls generateChara again until all four chairs are
 * taken. The scene is rebuilt on each entry, so playClosing writes the seats to CustomVar and
 * afterOpening reads them back. popupState_ decides which popup buttons respond, while freeze_
 * blocks the balloons, the Menu button and the back key.
 */
#include "scenes/hub/scene_request.h"

#include "engine/actions.h"
#include "engine/easing.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/file_names.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/custom_var.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

constexpr Vec2 kChairs[4] = {{146, 223}, {380, 223}, {660, 223}, {896, 223}};
constexpr Vec2 kBalloons[4] = {{280, 376}, {516, 376}, {752, 376}, {988, 376}};
constexpr Vec2 kEntering{565, 430};
constexpr float kPopupDrop = 700;  // the activity popup's items park this far above their place
// Both popups and their dimmers draw above every customer, including one raised to z 2 for its
// hop while a popup is open; the confirmation is added last, so it lies above the activity popup.
constexpr int kPopupLevel = 3;

}  // namespace

Ref<SceneRequest> SceneRequest::create() {
    return createLayer<SceneRequest>();
}

Ref<Scene> SceneRequest::scene() {
    return sceneHolding(create(), kName);
}

bool SceneRequest::init() {
    if (!Layer::init()) return false;
    offset_ = beginScene(*this, kName);
    freeze_ = false;
    nextScene_ = 0;
    popupState_ = kNoPopup;
    // -1 stands for no seat in popupSeat_ and eatingSeat_, and for no previous dish in lastOrder_.
    popupSeat_ = -1;
    enteringSeat_ = 0;
    lastOrder_ = -1;
    eatingSeat_ = -1;
    const auto at = [this](Vec2 p) { return designPoint(p, offset_); };

    addRoster(*this,
              {
                  {&outside_, "gfx/SceneRequest/BG1.png", {569, 449}, 0},
                  {&entering_, "gfx/SceneRequest/Chara1.png", kEntering, 0},
                  {&doorRight_, "gfx/SceneRequest/Pintu1.png", {647, 445}, 1},
                  {&doorLeft_, "gfx/SceneRequest/Pintu2.png", {483, 445}, 1},
                  {&room_, "gfx/SceneRequest/BG2.png", {568, 320}, 1},
              },
              offset_);
    entering_->setScale(0.5f);
    entering_->setName("entering customer");
    // A chair's tag holds the state of its seat: kTaken from the moment a customer starts walking
    // towards it, and free for any other value. Chair i belongs to customer i throughout, whose
    // picture is Chara i + 1.
    for (int i = 0; i < 4; ++i) {
        chairs_[i] = addChild(Sprite::create("gfx/SceneRequest/Kursi.png"), 2, 0);
        chairs_[i]->setPosition(at(kChairs[i]));
    }
    for (int i = 0; i < 4; ++i) {
        seated_[i] = addChild(Sprite::create(numbered("gfx/SceneRequest/Chara%d.png", i + 1)), 2);
        seated_[i]->setPosition(at(kSeatTargets[i]));
        seated_[i]->setVisible(false);
    }
    for (int i = 0; i < 4; ++i) {
        balloons_[i] = addChild(Sprite::create("gfx/SceneRequest/BallText.png"), 2);
        balloons_[i]->setPosition(at(kBalloons[i]));
        balloons_[i]->setVisible(false);
        // Built at the balloon's place plus 35 up; playOpening moves it into the balloon.
        unattached_[i] = Sprite::create("gfx/SceneRequest/2.png");
        // A plain pointer to a sprite that unattached_ still owns. playOpening hands the ownership
        // to the balloon, which then keeps the sprite alive for this pointer.
        dishes_[i] = unattached_[i].get();
        dishes_[i]->setPosition(at(kBalloons[i] + Vec2(0, 35)));
    }
    addRoster(*this, {{&foreground_, "gfx/SceneRequest/Foreground.png", {568, 140}, 2}}, offset_);
    // On the same level as the foreground but added later, so the plates are drawn in front of it.
    for (int i = 0; i < 4; ++i) {
        plates_[i] = addChild(Sprite::create("gfx/SceneRequest/5.png"), 2);
        plates_[i]->setPosition(at(kChairs[i] - Vec2(0, 65)));
        plates_[i]->setVisible(false);
    }
    addRoster(*this,
              {
                  {&check_, "gfx/Ceklis.png", kChairs[0], 2},
                  {&dimmer_, "gfx/BackgroundTransparan.png", {568, 320}, kPopupLevel},
                  {&panel_, "gfx/SceneAktifitas/Panel.png", {568, 327}, kPopupLevel},
              },
              offset_);
    check_->setScale(0.5f);
    check_->setVisible(false);
    dimmer_->setVisible(false);
    card_ = addChild(Sprite::createEmpty(), kPopupLevel);
    card_->setPosition(at({388, 338}));

    const auto on = [this](void (SceneRequest::*handler)(Button*)) {
        return [this, handler](Button* b) { (this->*handler)(b); };
    };
    auto* group = addChild(ButtonGroup::create(), kPopupLevel);
    auto button = [&](const char* normal, const char* pressed, Vec2 pos, void (SceneRequest::*h)(Button*)) {
        auto* b = group->addChild(ImageButton::create(normal, pressed, on(h)));
        b->setPosition(at(pos));
        return b;
    };
    close_ = button("gfx/Button/ButtonClose1.png", "gfx/Button/ButtonClose2.png", {940, 497},
                    &SceneRequest::ButtonCloseCallback);
    cook_ = button("gfx/Button/ButtonCook1.png", "gfx/Button/ButtonCook2.png", {664, 213},
                   &SceneRequest::ButtonCookCallback);
    leave_ = button("gfx/Button/ButtonLeave1.png", "gfx/Button/ButtonLeave2.png", {828, 215},
                    &SceneRequest::ButtonLeaveCallback);
    confirm_.build(*this, kPopupLevel, 2, offset_,
                   {&freeze_, &nextScene_, [this] { playClosing(); }, [this] { unfreeze(); }});
    // These three go through the scene's own handlers, which test freeze_ or popupState_ before
    // they act.
    confirm_.menuButton->setCallback(on(&SceneRequest::ButtonMenuCallback));
    confirm_.yesButton->setCallback(on(&SceneRequest::ButtonYesCallback));
    confirm_.noButton->setCallback(on(&SceneRequest::ButtonNoCallback));
    curtains_ = Curtains::attach(*this, *room_, 4);

    playOpening();
    return true;
}

void SceneRequest::playOpening() {
    freeze_ = true;
    for (int i = 0; i < 4; ++i) {
        CustomVar::addChildToParent(balloons_[i], dishes_[i]);
        balloons_[i]->addChild(std::move(unattached_[i]), 2);
    }
    // Parks the activity popup at the places slideActivity(false) sends it back to: the panel, for
    // example, goes from 327 to 1027.
    for (Node* n : {static_cast<Node*>(panel_), static_cast<Node*>(card_), static_cast<Node*>(close_),
                    static_cast<Node*>(cook_), static_cast<Node*>(leave_)})
        n->setPosition(n->position() + Vec2(0, kPopupDrop));
    confirm_.park();
    afterOpening();
}

void SceneRequest::afterOpening() {
    freeze_ = false;
    // The title menu starts the main theme 2.05 s after it opens; a quick Play cancels that,
    // so the hub starts it when no track plays and the music switch is on.
    TarveloAudio::playMainTheme();
    // On the first visit there are no saved seats, so the arrivals just start. The flag lives in
    // CustomVar, not in the layer, so a return from the menu or from cooking takes the restoring
    // path below.
    if (!CustomVar::sudahMasukSceneRequest) {
        CustomVar::sudahMasukSceneRequest = true;
        generateChara();
        return;
    }
    // Also true for a customer who is about to be served, so that restarting the arrivals is left
    // to afterEat; a call here as well would start a second chain. With customers restored and
    // nobody at the door, none arrive until every chair is free.
    bool restored = false;
    for (int i = 0; i < 4; ++i) {
        if (!CustomVar::kursiPelanggan[i]) continue;
        restored = true;
        chairs_[i]->setTag(kTaken);
        seated_[i]->setVisible(true);
        // This seat is served when both its number and its order match what ButtonCookCallback
        // stored.
        if (i == CustomVar::idxSelectedPelanggan &&
            CustomVar::idxPesananPelanggan[i] == CustomVar::idxSelectedPesanan) {
            serve(i);
        } else {
            balloons_[i]->setVisible(true);
            dishes_[i]->initWithFile(numbered("gfx/SceneRequest/%d.png", CustomVar::idxPesananPelanggan[i]));
            dishes_[i]->setTag(CustomVar::idxPesananPelanggan[i]);
        }
    }
    if (CustomVar::idxPelangganBerdiri != -1) {
        // Someone was at the door: they come in first, from a little lower and closer.
        entering_->initWithFile(numbered("gfx/SceneRequest/Chara%d.png", CustomVar::idxPelangganBerdiri + 1));
        entering_->setVisible(true);
        enteringSeat_ = CustomVar::idxPelangganBerdiri;
        setOrderChara();
        entering_->setScale(0.65f);
        entering_->setPosition(entering_->position() - Vec2(0, 35));
        entering_->runAction(
            Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { charaJalanKeKursi(); })}));
        return;
    }
    entering_->setVisible(false);
    if (!restored) generateChara();
}

// Shows the finished dish and frees the chair at once, while the customer is still visible: if the
// player leaves within the next 1.5 s, playClosing saves the seat as empty. Clearing the selection
// keeps a later entry from serving the same order again.
void SceneRequest::serve(int seat) {
    const int dish = CustomVar::idxPesananPelanggan[seat];
    CustomVar::kursiPelanggan[seat] = false;
    CustomVar::clearSelection();
    eatingSeat_ = seat;
    chairs_[seat]->setTag(kLeft);
    balloons_[seat]->setVisible(false);
    plates_[seat]->setVisible(true);
    plates_[seat]->initWithFile(numbered("gfx/SceneRequest/%d.png", dish));
    // Dishes 1, 2 and 4 lie 25 below the chair's position and the others 65: with the chairs at
    // 223, dish 4 is placed at 198 and dish 3 at 158.
    const bool low = dish == 1 || dish == 2 || dish == 4;
    plates_[seat]->setPosition(chairs_[seat]->position() - Vec2(0, low ? 25.0f : 65.0f));
    TarveloAudio::playEffect("sfx/chara_menu1");
    // 0.5 s hidden and 1 s shown add up to the 1.5 s after which afterEat clears the seat, so the
    // tick and the customer go together.
    check_->runAction(Sequence::create({Place::create(chairs_[seat]->position()), DelayTime::create(0.5),
                                        Show::create(), DelayTime::create(1), Hide::create()}));
    runAction(Sequence::create({DelayTime::create(1.5), CallFunc::create([this] { afterEat(); })}));
}

void SceneRequest::afterEat() {
    if (eatingSeat_ < 0) return;
    CustomVar::kursiPelanggan[eatingSeat_] = false;
    chairs_[eatingSeat_]->setTag(kLeft);
    seated_[eatingSeat_]->setVisible(false);
    plates_[eatingSeat_]->setVisible(false);
    restartChainIfEmpty();
}

bool SceneRequest::allChairsFree() const {
    for (auto* c : chairs_)
        if (c->tag() == kTaken) return false;
    return true;
}

// Both tests are needed. A customer at the door is visible but holds no chair yet, and will carry
// the arrivals on; a second start would take over the same entering_ sprite in the middle of its
// entrance.
void SceneRequest::restartChainIfEmpty() {
    if (allChairsFree() && !entering_->isVisible())
        runAction(Sequence::create({DelayTime::create(2), CallFunc::create([this] { generateChara(); })}));
}

void SceneRequest::generateChara() {
    // One sprite serves all arrivals, and the last walk left it at a seat in full size.
    entering_->setPosition(designPoint(kEntering, offset_));
    entering_->setScale(0.5f);
    bool anyFree = false;
    for (auto* c : chairs_) anyFree |= c->tag() != kTaken;
    if (!anyFree) return;  // all four chairs taken: nobody comes
    int s;
    // Draws until a free chair comes up; without the test above this would loop for ever with four
    // chairs taken. The arrivals end at that test until restartChainIfEmpty starts them again.
    do {
        s = GlobalVar::getRandom(0, 3);
    } while (chairs_[s]->tag() == kTaken);
    TarveloAudio::playEffect("sfx/general_welcome");
    entering_->initWithFile(numbered("gfx/SceneRequest/Chara%d.png", s + 1));
    entering_->setVisible(true);
    enteringSeat_ = s;
    // Noted at once, so that leaving during the second at the door brings the same customer back
    // in afterOpening.
    CustomVar::idxPelangganBerdiri = s;
    // Level 0 keeps the customer behind the doors and the room, both at level 1. setOrderChara
    // raises them to 2 after 1 s, when the doors have finished opening.
    entering_->setLocalZOrder(0);
    doorRight_->runAction(Sequence::create(
        {CallFunc::create([this] { sPintu(); }), MoveBy::create(1, {90, 0}), DelayTime::create(2),
         CallFunc::create([this] { sPintu(); }), MoveBy::create(1, {-90, 0})}));
    doorLeft_->runAction(
        Sequence::create({MoveBy::create(1, {-90, 0}), DelayTime::create(2), MoveBy::create(1, {90, 0})}));
    entering_->runAction(
        Sequence::create({DelayTime::create(1), CallFunc::create([this] { setOrderChara(); }),
                          CallFunc::create([this] { charaJalanKeKursi(); })}));
}

void SceneRequest::setOrderChara() {
    entering_->setLocalZOrder(2);
    entering_->setTag(kTaken);
}

// Walks the customer to their seat and picks the order. The travelling sprite hides after 3 s, as
// the seated one appears; the balloon follows at 3.5 s and calls the next customer. Chair and dish
// are set right here, not on arrival, so a playClosing in the middle of the walk saves the
// customer as seated with their order.
void SceneRequest::charaJalanKeKursi() {
    const int s = enteringSeat_;
    entering_->setTag(kLeft);
    CustomVar::idxPelangganBerdiri = -1;
    const Vec2 target = designPoint(kSeatTargets[s] + Vec2(0, 100), offset_);
    entering_->runAction(Sequence::create(
        {Spawn::create({JumpTo::create(3, target, 10, 6), ScaleTo::create(3, 1.0f)}), Hide::create()}));
    seated_[s]->runAction(Sequence::create({DelayTime::create(3), Show::create()}));
    int dish;
    // Keeps the same dish from being ordered twice running. After init lastOrder_ is -1, which no
    // draw matches, so the first pick stands.
    do {
        dish = GlobalVar::getRandom(1, 8);
    } while (dish == lastOrder_);
    dishes_[s]->initWithFile(numbered("gfx/SceneRequest/%d.png", dish));
    dishes_[s]->setTag(dish);
    balloons_[s]->runAction(
        Sequence::create({DelayTime::create(3.5), Show::create(), CallFunc::create([this] { sBallText(); }),
                          CallFunc::create([this] { generateChara(); })}));
    chairs_[s]->setTag(kTaken);
    lastOrder_ = dish;
}

void SceneRequest::sPintu() {
    TarveloAudio::playEffect("sfx/bahan_masuk");
}
void SceneRequest::sBallText() {
    TarveloAudio::playEffect("sfx/touch3");
}

bool SceneRequest::onTouchBegan(Touch& touch) {
    if (freeze_) return false;
    for (int i = 0; i < 4; ++i) {
        if (balloons_[i]->boundingBox().containsPoint(touch.location) && balloons_[i]->isVisible()) {
            TarveloAudio::playEffect("sfx/touch2");
            popupSeat_ = i;
            popupState_ = kActivityPopup;
            sceneAktivitasPopUp();
        }
    }
    return true;
}

void SceneRequest::onKeyPressed(KeyCode key) {
    if (key == kKeyBack) ButtonMenuCallback(confirm_.menuButton);
}

// Moves the five popup items to their places or 700 above them. The targets are absolute, so a
// slide can turn back half-way, but they have to agree with the positions given in init.
void SceneRequest::slideActivity(bool shown) {
    const float lift = shown ? 0 : kPopupDrop;
    // A slide replaces the one still running (Close, then a balloon within the second), so that
    // two moves never share a node.
    const auto to = [&](Node* n, Vec2 p) {
        n->stopAllActions();
        n->runAction(easeBackOut(MoveTo::create(1, designPoint({p.x, p.y + lift}, offset_))));
    };
    to(panel_, {568, 327});
    to(card_, {388, 338});
    to(close_, {940, 497});
    to(cook_, {664, 213});
    to(leave_, {828, 215});
}

void SceneRequest::sceneAktivitasPopUp() {
    freeze_ = true;
    TarveloAudio::stopAllEffects();
    TarveloAudio::playEffect("sfx/feedback_lets_get_started");
    // The dish sprite's tag holds the number of the ordered dish; it is set wherever the order's
    // picture is loaded.
    card_->initWithFile(numbered("gfx/SceneAktifitas/Menu%d.png", dishes_[popupSeat_]->tag()));
    dimmer_->setVisible(true);
    slideActivity(true);
}

void SceneRequest::hideAktifPOpUp() {
    unfreeze();
    dimmer_->setVisible(false);
    slideActivity(false);
}

void SceneRequest::sceneNotifPopUp() {
    confirm_.sceneNotifPopUp();
}
void SceneRequest::hideNOtifPopUp() {
    confirm_.hideNOtifPopUp();
}

void SceneRequest::ButtonCloseCallback(Button*) {
    if (popupState_ != kActivityPopup) return;
    popupState_ = kNoPopup;  // closing: its buttons take no more presses while they slide away
    TarveloAudio::playEffect("sfx/touch");
    hideAktifPOpUp();
}

void SceneRequest::ButtonCookCallback(Button*) {
    if (popupState_ != kActivityPopup) return;
    popupState_ = kNoPopup;  // leaving: a second press does nothing
    // Seat and dish are what afterOpening compares on return to serve this customer. The dish
    // number, 1 to 8, doubles as nextScene_, where 0 means the menu.
    const int dish = dishes_[popupSeat_]->tag();
    CustomVar::idxSelectedPelanggan = popupSeat_;
    CustomVar::RequestMenu = dish;
    CustomVar::idxSelectedPesanan = dish;
    nextScene_ = dish;
    playClosing();
    TarveloAudio::playEffect("sfx/touch");
}

void SceneRequest::ButtonLeaveCallback(Button*) {
    if (popupState_ != kActivityPopup) return;
    popupState_ = kConfirmPopup;
    TarveloAudio::playEffect("sfx/touch");
    sceneNotifPopUp();
}

void SceneRequest::ButtonNoCallback(Button*) {
    TarveloAudio::playEffect("sfx/touch");
    if (popupState_ != kConfirmPopup) return;
    popupState_ = kActivityPopup;
    hideNOtifPopUp();
}

void SceneRequest::ButtonYesCallback(Button*) {
    TarveloAudio::playEffect("sfx/touch");
    if (popupState_ != kConfirmPopup) return;
    popupState_ = kNoPopup;  // both popups close: a second press does nothing
    hideNOtifPopUp();
    hideAktifPOpUp();
    seated_[popupSeat_]->setVisible(false);
    balloons_[popupSeat_]->setVisible(false);
    // The tag alone frees the seat here; playClosing copies it to CustomVar later.
    chairs_[popupSeat_]->setTag(kLeft);
    restartChainIfEmpty();
}

void SceneRequest::ButtonMenuCallback(Button*) {
    if (freeze_) return;
    nextScene_ = 0;
    playClosing();
    TarveloAudio::playEffect("sfx/touch");
}

void SceneRequest::playClosing() {
    freeze_ = true;
    // The chair tags decide what is saved. With chairs 0 and 2 taken by orders 5 and 8, the saved
    // orders are 5, -1, 8, -1. A customer still at the door has no taken chair and is remembered
    // by idxPelangganBerdiri instead.
    for (int i = 0; i < 4; ++i) {
        const bool taken = chairs_[i]->tag() == kTaken;
        CustomVar::kursiPelanggan[i] = taken;
        CustomVar::idxPesananPelanggan[i] = taken ? dishes_[i]->tag() : -1;
    }
    afterClosing();
}

void SceneRequest::afterClosing() {
    // Also cancels a waiting afterEat or a delayed generateChara, as both run on the layer.
    stopAllActions();
    TarveloAudio::stopAllEffects();
    if (nextScene_ == 0)
        goToScene("SceneMenu", Transition::Fade);
    else if (const Recipe* recipe = installedScenes().recipeServing(nextScene_))  // Cook: the dish's first step
        goToScene(recipe->steps.front().scene.name, Transition::Fade);
}
