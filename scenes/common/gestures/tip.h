#pragma once
// The tip-and-pour timeline of a vessel dropped on its target: it goes over the target and
// tilts, is held there tipped while its contents go in (still, or doing what the row says: a
// shake, a slide along the pan), tilts back, and goes home or away. A step writes one row of
// values for each vessel; tip() builds one flat action sequence from it, in this order:
//
//   way over, tilt · tipped · hold · ending · tilt back · upright · way home · atHome · away · gone
//
// The names in the row's last fields are its call-backs: each is its own step, fired in the
// order written. A part the row leaves out (no home, no away, no call-back) is not in the
// sequence and takes no time.

#include <functional>
#include <optional>
#include <vector>

#include "engine/actions.h"

struct Tip {
    using Calls = std::vector<std::function<void()>>;

    engine::Vec2 over;            ///< where the vessel's centre tips, on screen
    float tilt = 0;               ///< degrees turned over the target, clockwise; negative tips it left
    double move = 0.5;            ///< seconds of the way over
    double turn = 0.5;            ///< seconds of the tilt back, and of the tilt when it follows the way over
    bool together = false;        ///< the tilt during the way over, in its `move` seconds, not after it
    float hop = 0;                ///< the way over as one jump of this height; 0 goes straight
    bool toAngle = false;         ///< tilts to the angle `tilt` and back to 0, from wherever it stood
    std::optional<float> untilt;  ///< degrees of the tilt back; default −tilt
    double hold = 0;              ///< seconds held tipped and still
    std::vector<engine::Ref<engine::Action>> holding;  ///< what it does tipped instead of a still hold
    std::optional<engine::Vec2> home;                  ///< where it goes once upright
    double homeSeconds = 0.5;
    engine::Vec2 away{};  ///< then moved by this; (0, 0) stays
    double awaySeconds = 1;

    Calls tipped;   ///< as it stands tipped: the pour's sound, a burst of powder, a z change
    Calls ending;   ///< the hold over, before the tilt back: the pour's sound stopped
    Calls upright;  ///< upright again: input back, the moving sound
    Calls atHome;   ///< back home
    Calls gone;     ///< moved away
};

/// The row's sequence, to run on the vessel.
engine::Ref<engine::Action> tip(const Tip& row);

/// A spoon tipping its spoonful off: over `over`, 5° left in 0.2 s, held half a second, back,
/// home to its bowl at `bowl` and 600 units right with it in 0.5 s; `sound` as it tips.
Tip spoonTip(engine::Vec2 over, engine::Vec2 bowl, std::function<void()> sound);
/// The spoon's bowl leaving with it: 600 units right in 0.5 s, setting off as the spoon (run at
/// the same moment) reaches it.
engine::Ref<engine::Action> leavesWithSpoon();
