#pragma once
// Plays an input script into a game session one frame at a time, so that the headless host
// (as fast as it can) and the window (in real time) replay it the same way.

#include <vector>

#include "platform/common/game_session.h"
#include "platform/common/input_script.h"

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    enum class Status { Running, Done, TimedOut };
    /// Issues whatever the script has due before the session's next frame.
    Status beforeFrame(GameSession& s);
    /// The line of the command that timed out.
    int line() const { return index_ < commands_.size() ? commands_[index_].line : 0; }
    const ScriptCommand* current() const { return index_ < commands_.size() ? &commands_[index_] : nullptr; }

private:
    void next() {
        ++index_;
        step_ = 0;
        started_ = false;
    }
    std::vector<ScriptCommand> commands_;
    size_t index_ = 0;
    long step_ = 0;  // frames spent in the current command
    bool started_ = false;
};
