#pragma once
// What the game's renderer draws for one frame, as a list of cairo drawing calls: the same
// pictures in the same order with the same transforms, opacity, tints, flips, additive blending
// and bilinear filter; clipping groups through cairo's clip (whole stencil rectangles) or a
// thresholded mask (alpha-tested or inverted stencils); clipping rectangles; labels from the same
// glyph pictures; progress bars and wedges; particles; the fade cover. Built once per frame
// outside the timing, drawn as often as measured.

#include <cairo.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "render/label_raster.h"

namespace bench {

class CairoList {
public:
    using Op = std::function<void(cairo_t*)>;

    explicit CairoList(engine::LabelRaster& labels) : labels_(labels) {}
    ~CairoList();
    CairoList(const CairoList&) = delete;
    CairoList& operator=(const CairoList&) = delete;

    /// Collects the director's frame: the scene to draw on black under the fade's cover.
    void collect(const engine::Director& d, int width, int height);
    /// Draws the collected frame onto `target` (an ARGB32 surface of the collected size).
    void draw(cairo_surface_t* target) const;
    size_t pictures() const { return pictures_; }

private:
    struct Box {
        int x0, y0, x1, y1;
    };
    void node(engine::Node& n, const engine::Affine& parentWorld, std::vector<Op>& out, const Box& clip,
              bool stencilQuads);
    void self(engine::Node& n, const engine::Affine& world, std::vector<Op>& out, bool stencilQuads);
    void group(engine::Node& g, const engine::Affine& world, std::vector<Op>& out, const Box& clip);
    void picture(const engine::Texture& t, engine::Rect cell, const engine::Affine& toDevice, uint8_t opacity,
                 engine::Color3B tint, bool flipX, bool flipY, bool additive, std::vector<Op>& out);
    cairo_surface_t* view(const engine::Texture& t, engine::Rect cell, engine::Color3B tint);

    engine::LabelRaster& labels_;
    int w_ = 0, h_ = 0;
    std::vector<Op> ops_;
    std::vector<cairo_surface_t*> surfaces_;
    std::deque<std::vector<uint32_t>> tinted_;
    std::vector<engine::Ref<engine::Texture>> keep_;
    size_t pictures_ = 0;
};

}  // namespace bench
