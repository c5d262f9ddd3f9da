#include "engine/director.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/audio.h"

namespace engine {

namespace {
bool gAlive = false;  // trivially destroyed: still readable after the director is gone
}  // namespace

Director& Director::instance() {
    static Director d;
    return d;
}

bool Director::alive() {
    return gAlive;
}

Director::Director() {
    gAlive = true;
}

Director::~Director() {
    saves_.finish();
    pending_ = nullptr;
    outgoing_ = nullptr;
    running_ = nullptr;
    queue_.clear();
    actions_.clear();  // actions may hold the last reference to a node
    scheduler_.clear();
    input_.clear();
    gAlive = false;
}

void Director::reset() {
    if (outgoing_) exit(outgoing_);
    if (running_) exit(running_);
    pending_ = nullptr;
    queue_.clear();
    actions_.clear();
    scheduler_.clear();
    input_.clear();
    saves_.finish();
    saves_.setDelivery(BackgroundSaves::Delivery::NextFrame);
    setFrameSize(kDesignSize);
    view_.reset();
    displayStats_ = false;
    animationInterval_ = kFrameInterval;
    contentScale_ = 1;
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    sceneObserver_ = nullptr;
    drawHook_ = nullptr;
}

void Director::setFrameSize(Size pixels) {
    if (!(pixels.width > 0 && pixels.height > 0)) return;
    frame_ = pixels;
    const Size design = kDesignSize;
    if (pixels.width * 9 <= pixels.height * 16) {  // up to 16:9: the width is fixed
        const float shape = std::max(pixels.width / pixels.height, kNarrowestShape);
        const float height = pixels.width / pixels.height >= kNarrowestShape
                                 ? pixels.height * design.width / pixels.width
                                 : design.width / shape;
        visible_ = {design.width, height};
        origin_ = {0, 0};
    } else {  // wider: the 640-unit band stays whole, with as many units beside it each side
        const float shape = std::min(pixels.width / pixels.height, kWidestShape);
        const float margin = std::floor((design.height * shape - design.width) / 2);
        visible_ = {design.width + 2 * margin, design.height};
        origin_ = {-margin, 0};
    }
}

void Director::runWithScene(Ref<Scene> s) {
    if (!s) return;
    if (running_) {
        replaceScene(std::move(s));
        return;
    }
    running_ = std::move(s);
    enter(*running_);
    if (sceneObserver_) sceneObserver_(*running_);
}

// The first request wins: others are refused until the change, including any fade, is complete.
// The observer hears of a scene here, when it is accepted, which is before it is entered.
bool Director::acceptRequest(const Ref<Scene>& s) {
    if (!s || ended_ || pending_ || outgoing_ || s == running_) return false;
    if (running_) running_->setLeaving(true);
    pending_ = s;
    if (sceneObserver_) sceneObserver_(*s);
    return true;
}

void Director::replaceScene(Ref<Scene> s) {
    if (acceptRequest(s)) pendingFade_ = false;
}

void Director::replaceSceneWithFade(Ref<Scene> s, double seconds) {
    if (!acceptRequest(s)) return;
    pendingFade_ = true;
    fadeDuration_ = quantizeDuration(seconds);
}

void Director::enter(Scene& s) {
    s.setLeaving(false);
    s.setActive(true);
}

void Director::exit(Ref<Scene>& s) {
    s->setActive(false);
    s->cleanup();
    s = nullptr;  // released here unless someone else holds it
}

void Director::applyPending() {
    if (!pending_) return;
    // The touch in progress began in the old scene and must not carry on into the new one.
    input_.dropActiveTouch();
    if (pendingFade_ && running_ && fadeDuration_ > 0) {
        // Both scenes are active from here on; the old one is exited by runFrame when the fade
        // ends.
        outgoing_ = std::move(running_);
        running_ = std::move(pending_);
        enter(*running_);
        fadeElapsed_ = 0;
    } else {
        if (running_) exit(running_);
        running_ = std::move(pending_);
        enter(*running_);
    }
    // The new scene's time starts now, at the end of the frame that asked for it.
    actions_.startPending();
    scheduler_.startPending();
}

// Gives how much of the picture the fade covers, from 0 to 1 and back. With a duration of 1 second
// it is 0.5 at 0.25, 1 at 0.5 and 0.5 again at 0.75.
double Director::fadeCover() const {
    if (!outgoing_ || fadeDuration_ <= 0) return 0;
    const double half = fadeDuration_ / 2;
    if (fadeElapsed_ < half) return fadeElapsed_ / half;
    return std::max(0.0, 1.0 - (fadeElapsed_ - half) / half);
}

Scene* Director::sceneToDraw() const {
    // The scenes swap at the half-way point, where fadeCover is 1 and the change cannot be seen.
    if (outgoing_ && fadeElapsed_ < fadeDuration_ / 2) return outgoing_.get();
    return running_.get();
}

bool Director::isInputOpen() const {
    return animating_ && !ended_ && !outgoing_ && !pending_;
}

void Director::stopAnimation() {
    animating_ = false;
    input_.cancelActiveTouch();
}

void Director::startAnimation() {
    // The hosts step whole frames, so the first frame after a restart advances one frame like
    // any other: time spent stopped is not caught up, and none is lost either.
    animating_ = true;
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    pending_ = nullptr;
    if (outgoing_) exit(outgoing_);
    if (running_) exit(running_);
    queue_.clear();
}

void Director::queueTouch(TouchPhase phase, Vec2 designPoint, int id) {
    // Touches and keys share one queue, so they are handled in the order they came, at the next
    // frame.
    queue_.push_back({false, phase, designPoint, id, 0, false});
}

void Director::queueKey(KeyCode key, bool pressed) {
    queue_.push_back({true, TouchPhase::Began, {}, 0, key, pressed});
}

void Director::mainLoop(double dt) {
    if (ended_) return;
    if (!animating_) {
        queue_.clear();  // a stopped loop takes no input
        return;
    }
    ++frames_;
    inFrame_ = true;
    runFrame(dt);
    inFrame_ = false;
}

void Director::runFrame(double dt) {
    // Input.
    while (!queue_.empty()) {
        const QueuedInput ev = queue_.front();
        queue_.pop_front();
        if (!isInputOpen() || !running_) {
            if (ev.key && !ev.pressed) input_.forgetKey(ev.code);  // or the next press looks like a repeat
            if (!ev.key && ev.phase == TouchPhase::Began) input_.noteDroppedBegin();
            continue;
        }
        if (ev.key)
            input_.dispatchKey(running_.get(), ev.code, ev.pressed);
        else
            input_.dispatchTouch(running_.get(), ev.phase, ev.point, ev.id);
        if (ended_) return;
    }

    // Queued call-backs.
    saves_.deliver();
    if (ended_) return;
    AudioPlayer::instance().deliverFinished(dt);

    // Actions and timers, and the transition's own clock.
    actions_.update(dt);
    scheduler_.update(dt);
    if (outgoing_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_ - kTimeEpsilon) exit(outgoing_);
    }

    if (drawHook_) drawHook_();
    applyPending();
}

}  // namespace engine
