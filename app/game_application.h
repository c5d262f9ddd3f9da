#pragma once
// The application object: sets the display up at launch, hands the game's scene table to the
// registry, runs the first scene, and pauses and resumes the frame loop and the sound when the
// app leaves for the background and comes back.

#include <string>

#include "engine/application.h"

class GameApplication : public engine::Application {
public:
    /// `firstScene` names the scene to start at instead of the splash (empty: the splash).
    explicit GameApplication(std::string firstScene = {}) : firstScene_(std::move(firstScene)) {}

    engine::SurfaceAttributes surfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    bool musicPaused() const { return musicPaused_; }

private:
    std::string firstScene_;
    bool musicPaused_ = false;
};
