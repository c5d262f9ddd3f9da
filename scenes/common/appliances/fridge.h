#pragma once
// The fridge of the freezing steps: the item stands in the open fridge while a hint slides to
// and fro; one tap on the door closes it, a thermometer's pointer slides across for 4.75 s, a
// bell rings, the door opens with a sparkle of ice and the step closes 7.5 s after the tap.
// The timings are the same in every freezing step; the item, the cues and whether the tap
// freezes the scene are the step's.

#include <functional>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "scenes/common/frame/step_frame.h"

class Fridge {
public:
    struct Rules {
        const char* item = nullptr;          ///< the picture standing in the fridge
        engine::Vec2 itemAt;                 ///< its design position
        bool tapFreezes = false;             ///< the tap sets the freeze flag (the cooling cannot be left)
        std::function<void()> sBel;          ///< the bell 5 s after the tap
        std::function<void()> showParticle;  ///< the sparkle 5.5 s after the tap
        std::function<void()> playClosing;   ///< 7.5 s after the tap
    };

    /// Adds the background, the fridge, the item, the doors, the hint and the thermometer.
    void build(engine::Node& layer, StepFrame& frame, Rules rules);
    /// afterOpening's hint: to and fro for ever.
    void startHint();
    /// The door tap: true when it started the cooling.
    bool tap(engine::Vec2 touch);
    /// The ice sparkle over the fridge front: ten particles that grow, shrink and go.
    void sparkle(engine::Node& layer);

    engine::Sprite* background = nullptr;
    engine::Sprite* fridge = nullptr;
    engine::Sprite* front = nullptr;
    engine::Sprite* item = nullptr;
    engine::Sprite* openDoor = nullptr;
    engine::Sprite* closedDoor = nullptr;
    engine::Sprite* hint = nullptr;
    engine::Sprite* thermometer = nullptr;
    engine::Sprite* pointer = nullptr;

private:
    StepFrame* frame_ = nullptr;
    Rules rules_;
};
