#pragma once
// What every recipe step holds once: the freeze flag, the next-scene selector, the vertical
// offset (the one way to place a design point), the curtains, the leave popup, and the shared
// halves of the opening and closing calls. A step owns one StepFrame as a member and keeps its
// own method names, forwarding to it.
//
// The freeze flag has two sources: the step's own frozen phases (opening, a running pour,
// closing) and the open popup. While the popup is open the step holds still: its actions,
// timers and delayed call-backs wait, its one-shot effects are stopped and its loops paused, a
// touch in progress is ended as a miss; No lets everything go on from where it stood, and
// leaves a frozen phase frozen until its own timeline ends it. Once the finish of a last step
// has started, the popup no longer opens.

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/leave_popup.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_registry.h"

/// z of a step's menu button's group and of its curtains. The leave popup's dimmer, panel and
/// answers lie above every picture of the step, whatever z it gives them (StepFrame::kQuestionLevel).
struct StepLevels {
    int menu = 1;
    int curtains = 3;
};

class StepFrame {
public:
    /// z of the leave popup's dimmer, panel and answers: above every picture and the curtains.
    static constexpr int kQuestionLevel = 100;

    /// init's shared start: the analytics event named `name`, the listeners, the offset.
    void begin(engine::Layer& layer, const char* name);
    /// init's shared end, once the roster is built: the leave popup (Yes calls `playClosing`)
    /// and the curtains touching `background`.
    void build(engine::Layer& layer, const engine::Sprite& background, std::function<void()> playClosing,
               StepLevels levels = StepLevels{});

    /// A design point on screen: the vertical offset added to y.
    engine::Vec2 at(engine::Vec2 design) const { return designPoint(design, offset_); }
    int offset() const { return offset_; }
    /// Creates, places and adds each item of a roster at its design position.
    void roster(engine::Node& layer, std::initializer_list<RosterItem> items) const {
        addRoster(layer, items, offset_);
    }
    /// One copy of `image` at each design point (a row of marks, a plate of bananas).
    std::vector<engine::Sprite*> pictures(engine::Node& layer, const std::string& image,
                                          std::span<const engine::Vec2> points, int z,
                                          bool hidden = false) const {
        return addPictures(layer, image, points, z, offset_, hidden);
    }

    /// playOpening's shared part: frozen, the gameplay theme in a first step, the popup parked.
    void open();
    /// afterOpening's shared part: input live.
    void opened() { unfreeze(); }
    /// playClosing's shared part: frozen for good; the closing advertisement in a last step.
    void close();
    /// afterClosing: stops the layer's actions and every effect, then routes by the selector
    /// (0 the hub, 1 the next step of the recipe).
    void leave(engine::Node& layer) const;

    /// While true, touches are not taken and the scene's buttons do nothing.
    bool frozen() const { return flag_; }
    /// The step's own frozen phase begins / ends.
    void freeze();
    void unfreeze();

    int nextScene() const { return nextScene_; }
    void setNextScene(int n) { nextScene_ = n; }

    LeavePopup popup;
    Curtains curtains;
    /// Called as the leave question opens, before the step holds still (the hint hand goes).
    std::function<void()> onQuestion;

private:
    std::string name_;
    StepPlace place_ = StepPlace::Middle;
    int offset_ = 0;
    int nextScene_ = 0;
    bool held_ = false;  ///< the step's own frozen phase
    bool flag_ = false;  ///< what input sees: held_ or the popup open
};
