#pragma once
// A liquid that fills its container: a clipping group whose stencil holds copies of the
// content's pictures at their resting places. The content starts moved down, out of the
// stencil, and rises into view by moving back. The stencil is a node of its own so that it can
// move with its container.

#include "engine/actions.h"
#include "engine/clipping.h"
#include "engine/sprite.h"

class LevelMask {
public:
    /// Adds the group to `layer` at `z` (not inverted).
    void build(engine::Node& layer, int z, float alphaThreshold = 0.05f);
    /// Adds `content` (placed at its resting place and scale) and, unless another content
    /// picture already covers its shape, a copy of its picture at that place and scale to the
    /// stencil.
    engine::Sprite* add(engine::Ref<engine::Sprite> content, bool copyToStencil = true);
    /// A copy of `picture` at its place and scale in the stencil only: the group then shows
    /// what is put in it (sprinkles) only over that picture.
    void addStencilCopy(const engine::Sprite& picture);
    /// Moves every content picture `depth` down at once: the container looks empty.
    void lower(float depth);
    /// A move of the content back up by the depth lowered, over `seconds`.
    engine::Ref<engine::Action> rise(double seconds) const;

    engine::ClippingGroup* group() const { return group_; }
    engine::Node* stencil() const { return stencil_; }

private:
    engine::ClippingGroup* group_ = nullptr;
    engine::Node* stencil_ = nullptr;
    float depth_ = 0;
};
