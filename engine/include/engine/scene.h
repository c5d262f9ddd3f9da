#pragma once
// The root of a screen (Scene) and the game's layer type (Layer), which receives touches and keys.

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

/// The root of one screen. Its content size is the visible size; its position is its corner.
class Scene : public Node {
public:
    static Ref<Scene> create();

    /// Between entering the director and exiting it (a fading-out scene still runs).
    bool isActive() const { return active_; }
    /// From the moment a replacement is accepted: its call-back steps and timers stop firing.
    bool isLeaving() const { return leaving_; }

protected:
    Scene();

private:
    friend class Director;
    void setActive(bool v) { active_ = v; }
    void setLeaving(bool v) { leaving_ = v; }
    bool active_ = false, leaving_ = false;
};

/// The engine's layer: a full-window node whose virtual handlers a scene class overrides.
class Layer : public Node {
public:
    static Ref<Layer> create();

    /// Sets the layer up: content size = visible size, position (0, 0). Returns true.
    virtual bool init();

    virtual bool onTouchBegan(Touch& touch);  ///< true claims the touch
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    /// A claimed touch lost without an end (the frame loop stopped); does nothing by default.
    virtual void onTouchCancelled(Touch& touch);
    virtual void onKeyPressed(KeyCode key);
    virtual void onKeyReleased(KeyCode key);

    /// Registers a one-by-one, swallowing touch listener bound to the three touch handlers,
    /// at this layer's scene-graph priority.
    void listenToTouches();
    /// Registers a key listener bound to onKeyPressed and onKeyReleased.
    void listenToKeys();

protected:
    Layer();
};

}  // namespace engine
