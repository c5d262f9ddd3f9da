/*
 * Steps through the commands frame by frame, with index_ the current command and step_ the calls
 * it has used so far. beforeFrame() runs commands in a row until one needs a frame to pass, so a
 * Down, a Shot and a Move on adjacent lines are all issued before the same frame. next() moves on
 * and zeroes step_, which the timed commands count from.
 */
#include "platform/common/script_player.h"

#include <algorithm>
#include <cmath>

void ScriptPlayer::touch(GameSession& s, ScriptCommand::Kind k, engine::Vec2 p) {
    if (sink_) {
        sink_(k, p);
        return;
    }
    if (k == ScriptCommand::Down) s.down(p);
    if (k == ScriptCommand::Move) s.move(p);
    if (k == ScriptCommand::Up) s.up(p);
}

ScriptPlayer::Status ScriptPlayer::beforeFrame(GameSession& s) {
    while (index_ < commands_.size()) {
        const ScriptCommand& c = commands_[index_];
        switch (c.kind) {
            case ScriptCommand::Wait:
                // 0.5 seconds is 30 frames: 30 calls return Running, and the 31st goes on to the
                // next command at once.
                if (step_++ < std::lround(c.seconds * 60)) return Status::Running;
                next();
                break;
            case ScriptCommand::Down:
                touch(s, ScriptCommand::Down, c.from);
                next();
                break;
            case ScriptCommand::Move:
                touch(s, ScriptCommand::Move, c.from);
                next();
                break;
            case ScriptCommand::Up:
                touch(s, ScriptCommand::Up, c.from);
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
                if (step_ == 0) touch(s, ScriptCommand::Down, c.from);
                if (step_ == 1) touch(s, ScriptCommand::Up, c.from);
                if (step_ < 2) {
                    ++step_;
                    return Status::Running;
                }
                next();
                break;
            case ScriptCommand::Drag: {  // down, a move every frame, up, one frame
                // 0.1 seconds gives 6 moves: Down on step 0, moves at 1/6 to 6/6 of the way on
                // steps 1 to 6, Up on step 7. At least one move is kept so that a zero-second drag
                // still reaches c.to before lifting.
                const long moves = std::max(1L, std::lround(c.seconds * 60));
                if (step_ == 0) {
                    touch(s, ScriptCommand::Down, c.from);
                } else if (step_ <= moves) {
                    touch(s, ScriptCommand::Move,
                          c.from + (c.to - c.from) * (static_cast<float>(step_) / static_cast<float>(moves)));
                } else if (step_ == moves + 1) {
                    touch(s, ScriptCommand::Up, c.to);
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
                // index_ stays put on a timeout, so line() and current() still name this command.
                if (step_++ >= std::lround(c.seconds * 60)) return Status::TimedOut;
                return Status::Running;
        }
    }
    return Status::Done;
}
