// Draws node trees into premultiplied pixels. A frame is first laid out as a list of what is
// drawn, in order, with each picture's box and (for opaque pictures) the box it covers fully;
// walking that list backwards, every picture is cut down to the parts no later opaque picture
// hides, and the black clear is done only where no opaque picture lands. Whole-pixel pictures
// are copied or blended by pixman without a transform (opaque textures as plain copies); any
// other transform, and particles, go through our own bilinear blit. Clipping groups draw their
// content into a scratch layer kept between frames, composited through the stencil's mask; a
// stencil that is one unchanged sprite keeps its mask from the frame before.

#include "engine/host/renderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>
#include <unordered_map>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/host/image_file.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "render/affine_blit.h"
#include "render/appearance.h"
#include "bit_cast.h"
#include "render/label_raster.h"
#include "render/pixel_pool.h"

namespace engine {

namespace {

struct Box {
    int x0, y0, x1, y1;  // device pixels, x1/y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box meet(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool contains(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const Box&) const = default;
};

/// `a` less `o`: up to four boxes, appended to `out`.
void subtract(const Box& a, const Box& o, std::vector<Box>& out) {
    const Box m = a.meet(o);
    if (m.empty()) {
        out.push_back(a);
        return;
    }
    if (a.y0 < m.y0) out.push_back({a.x0, a.y0, a.x1, m.y0});
    if (m.y1 < a.y1) out.push_back({a.x0, m.y1, a.x1, a.y1});
    if (a.x0 < m.x0) out.push_back({a.x0, m.y0, m.x0, m.y1});
    if (m.x1 < a.x1) out.push_back({m.x1, m.y0, a.x1, m.y1});
}

/// A surface being drawn on: pixels whose (0, 0) is device pixel (ox, oy).
struct Surface {
    pixman_image_t* image;
    uint32_t* pixels;
    int ox, oy, w, h;
};

struct Ctx {
    Surface* surface;
    int frameH;  // device y = frameH − world y
    Box clip;    // device pixels
};

/// A transparent layer over `area` of the current surface, in `pixels` (kept between frames).
Surface layerOver(const Ctx& c, const Box& area, std::vector<uint32_t>& pixels) {
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    return {pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4),
            pixels.data(),
            c.surface->ox + area.x0,
            c.surface->oy + area.y0,
            w,
            h};
}

Affine deviceOf(const Ctx& c) {  // world design units → this surface's pixels
    return Affine{
        1, 0, 0, -1, static_cast<double>(-c.surface->ox), static_cast<double>(c.frameH - c.surface->oy)};
}

Affine frameOf(const Ctx& c) {  // world design units → frame pixels, whatever surface is drawn on
    return Affine{1, 0, 0, -1, 0, static_cast<double>(c.frameH)};
}

Box shifted(const Box& b, int dx, int dy) {
    return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
}

Box boxOf(const Affine& m, double w, double h, int pad) {
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({static_cast<float>(w), 0}),
                       m.apply({0, static_cast<float>(h)}),
                       m.apply({static_cast<float>(w), static_cast<float>(h)})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p)
        x0 = std::min<double>(x0, q.x), x1 = std::max<double>(x1, q.x), y0 = std::min<double>(y0, q.y),
        y1 = std::max<double>(y1, q.y);
    return {static_cast<int>(std::floor(x0)) - pad, static_cast<int>(std::floor(y0)) - pad,
            static_cast<int>(std::ceil(x1)) + pad, static_cast<int>(std::ceil(y1)) + pad};
}

Box surfaceBox(const Ctx& c) {
    const Box whole{0, 0, c.surface->w, c.surface->h};
    const Box clip{c.clip.x0 - c.surface->ox, c.clip.y0 - c.surface->oy, c.clip.x1 - c.surface->ox,
                   c.clip.y1 - c.surface->oy};
    return whole.meet(clip);
}

bool isAxisAlignedUnit(const Affine& m) {
    return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 &&
           std::abs(m.c) < 1e-9;
}

/// Premultiplied channels 0..1 as one 0xAARRGGBB pixel, rounded as pixman rounds a solid colour
/// (to 16 bits, then the top 8), so that a fill gives the bytes pixman's would.
uint32_t solidPixel(double r, double g, double b, double a) {
    auto ch = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)) >> 8;
    };
    return ch(a) << 24 | ch(r) << 16 | ch(g) << 8 | ch(b);
}

/// A solid colour "over" `box` of the surface.
void fillBox(Surface& s, const Box& box, uint32_t colour) {
    if (box.empty()) return;
    blit::fillRows(s.pixels + static_cast<size_t>(box.y0) * s.w + box.x0, s.w, box.x1 - box.x0,
                   box.y1 - box.y0, colour);
}

pixman_image_t* solid(double r, double g, double b, double a) {  // premultiplied channels 0..1
    auto ch = [](double v) { return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); };
    pixman_color_t c{ch(r), ch(g), ch(b), ch(a)};
    return pixman_image_create_solid_fill(&c);
}

/// Picture pixel (u, v), v from the top → local (u, h − v), with the flips.
Affine pictureToLocal(int w, int h, bool flipX, bool flipY) {
    return Affine{flipX ? -1.0 : 1.0,
                  0,
                  0,
                  flipY ? 1.0 : -1.0,
                  flipX ? static_cast<double>(w) : 0.0,
                  flipY ? 0.0 : static_cast<double>(h)};
}

/// Whole pixels give an exact copy. Halves round up in design units (y up), whichever way the
/// device's rows run.
void snap(Affine& m) {
    m.tx = std::floor(m.tx + 0.5), m.ty = std::ceil(m.ty - 0.5);
}

/// The tint and opacity as the blit's per-channel multipliers (premultiplied).
blit::Shade shadeOf(Color3B tint, uint8_t opacity) {
    auto mul = [](uint32_t a, uint32_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {mul(tint.b, opacity), mul(tint.g, opacity), mul(tint.r, opacity), opacity};
}

}  // namespace

struct SoftwareRenderer::Impl {
    LabelRaster labels;

    // The fade to black between scenes, folded into every colour drawn (each is scaled by
    // keep / 255, alpha left as it is) instead of a pass of its own over the frame. Additive
    // pictures saturate, and darkening before or after that differs: a frame with any is
    // covered after it is drawn.
    uint8_t keep = 255;
    bool additiveSeen = false;  // in this frame's list
    blit::Shade shade(Color3B tint, uint8_t opacity) const {
        blit::Shade s = shadeOf(tint, opacity);
        if (keep != 255) s.b = scaled(s.b), s.g = scaled(s.g), s.r = scaled(s.r);
        return s;
    }
    uint8_t scaled(uint32_t v) const { return static_cast<uint8_t>((v * keep + 127) / 255); }
    double faded(double colour) const { return colour * keep / 255.0; }

