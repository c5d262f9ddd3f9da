// Draws node trees with pixman. Every picture is composited through the inverse of its
// device transform over just its destination box; clipping groups draw their content into a
// scratch layer that is then composited through the stencil's mask.

#include "engine/renderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image_file.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "render/label_raster.h"

namespace engine {

namespace {

struct Box {
    int x0, y0, x1, y1;  // device pixels, x1/y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box meet(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

/// A surface being drawn on: a pixman image whose pixel (0, 0) is device pixel (ox, oy).
struct Surface {
    pixman_image_t* image;
    int ox, oy, w, h;
};

struct Ctx {
    Surface* surface;
    int frameH;  // device y = frameH − world y
    Box clip;    // device pixels
};

pixman_image_t* wrap(const Texture& t, Rect cell) {
    // A view of just the cell, so that sampling at its edges never reaches a neighbour.
    const int x = std::clamp(static_cast<int>(cell.origin.x), 0, t.width());
    const int y = std::clamp(static_cast<int>(cell.origin.y), 0, t.height());
    const int w = std::clamp(static_cast<int>(cell.size.width), 0, t.width() - x);
    const int h = std::clamp(static_cast<int>(cell.size.height), 0, t.height() - y);
    if (w <= 0 || h <= 0) return nullptr;
    auto* base = const_cast<uint32_t*>(t.pixels().data()) + static_cast<size_t>(y) * t.width() + x;
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, base, t.width() * 4);
}

Affine deviceOf(const Ctx& c) {  // world design units → this surface's pixels
    return Affine{
        1, 0, 0, -1, static_cast<double>(-c.surface->ox), static_cast<double>(c.frameH - c.surface->oy)};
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

pixman_image_t* solid(double r, double g, double b, double a) {  // premultiplied channels 0..1
    auto ch = [](double v) { return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); };
    pixman_color_t c{ch(r), ch(g), ch(b), ch(a)};
    return pixman_image_create_solid_fill(&c);
}

/// Draws `cellImage` (w × h pixels, top row first) whose local space maps to the surface by
/// `toSurface` (local y up, bottom-left origin).
void drawPicture(Ctx& c, pixman_image_t* cellImage, int w, int h, Affine toSurface, uint8_t opacity,
                 Color3B tint, bool flipX, bool flipY, bool additive, pixman_image_t* extraMask = nullptr,
                 Box maskBox = {}) {
    if (!cellImage || opacity == 0) return;
    // Picture pixel (u, v), v from the top → local (u, h − v), with the flips.
    Affine picToLocal{flipX ? -1.0 : 1.0,
                      0,
                      0,
                      flipY ? 1.0 : -1.0,
                      flipX ? static_cast<double>(w) : 0.0,
                      flipY ? 0.0 : static_cast<double>(h)};
    Affine m = toSurface * picToLocal;
    const bool plain = isAxisAlignedUnit(m);
    // Whole pixels give an exact copy. Halves round up in design units (y up), whichever way
    // the device's rows run.
    if (plain) m.tx = std::floor(m.tx + 0.5), m.ty = std::ceil(m.ty - 0.5);
    Box box = boxOf(m, w, h, plain ? 0 : 1).meet(surfaceBox(c));
    if (extraMask) box = box.meet(maskBox);
    if (box.empty()) return;

    pixman_image_t* src = cellImage;
    pixman_image_t* tinted = nullptr;
    std::vector<uint32_t> tintedPx;
    if (!(tint == Color3B{})) {  // multiply the colour channels, keep alpha
        const int stride = pixman_image_get_stride(cellImage) / 4;
        const uint32_t* in = pixman_image_get_data(cellImage);
        tintedPx.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = in[static_cast<size_t>(y) * stride + x];
                auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
                tintedPx[static_cast<size_t>(y) * w + x] =
                    (p & 0xFF000000u) | (mul((p >> 16) & 255, tint.r) << 16) |
                    (mul((p >> 8) & 255, tint.g) << 8) | mul(p & 255, tint.b);
            }
        tinted = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, tintedPx.data(), w * 4);
        src = tinted;
    }
    Affine inv;
    if (!m.invert(inv)) {
        if (tinted) pixman_image_unref(tinted);
        return;
    }
    pixman_f_transform ft;
    ft.m[0][0] = inv.a, ft.m[0][1] = inv.c, ft.m[0][2] = inv.tx;
    ft.m[1][0] = inv.b, ft.m[1][1] = inv.d, ft.m[1][2] = inv.ty;
    ft.m[2][0] = 0, ft.m[2][1] = 0, ft.m[2][2] = 1;
    pixman_transform_t t;
    if (!pixman_transform_from_pixman_f_transform(&t, &ft)) {
        if (tinted) pixman_image_unref(tinted);
        return;
    }
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, plain ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);

    pixman_image_t* mask = extraMask;
    pixman_image_t* fade = nullptr;
    if (!extraMask && opacity < 255) mask = fade = solid(0, 0, 0, opacity / 255.0);
    const int mx = extraMask ? box.x0 - maskBox.x0 : 0, my = extraMask ? box.y0 - maskBox.y0 : 0;
    pixman_image_composite32(additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, src, mask, c.surface->image, box.x0,
                             box.y0, mx, my, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    pixman_image_set_transform(src, nullptr);
    if (fade) pixman_image_unref(fade);
    if (tinted) pixman_image_unref(tinted);
}

