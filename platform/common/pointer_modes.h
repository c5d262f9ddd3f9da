#pragma once
// The ways a child may give the game its one touch, turned into the touches themselves: the
// left mouse button, a finger, and for a child who cannot hold a button down while moving, a
// sticky mouse and a keyboard pointer. The host hands in what arrived (points already in design
// units of the visible area) and hands the touches out to the session; nothing here knows the
// window system, so a test can drive it with made-up clicks and keys.
//
// There is one touch at a time: whichever way it came down owns it until it lifts, and the
// others are ignored meanwhile (a second finger, the mouse while a finger is down, ...).
//
// - Mouse, plain: the button's press is the touch down (only on the frame, not on a bar beside
//   it), the motion while it is held the moves, the release the touch up.
// - Mouse, sticky drag: a click (press) puts the touch down where it is; the pointer then carries
//   it, with no button held, every motion a move; the next click (press) lifts it where the
//   pointer is. The releases do nothing. So a thing is picked up with one click and dropped with
//   the next, and a button is pressed with one click and let go with the next: two clicks on the
//   same spot make a tap. The rule never guesses what lies under the pointer, so every step that
//   takes a drag, a hold or a tap is played the same way.
// - Finger: the first finger down is the touch (on the frame); its motion the moves, its lifting
//   the up; other fingers are ignored until it lifts. A finger is always plain: it can be held.
// - Keyboard: a large pointer the host draws over the frame, starting in the middle. The arrows
//   move it a step (kStep units, kFineStep with Shift), held arrows repeating; while the touch is
//   down each step is a move. Space puts the touch down at the pointer and the next Space lifts
//   it (as the sticky mouse's clicks); Enter taps: down at once, up after the next frame. A
//   switch that sends Space (or Enter) plays the same way. The pointer stays on the visible area.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/geometry.h"

/// A touch for the session, in design units of the visible area.
struct PointerTouch {
    enum Kind { Down, Move, Up } kind;
    engine::Vec2 p;
    bool operator==(const PointerTouch& o) const { return kind == o.kind && p == o.p; }
};

class PointerModes {
public:
    struct Config {
        bool stickyDrag = false;          ///< the mouse clicks to pick up and clicks to drop
        bool keyboard = false;            ///< the arrows, Space and Enter drive a pointer of their own
        engine::Size visible{1136, 640};  ///< the visible area the keyboard pointer stays on
    };
    static constexpr float kStep = 16;     ///< an arrow's step, design units
    static constexpr float kFineStep = 1;  ///< with Shift

    /// `touchesLostSoFar`: the engine's count of lost touches when the modes take over (a
    /// director that has run before has counted some), so that only a loss from then on counts.
    explicit PointerModes(const Config& c, unsigned long touchesLostSoFar = 0);

    // The left mouse button and the mouse's motion; `onFrame` false when the point lies on a bar.
    void mousePress(engine::Vec2 p, bool onFrame);
    void mouseRelease(engine::Vec2 p);
    void mouseMotion(engine::Vec2 p);
    // A finger, by the window system's id for it.
    void fingerDown(int64_t finger, engine::Vec2 p, bool onFrame);
    void fingerMotion(int64_t finger, engine::Vec2 p);
    void fingerUp(int64_t finger, engine::Vec2 p);

    enum class Key { Left, Right, Up, Down, Space, Enter };
    /// A key pressed (or repeating, for the arrows); false when the keyboard mode is off or the
    /// key is a repeat of Space or Enter, and the key is left to others.
    bool keyPressed(Key k, bool shift, bool repeat);
    /// The session ran a frame: Enter's tap lifts. `touchesLost` is the engine's count of touches
    /// it let go of before they ended (Input::lostCount); when it has grown, the touch held here
    /// was among them, and the next click or Space starts a touch afresh instead of lifting one
    /// the game no longer has.
    void frameRan(unsigned long touchesLost);
    /// The game let go of the touch itself (it went into the background): whatever held it no
    /// longer does, and the next click, finger or Space starts a touch afresh.
    void touchLost();

    /// The touches produced since the last call, in order.
    std::vector<PointerTouch> take();

    /// Where the keyboard pointer is (keyboard mode only).
    std::optional<engine::Vec2> keyboardPointer() const;
    /// Whether the keyboard's touch is down (the pointer is drawn pressed).
    bool keyboardPressed() const { return owner_ == Owner::Keys; }

private:
    enum class Owner { None, Mouse, Finger, Keys };
    void down(Owner o, engine::Vec2 p);
    void emit(PointerTouch::Kind k, engine::Vec2 p) { out_.push_back({k, p}); }

    Config config_;
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;       ///< the finger that owns the touch
    engine::Vec2 keys_;        ///< the keyboard pointer
    bool tapPending_ = false;  ///< Enter's touch lifts after the next frame
    unsigned long lostSeen_ = 0;
    std::vector<PointerTouch> out_;
};