    // Bordered copies of the pictures the blit samples, kept while they are in use.
    struct PaddedKey {
        const Texture* texture;
        int x, y, w, h;
        bool operator==(const PaddedKey&) const = default;
    };
    struct PaddedHash {
        size_t operator()(const PaddedKey& k) const {
            return std::hash<const void*>()(k.texture) ^ (static_cast<size_t>(k.x) * 73856093u) ^
                   (static_cast<size_t>(k.y) * 19349663u) ^ (static_cast<size_t>(k.w) * 83492791u) ^
                   static_cast<size_t>(k.h);
        }
    };
    struct Padded {
        Ref<Texture> keep;
        std::vector<uint32_t> pixels;
        blit::Source source;
    };
    std::unordered_map<PaddedKey, Padded, PaddedHash> padded;
    size_t paddedBytes = 0;

    // Clipping groups: scratch layers by nesting depth, and the masks of one-sprite stencils.
    struct Scratch {
        std::vector<uint32_t> stencil, content;
        std::vector<uint8_t> mask;
    };
    std::deque<Scratch> scratch;  // a deque: a nested group adding a level leaves the others where they are
    int depth = 0;
    struct StencilMask {
        Ref<Texture> texture;
        Rect cell;
        Affine world;
        Box area;  // in frame pixels: a kept group's layer may lie anywhere over the frame
        int frameH;
        float threshold;
        bool inverted, flipX, flipY;
        uint8_t opacity;
        bool any;  // some pixel shows
        std::vector<uint8_t> mask;
    };
    std::unordered_map<const ClippingGroup*, StencilMask> stencilMasks;

    // Pictures that are sampled (scaled or turned) and clipping groups, drawn once into a picture
    // of their own while they look the same from frame to frame, then only blended: the same
    // bytes as drawing them again. A look is kept only once it has lasted into a later frame, so
    // that something that changes every frame is never drawn twice.
    struct Kept {
        uint64_t look = 0;
        Box box{0, 0, 0, 0};
        unsigned long since = 0, used = 0;  // the game frames the look was first and last seen in
        bool ready = false, additive = false;
        std::vector<uint32_t> pixels;
    };
    static constexpr size_t kKeptBudget = 48u << 20;  // bytes
    // Pixels of kept pictures built in one frame: when many pictures settle at once, the others
    // are drawn directly (as they were while they changed) and built in the frames after.
    static constexpr long kBuildBudget = 96 * 1024;
    std::unordered_map<const Node*, Kept> kept;
    size_t keptBytes = 0;
    render::PixelPool pool{8u << 20};  // the buffers of pictures let go, for the next ones
    unsigned long frame = 0;  // the game frame being drawn

    // One frame's top-level list.
    struct Item {
        Node* node;
        Affine world;
        Box clip, bounds, opaque;
        bool group;
        uint64_t look = 0;      // what it draws, to tell frames apart (see appearance.h)
        bool keepable = false;  // a clipping group or a sampled picture
        Kept* kept = nullptr;   // its kept picture, when it has one this frame
    };
    std::vector<Item> items;
    std::vector<Box> fragments;       // every item's visible parts, in item order
    std::vector<size_t> fragmentEnd;  // where each item's parts end in `fragments`

    // The surface being drawn holds old pixels (a kept picture's pooled buffer): the one picture
    // drawn onto it replaces them all, or they are cleared before anything is drawn.
    bool unclear = false;
    void clearIfUnclear(Surface& s);
    // The next clipping group drawn is the only picture on a transparent surface (a kept group's).
    bool aloneOnClear = false;

    const blit::Source* source(const Texture& t, Rect cell);
    void drawPicture(Ctx& c, const Texture& t, Rect cell, Affine toFrame, uint8_t opacity, Color3B tint,
                     bool flipX, bool flipY, bool additive);
    void visit(Node& n, const Affine& parentWorld, Ctx& c, bool stencilQuads);
    void drawSelf(Node& n, const Affine& world, Ctx& c, bool stencilQuads);
    void drawClipped(ClippingGroup& g, const Affine& world, Ctx& c);
    void drawParticles(ParticleEmitter& e, Ctx& c);
    void drawProgress(ProgressDisplay& p, const Affine& world, Ctx& c);
    void fillQuad(Ctx& c, const Affine& world, Size s, Color3B col, uint8_t opacity);
    const uint8_t* stencilMask(ClippingGroup& g, const Affine& world, Ctx& c, const Box& area, Scratch& sc);

    void collect(Node& n, const Affine& parentWorld, const Box& clip, int frameH);
    void keepPictures(int frameH);
    void cull(const Box& frame);
    void drawList(Surface& s, int frameH, const Box& region);

    // What changed since the last frame, by tiles of kTile pixels.
    static constexpr int kTile = 64;
    int tilesX = 0, tilesY = 0;
    std::vector<uint64_t> tiles, lastTiles;
    bool haveTiles = false;
    void digestTiles(int w, int h, double cover);
    void changedRegions(std::vector<Box>& out) const;
};

const blit::Source* SoftwareRenderer::Impl::source(const Texture& t, Rect cell) {
    const int x = std::clamp(static_cast<int>(cell.origin.x), 0, t.width());
    const int y = std::clamp(static_cast<int>(cell.origin.y), 0, t.height());
    const int w = std::clamp(static_cast<int>(cell.size.width), 0, t.width() - x);
    const int h = std::clamp(static_cast<int>(cell.size.height), 0, t.height() - y);
    if (w <= 0 || h <= 0) return nullptr;
    const PaddedKey key{&t, x, y, w, h};
    if (auto it = padded.find(key); it != padded.end()) return &it->second.source;
    if (paddedBytes > (64u << 20)) padded.clear(), paddedBytes = 0;
    Padded& p = padded[key];
    p.keep = Ref<Texture>(const_cast<Texture*>(&t));
    p.source =
        blit::padded(t.pixels().data() + static_cast<size_t>(y) * t.width() + x, w, h, t.width(), p.pixels);
    paddedBytes += p.pixels.size() * 4;
    return &p.source;
}

