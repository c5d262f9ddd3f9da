/*
 * Keeps the tree of nodes: children are owned through counted references, while the way back up is
 * a plain parent pointer that is cleared when either side goes. Changes of z-order only set a
 * dirty flag, and children() sorts when the list is next asked for. Transforms are composed on
 * demand along the parent chain. Leaving a parent runs cleanup() over the subtree, which stops
 * actions and drops scheduled callbacks, while input listeners stay until the destructor. During
 * stepActions() a stopped action is only marked, and it is erased once the step is over.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace engine {

namespace {
long gLiveNodes = 0;
// One counter for all nodes, so no two share an arrival number and siblings of equal z have a
// definite order.
unsigned long gArrival = 0;
}  // namespace

long Node::liveCount() {
    return gLiveNodes;
}

Ref<Node> Node::create() {
    return Ref<Node>(new Node);
}

Node::Node() : arrival_(++gArrival) {
    ++gLiveNodes;
}

Node::~Node() {
    --gLiveNodes;
    // A child may outlive this node if someone else holds a reference, so its back pointer must
    // not be left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
    if (!Director::alive()) return;  // the end of the process: nothing left to unregister from
    auto& d = Director::instance();
    if (actionSlot_ >= 0) d.actionManager().remove(this);
    d.scheduler().unscheduleAll(this);
    d.input().removeListeners(this);
    d.backgroundSaves().dropCallbacks(this);
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setPositionX(float x) {
    position_.x = x;
}
void Node::setPositionY(float y) {
    position_.y = y;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setVisible(bool v) {
    visible_ = v;
}
void Node::setOpacity(uint8_t o) {
    opacity_ = o;
}
void Node::setColor(Color3B c) {
    color_ = c;
}

// Setting the same z again keeps the node's place. A new z also brings a new arrival number, so
// the node sorts after siblings already there: with A and B both at 0, moving A to 1 and back to 0
// leaves it behind B in the list.
void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    arrival_ = ++gArrival;
    if (parent_) parent_->childrenDirty_ = true;
}

Node* Node::addChild(Ref<Node> child, int z, int tag) {
    // A null child gives null; a child that already has a parent is returned as it is and stays
    // where it was.
    if (!child || child->parent_) return child.get();
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    raw->arrival_ = ++gArrival;
    // Without a tag argument, the child keeps the tag it had.
    if (tag != kNoTag) raw->tag_ = tag;
    if (paused_) raw->pauseSubtree();
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    return raw;
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Looks among direct children only and ignores a node that is not one. Erasing keeps the order of
// the rest, so no new sort is needed.
void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const Ref<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // the child may be released by the erase
    children_.erase(it);
    child->parent_ = nullptr;
    child->cleanup();
}

void Node::removeAllChildren() {
    // The list is moved out first, so anything cleanup leads to that changes children_ does not
    // disturb this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        c->parent_ = nullptr;
        c->cleanup();
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Lower z first, then earlier arrival: nodes with (z, arrival) of (1, 5), (0, 9) and (1, 3)
    // end up as (0, 9), (1, 3), (1, 5).
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live vector: adding or removing children while walking it invalidates
// the iterators.
const std::vector<Ref<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

// Searches direct children in the list's present order, without sorting it. With duplicate tags
// the first one found wins, and a later sort can change which that is.
Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Read from right to left: the anchor is moved to the origin, then come scale, rotation and
// position, so the node turns about its anchor. With size 100 × 50, anchor (0.5, 0.5) and position
// (200, 100), the unscaled lower corner lands at (150, 75); with positionIsCorner_ set it lands at
// (200, 100), and the pivot is still the centre.
Affine Node::nodeToParentTransform() const {
    const double ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    const double px = position_.x + (positionIsCorner_ ? ax : 0.0);
    const double py = position_.y + (positionIsCorner_ ? ay : 0.0);
    Affine m = Affine::translation(px, py);
    if (rotation_ != 0) m = m * Affine::rotationClockwise(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) m = m * Affine::scaling(scaleX_, scaleY_);
    return m * Affine::translation(-ax, -ay);
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor is multiplied on from the left, so it applies after everything below it.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

namespace {
// The upright rectangle around a content rectangle (0, 0, w, h) taken through `m`.
Rect boxThrough(const Affine& m, Size s) {
    // All four corners are needed, since a rotation or a negative scale can put any of them
    // outermost. A 10 × 20 rectangle turned by 90° gives a box of 20 × 10.
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({0, s.height}),
                             m.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect Node::boundingBox() const {
    return boxThrough(nodeToParentTransform(), contentSize_);
}

Rect Node::worldBoundingBox() const {
    return boxThrough(nodeToWorldTransform(), contentSize_);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    Affine inv;
    // A zero scale anywhere up the chain leaves no inverse. NaN makes every ordered comparison
    // false, so a bounds test of the form x >= 0 fails on it.
    if (!nodeToWorldTransform().invert(inv)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return inv.apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Action* Node::runAction(Ref<Action> a) {
    if (!a) return nullptr;
    // An action already in use or started is cloned, so the pointer returned may not be the one
    // passed in. Use the returned one for stopAction(), which compares addresses.
    if (Action::inUse(*a) || a->isStarted()) a = a->clone();
    Action::attach(*a, true);
    Action* raw = a.get();
    actions_.push_back(std::move(a));
    Director::instance().actionManager().add(this);
    return raw;
}

void Node::stopAllActions() {
    for (auto& a : actions_)
        if (!a->isStopped()) a->stop();
    // stepActions() walks this vector by index, so it must not shrink under that loop; the step
    // erases the marked ones itself.
    if (!steppingActions_) actions_.clear();
}

void Node::stopAction(Action* target) {
    for (auto& a : actions_)
        if (a.get() == target && !a->isStopped()) a->stop();
    if (!steppingActions_) std::erase_if(actions_, [](const Ref<Action>& a) { return a->isStopped(); });
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [](const Ref<Action>& a) { return !a->isStopped(); }));
}

bool Node::hasUnstartedActions() const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const Ref<Action>& a) { return !a->isStarted() && !a->isStopped(); });
}

void Node::stepActions(double dt, bool onlyUnstarted) {
    steppingActions_ = true;
    // By index and with size() read anew each time, because a step may run further actions and
    // reallocate the vector; those are started and stepped in this same pass. The reference copied
    // below keeps the action alive meanwhile. With onlyUnstarted, actions already under way do not
    // advance.
    for (size_t i = 0; i < actions_.size(); ++i) {
        Ref<Action> a = actions_[i];
        if (a->isStopped()) continue;
        if (a->isStarted()) {
            if (onlyUnstarted) continue;
        } else {
            a->startWithTarget(this);
        }
        a->step(dt);
        if (!a->isStopped() && a->isDone()) a->stop();
    }
    steppingActions_ = false;
    std::erase_if(actions_, [](const Ref<Action>& a) { return a->isStopped(); });
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

// A node without a parent is followed through stencilOwner_, so a stencil's nodes find the scene
// of the node they mask. The cast relies on isScene_ being set only on Scene objects.
Scene* Node::scene() const {
    const Node* n = this;
    while (n) {
        if (n->isScene_) return static_cast<Scene*>(const_cast<Node*>(n));
        n = n->parent_ ? n->parent_ : n->stencilOwner_;
    }
    return nullptr;
}

bool Node::isRunning() const {
    const Scene* s = scene();
    return s && s->isActive();
}

void Node::cleanup() {
    paused_ = false;  // nothing is left to hold, and a node added elsewhere later runs
    stopAllActions();
    auto& d = Director::instance();
    d.scheduler().unscheduleAll(this);
    d.backgroundSaves().dropCallbacks(this);
    // The extra node is visited separately from children_; setPaused() walks the tree in the same
    // way.
    if (Node* extra = ownedExtra()) extra->cleanup();
    for (auto& c : children_) c->cleanup();
}

void Node::pauseSubtree(std::initializer_list<const Node*> keep) {
    setPaused(true, keep);
}

void Node::resumeSubtree() {
    setPaused(false, {});
}

void Node::setPaused(bool paused, std::initializer_list<const Node*> keep) {
    // A node in `keep` is passed over with its whole subtree, so everything below it keeps its
    // present state too.
    if (std::find(keep.begin(), keep.end(), this) != keep.end()) return;
    paused_ = paused;
    if (Node* extra = ownedExtra()) extra->setPaused(paused, keep);
    for (auto& c : children_) c->setPaused(paused, keep);
}

}  // namespace engine
