#pragma once
// What can draw a node tree into premultiplied pixels: the host installs one for render targets
// (RenderTarget::setRenderer).

#include <cstdint>
#include <vector>

#include "engine/node.h"

namespace engine {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    /// Draws `root` into a width × height picture cleared to transparent; top row first. The
    /// picture's bottom-left corner is the world point `corner`.
    virtual bool renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels,
                            Vec2 corner) = 0;
};

}  // namespace engine
