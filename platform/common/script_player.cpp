/*
 * Works through the commands with a position and a count of frames spent in the current one. A
 * call issues commands until one needs a frame to pass, then returns Running; the caller runs that
 * frame and calls again. Commands that take no time therefore share a frame with what follows
 * them.
 */
#include "platform/common/script_player.h"

#include <algorithm>
#include <cmath>

ScriptPlayer::Status ScriptPlayer::beforeFrame(GameSession& s) {
    while (index_ < commands_.size()) {
        const ScriptCommand& c = commands_[index_];
        switch (c.kind) {
            case ScriptCommand::Wait:
                // "wait 0.5" returns Running 30 times, then falls through to the next command
                // without spending another frame; "wait 0" costs none.
                if (step_++ < std::lround(c.seconds * 60)) return Status::Running;
                next();
                break;
            case ScriptCommand::Down:
                s.down(c.from);
                next();
                break;
            case ScriptCommand::Move:
                s.move(c.from);
                next();
                break;
            case ScriptCommand::Up:
                s.up(c.from);
                next();
                break;
            case ScriptCommand::KeyBack:
                s.keyBack();
                next();
                break;
            case ScriptCommand::Background:
                s.background();
                next();
                break;
            case ScriptCommand::Foreground:
                s.foreground();
                next();
                break;
            case ScriptCommand::Shot:
                s.shot(c.text);
                next();
                break;
            case ScriptCommand::Tap:  // down, one frame, up, one frame
                if (step_ == 0) s.down(c.from);
                if (step_ == 1) s.up(c.from);
                if (step_ < 2) {
                    ++step_;
                    return Status::Running;
                }
                next();
                break;
            case ScriptCommand::Drag: {  // down, a move every frame, up, one frame
                // For 0.5 s, step 0 is the down, steps 1 to 30 the moves, 31 the up, and 32 goes
                // on to the next command: 32 frames, as in GameSession::drag.
                const long moves = std::max(1L, std::lround(c.seconds * 60));
                if (step_ == 0) {
                    s.down(c.from);
                } else if (step_ <= moves) {
                    s.move(c.from +
                           (c.to - c.from) * (static_cast<float>(step_) / static_cast<float>(moves)));
                } else if (step_ == moves + 1) {
                    s.up(c.to);
                } else {
                    next();
                    break;
                }
                ++step_;
                return Status::Running;
            }
            case ScriptCommand::WaitScene:
                if (s.trace().lastScene() == c.text) {
                    next();
                    break;
                }
                // The scene is tested first, so one reached on the last allowed frame still
                // counts. On a timeout index_ stays put, which lets line() name this command.
                if (step_++ >= std::lround(c.seconds * 60)) return Status::TimedOut;
                return Status::Running;
        }
    }
    return Status::Done;
}