/// Draws the `cell` of `t` (top row first) whose local space maps to frame pixels by `toFrame`
/// (local y up, bottom-left origin).
void SoftwareRenderer::Impl::drawPicture(Ctx& c, const Texture& t, Rect cell, Affine toFrame, uint8_t opacity,
                                         Color3B tint, bool flipX, bool flipY, bool additive) {
    if (opacity == 0) return;
    const int w = static_cast<int>(cell.size.width), h = static_cast<int>(cell.size.height);
    if (w <= 0 || h <= 0) return;
    const int ox = c.surface->ox, oy = c.surface->oy;
    Affine m = toFrame * pictureToLocal(w, h, flipX, flipY);
    const bool plain = isAxisAlignedUnit(m);
    if (plain) snap(m), m.tx -= ox, m.ty -= oy;  // whole pixels: onto the surface exactly
    const Box box = plain ? boxOf(m, w, h, 0).meet(surfaceBox(c))
                          : shifted(boxOf(m, w, h, 1), -ox, -oy).meet(surfaceBox(c));
    if (box.empty()) return;
    if (plain) {  // whole pixels: a copy or blend row by row, no transform, no sampling
        clearIfUnclear(*c.surface);
        const int cx = std::clamp(static_cast<int>(cell.origin.x), 0, t.width());
        const int cy = std::clamp(static_cast<int>(cell.origin.y), 0, t.height());
        if (cx + w > t.width() || cy + h > t.height()) return;
        if (t.isUniform() && !additive) {  // one colour: a fill, no picture to read
            const uint32_t p = t.pixels().front();
            const blit::Shade sh = shade(tint, opacity);
            auto ch = [&](int shift, uint8_t k) { return ((p >> shift & 255) * k + 127) / 255 / 255.0; };
            fillBox(*c.surface, box, solidPixel(ch(16, sh.r), ch(8, sh.g), ch(0, sh.b), ch(24, sh.a)));
            return;
        }
        const int sx = box.x0 - static_cast<int>(m.tx), sy = box.y0 - static_cast<int>(m.ty);
        const uint32_t* from = t.pixels().data() + static_cast<size_t>(cy + sy) * t.width() + cx + sx;
        blit::drawRows(from, t.width(),
                       c.surface->pixels + static_cast<size_t>(box.y0) * c.surface->w + box.x0, c.surface->w,
                       box.x1 - box.x0, box.y1 - box.y0, shade(tint, opacity),
                       additive ? blit::Blend::Add : blit::Blend::Over, t.isOpaque());
        return;
    }
    Affine inv;
    const blit::Source* src = source(t, cell);
    if (!src || !m.invert(inv)) return;
    blit::Blend blend = additive ? blit::Blend::Add : blit::Blend::Over;
    if (unclear && box == Box{0, 0, c.surface->w, c.surface->h})  // it fills the surface's every pixel
        blend = blit::Blend::Replace, unclear = false;
    clearIfUnclear(*c.surface);
    blit::drawAffine(*src, inv, {c.surface->pixels, c.surface->w, box.x0, box.y0, box.x1, box.y1, ox, oy},
                     shade(tint, opacity), blend);
}

void SoftwareRenderer::Impl::clearIfUnclear(Surface& s) {
    if (!unclear) return;
    std::fill_n(s.pixels, static_cast<size_t>(s.w) * s.h, 0u);
    unclear = false;
}

/// An a8 mask over `box` (surface pixels) of the convex quad `m`(0..w, 0..h), rows of `stride`.
void quadCoverage(const Affine& m, double w, double h, const Box& box, uint8_t* out, int stride,
                  uint8_t value) {
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({static_cast<float>(w), 0}),
                       m.apply({static_cast<float>(w), static_cast<float>(h)}),
                       m.apply({0, static_cast<float>(h)})};
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const double px = box.x0 + x + 0.5, py = box.y0 + y + 0.5;
            int pos = 0, neg = 0;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = p[i], b = p[(i + 1) % 4];
                const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
                pos += cross >= 0, neg += cross <= 0;
            }
            if (pos == 4 || neg == 4) out[static_cast<size_t>(y) * stride + x] = value;
        }
}

void SoftwareRenderer::Impl::visit(Node& n, const Affine& parentWorld, Ctx& c, bool stencilQuads) {
    if (!n.isVisible()) return;
    const Affine world = parentWorld * n.nodeToParentTransform();
    if (auto* g = dynamic_cast<ClippingGroup*>(&n); g && !stencilQuads) {
        drawClipped(*g, world, c);
        return;
    }
    Ctx inner = c;
    if (auto* r = dynamic_cast<ClippingRect*>(&n)) {
        const Rect reg = r->region();
        const Affine m = Affine{1, 0, 0, -1, 0, static_cast<double>(c.frameH)} * world *
                         Affine::translation(reg.origin.x, reg.origin.y);
        inner.clip = c.clip.meet(boxOf(m, reg.size.width, reg.size.height, 0));
        if (inner.clip.empty()) return;
    }
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visit(*kids[i], world, inner, stencilQuads);
    drawSelf(n, world, inner, stencilQuads);
    for (; i < kids.size(); ++i) visit(*kids[i], world, inner, stencilQuads);
}

void SoftwareRenderer::Impl::fillQuad(Ctx& c, const Affine& world, Size s, Color3B col, uint8_t opacity) {
    if (opacity == 0 || s.width <= 0 || s.height <= 0) return;
    const Affine m = deviceOf(c) * world;
    const Box box = boxOf(m, s.width, s.height, 0).meet(surfaceBox(c));
    if (box.empty()) return;
    const double a = opacity / 255.0;
    const bool axisAligned = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
    if (axisAligned) {
        const Box exact = Box{static_cast<int>(std::lround(std::min(m.tx, m.tx + m.a * s.width))),
                              static_cast<int>(std::lround(std::min(m.ty, m.ty + m.d * s.height))),
                              static_cast<int>(std::lround(std::max(m.tx, m.tx + m.a * s.width))),
                              static_cast<int>(std::lround(std::max(m.ty, m.ty + m.d * s.height)))}
                              .meet(box);
        fillBox(*c.surface, exact,
                solidPixel(faded(col.r / 255.0 * a), faded(col.g / 255.0 * a), faded(col.b / 255.0 * a), a));
        return;
    }
    pixman_image_t* src =
        solid(faded(col.r / 255.0 * a), faded(col.g / 255.0 * a), faded(col.b / 255.0 * a), a);
    {
        // a8 rows need a stride that is a multiple of 4 bytes.
        const int bw = box.x1 - box.x0, bh = box.y1 - box.y0, stride = (bw + 3) & ~3;
        std::vector<uint8_t> cov(static_cast<size_t>(stride) * bh, 0);
        quadCoverage(m, s.width, s.height, box, cov.data(), stride, 255);
        pixman_image_t* mask =
            pixman_image_create_bits(PIXMAN_a8, bw, bh, reinterpret_cast<uint32_t*>(cov.data()), stride);
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, c.surface->image, 0, 0, 0, 0, box.x0, box.y0, bw,
                                 bh);
        pixman_image_unref(mask);
    }
    pixman_image_unref(src);
}

