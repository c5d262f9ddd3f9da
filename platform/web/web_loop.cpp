#include "platform/web/web_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/director.h"
#include "platform/web/web_photo.h"
#include "platform/web/web_page.h"

using namespace engine;

WebLoop::WebLoop(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<GameSession> session,
                 ScriptPlayer script, std::string scriptName, bool fixedStep)
    : session_(std::move(session)),
      script_(std::move(script)),
      scriptName_(std::move(scriptName)),
      presenter_(renderer),
      events_(window, *session_, presenter_),
      fixedStep_(fixedStep) {}

bool WebLoop::step(double nowMs) {
    GameSession& s = *session_;
    if (s.ended() || s.timeUp()) return false;
    const double step = Director::kFrameInterval;
    if (fixedStep_) {
        // (held: the events wait in SDL's queue for the frame they are meant for)
        const int hold = webpage::holdAt();
        if (hold >= 0 && frames_ >= hold) return true;
        pending_ = step;
    } else {
        if (lastMs_ < 0) lastMs_ = nowMs - step * 1000;  // the first call runs the first frame
        pending_ = std::min(pending_ + (nowMs - lastMs_) / 1000, 5 * step);
        lastMs_ = nowMs;
    }
    events_.poll();
    bool stepped = false;
    const double workStart = emscripten_get_now();
    // A frame's time is taken as come a little early: the browser's frames are 1/60 s apart give
    // or take a fraction of a millisecond, and each must run one game frame, not none or two.
    while (pending_ >= step - 0.002 && !s.ended() && !s.timeUp()) {
        if (scriptRunning_) {
            const auto status = script_.beforeFrame(s);
            if (status == ScriptPlayer::Status::TimedOut) {
                std::fprintf(stderr, "velmira: %s: line %d: the scene did not come in time\n",
                             scriptName_.c_str(), script_.line());
                Director::instance().end();
                break;
            }
            scriptRunning_ = status == ScriptPlayer::Status::Running;
        }
        s.frame();
        ++frames_;
        pending_ -= step;
        stepped = true;
    }
    if (stepped && !s.ended()) {
        presenter_.show(s.renderer(), Director::instance());
        frameMs_.push_back(static_cast<float>(emscripten_get_now() - workStart));
    }
    webphoto::showIn(s.trace().lastScene());
    if (stepped) webpage::publishFrameCount(frames_);
    std::fflush(stdout);
    return !s.ended() && !s.timeUp();
}
