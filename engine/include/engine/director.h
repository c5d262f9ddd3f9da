#pragma once
// Runs one scene at a time on a fixed-width design resolution and steps the game one frame at a
// time: input, queued call-backs (files written off the frame, audio ends), actions and timers,
// drawing; requested scene changes are applied after the frame.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/action_manager.h"
#include "engine/background_saves.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {

/// The surface the game draws on: a window, a phone's view or a virtual screen.
struct View {
    std::string title;
};

class Director {
public:
    static constexpr Size kDesignSize{1136, 640};
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr double kFadeSeconds = 0.5;

    static Director& instance();
    /// Drops every scene, queued input, action, timer and listener; waits for the files being
    /// written and drops their call-backs; back to a 1136 × 640 screen.
    void reset();

    /// The view the host gave (or the game created); none before either happens.
    const View* view() const { return view_ ? &*view_ : nullptr; }
    void setView(View v) { view_ = std::move(v); }
    // Display settings the game makes at launch. The design resolution is always 1136 × 640
    // with the fixed-width policy; frames are always 1/60 s apart.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }

    /// The screen in pixels, given once at launch; the visible area is worked out from its
    /// shape and kept for the whole run (a window that changes shape later shows that same area
    /// fitted inside it, with bars).
    ///  - Up to 16:9 wide (a 4:3 tablet, a 16:10 laptop, a 16:9 screen) the visible area is 1136
    ///    wide and screen height × 1136 / screen width high, with its origin at (0, 0): the scenes
    ///    centre their 640-unit band in that height.
    ///  - Wider (phones at 19.5:9 or 20:9, 21:9 monitors) it is 640 high and wider than 1136,
    ///    by the same whole number of units on each side: the 1136 × 640 band stays whole and
    ///    centred, and the origin's x is that margin, negative.
    ///  - A shape beyond 3:4 or 12:5 is shown as that limit with bars, so that the frame stays
    ///    between 1136 × 1515 and 1536 × 640 units whatever the window.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    Size visibleSize() const { return visible_; }
    /// The design point at the visible area's bottom-left corner.
    Vec2 visibleOrigin() const { return origin_; }
    Size winSize() const { return visibleSize(); }
    static constexpr float kNarrowestShape = 3.0f / 4.0f, kWidestShape = 12.0f / 5.0f;

    void runWithScene(Ref<Scene> s);
    /// Replaces the running scene after this frame. A request is ignored while another is
    /// pending or a transition runs, and when `s` is null.
    void replaceScene(Ref<Scene> s);
    /// The same through a fade: the old scene fades to black over the first half, the new one
    /// in over the second. The new scene runs from the start; the old exits at the end.
    void replaceSceneWithFade(Ref<Scene> s, double seconds = kFadeSeconds);
    /// The scene last told to run (the incoming one during a transition).
    Scene* runningScene() const { return running_.get(); }
    /// The scene still fading out, if any.
    Scene* outgoingScene() const { return outgoing_.get(); }
    bool isTransitionRunning() const { return outgoing_ != nullptr; }
    /// 0 (clear) to 1 (black): the fade's cover over what is drawn now.
    double fadeCover() const;
    /// The scene to draw this frame (the outgoing one during the first half of a fade).
    Scene* sceneToDraw() const;
    bool isInputOpen() const;

    /// Stops the frame loop: no input, actions, timers or drawing until restarted.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    /// Ends the run: the running scene exits; the host then stops.
    void end();
    bool hasEnded() const { return ended_; }

    /// One frame of dt seconds.
    void mainLoop(double dt);
    unsigned long frameCount() const { return frames_; }
    /// The frame that something happening now belongs to: the running frame, or between
    /// frames the next one.
    unsigned long currentFrame() const { return inFrame_ ? frames_ : frames_ + 1; }

    // The one door for input: events take effect at the start of the next frame.
    void queueTouch(TouchPhase phase, Vec2 designPoint, int id = 0);
    void queueKey(KeyCode key, bool pressed);

    /// Called whenever the director is told to run a new scene (at once or through a fade).
    void setSceneObserver(std::function<void(Scene&)> fn) { sceneObserver_ = std::move(fn); }
    /// Called in the draw phase of every frame.
    void setDrawHook(std::function<void()> fn) { drawHook_ = std::move(fn); }

    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    BackgroundSaves& backgroundSaves() { return saves_; }

    /// False once the director has been destroyed at the end of the process: what outlives it
    /// (a node held by a static destroyed later) must not reach for it.
    static bool alive();

private:
    Director();
    /// Releases the scenes first, while the scheduler, actions and input they unregister from
    /// still exist (exit() from a library runs this with scenes running).
    ~Director();
    struct QueuedInput {
        bool key;
        TouchPhase phase;
        Vec2 point;
        int id;
        KeyCode code;
        bool pressed;
    };
    bool acceptRequest(const Ref<Scene>& s);
    void enter(Scene& s);
    void exit(Ref<Scene>& s);
    void applyPending();
    void runFrame(double dt);

    Size frame_{1136, 640};
    Size visible_ = kDesignSize;
    Vec2 origin_{0, 0};
    std::optional<View> view_;
    bool displayStats_ = false;
    double animationInterval_ = kFrameInterval;
    float contentScale_ = 1;
    Ref<Scene> running_, outgoing_, pending_;
    bool pendingFade_ = false;
    double fadeDuration_ = 0, fadeElapsed_ = 0;
    bool animating_ = true, ended_ = false, inFrame_ = false;
    unsigned long frames_ = 0;
    std::deque<QueuedInput> queue_;
    std::function<void(Scene&)> sceneObserver_;
    std::function<void()> drawHook_;
    ActionManager actions_;
    Scheduler scheduler_;
    Input input_;
    BackgroundSaves saves_;  // last: its worker is stopped first
};

}  // namespace engine