void SoftwareRenderer::Impl::drawSelf(Node& n, const Affine& world, Ctx& c, bool stencilQuads) {
    if (stencilQuads) {  // every picture's whole rectangle counts
        const bool picture = dynamic_cast<Sprite*>(&n)
                                 ? static_cast<Sprite&>(n).texture() != nullptr
                                 : dynamic_cast<ColorLayer*>(&n) || dynamic_cast<Label*>(&n) ||
                                       dynamic_cast<ProgressDisplay*>(&n);
        if (picture) fillQuad(c, world, n.contentSize(), {255, 255, 255}, 255);
        return;
    }
    if (auto* s = dynamic_cast<Sprite*>(&n)) {
        if (!s->texture()) return;
        drawPicture(c, *s->texture(), s->textureRect(), frameOf(c) * world, s->opacity(), s->color(),
                    s->isFlipX(), s->isFlipY(), s->isAdditive());
    } else if (dynamic_cast<ColorLayer*>(&n)) {
        fillQuad(c, world, n.contentSize(), n.color(), n.opacity());
    } else if (auto* l = dynamic_cast<Label*>(&n)) {
        const auto& pic = labels.picture(*l);
        if (!pic.texture) return;
        const Texture& t = *pic.texture;
        drawPicture(c, t, Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())),
                    frameOf(c) * world * Affine::translation(pic.offsetX, pic.offsetY), l->opacity(),
                    l->color(), false, false, false);
    } else if (auto* p = dynamic_cast<ProgressDisplay*>(&n)) {
        drawProgress(*p, world, c);
    } else if (auto* e = dynamic_cast<ParticleEmitter*>(&n)) {
        drawParticles(*e, c);
    }
}

void SoftwareRenderer::Impl::drawProgress(ProgressDisplay& p, const Affine& world, Ctx& c) {
    Sprite* s = p.sprite();
    if (!s || !s->texture() || p.percentage() <= 0) return;
    const Rect cell = s->textureRect();
    if (p.type() == ProgressType::Bar) {
        const Rect r = p.revealedRect();  // local, y up
        if (r.size.width <= 0 || r.size.height <= 0) return;
        const Rect sub(cell.origin.x + r.origin.x,
                       cell.origin.y + (cell.size.height - r.origin.y - r.size.height), r.size.width,
                       r.size.height);
        drawPicture(c, *s->texture(), sub, frameOf(c) * world * Affine::translation(r.origin.x, r.origin.y),
                    p.opacity(), p.color(), false, false, false);
        return;
    }
    // Radial: a wedge growing clockwise from 12 o'clock. The picture is drawn into a layer as
    // any picture is, then put down through the wedge's coverage.
    const Affine m = deviceOf(c) * world;
    const Box box = boxOf(m, cell.size.width, cell.size.height, 1).meet(surfaceBox(c));
    Affine inv;
    if (box.empty() || !m.invert(inv)) return;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0, stride = (bw + 3) & ~3;
    std::vector<uint8_t> cov(static_cast<size_t>(stride) * bh, 0);
    // A point at a clockwise angle a from straight up lies in the wedge when a ≤ limit: on the
    // right half and not past the edge for a wedge up to half round, and, for a larger one,
    // anywhere but on the left half past the edge. (sin(limit − a) is the cross product below.)
    const double limit = p.percentage() / 100.0 * 2 * std::numbers::pi;
    const double ex = std::sin(limit), ey = std::cos(limit);
    const bool half = limit <= std::numbers::pi, whole = p.percentage() >= 100;
    const double cx = cell.size.width / 2, cy = cell.size.height / 2;
    const uint8_t value = p.opacity();
    for (int y = 0; y < bh; ++y) {
        double dx = inv.a * (box.x0 + 0.5) + inv.c * (box.y0 + y + 0.5) + inv.tx - cx;
        double dy = inv.b * (box.x0 + 0.5) + inv.d * (box.y0 + y + 0.5) + inv.ty - cy;
        uint8_t* row = cov.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < bw; ++x, dx += inv.a, dy += inv.b) {
            const double cross = ex * dy - ey * dx;
            const bool in = whole || (half ? dx >= 0 && cross >= 0 : !(dx < 0 && cross < 0));
            row[x] = in ? value : 0;
        }
    }
    if (static_cast<int>(scratch.size()) <= depth) scratch.resize(depth + 1);
    Scratch& sc = scratch[depth];
    Surface layer = layerOver(c, box, sc.content);
    Ctx lc{&layer, c.frameH, shifted(box, c.surface->ox, c.surface->oy)};
    drawPicture(lc, *s->texture(), cell, frameOf(c) * world, 255, p.color(), false, false, false);
    pixman_image_t* mask =
        pixman_image_create_bits(PIXMAN_a8, bw, bh, reinterpret_cast<uint32_t*>(cov.data()), stride);
    pixman_image_composite32(PIXMAN_OP_OVER, layer.image, mask, c.surface->image, 0, 0, 0, 0, box.x0, box.y0,
                             bw, bh);
    pixman_image_unref(mask);
    pixman_image_unref(layer.image);
}

