#pragma once
// The game in real time: what arrived from the window is handed on, then as many 60 Hz frames
// run as the wall clock has moved on (at most five after a stall, so that a slow machine never
// falls further and further behind), each after what the script has due (read from the window's
// queue before the frame when the script's touches go through it as fingers); the frame is shown,
// with the keyboard pointer over it, whenever one ran, and the loop rests a millisecond when none
// did.

#include <string>

#include "platform/common/game_session.h"
#include "platform/common/script_player.h"
#include "platform/desktop/desktop_events.h"
#include "platform/desktop/desktop_window.h"

/// Runs until the game ends or the run's time is up. Returns the exit status: 0, or 3 (after the
/// message naming the line of `scriptName`) when a wait-scene timed out.
int playInRealTime(GameSession& session, ScriptPlayer& script, const std::string& scriptName,
                   DesktopWindow& window, DesktopEvents& events);