/// An a8 mask over `box` (surface pixels) of the convex quad `m`(0..w, 0..h).
std::vector<uint8_t> quadCoverage(const Affine& m, double w, double h, const Box& box) {
    const Vec2 p[4] = {m.apply({0, 0}), m.apply({static_cast<float>(w), 0}),
                       m.apply({static_cast<float>(w), static_cast<float>(h)}),
                       m.apply({0, static_cast<float>(h)})};
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    std::vector<uint8_t> out(static_cast<size_t>(std::max(bw, 0)) * std::max(bh, 0), 0);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const double px = box.x0 + x + 0.5, py = box.y0 + y + 0.5;
            int pos = 0, neg = 0;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = p[i], b = p[(i + 1) % 4];
                const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
                pos += cross >= 0, neg += cross <= 0;
            }
            if (pos == 4 || neg == 4) out[static_cast<size_t>(y) * bw + x] = 255;
        }
    return out;
}

}  // namespace

struct SoftwareRenderer::Impl {
    LabelRaster labels;

    void visit(Node& n, const Affine& parentWorld, Ctx& c, bool stencilQuads);
    void drawSelf(Node& n, const Affine& world, Ctx& c, bool stencilQuads);
    void drawClipped(ClippingGroup& g, const Affine& world, Ctx& c);
    void drawParticles(ParticleEmitter& e, Ctx& c);
    void drawProgress(ProgressDisplay& p, const Affine& world, Ctx& c);
    void fillQuad(Ctx& c, const Affine& world, Size s, Color3B col, uint8_t opacity);
};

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
    pixman_image_t* src = solid(col.r / 255.0 * a, col.g / 255.0 * a, col.b / 255.0 * a, a);
    const bool axisAligned = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
    if (axisAligned) {
        const Box exact = Box{static_cast<int>(std::lround(std::min(m.tx, m.tx + m.a * s.width))),
                              static_cast<int>(std::lround(std::min(m.ty, m.ty + m.d * s.height))),
                              static_cast<int>(std::lround(std::max(m.tx, m.tx + m.a * s.width))),
                              static_cast<int>(std::lround(std::max(m.ty, m.ty + m.d * s.height)))}
                              .meet(box);
        if (!exact.empty())
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, c.surface->image, 0, 0, 0, 0, exact.x0,
                                     exact.y0, exact.x1 - exact.x0, exact.y1 - exact.y0);
    } else {
        auto cov = quadCoverage(m, s.width, s.height, box);
        // a8 rows need a stride that is a multiple of 4 bytes.
        const int bw = box.x1 - box.x0, bh = box.y1 - box.y0, stride = (bw + 3) & ~3;
        std::vector<uint8_t> padded(static_cast<size_t>(stride) * bh);
        for (int y = 0; y < bh; ++y)
            std::copy_n(&cov[static_cast<size_t>(y) * bw], bw, &padded[static_cast<size_t>(y) * stride]);
        pixman_image_t* mask =
            pixman_image_create_bits(PIXMAN_a8, bw, bh, reinterpret_cast<uint32_t*>(padded.data()), stride);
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
        pixman_image_t* img = wrap(*s->texture(), s->textureRect());
        drawPicture(c, img, static_cast<int>(s->textureRect().size.width),
                    static_cast<int>(s->textureRect().size.height), deviceOf(c) * world, s->opacity(),
                    s->color(), s->isFlipX(), s->isFlipY(), s->isAdditive());
        if (img) pixman_image_unref(img);
    } else if (dynamic_cast<ColorLayer*>(&n)) {
        fillQuad(c, world, n.contentSize(), n.color(), n.opacity());
    } else if (auto* l = dynamic_cast<Label*>(&n)) {
        const auto& pic = labels.picture(*l);
        if (!pic.texture) return;
        const Texture& t = *pic.texture;
        pixman_image_t* img =
            wrap(t, Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())));
        drawPicture(c, img, t.width(), t.height(),
                    deviceOf(c) * world * Affine::translation(pic.offsetX, pic.offsetY), l->opacity(),
                    l->color(), false, false, false);
        if (img) pixman_image_unref(img);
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
        pixman_image_t* img = wrap(*s->texture(), sub);
        drawPicture(c, img, static_cast<int>(sub.size.width), static_cast<int>(sub.size.height),
                    deviceOf(c) * world * Affine::translation(r.origin.x, r.origin.y), p.opacity(), p.color(),
                    false, false, false);
        if (img) pixman_image_unref(img);
        return;
    }
    // Radial: a wedge growing clockwise from 12 o'clock.
    const Affine m = deviceOf(c) * world;
    const Box box = boxOf(m, cell.size.width, cell.size.height, 1).meet(surfaceBox(c));
    Affine inv;
    if (box.empty() || !m.invert(inv)) return;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0, stride = (bw + 3) & ~3;
    std::vector<uint8_t> cov(static_cast<size_t>(stride) * bh, 0);
    const double limit = p.percentage() / 100.0 * 2 * std::numbers::pi;
    const double cx = cell.size.width / 2, cy = cell.size.height / 2;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const Vec2 l =
                inv.apply({static_cast<float>(box.x0 + x + 0.5), static_cast<float>(box.y0 + y + 0.5)});
            double ang = std::atan2(l.x - cx, l.y - cy);  // clockwise from straight up
            if (ang < 0) ang += 2 * std::numbers::pi;
            if (ang <= limit) cov[static_cast<size_t>(y) * stride + x] = p.opacity();
        }
    pixman_image_t* mask =
        pixman_image_create_bits(PIXMAN_a8, bw, bh, reinterpret_cast<uint32_t*>(cov.data()), stride);
    pixman_image_t* img = wrap(*s->texture(), cell);
    drawPicture(c, img, static_cast<int>(cell.size.width), static_cast<int>(cell.size.height), m, 255,
                p.color(), false, false, false, mask, box);
    if (img) pixman_image_unref(img);
    pixman_image_unref(mask);
}