void SoftwareRenderer::Impl::drawParticles(ParticleEmitter& e, Ctx& c) {
    Ref<Texture> tex = e.texture() ? Ref<Texture>(e.texture()) : ParticleEmitter::builtInDot();
    if (tex->width() == 0 || tex->height() == 0) return;
    const blit::Source* src =
        source(*tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    if (!src) return;
    const double node = e.opacity() / 255.0;
    const Color3B nc = e.color();
    const bool additive = e.config().additive;
    const Box clip = surfaceBox(c);
    const Affine picToLocal = pictureToLocal(tex->width(), tex->height(), false, false);
    for (const Particle& p : e.particles()) {
        if (p.size <= 0) continue;
        const double a = std::clamp<double>(p.color.a, 0, 1) * node;
        if (a <= 0) continue;
        const double k = p.size / tex->width();
        const Vec2 w = p.world();
        const Affine full = frameOf(c) * Affine::translation(w.x, w.y) * Affine::scaling(k, k) *
                            Affine::translation(-tex->width() / 2.0, -tex->height() / 2.0) * picToLocal;
        const Box box =
            shifted(boxOf(full, tex->width(), tex->height(), 1), -c.surface->ox, -c.surface->oy).meet(clip);
        Affine inv;
        if (box.empty() || !full.invert(inv)) continue;
        // The particle's colour scales each channel (exact for "add"); "over" fades only.
        auto ch = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const blit::Shade shade = additive ? blit::Shade{ch(faded(p.color.b * nc.b / 255.0 * a)),
                                                         ch(faded(p.color.g * nc.g / 255.0 * a)),
                                                         ch(faded(p.color.r * nc.r / 255.0 * a)), ch(a)}
                                           : blit::Shade{ch(faded(a)), ch(faded(a)), ch(faded(a)), ch(a)};
        blit::drawAffine(
            *src, inv,
            {c.surface->pixels, c.surface->w, box.x0, box.y0, box.x1, box.y1, c.surface->ox, c.surface->oy},
            shade, additive ? blit::Blend::Add : blit::Blend::Over);
    }
}

namespace {
// The surface pixels that the visible pictures of a stencil tree can cover.
void stencilBounds(const Node& n, const Affine& parentWorld, const Affine& device, Box& out, bool& any) {
    if (!n.isVisible()) return;
    const Affine world = parentWorld * n.nodeToParentTransform();
    const Size s = n.contentSize();
    if (s.width > 0 && s.height > 0) {
        const Box b = boxOf(device * world, s.width, s.height, 1);
        out = any ? Box{std::min(out.x0, b.x0), std::min(out.y0, b.y0), std::max(out.x1, b.x1),
                        std::max(out.y1, b.y1)}
                  : b;
        any = true;
    }
    for (auto& k : n.children()) stencilBounds(*k, world, device, out, any);
}

/// The surface pixels that a clipping group's content can cover, particles included; false when
/// some of it has no box to go by (a label's text may run past its box).
bool contentBounds(const Node& n, const Affine& parentWorld, const Affine& device, Box& out, bool& any) {
    if (!n.isVisible()) return true;
    if (dynamic_cast<const Label*>(&n)) return false;
    const Affine world = parentWorld * n.nodeToParentTransform();
    auto join = [&](const Box& b) {
        out = any ? Box{std::min(out.x0, b.x0), std::min(out.y0, b.y0), std::max(out.x1, b.x1),
                        std::max(out.y1, b.y1)}
                  : b;
        any = true;
    };
    if (auto* e = dynamic_cast<const ParticleEmitter*>(&n)) {
        const Texture* tex = e->texture() ? e->texture() : ParticleEmitter::builtInDot().get();
        for (const Particle& p : e->particles()) {
            if (p.size <= 0 || !tex || tex->width() <= 0) continue;
            const double half =
                p.size / 2.0 * std::max(1.0, static_cast<double>(tex->height()) / tex->width());
            const Vec2 at = device.apply(p.world());
            join({static_cast<int>(std::floor(at.x - half)) - 2,
                  static_cast<int>(std::floor(at.y - half)) - 2, static_cast<int>(std::ceil(at.x + half)) + 2,
                  static_cast<int>(std::ceil(at.y + half)) + 2});
        }
    }
    const Size s = n.contentSize();
    if (s.width > 0 && s.height > 0) join(boxOf(device * world, s.width, s.height, 1));
    for (auto& k : n.children())
        if (!contentBounds(*k, world, device, out, any)) return false;
    return true;
}

bool anyAdditive(Node& n) {
    if (!n.isVisible()) return false;
    if (auto* s = dynamic_cast<Sprite*>(&n); s && s->isAdditive()) return true;
    if (auto* e = dynamic_cast<ParticleEmitter*>(&n); e && e->config().additive) return true;
    for (auto& k : n.children())
        if (anyAdditive(*k)) return true;
    return false;
}

bool anyVisible(const Node& n) {
    for (auto& k : n.children())
        if (k->isVisible()) return true;
    return false;
}
}  // namespace

/// The stencil test over `area` as an a8 mask (rows of `area` width rounded up to 4); null when
/// no pixel passes. A stencil that is one sprite, unchanged since the last frame, keeps its mask.
const uint8_t* SoftwareRenderer::Impl::stencilMask(ClippingGroup& g, const Affine& world, Ctx& c,
                                                   const Box& area, Scratch& sc) {
    const int w = area.x1 - area.x0, h = area.y1 - area.y0, stride = (w + 3) & ~3;
    Node* stencil = g.stencil();
    const float threshold = g.alphaThreshold();
    auto* single = dynamic_cast<Sprite*>(stencil);
    if (single && (!single->texture() || !single->children().empty() || !single->isVisible()))
        single = nullptr;
    StencilMask key{};
    if (single) {
        const int ox = c.surface->ox, oy = c.surface->oy;
        key = {Ref<Texture>(single->texture()),
               single->textureRect(),
               world * single->nodeToParentTransform(),
               Box{area.x0 + ox, area.y0 + oy, area.x1 + ox, area.y1 + oy},
               c.frameH,
               threshold,
               g.isInverted(),
               single->isFlipX(),
               single->isFlipY(),
               single->opacity(),
               false};
        auto it = stencilMasks.find(&g);
        const auto same = [&](const StencilMask& m) {
            const Affine& a = m.world;
            const Affine& b = key.world;
            return m.texture.get() == key.texture.get() && m.cell.origin.x == key.cell.origin.x &&
                   m.cell.origin.y == key.cell.origin.y && m.cell.size.width == key.cell.size.width &&
                   m.cell.size.height == key.cell.size.height && a.a == b.a && a.b == b.b && a.c == b.c &&
                   a.d == b.d && a.tx == b.tx && a.ty == b.ty && m.area == key.area &&
                   m.frameH == key.frameH && m.threshold == key.threshold && m.inverted == key.inverted &&
                   m.flipX == key.flipX && m.flipY == key.flipY && m.opacity == key.opacity;
        };
        if (it != stencilMasks.end() && same(it->second))
            return it->second.any ? it->second.mask.data() : nullptr;
    }
    Surface stencilSurf = layerOver(c, area, sc.stencil);
    Ctx stc{&stencilSurf, c.frameH, c.clip};
    if (stencil && stencil->isVisible()) visit(*stencil, world, stc, threshold >= 1.0f);
    pixman_image_unref(stencilSurf.image);
    sc.mask.assign(static_cast<size_t>(stride) * h, 0);
    const uint32_t cut = threshold >= 1.0f ? 0u : static_cast<uint32_t>(std::floor(threshold * 255.0f));
    // Plain locals, so that the mask's byte stores (which may alias anything) leave them in
    // registers and the row loop runs in vectors.
    const uint8_t off = g.isInverted() ? 255 : 0;
    uint8_t seen = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = sc.stencil.data() + static_cast<size_t>(y) * w;
        uint8_t* to = sc.mask.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const uint8_t on = static_cast<uint8_t>(((from[x] >> 24) > cut ? 255 : 0) ^ off);
            to[x] = on;
            seen |= on;
        }
    }
    const bool any = seen != 0;
    if (!single) {
        stencilMasks.erase(&g);
        return any ? sc.mask.data() : nullptr;
    }
    // Only the outermost group lets go of the others' masks: a group around this one is still
    // drawing with its own.
    if (stencilMasks.size() > 64 && depth == 1) stencilMasks.clear();
    key.any = any;
    key.mask = sc.mask;
    StencilMask& kept = stencilMasks[&g] = std::move(key);
    return any ? kept.mask.data() : nullptr;
}

