#pragma once
// A 64-bit digest of what a node draws (its picture, transform, opacity, tint, text, particles,
// and for clipping groups their whole stencil and content), so that two frames can be compared
// without comparing pixels. Equal digests mean the same pixels; a different one means the node's
// pixels may have changed.

#include <cstdint>

#include "engine/node.h"

namespace engine {

/// Mixes `v` into the digest `h`.
inline uint64_t mixDigest(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

/// What `n` itself draws with the world transform `world` (not its children).
uint64_t appearanceOf(Node& n, const Affine& world);
/// What `n` and everything under it draw, `parentWorld` being its parent's world transform;
/// a clipping group's stencil is included.
uint64_t treeAppearance(Node& n, const Affine& parentWorld);

}  // namespace engine
