#pragma once
// The software renderer: draws node trees into premultiplied 0xAARRGGBB pixels, top row first,
// one pixel per design unit. Used for the desktop window, headless screenshots and render
// targets (the dish photo) alike.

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
    /// of the visible size (1136 wide, the visible height cut to whole units).
    const std::vector<uint32_t>& renderFrame(const Director& d);
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

    bool renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels) override;

    /// The last frame as an RGBA PNG (straight alpha), written atomically.
    bool saveFrame(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint32_t> frame_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