void SoftwareRenderer::Impl::drawClipped(ClippingGroup& g, const Affine& world, Ctx& c) {
    const bool alone = aloneOnClear;  // this group only, onto a transparent surface
    aloneOnClear = false;
    if (!anyVisible(g)) return;  // no content: nothing to show whatever the stencil
    Box area = surfaceBox(c), bounds{0, 0, 0, 0};
    bool any = false;
    if (g.stencil()) stencilBounds(*g.stencil(), world, deviceOf(c), bounds, any);
    if (g.isInverted() && !any) {
        // A stencil without pictures hides nothing of an inverted group: its children draw as they are.
        for (auto& k : g.children()) visit(*k, world, c, false);
        return;
    }
    if (!any) return;  // content shows only over the stencil: nothing to draw
    // Nothing is drawn beyond the content's own pictures (a liquid lowered out of its container
    // shows nothing at all).
    Box content{0, 0, 0, 0};
    bool anyContent = false, bounded = true;
    for (auto& k : g.children())
        bounded = bounded && contentBounds(*k, world, deviceOf(c), content, anyContent);
    if (bounded) {
        if (!anyContent) return;
        area = area.meet(content);
        if (area.empty()) return;
    }
    // The stencil is tested only over its pictures; an inverted group shows all its content
    // elsewhere, a normal one nothing.
    const Box tested = area.meet(bounds);
    if (!g.isInverted()) area = tested;
    if (area.empty()) return;
    if (static_cast<int>(scratch.size()) <= depth) scratch.resize(depth + 1);
    ++depth;
    Scratch& sc = scratch[depth - 1];
    const uint8_t* mask = tested.empty() ? nullptr : stencilMask(g, world, c, tested, sc);
    if (alone && (mask || g.isInverted())) {
        // Onto a transparent surface holding nothing else, content through the mask is the content
        // drawn there and then cut by the mask where the stencil is tested (where no pixel passes,
        // cut away): no layer of its own to clear and put down.
        Ctx cc{c.surface, c.frameH, c.clip.meet(shifted(area, c.surface->ox, c.surface->oy))};
        for (auto& k : g.children()) visit(*k, world, cc, false);
        const int w = tested.x1 - tested.x0, stride = (w + 3) & ~3;
        for (int y = tested.y0; y < tested.y1; ++y) {  // the mask is 255 or 0: pixels kept or cleared
            uint32_t* row = c.surface->pixels + static_cast<size_t>(y) * c.surface->w + tested.x0;
            if (!mask) {
                std::fill_n(row, w, 0u);
                continue;
            }
            const uint8_t* on = mask + static_cast<size_t>(y - tested.y0) * stride;
            for (int x = 0; x < w; ++x) row[x] &= on[x] ? ~0u : 0u;
        }
        --depth;
        return;
    }
    if (mask || g.isInverted()) {
        Surface content = layerOver(c, area, sc.content);
        Ctx cc{&content, c.frameH, c.clip};
        for (auto& k : g.children()) visit(*k, world, cc, false);
        const int cw = content.w;
        if (mask) {
            const int w = tested.x1 - tested.x0, h = tested.y1 - tested.y0, stride = (w + 3) & ~3;
            pixman_image_t* m = pixman_image_create_bits(
                PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(mask)), stride);
            pixman_image_composite32(PIXMAN_OP_OVER, content.image, m, c.surface->image, tested.x0 - area.x0,
                                     tested.y0 - area.y0, 0, 0, tested.x0, tested.y0, w, h);
            pixman_image_unref(m);
        }
        if (g.isInverted()) {
            std::vector<Box> outside;
            subtract(area, tested, outside);
            for (const Box& o : outside)
                blit::drawRows(
                    sc.content.data() + static_cast<size_t>(o.y0 - area.y0) * cw + (o.x0 - area.x0), cw,
                    c.surface->pixels + static_cast<size_t>(o.y0) * c.surface->w + o.x0, c.surface->w,
                    o.x1 - o.x0, o.y1 - o.y0, blit::Shade{}, blit::Blend::Over, false);
        }
        pixman_image_unref(content.image);
    }
    --depth;
}

// ---- The frame as a list: layout, culling, drawing.