void SoftwareRenderer::Impl::drawParticles(ParticleEmitter& e, Ctx& c) {
    Ref<Texture> tex = e.texture() ? Ref<Texture>(e.texture()) : ParticleEmitter::builtInDot();
    if (tex->width() == 0 || tex->height() == 0) return;
    pixman_image_t* img =
        wrap(*tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    if (!img) return;
    const double node = e.opacity() / 255.0;
    const Color3B nc = e.color();
    const bool additive = e.config().additive;
    for (const Particle& p : e.particles()) {
        if (p.size <= 0) continue;
        const double k = p.size / tex->width();
        const Vec2 w = p.world();
        const Affine place = Affine::translation(w.x, w.y) * Affine::scaling(k, k) *
                             Affine::translation(-tex->width() / 2.0, -tex->height() / 2.0);
        const Affine m = deviceOf(c) * place;
        const double a = std::clamp<double>(p.color.a, 0, 1) * node;
        if (a <= 0) continue;
        // A component-alpha mask carries the particle's colour in one pass (exact for ADD).
        pixman_image_t* mask =
            solid(additive ? p.color.r * nc.r / 255.0 * a : a, additive ? p.color.g * nc.g / 255.0 * a : a,
                  additive ? p.color.b * nc.b / 255.0 * a : a, a);
        if (additive) pixman_image_set_component_alpha(mask, 1);
        Affine picToLocal{1, 0, 0, -1, 0, static_cast<double>(tex->height())};
        Affine full = m * picToLocal, inv;
        const Box box = boxOf(full, tex->width(), tex->height(), 1).meet(surfaceBox(c));
        if (!box.empty() && full.invert(inv)) {
            pixman_f_transform ft{{{inv.a, inv.c, inv.tx}, {inv.b, inv.d, inv.ty}, {0, 0, 1}}};
            pixman_transform_t t;
            if (pixman_transform_from_pixman_f_transform(&t, &ft)) {
                pixman_image_set_transform(img, &t);
                pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                pixman_image_composite32(additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, img, mask,
                                         c.surface->image, box.x0, box.y0, 0, 0, box.x0, box.y0,
                                         box.x1 - box.x0, box.y1 - box.y0);
            }
        }
        pixman_image_unref(mask);
    }
    pixman_image_unref(img);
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
}  // namespace

void SoftwareRenderer::Impl::drawClipped(ClippingGroup& g, const Affine& world, Ctx& c) {
    Node* stencil = g.stencil();
    if (g.isInverted() && (!stencil || !stencil->isVisible())) {
        // An empty stencil hides nothing of an inverted group: its children draw as they are.
        for (auto& k : g.children()) visit(*k, world, c, false);
        return;
    }
    Box area = surfaceBox(c);
    if (!g.isInverted()) {
        // Content shows only over the stencil: nothing to draw elsewhere.
        Box bounds{0, 0, 0, 0};
        bool any = false;
        if (g.stencil()) stencilBounds(*g.stencil(), world, deviceOf(c), bounds, any);
        if (!any) return;
        area = area.meet(bounds);
    }
    if (area.empty()) return;
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    // Both layers sit over exactly this area of the current surface.
    Surface stencilSurf{pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4),
                        c.surface->ox + area.x0, c.surface->oy + area.y0, w, h};
    Ctx sc{&stencilSurf, c.frameH, c.clip};
    const float threshold = g.alphaThreshold();
    if (stencil && stencil->isVisible()) visit(*stencil, world, sc, threshold >= 1.0f);
    const int stride = (w + 3) & ~3;
    std::vector<uint8_t> mask(static_cast<size_t>(stride) * h, 0);
    const uint32_t* sp = pixman_image_get_data(stencilSurf.image);
    const uint32_t cut = threshold >= 1.0f ? 0u : static_cast<uint32_t>(std::floor(threshold * 255.0f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool on = (sp[static_cast<size_t>(y) * w + x] >> 24) > cut;
            mask[static_cast<size_t>(y) * stride + x] = (on != g.isInverted()) ? 255 : 0;
        }
    pixman_image_unref(stencilSurf.image);

    Surface content{pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4), stencilSurf.ox,
                    stencilSurf.oy, w, h};
    Ctx cc{&content, c.frameH, c.clip};
    const auto& kids = g.children();
    for (auto& k : kids) visit(*k, world, cc, false);
    pixman_image_t* m =
        pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(mask.data()), stride);
    pixman_image_composite32(PIXMAN_OP_OVER, content.image, m, c.surface->image, 0, 0, 0, 0, area.x0, area.y0,
                             w, h);
    pixman_image_unref(m);
    pixman_image_unref(content.image);
}

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::renderTree(Node& root, int width, int height, std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    Surface s{pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4), 0, 0, width,
              height};
    Ctx c{&s, height, {0, 0, width, height}};
    const Affine parent = root.parent() ? root.parent()->nodeToWorldTransform() : Affine{};
    impl_->visit(root, parent, c, false);
    pixman_image_unref(s.image);
    return true;
}

const std::vector<uint32_t>& SoftwareRenderer::renderFrame(const Director& d) {
    width_ = static_cast<int>(d.visibleSize().width);
    height_ = static_cast<int>(d.visibleSize().height);
    frame_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
    Surface s{pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, frame_.data(), width_ * 4), 0, 0,
              width_, height_};
    Ctx c{&s, height_, {0, 0, width_, height_}};
    if (Scene* scene = d.sceneToDraw()) impl_->visit(*scene, Affine{}, c, false);
    if (const double cover = d.fadeCover(); cover > 0) {
        pixman_image_t* black = solid(0, 0, 0, cover);
        pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, s.image, 0, 0, 0, 0, 0, 0, width_, height_);
        pixman_image_unref(black);
    }
    pixman_image_unref(s.image);
    return frame_;
}

bool SoftwareRenderer::saveFrame(const std::string& path) const {
    DecodedImage img{width_, height_, frame_};
    std::vector<uint8_t> png;
    std::string error;
    return encodePng(img, png, error) && writeFileAtomically(path, png, error);
}

}  // namespace engine
