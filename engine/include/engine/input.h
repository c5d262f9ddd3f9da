#pragma once
// Touch and key listeners. Touches go to listeners front-most first in draw order; the first
// listener that claims a touch (and swallows it) owns its moved and ended events until it ends.

#include <functional>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Scene;

using KeyCode = int;
constexpr KeyCode kKeyBack = 6;  ///< Android back, Escape on the desktop

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    int id = 0;
    Vec2 location;  ///< design units, origin bottom-left
    Vec2 previousLocation;
    Vec2 startLocation;
};

struct TouchListener {
    std::function<bool(Touch&)> began;  ///< true claims the touch
    std::function<void(Touch&)> moved;
    std::function<void(Touch&)> ended;
    /// Optional: the claimed touch was dropped without an end because the frame loop stopped
    /// (the app went to the background); called with its last location.
    std::function<void(Touch&)> cancelled;
    bool swallow = true;
};

struct KeyListener {
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

class Input {
public:
    void addTouchListener(Node* owner, TouchListener l);
    void addKeyListener(Node* owner, KeyListener l);
    void removeListeners(Node* owner);

    /// Delivers one touch event to the listeners of `scene`. Only one touch (the first to
    /// begin) is followed at a time; others are ignored until it ends.
    void dispatchTouch(Scene* scene, TouchPhase phase, Vec2 location, int id = 0);
    /// Delivers a key to every key listener of `scene`; a repeated press without a release
    /// in between is dropped.
    void dispatchKey(Scene* scene, KeyCode key, bool pressed);
    /// Forgets the followed touch and claims (a scene change or a stopped loop drops them).
    void dropActiveTouch();
    /// The frame loop stops: the followed touch is dropped and its claimers are told through
    /// their cancelled call-back, so that nothing stays held waiting for an end that never comes.
    void cancelActiveTouch();
    /// A key was released while input was closed: it is no longer held.
    void forgetKey(KeyCode key);
    void clear();

    /// How many touches have begun, and the node whose listener claimed the last one (none
    /// when nothing did): what a watcher needs to tell whether a scene still takes touches.
    unsigned long beganCount() const { return began_; }
    /// How many touches the game has let go of before they ended: dropped at a change of scene
    /// or a stopped loop, or begun while input was closed (a fade) and never delivered. A host
    /// that keeps a touch down on the child's behalf (a sticky click, a key) lets go when this grows.
    unsigned long lostCount() const { return lost_; }
    /// A touch's beginning arrived while input was closed and was dropped.
    void noteDroppedBegin() { ++lost_; }
    const Node* lastClaimOwner() const { return lastClaimOwner_; }
    /// A finger is down: a touch has begun, been claimed and not yet ended.
    bool touchHeld() const { return touchActive_; }

private:
    struct TouchEntry {
        long id;
        Node* owner;
        TouchListener listener;
        bool dead = false;
    };
    struct KeyEntry {
        Node* owner;
        KeyListener listener;
        bool dead = false;
    };
    void compact();

    std::vector<TouchEntry> touch_;
    std::vector<KeyEntry> keys_;
    std::vector<long> claimers_;  // ids of the claiming entries
    bool touchActive_ = false;
    int activeId_ = 0;
    Touch touchState_;
    std::vector<KeyCode> down_;
    int dispatching_ = 0;
    long nextId_ = 1;
    unsigned long began_ = 0;
    unsigned long lost_ = 0;
    const Node* lastClaimOwner_ = nullptr;
};

}  // namespace engine