void SoftwareRenderer::Impl::collect(Node& n, const Affine& parentWorld, const Box& clip, int frameH) {
    if (!n.isVisible()) return;
    const Affine world = parentWorld * n.nodeToParentTransform();
    const Affine device = Affine{1, 0, 0, -1, 0, static_cast<double>(frameH)} * world;
    if (auto* g = dynamic_cast<ClippingGroup*>(&n)) {
        Box bounds = clip, b{0, 0, 0, 0};
        bool any = false;
        if (g->stencil())
            stencilBounds(*g->stencil(), world, Affine{1, 0, 0, -1, 0, static_cast<double>(frameH)}, b, any);
        if (g->isInverted() && !any) {  // it hides nothing: its content is listed as it is
            for (auto& k : n.children()) collect(*k, world, clip, frameH);
            return;
        }
        if (!g->isInverted()) {  // it shows only over its stencil
            if (!any) return;
            bounds = clip.meet(b);
        }
        additiveSeen = additiveSeen || anyAdditive(n);
        if (!bounds.empty())
            items.push_back(
                {&n, world, clip, bounds, {0, 0, 0, 0}, true, treeAppearance(n, parentWorld), true});
        return;
    }
    Box inner = clip;
    if (auto* r = dynamic_cast<ClippingRect*>(&n)) {
        const Rect reg = r->region();
        inner = clip.meet(boxOf(device * Affine::translation(reg.origin.x, reg.origin.y), reg.size.width,
                                reg.size.height, 0));
        if (inner.empty()) return;
    }
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(*kids[i], world, inner, frameH);
    Item item{&n, world, inner, inner, {0, 0, 0, 0}, false};
    bool drawn = true;
    if (auto* s = dynamic_cast<Sprite*>(&n)) {
        drawn = s->texture() && s->opacity() > 0;
        if (drawn) {
            const Rect cell = s->textureRect();
            const int w = static_cast<int>(cell.size.width), h = static_cast<int>(cell.size.height);
            Affine m = device * pictureToLocal(w, h, s->isFlipX(), s->isFlipY());
            const bool plain = isAxisAlignedUnit(m);
            if (plain) snap(m);
            item.bounds = boxOf(m, w, h, plain ? 0 : 1).meet(inner);
            item.keepable = !plain;
            // A whole-pixel picture hides what lies under its opaque part: all of it, or the
            // opaque area around its centre when it shows its whole texture.
            const Texture& t = *s->texture();
            if (plain && s->opacity() == 255 && !s->isAdditive()) {
                if (t.isOpaque()) {
                    item.opaque = item.bounds;
                } else if (cell.origin.x == 0 && cell.origin.y == 0 && w == t.width() && h == t.height()) {
                    const Texture::Area a = t.opaqueArea();
                    const int x = static_cast<int>(m.tx), y = static_cast<int>(m.ty);
                    item.opaque = Box{x + a.x, y + a.y, x + a.x + a.w, y + a.y + a.h}.meet(inner);
                }
            }
        }
    } else if (dynamic_cast<ColorLayer*>(&n)) {
        const Size sz = n.contentSize();
        drawn = n.opacity() > 0 && sz.width > 0 && sz.height > 0;
        if (drawn) {
            item.bounds = boxOf(device, sz.width, sz.height, 0).meet(inner);
            if (n.opacity() == 255 && std::abs(device.b) < 1e-9 && std::abs(device.c) < 1e-9) {
                const Box exact{
                    static_cast<int>(std::lround(std::min(device.tx, device.tx + device.a * sz.width))),
                    static_cast<int>(std::lround(std::min(device.ty, device.ty + device.d * sz.height))),
                    static_cast<int>(std::lround(std::max(device.tx, device.tx + device.a * sz.width))),
                    static_cast<int>(std::lround(std::max(device.ty, device.ty + device.d * sz.height)))};
                item.opaque = exact.meet(inner);
            }
        }
    } else if (dynamic_cast<ProgressDisplay*>(&n)) {
        const Size sz = n.contentSize();
        item.bounds = boxOf(device, sz.width, sz.height, 1).meet(inner);
    } else if (auto* e = dynamic_cast<ParticleEmitter*>(&n)) {
        // The box around every particle.
        const Texture* tex = e->texture() ? e->texture() : ParticleEmitter::builtInDot().get();
        Box b{0, 0, 0, 0};
        bool any = false;
        for (const Particle& p : e->particles()) {
            if (p.size <= 0 || !tex || tex->width() <= 0) continue;
            const double half =
                p.size / 2.0 * std::max(1.0, static_cast<double>(tex->height()) / tex->width());
            const Vec2 w = p.world();
            const Box q{static_cast<int>(std::floor(w.x - half)) - 2,
                        static_cast<int>(std::floor(frameH - w.y - half)) - 2,
                        static_cast<int>(std::ceil(w.x + half)) + 2,
                        static_cast<int>(std::ceil(frameH - w.y + half)) + 2};
            b = any ? Box{std::min(b.x0, q.x0), std::min(b.y0, q.y0), std::max(b.x1, q.x1),
                          std::max(b.y1, q.y1)}
                    : q;
            any = true;
        }
        drawn = any;
        item.bounds = b.meet(inner);
    } else if (!dynamic_cast<Label*>(&n)) {
        drawn = false;
    }
    if (auto* s = dynamic_cast<Sprite*>(&n); s && s->isAdditive()) additiveSeen = true;
    if (auto* e = dynamic_cast<ParticleEmitter*>(&n); e && e->config().additive) additiveSeen = true;
    if (drawn && !item.bounds.empty()) {
        item.look = mixDigest(appearanceOf(n, world), static_cast<uint64_t>(inner.x0) << 48 ^
                                                          static_cast<uint64_t>(inner.y0) << 32 ^
                                                          static_cast<uint64_t>(inner.x1) << 16 ^ inner.y1);
        items.push_back(item);
    }
    for (; i < kids.size(); ++i) collect(*kids[i], world, inner, frameH);
}

void SoftwareRenderer::Impl::cull(const Box& frame) {
    // Backwards: what later opaque pictures cover is cut out of every earlier one, and of the
    // clear (item −1, the whole frame).
    constexpr size_t kOccluders = 8, kMaxParts = 32;
    std::vector<Box> occluders;
    std::vector<std::vector<Box>> parts(items.size() + 1);
    std::vector<Box> next;
    for (long i = static_cast<long>(items.size()) - 1; i >= -1; --i) {
        const Box whole = i < 0 ? frame : items[i].bounds;
        auto& mine = parts[i + 1];
        mine = {whole};
        for (const Box& o : occluders) {
            if (mine.size() > kMaxParts) break;
            next.clear();
            for (const Box& b : mine) subtract(b, o, next);
            mine.swap(next);
        }
        if (i < 0) break;
        const Box& op = items[i].opaque;
        if (op.area() > 0) {
            if (occluders.size() < kOccluders) {
                occluders.push_back(op);
            } else {
                auto smallest =
                    std::min_element(occluders.begin(), occluders.end(),
                                     [](const Box& a, const Box& b) { return a.area() < b.area(); });
                if (smallest->area() < op.area()) *smallest = op;
            }
        }
    }
    fragments.clear();
    fragmentEnd.clear();
    for (auto& p : parts) {
        fragments.insert(fragments.end(), p.begin(), p.end());
        fragmentEnd.push_back(fragments.size());
    }
}

void SoftwareRenderer::Impl::keepPictures(int frameH) {
    long built = 0;  // pixels this frame
    for (Item& it : items) {
        if (!it.keepable) continue;
        Kept& k = kept[it.node];
        k.used = frame;
        if (k.look != it.look || !(k.box == it.bounds)) {  // a new look: drawn directly this frame
            keptBytes -= k.pixels.capacity() * 4;
            pool.give(k.pixels);
            k.look = it.look, k.box = it.bounds, k.since = frame, k.ready = false;
            continue;
        }
        if (!k.ready) {
            const int w = k.box.x1 - k.box.x0, h = k.box.y1 - k.box.y0;
            const size_t bytes = static_cast<size_t>(w) * h * 4;
            if (k.since == frame || keptBytes + bytes > kKeptBudget) continue;
            if (built > 0 && built + static_cast<long>(w) * h > kBuildBudget) continue;  // a later frame's
            built += static_cast<long>(w) * h;
            k.pixels = pool.take(static_cast<size_t>(w) * h);
            if (it.group)
                k.pixels.assign(static_cast<size_t>(w) * h, 0);
            else  // one sampled picture: drawn so that it replaces whatever the buffer held
                k.pixels.resize(static_cast<size_t>(w) * h), unclear = true;
            keptBytes += k.pixels.capacity() * 4;
            Surface own{pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, k.pixels.data(), w * 4),
                        k.pixels.data(),
                        k.box.x0,
                        k.box.y0,
                        w,
                        h};
            Ctx c{&own, frameH, k.box};
            const uint8_t fade = keep;
            keep = 255;  // kept as the picture looks without the fade, which changes every frame
            if (it.group)
                aloneOnClear = true, drawClipped(static_cast<ClippingGroup&>(*it.node), it.world, c);
            else
                drawSelf(*it.node, it.world, c, false);
            clearIfUnclear(own);  // nothing was drawn
            keep = fade;
            pixman_image_unref(own.image);
            auto* sprite = dynamic_cast<Sprite*>(it.node);
            k.additive = sprite && sprite->isAdditive();
            k.ready = true;
        }
        it.kept = &k;
    }
    for (auto i = kept.begin(); i != kept.end();)  // nodes not drawn this frame let go of theirs
        if (i->second.used != frame)
            keptBytes -= i->second.pixels.capacity() * 4, pool.give(i->second.pixels), i = kept.erase(i);
        else
            ++i;
}

