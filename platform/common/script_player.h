#pragma once
// Plays an input script into a game session one frame at a time, so that the headless host
// (as fast as it can) and the window (in real time) replay it the same way.

#include <functional>
#include <vector>

#include "platform/common/game_session.h"
#include "platform/common/input_script.h"

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    /// Where the script's touches (down, move, up, and those of tap and drag) go instead of
    /// straight to the session: the window host makes them events of its window system, so that
    /// they come in through the very door a finger does. Kind is Down, Move or Up.
    using TouchSink = std::function<void(ScriptCommand::Kind, engine::Vec2)>;
    void sendTouchesTo(TouchSink sink) { sink_ = std::move(sink); }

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
    void touch(GameSession& s, ScriptCommand::Kind k, engine::Vec2 p);
    std::vector<ScriptCommand> commands_;
    TouchSink sink_;
    size_t index_ = 0;
    long step_ = 0;  // frames spent in the current command
    bool started_ = false;
};
