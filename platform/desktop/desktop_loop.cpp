/*
 * Turns measured wall-clock time into whole fixed steps. Each pass adds the elapsed seconds to a
 * balance and spends it one step at a time: script first, then the window's queue, then the
 * session's frame. What is left under one step waits in the balance for the next pass.
 */
#include "platform/desktop/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/director.h"

using namespace engine;

int playInRealTime(GameSession& session, ScriptPlayer& script, const std::string& scriptName,
                   DesktopWindow& window, DesktopEvents& events) {
    bool scriptRunning = true;
    const double step = Director::kFrameInterval;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0;
    int status = 0;
    while (!session.ended() && !session.timeUp()) {
        events.poll();
        if (DesktopWindow::displayLost()) {  // the display's server ended: as if the window closed
            std::fprintf(stderr, "velmira: the display went away; the game ends\n");
            session.end();
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // With a step of 1/60 s the cap is about 83 ms: after a two-second stall five frames run
        // and the rest of the time is dropped.
        pending =
            std::min(pending + static_cast<double>(now - last) * tick, 5 * step);  // no spiral after a stall
        last = now;
        bool stepped = false;
        // Asked again before every step, since a frame run while catching up can itself end the
        // game.
        while (pending >= step && !session.ended() && !session.timeUp()) {
            if (scriptRunning) {
                const auto s = script.beforeFrame(session);
                if (s == ScriptPlayer::Status::TimedOut) {
                    std::fprintf(stderr, "velmira: %s: line %d: the scene did not come in time\n",
                                 scriptName.c_str(), script.line());
                    status = 3;
                    // The break leaves only the inner loop; the outer one goes by the session's
                    // state, so the director is ended first.
                    Director::instance().end();
                    break;
                }
                scriptRunning = s == ScriptPlayer::Status::Running;
            }
            events.poll();  // what the script pushed onto the window's queue, in this frame
            session.frame();
            events.frameRan();
            pending -= step;
            stepped = true;
        }
        if (stepped && !session.ended()) {
            events.showPointer();
            window.presenter().show(session.renderer(), Director::instance());
        } else {
            SDL_Delay(1);
        }
    }
    return status;
}
