#pragma once
// The blender of the blending steps: the parts that sit lower while ingredients go in and rise
// together to the working height, the lid's closed height, the button that blinks to invite a
// press and answers only while it blinks with the lid closed, and the mixer that starts and
// stops (its looping sound started once, two whirl layers running for ever, one of them
// blinking 15 times over 3 s, the button offered again 3.5 s later).

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"

class Blender {
public:
    struct Parts {
        std::vector<engine::Node*> moving;  ///< move together (jar, base, contents, stencil, cloth)
        engine::Sprite* lid = nullptr;
        engine::Sprite* button = nullptr;
        float lidClosedY = 0;  ///< on screen (offset included)
        engine::Ref<engine::Animation> buttonBlink;
    };
    /// One whirl layer of the running mixer and its frames.
    struct Whirl {
        engine::Sprite* sprite = nullptr;
        engine::Ref<engine::Animation> frames;
    };

    /// The button's picture when attached is its resting, unlit one.
    void attach(Parts parts);
    /// Every moving part, and `more`, runs a move by (0, dy) over 0.5 s.
    void moveBy(float dy, std::initializer_list<engine::Node*> more = {}) const;
    /// The same for a list the step keeps (the pieces that went into the jar).
    template <class List>
    void moveAlso(float dy, const List& nodes) const {
        for (const auto& n : nodes) moveOne(*n, dy);
    }
    /// The lid rests on the jar.
    bool lidClosed() const;
    /// The button's frames for ever: it invites a press.
    void blinkButton() const;
    /// The press rule: the touch in the button's box, the button blinking, the lid closed. An
    /// accepted press stops the blinking and the button rests unlit, whichever picture the
    /// blink was showing.
    bool acceptPress(engine::Vec2 touch) const;
    /// A press would be taken now: the button blinks and the lid is closed.
    bool offersPress() const;
    /// Starts the mixer: "sfx/mixer" looping unless it already plays, both whirls shown and
    /// running for ever, `second` blinking 15 times over 3 s; `afterBlend` runs on `layer`
    /// 3.5 s later.
    void startMixer(engine::Node& layer, Whirl first, Whirl second, std::function<void()> afterBlend);
    /// Stops the mixer's sound and both whirls, and hides them.
    void stopMixer(Whirl first, Whirl second);
    bool running() const { return running_; }
    int mixerSoundId() const { return mixerId_; }

private:
    static void moveOne(engine::Node& n, float dy);
    Parts parts_;
    engine::Ref<engine::Texture> restTexture_;  ///< the button's unlit picture
    engine::Rect restCell_;
    int mixerId_ = -1;
    bool running_ = false;
};
