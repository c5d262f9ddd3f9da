#pragma once
// The page's frame loop: the browser calls step() once per animation frame, and the session runs
// as many 1/60 s frames as the time since the last call holds (none while a frame's time has not
// yet come, at most five after a stall, so that a slow tab never spirals), the input script's
// lines before each, then the frame is shown when one ran. In fixed-step mode each call runs
// exactly one frame, and none while the page's tests hold it at a frame count.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/common/game_session.h"
#include "platform/common/script_player.h"
#include "platform/desktop/frame_presenter.h"
#include "platform/web/web_events.h"

class WebLoop {
public:
    WebLoop(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<GameSession> session,
            ScriptPlayer script, std::string scriptName, bool fixedStep);

    /// One animation frame of the browser; false once the run is over (ended, or --until reached).
    bool step(double nowMs);
    /// How long each game frame took, from its input to its picture shown, in milliseconds.
    const std::vector<float>& frameTimes() const { return frameMs_; }

private:
    std::unique_ptr<GameSession> session_;
    ScriptPlayer script_;
    std::string scriptName_;
    bool scriptRunning_ = true;
    FramePresenter presenter_;
    WebEvents events_;
    bool fixedStep_;
    long frames_ = 0;
    double lastMs_ = -1, pending_ = 0;
    std::vector<float> frameMs_;
};
