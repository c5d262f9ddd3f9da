#pragma once
// Why the page's game is away: the page hidden (another tab, another app, the screen off) or a
// phone held upright. The game enters the background when the first reason comes and returns
// when the last one goes, the same calls the desktop host makes on minimise and restore.

#include <functional>

#include "platform/common/game_session.h"

class WebPause {
public:
    enum Reason { Hidden = 1, Upright = 2 };
    /// `touchLost` is told when the game goes away, for the touch it cancels.
    WebPause(GameSession& session, std::function<void()> touchLost)
        : session_(session), touchLost_(std::move(touchLost)) {}

    void set(Reason r, bool on);
    bool away() const { return reasons_ != 0; }

private:
    GameSession& session_;
    std::function<void()> touchLost_;
    int reasons_ = 0;
};
