#pragma once
// The title screen: the title swoops in with a spoken title, the character hops when touched,
// Play leads to the hub, Settings to the settings, a remembered music switch, More Apps, and an
// exit panel behind the back key (More Apps and the panel's Review only where the shell opens
// links). The main theme starts here.

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/curtains.h"

class SceneMenu : public engine::Layer {
public:
    static constexpr const char* kName = "SceneMenu";
    static engine::Ref<engine::Scene> scene();
    bool init() override;

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze() { freeze_ = false; }

    void playAnimTitle();
    void Partikel();
    void sTitleSub();
    void playFinishTitle();
    void gantiIcon(float dt);
    void showPanelExit();
    void hidePanelExit();

    bool onTouchBegan(engine::Touch& touch) override;
    void onKeyPressed(engine::KeyCode key) override;

    void ButtonPlayCallback(engine::Button* sender);
    void ButtonSettingCallback(engine::Button* sender);
    void ButtonMusicCallback(engine::Button* sender);
    void ButtonMoreAppsCallback(engine::Button* sender);
    void ButtonClose2Callback(engine::Button* sender);
    void ButtonExitAppCallback(engine::Button* sender);
    void ButtonReviewCallback(engine::Button* sender);

private:
    bool freeze_ = false;
    int nextScene_ = 0;
    bool titleReady_ = true;
    int titleState_ = 1;
    int iconIndex_ = 0;
    int offset_ = 0;
    Curtains curtains_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* playGlow_ = nullptr;
    engine::Sprite* chara_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* exitDimmer_ = nullptr;
    engine::Sprite* exitPanel_ = nullptr;

    engine::ImageButton* play_ = nullptr;
    engine::ToggleButton* music_ = nullptr;
    engine::ImageButton* setting_ = nullptr;
    engine::ImageButton* moreApps_ = nullptr;
    engine::ImageButton* close_ = nullptr;
    engine::ImageButton* exit_ = nullptr;
    engine::ImageButton* review_ = nullptr;
};