void SoftwareRenderer::Impl::drawList(Surface& s, int frameH, const Box& region) {
    // The clear, where nothing opaque lands.
    for (size_t f = 0; f < fragmentEnd[0]; ++f) {
        fillBox(s, fragments[f].meet(region), 0xFF000000u);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        for (size_t f = fragmentEnd[i]; f < fragmentEnd[i + 1]; ++f) {
            Ctx c{&s, frameH, fragments[f].meet(it.clip).meet(region)};
            if (c.clip.empty()) continue;
            if (const Kept* k = it.kept) {
                const Box b = c.clip.meet(k->box);
                if (b.empty()) continue;
                const int kw = k->box.x1 - k->box.x0;
                blit::drawRows(
                    k->pixels.data() + static_cast<size_t>(b.y0 - k->box.y0) * kw + (b.x0 - k->box.x0), kw,
                    s.pixels + static_cast<size_t>(b.y0) * s.w + b.x0, s.w, b.x1 - b.x0, b.y1 - b.y0,
                    blit::Shade{keep, keep, keep, 255}, k->additive ? blit::Blend::Add : blit::Blend::Over,
                    false);
            } else if (it.group)
                drawClipped(static_cast<ClippingGroup&>(*it.node), it.world, c);
            else
                drawSelf(*it.node, it.world, c, false);
        }
    }
}

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels,
                                  Vec2 corner) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    Surface s{pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4),
              pixels.data(),
              0,
              0,
              width,
              height};
    Ctx c{&s, height, {0, 0, width, height}};
    const Affine parent = Affine::translation(-corner.x, -corner.y) *
                          (root.parent() ? root.parent()->nodeToWorldTransform() : Affine{});
    impl_->visit(root, parent, c, false);
    pixman_image_unref(s.image);
    return true;
}

void SoftwareRenderer::Impl::digestTiles(int w, int h, double cover) {
    const int tx = (w + kTile - 1) / kTile, ty = (h + kTile - 1) / kTile;
    if (tx != tilesX || ty != tilesY) tilesX = tx, tilesY = ty, haveTiles = false;
    tiles.assign(static_cast<size_t>(tx) * ty, mixDigest(0x51ED27u, bitCast<uint64_t>(cover)));
    for (const Item& it : items) {
        const Box b = it.bounds.meet({0, 0, w, h});
        if (b.empty()) continue;
        for (int y = b.y0 / kTile; y <= (b.y1 - 1) / kTile; ++y)
            for (int x = b.x0 / kTile; x <= (b.x1 - 1) / kTile; ++x) {
                uint64_t& t = tiles[static_cast<size_t>(y) * tx + x];
                t = mixDigest(t, it.look);
            }
    }
}

void SoftwareRenderer::Impl::changedRegions(std::vector<Box>& out) const {
    // Runs of changed tiles along each row, joined with the same run in the row above.
    out.clear();
    std::vector<Box> above, row;
    for (int y = 0; y < tilesY; ++y) {
        row.clear();
        for (int x = 0; x < tilesX;) {
            const size_t i = static_cast<size_t>(y) * tilesX + x;
            if (tiles[i] == lastTiles[i]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < tilesX && tiles[static_cast<size_t>(y) * tilesX + end] !=
                                       lastTiles[static_cast<size_t>(y) * tilesX + end])
                ++end;
            row.push_back({x, y, end, y + 1});
            x = end;
        }
        for (Box& r : row)
            for (Box& a : above)
                if (a.x0 == r.x0 && a.x1 == r.x1 && a.y1 == r.y0) r.y0 = a.y0, a = {0, 0, 0, 0};
        for (const Box& a : above)
            if (!a.empty()) out.push_back(a);
        above.swap(row);
    }
    for (const Box& a : above)
        if (!a.empty()) out.push_back(a);
}

const std::vector<uint32_t>& SoftwareRenderer::renderFrame(const Director& d) {
    impl_->haveTiles = false;  // every pixel drawn again, whatever changed
    renderChanges(d);
    return frame_;
}

const std::vector<SoftwareRenderer::Region>& SoftwareRenderer::renderChanges(const Director& d) {
    const int w = static_cast<int>(d.visibleSize().width), h = static_cast<int>(d.visibleSize().height);
    if (w != width_ || h != height_ || frame_.size() != static_cast<size_t>(w) * h) {
        width_ = w, height_ = h;
        frame_.resize(static_cast<size_t>(w) * h);
        impl_->haveTiles = false;
    }
    const Box whole{0, 0, w, h};
    impl_->items.clear();
    impl_->additiveSeen = false;
    const Vec2 corner = d.visibleOrigin();
    if (Scene* scene = d.sceneToDraw())
        impl_->collect(*scene, Affine::translation(-corner.x, -corner.y), whole, h);
    const double cover = d.fadeCover();
    impl_->digestTiles(w, h, cover);
    std::vector<Box> regions;
    if (impl_->haveTiles) {
        impl_->changedRegions(regions);
        for (Box& r : regions)
            r = Box{r.x0 * Impl::kTile, r.y0 * Impl::kTile, r.x1 * Impl::kTile, r.y1 * Impl::kTile}.meet(
                whole);
    } else {
        regions.push_back(whole);
    }
    impl_->lastTiles = impl_->tiles;
    impl_->haveTiles = true;
    changed_.clear();
    if (regions.empty()) return changed_;
    impl_->cull(whole);
    impl_->frame = d.frameCount();
    impl_->keepPictures(h);  // before the fade is set: kept pictures are drawn without it
    Surface s{
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, frame_.data(), w * 4), frame_.data(), 0, 0, w, h};
    const uint32_t black = cover > 0 ? solidPixel(0, 0, 0, cover) : 0;
    const bool fold = !impl_->additiveSeen;
    impl_->keep = static_cast<uint8_t>(255 - (black >> 24));
    for (const Box& r : regions) {
        if (impl_->keep == 0) {  // the fade hides everything
            fillBox(s, r, 0xFF000000u);
        } else if (fold) {
            impl_->drawList(s, h, r);
        } else {
            const uint8_t keep = impl_->keep;
            impl_->keep = 255;
            impl_->drawList(s, h, r);
            fillBox(s, r, black);
            impl_->keep = keep;
        }
        changed_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    impl_->keep = 255;
    pixman_image_unref(s.image);
    return changed_;
}

bool SoftwareRenderer::saveFrame(const std::string& path, std::string& error) const {
    DecodedImage img{width_, height_, frame_};
    std::vector<uint8_t> png;
    return encodePng(img, png, error) && writeFileAtomically(path, png, error);
}

}  // namespace engine
