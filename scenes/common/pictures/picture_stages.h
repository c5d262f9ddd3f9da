#pragma once
// A picture that changes in place through numbered files ("gfx/SceneMenu1Step3/%d.png"): each
// stage re-initialises the same sprite from the next number and puts it at its resting place
// plus that stage's offset, with that stage's rotation where a step gives one. The stages are
// stepped by call-backs on a timeline of waits.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/sprite.h"

struct PictureStage {
    engine::Vec2 offset;  ///< from the resting place
    float rotation = 0;
};

class PictureStages {
public:
    PictureStages() = default;
    /// `stages[n]` is the stage of picture number n; `first` the number shown at the start.
    PictureStages(std::string pattern, std::vector<PictureStage> stages, int first = 1,
                  engine::Vec2 anchor = {0.5f, 0.5f})
        : pattern_(std::move(pattern)), stages_(std::move(stages)), number_(first), anchor_(anchor) {}

    /// The sprite whose picture changes, and its resting place now.
    void attach(engine::Sprite* sprite);
    /// The next picture, up to the last stage; stays on the last after that.
    void next() { show(number_ + 1); }
    /// Picture `number` (clamped to the stages given).
    void show(int number);
    int number() const { return number_; }

private:
    engine::Sprite* sprite_ = nullptr;
    engine::Vec2 rest_;
    std::string pattern_;
    std::vector<PictureStage> stages_;
    int number_ = 1;
    engine::Vec2 anchor_{0.5f, 0.5f};
};

/// A timeline for a layer: for each wait, a delay of that wait and then `step`.
std::vector<engine::Ref<engine::Action>> afterEachWait(std::initializer_list<double> waits,
                                                       const std::function<void()>& step);
