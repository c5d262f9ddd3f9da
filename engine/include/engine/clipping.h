#pragma once
// Clipping: a group that shows its children only where its stencil has pixels (or only where
// it has none, when inverted), and a rectangle that cuts its children to a region.

#include "engine/node.h"

namespace engine {

/// The stencil is drawn (invisibly) with this group's transform as its parent transform; a
/// stencil pixel counts where its alpha is above the threshold (1 means no alpha test: the
/// whole rectangle of every stencil picture counts). A hidden stencil counts as empty.
class ClippingGroup : public Node {
public:
    static Ref<ClippingGroup> create(Ref<Node> stencil = nullptr);
    void setStencil(Ref<Node> stencil);
    Node* stencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { threshold_ = t; }  ///< default 1
    float alphaThreshold() const { return threshold_; }
    void setInverted(bool i) { inverted_ = i; }  ///< default false
    bool isInverted() const { return inverted_; }

protected:
    ClippingGroup();
    ~ClippingGroup() override;
    Node* ownedExtra() const override { return stencil_ && !stencil_->parent() ? stencil_.get() : nullptr; }

private:
    Ref<Node> stencil_;
    float threshold_ = 1.0f;
    bool inverted_ = false;
};

/// Draws its children only inside `region`, given in its own space.
class ClippingRect : public Node {
public:
    static Ref<ClippingRect> create(Rect region);
    void setRegion(Rect r) { region_ = r; }
    Rect region() const { return region_; }

protected:
    explicit ClippingRect(Rect r) : region_(r) {}

private:
    Rect region_;
};

}  // namespace engine
