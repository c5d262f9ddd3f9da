/*
 * Carries the launch from the view to the first running scene. The table is installed before any
 * scene is created by name, and a name that yields no scene makes the launch return false with
 * nothing run. The two background callbacks share musicPaused_, so the return undoes what the
 * departure did.
 */
#include "app/game_application.h"

#include <algorithm>

#include "app/scene_table.h"
#include "engine/director.h"
#include "services/tarvelo_audio.h"

using namespace engine;

SurfaceAttributes GameApplication::surfaceAttributes() {
    return {8, 8, 8, 8, 24, 8};
}

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = Director::instance();
    if (!director.view()) director.setView({"Velmira"});
    // The design resolution is 1136 × 640 with the fixed width; the director keeps it.
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // All three resource sizes are 1136 × 640, so the factor comes out as 1.
    constexpr float kResourceW = 1136, kResourceH = 640;
    director.setContentScaleFactor(std::min(kResourceH / 640.0f, kResourceW / 1136.0f));
    installScenes(gameScenes());
    auto first = createScene(firstScene_.empty() ? "SceneSplash" : firstScene_);
    if (!first) return false;
    director.runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    TarveloAudio::pauseAllEffects();
    if (TarveloAudio::isBackgroundMusicPlaying()) {
        musicPaused_ = true;
        TarveloAudio::pauseBackgroundMusic();
    }
}

void GameApplication::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    TarveloAudio::resumeAllEffects();
    // Music that was not playing when the app left is not started on return. Clearing the flag
    // makes a second call resume no music.
    if (musicPaused_) {
        musicPaused_ = false;
        TarveloAudio::resumeBackgroundMusic();
    }
}
