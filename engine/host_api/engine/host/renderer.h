#pragma once
// The software renderer: draws node trees into premultiplied 0xAARRGGBB pixels, top row first,
// one pixel per design unit. Used for the desktop window (drawing only what changed), headless
// screenshots (whole frames) and render targets (the dish photo) alike.

#include <memory>
#include <string>
#include <vector>

#include "engine/host/frame_renderer.h"

namespace engine {

class Director;

class SoftwareRenderer : public FrameRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer() override;

    /// What the director shows now: the scene to draw under the fade's black cover, on a frame
    /// of the visible size cut to whole units, from the visible area's corner.
    const std::vector<uint32_t>& renderFrame(const Director& d);
    /// The frame as last drawn (by renderFrame or renderChanges).
    const std::vector<uint32_t>& frame() const { return frame_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

    bool renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels, Vec2 corner) override;
    /// The same with the picture's corner at the world's origin.
    bool renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels) {
        return renderTree(root, width, height, pixels, {0, 0});
    }

    /// A rectangle of the frame, in pixels from its top-left corner.
    struct Region {
        int x, y, w, h;
    };
    /// The frame again, drawn only in the tiles (64 × 64 pixels) where something drawn differs
    /// from the frame before: the rest of the frame keeps its pixels. Returns the rectangles
    /// drawn; none when nothing changed. After a change of size, or at first, the whole frame.
    const std::vector<Region>& renderChanges(const Director& d);

    /// The last frame as an RGBA PNG (straight alpha), written atomically.
    bool saveFrame(const std::string& path, std::string& error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint32_t> frame_;
    std::vector<Region> changed_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
