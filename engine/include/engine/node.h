#pragma once
// A thing with a place in the scene tree. Owns its children (and, for clipping groups, its
// stencil), never its parent. Draw order among siblings is (z, order of arrival).

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Scene;

constexpr int kNoTag = -1;

class Node : public RefCounted {
public:
    static Ref<Node> create();

    // Placement. Defaults: position (0, 0), anchor (0, 0) for a plain node and (0.5, 0.5) for
    // pictures, content size 0, scale 1, rotation 0, visible, opacity 255, colour white.
    void setPosition(Vec2 p);  ///< absolute, design units, in the parent's space
    void setPositionX(float x);
    void setPositionY(float y);
    /// Moves by `delta` from where the node is now, at once.
    void moveBy(Vec2 delta) { setPosition(position_ + delta); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a);  ///< fraction of the content size; moves the picture, not position()
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    Size contentSize() const { return contentSize_; }
    void setScale(float s);  ///< both axes
    void setScaleX(float s);
    void setScaleY(float s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The uniform scale (x); meaningful when both axes agree.
    float scale() const { return scaleX_; }
    void setRotation(float degrees);  ///< clockwise
    float rotation() const { return rotation_; }
    void setVisible(bool v);  ///< hides this node and its subtree; actions keep running
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o);  ///< 0..255; does not cascade to children
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c);  ///< multiplies the picture
    Color3B color() const { return color_; }

    /// Changing z moves the node after its new equals; setting the same value does nothing.
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    unsigned long arrivalOrder() const { return arrival_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }

    // Tree.
    Node* addChild(Ref<Node> child, int z = 0, int tag = kNoTag);
    template <class T>
    T* addChild(Ref<T> child, int z = 0, int tag = kNoTag) {
        T* raw = child.get();
        addChild(Ref<Node>(std::move(child)), z, tag);
        return raw;
    }
    /// Detaches from the parent and stops the subtree's actions and timers. Its listeners stay
    /// (they hear nothing outside the running scene) and go when the node is released.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* parent() const { return parent_; }
    /// Children sorted in draw order.
    const std::vector<Ref<Node>>& children() const;
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;

    // Geometry.
    /// Local transform: translate(position) · rotate · scale · translate(−anchor · size).
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    /// Content rectangle (0, 0, w, h) through this node's transform, in parent space.
    Rect boundingBox() const;
    /// The same rectangle through every transform up to the world (its parents' places, turns
    /// and scales applied).
    Rect worldBoundingBox() const;
    /// World point into this node's space (origin at its content's bottom-left). A singular
    /// transform (scale 0) gives NaN coordinates, which no rectangle contains.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // Actions and timers.
    /// Runs `a` on this node. If `a` is already running elsewhere a copy runs instead. An action
    /// on a node outside a running scene waits and starts when the node's scene runs.
    Action* runAction(Ref<Action> a);
    void stopAllActions();
    void stopAction(Action* a);
    /// Actions of this node (not its children) that have not finished or been stopped.
    int numberOfRunningActions() const;
    /// Calls `fn` every `interval` seconds (0: every frame) while this node's scene runs.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval);
    void unschedule(const std::string& key);

    /// The scene this node belongs to (through parents, or through a clipping group that
    /// uses it as its stencil); null when it is in none.
    Scene* scene() const;
    /// True while its scene has entered the director and not yet exited.
    bool isRunning() const;

    /// Stops the actions and timers of this node and its subtree (stencils included) and ends a
    /// hold on them.
    void cleanup();
    /// Holds the actions and timers of this node and its subtree (stencils included) where
    /// they stand: none is stepped, started or fired until resumeSubtree(), and time does not
    /// pass for them. The subtrees of `keep` go on. A child added under a held node is held too.
    void pauseSubtree(std::initializer_list<const Node*> keep = {});
    /// Lets this node and its whole subtree go on from where they stood.
    void resumeSubtree();
    /// True while this node's own actions and timers are held.
    bool isPaused() const { return paused_; }

    /// Nodes alive in the process, for leak tests.
    static long liveCount();

protected:
    Node();
    ~Node() override;
    /// Nodes whose `position` names the bottom-left corner of their content while scale and
    /// rotation still pivot on the anchor (colour layers, layers, scenes).
    void setPositionIsCorner(bool v) { positionIsCorner_ = v; }
    /// A node that belongs to this subtree without being one of its children (a clipping
    /// group's stencil that has no parent of its own); cleaned up and held along with it.
    virtual Node* ownedExtra() const { return nullptr; }
    bool isScene_ = false;

private:
    friend class ActionManager;
    friend class ClippingGroup;
    void sortChildren() const;
    /// Steps this node's actions; with `onlyUnstarted`, just gives new actions their first step.
    void stepActions(double dt, bool onlyUnstarted = false);
    bool hasUnstartedActions() const;
    void setStencilOwner(Node* owner) { stencilOwner_ = owner; }
    void setPaused(bool paused, std::initializer_list<const Node*> keep);
    int actionSlot_ = -1;  ///< this node's place in the action manager's list, −1 none

    Vec2 position_, anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true, positionIsCorner_ = false, paused_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int z_ = 0, tag_ = kNoTag;
    unsigned long arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    Node* stencilOwner_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
    std::vector<Ref<Action>> actions_;
    bool steppingActions_ = false;
};

}  // namespace engine
