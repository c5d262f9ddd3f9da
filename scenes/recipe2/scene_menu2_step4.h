#pragma once
// Recipe 2, step 4: scrape the frozen blend three times with the scraper; after each scrape the
// loaded scraper is tapped onto the glass and a scoop of shaved ice drops in. Then decorating.

#include <array>

#include "engine/clipping.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/common/gestures/hint_hand.h"
#include "scenes/common/gestures/sticky_tool.h"

class SceneMenu2Step4 : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu2Step4";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { frame_.unfreeze(); }
    void subtitle();
    void sKerok();
    void showKerok();
    void sJatuh();

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override { frame_.popup.onKeyPressed(key); }

    void ButtonMenuCallback(engine::Button*) { frame_.popup.ButtonMenuCallback(); }
    void ButtonYesCallback(engine::Button*) { frame_.popup.ButtonYesCallback(); }
    void ButtonNoCallback(engine::Button*) { frame_.popup.ButtonNoCallback(); }
    void sceneNotifPopUp() { frame_.popup.sceneNotifPopUp(); }
    void hideNOtifPopUp() { frame_.popup.hideNOtifPopUp(); }

    static constexpr int kScoops = 3;

private:
    void scrape();
    void dropScoop();

    /// What the hint hand shows next, from where the step stands.
    hint::Gesture nextGesture() const;

    StepFrame frame_;
    HintHand hand_;
    int scoops_ = 0;
    StickyTool scraperHand_;  ///< once taken, the scraper follows every move for good

    engine::Sprite* background_ = nullptr;
    engine::Sprite* clothRight_ = nullptr;
    engine::Sprite* clothLeft_ = nullptr;
    engine::Sprite* containerBack_ = nullptr;
    engine::Sprite* frozen_ = nullptr;
    engine::ClippingGroup* marksMask_ = nullptr;
    engine::Sprite* marks_ = nullptr;
    engine::Sprite* containerFront_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    std::array<engine::Sprite*, kScoops> scoopSprites_{};
    engine::Sprite* glassFront_ = nullptr;
    engine::Sprite* guide_ = nullptr;
    engine::Sprite* scraper_ = nullptr;
    engine::Sprite* load_ = nullptr;
};
