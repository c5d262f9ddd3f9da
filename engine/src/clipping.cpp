#include "engine/clipping.h"

namespace engine {

Ref<ClippingGroup> ClippingGroup::create(Ref<Node> stencil) {
    Ref<ClippingGroup> g(new ClippingGroup);
    g->setStencil(std::move(stencil));
    return g;
}

ClippingGroup::ClippingGroup() = default;

ClippingGroup::~ClippingGroup() {
    if (stencil_) stencil_->setStencilOwner(nullptr);
}

void ClippingGroup::setStencil(Ref<Node> stencil) {
    if (stencil_) stencil_->setStencilOwner(nullptr);
    stencil_ = std::move(stencil);
    // A stencil that is also a child elsewhere belongs to that tree; a free one belongs to us,
    // so it runs its actions whenever this group runs.
    if (stencil_) stencil_->setStencilOwner(this);
    if (Node* extra = ownedExtra(); extra && isPaused()) extra->pauseSubtree();
}

Ref<ClippingRect> ClippingRect::create(Rect region) {
    return Ref<ClippingRect>(new ClippingRect(region));
}

}  // namespace engine
