/*
 * Turns a node tree into a flat list of closures that can be replayed on a cairo context.
 * collect() walks the tree through node(), which hands clipping groups to group() and the drawing
 * of a single node to self(); pictures from there mostly pass through picture() and view().
 * Coordinates are converted during the walk from the engine's upward y to cairo's downward y using
 * h_, so the closures hold finished device matrices. Image surfaces borrow their pixels rather
 * than copy them, so the buffers behind them must outlive the replay. draw() only runs the
 * closures in order.
 */
#include "cairo_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/button.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"

namespace bench {

using namespace engine;

namespace {

// cairo's fields run xx, yx, xy, yy, x0, y0, so a and b form the image of the x axis, c and d that
// of the y axis.
cairo_matrix_t matrixOf(const Affine& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// True when the matrix only moves things: no scale, rotation, skew or flip. The translation is not
// looked at, so a fractional offset still passes.
bool unitAxes(const Affine& m) {
    return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 &&
           std::abs(m.c) < 1e-9;
}

// The corners go round the rectangle: origin, end of the width, far corner, end of the height.
// Callers depend on that order: 0 and 2 are opposite each other, 1 and 3 are the neighbours of 0,
// and joining them in turn gives the outline.
void corners(const Affine& m, double w, double h, Vec2 out[4]) {
    out[0] = m.apply({0, 0});
    out[1] = m.apply({static_cast<float>(w), 0});
    out[2] = m.apply({static_cast<float>(w), static_cast<float>(h)});
    out[3] = m.apply({0, static_cast<float>(h)});
}

// Tells whether a node draws something with a rectangle of its own. A sprite without a texture
// does not count, nor does a plain node that only holds children.
bool isPicture(Node& n) {
    if (auto* s = dynamic_cast<Sprite*>(&n)) return s->texture() != nullptr;
    return dynamic_cast<ColorLayer*>(&n) || dynamic_cast<Label*>(&n) || dynamic_cast<ProgressDisplay*>(&n);
}

// The rectangles of every visible picture in a stencil tree, in device pixels, and their bounds.
void stencilQuads(Node& n, const Affine& parentWorld, const Affine& device,
                  std::vector<std::array<Vec2, 4>>& quads, double& x0, double& y0, double& x1, double& y1,
                  bool& any, bool picturesOnly) {
    // A hidden node takes its whole subtree out of both the quads and the bounds.
    if (!n.isVisible()) return;
    const Affine world = parentWorld * n.nodeToParentTransform();
    const Size s = n.contentSize();
    if (s.width > 0 && s.height > 0) {
        std::array<Vec2, 4> q;
        corners(device * world, s.width, s.height, q.data());
        // The first point sets all four bounds and later ones widen them, which is why `any` is
        // set last. Points (5, 7) and then (9, 3) give x 5 to 9 and y 3 to 7. The bounds take in
        // every visible node with an area, even one whose quad is left out below.
        for (auto& p : q)
            x0 = any ? std::min<double>(x0, p.x) : p.x, y0 = any ? std::min<double>(y0, p.y) : p.y,
            x1 = any ? std::max<double>(x1, p.x) : p.x, y1 = any ? std::max<double>(y1, p.y) : p.y,
            any = true;
        if (!picturesOnly || isPicture(n)) quads.push_back(q);
    }
    for (auto& k : n.children()) stencilQuads(*k, world, device, quads, x0, y0, x1, y1, any, picturesOnly);
}

}  // namespace

// The body runs before the members are destroyed, so the surfaces go while the tinted buffers and
// kept textures they point into still exist.
CairoList::~CairoList() {
    for (auto* s : surfaces_) cairo_surface_destroy(s);
}

// Wraps one cell of a texture in a cairo surface, without copying when there is no tint. The cell
// is cut to the texture: with a width of 64, a cell at x = 60 that is 10 wide becomes 4 wide. A
// cell with nothing left gives null, which callers must check.
cairo_surface_t* CairoList::view(const Texture& t, Rect cell, Color3B tint) {
    const int x = std::clamp(static_cast<int>(cell.origin.x), 0, t.width());
    const int y = std::clamp(static_cast<int>(cell.origin.y), 0, t.height());
    const int w = std::clamp(static_cast<int>(cell.size.width), 0, t.width() - x);
    const int h = std::clamp(static_cast<int>(cell.size.height), 0, t.height() - y);
    if (w <= 0 || h <= 0) return nullptr;
    const uint32_t* base = t.pixels().data() + static_cast<size_t>(y) * t.width() + x;
    // Counted in pixels here and turned into bytes at the cairo call. An untinted cell keeps the
    // texture's full row length, so that stepping down a row skips the neighbouring cells.
    int stride = t.width();
    if (!(tint == Color3B{})) {  // the colour channels multiplied, alpha kept, as the game does
        auto& px = tinted_.emplace_back(static_cast<size_t>(w) * h);
        // Adding 127 before the division rounds to the nearest value: 200 × 128 gives 25727 / 255
        // = 100. A factor of 255 leaves the channel unchanged.
        auto mul = [](uint32_t v, uint32_t k) { return (v * k + 127) / 255; };
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const uint32_t p = base[static_cast<size_t>(r) * t.width() + c];
                px[static_cast<size_t>(r) * w + c] =
                    (p & 0xFF000000u) | (mul((p >> 16) & 255, tint.r) << 16) |
                    (mul((p >> 8) & 255, tint.g) << 8) | mul(p & 255, tint.b);
            }
        base = px.data();
        stride = w;
    }
    // cairo keeps this pointer and makes no copy, so the texture or the tinted buffer must stay
    // alive and in place until the surface is destroyed. The const_cast only satisfies the
    // signature; these surfaces serve as sources and are not drawn on.
    auto* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(base)), CAIRO_FORMAT_ARGB32, w, h, stride * 4);
    surfaces_.push_back(s);
    return s;
}

// Appends at most one operation that draws a cell under the given matrix. Nothing is appended for
// zero opacity, a collapsed matrix or an empty cell, so a caller that passes its own list has to
// test whether it is empty.
void CairoList::picture(const Texture& t, Rect cell, const Affine& toDevice, uint8_t opacity, Color3B tint,
                        bool flipX, bool flipY, bool additive, std::vector<Op>& out) {
    if (opacity == 0) return;
    const double w = std::floor(cell.size.width), h = std::floor(cell.size.height);
    // Picture rows run downwards and local y runs upwards, so the unflipped case mirrors y: with h
    // = 40, row 0 lands at y = 40 and the bottom edge at 0. flipY leaves out that mirroring, and
    // flipX maps x to w - x.
    const Affine picToLocal{flipX ? -1.0 : 1.0, 0, 0, flipY ? 1.0 : -1.0, flipX ? w : 0.0, flipY ? 0.0 : h};
    Affine m = toDevice * picToLocal;
    if (std::abs(m.determinant()) < 1e-12) return;  // a scale of 0 shows nothing (and would stop cairo)
    const bool plain = unitAxes(m);
    // Unscaled pictures snap to whole pixels so that the nearest filter copies them one to one.
    // Exact halves go right in x and towards the top in y: 10.5 becomes 11 in x but 10 in y, which
    // is rounding up when seen with y running upwards.
    if (plain) m.tx = std::floor(m.tx + 0.5), m.ty = std::ceil(m.ty - 0.5);
    cairo_surface_t* src = view(t, cell, tint);
    if (!src) return;
    ++pictures_;
    const double alpha = opacity / 255.0;
    // The values are captured by copy, so replaying does not go back to the node. src is a bare
    // pointer that surfaces_ owns.
    out.push_back([=](cairo_t* cr) {
        cairo_save(cr);
        const cairo_matrix_t cm = matrixOf(m);
        cairo_transform(cr, &cm);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        if (alpha < 1)
            cairo_paint_with_alpha(cr, alpha);
        else
            cairo_paint(cr);
        cairo_restore(cr);
    });
}

void CairoList::collect(const Director& d, int width, int height) {
    // The height must be stored before the walk, because every flip to device coordinates uses h_.
    w_ = width, h_ = height;
    ops_.clear();
    pictures_ = 0;
    if (Scene* scene = d.sceneToDraw()) node(*scene, Affine{}, ops_, {0, 0, width, height}, false);
    // Added last so that it darkens the whole scene. Without a scene, the list holds this cover at
    // most.
    if (const double cover = d.fadeCover(); cover > 0)
        ops_.push_back([cover](cairo_t* cr) {
            cairo_set_source_rgba(cr, 0, 0, 0, cover);
            cairo_paint(cr);
        });
}

void CairoList::draw(cairo_surface_t* target) const {
    cairo_t* cr = cairo_create(target);
    // SOURCE replaces whatever the target held, alpha included, so repeated draws on one surface
    // start from the same opaque black. The operations expect OVER as the default.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (const auto& op : ops_) op(cr);
    cairo_destroy(cr);
    // Finishes pending drawing, so that the caller can read the target's pixels directly.
    cairo_surface_flush(target);
}

// Walks one subtree in drawing order and appends its operations to `out`. `clip` is the visible
// area in whole device pixels and only shrinks on the way down. With `quads` set, the subtree is a
// stencil whose pictures count as full rectangles, and a clipping group inside it is walked like
// an ordinary node.
void CairoList::node(Node& n, const Affine& parentWorld, std::vector<Op>& out, const Box& clip, bool quads) {
    if (!n.isVisible()) return;
    const Affine world = parentWorld * n.nodeToParentTransform();
    if (dynamic_cast<ClippingGroup*>(&n) && !quads) {
        group(n, world, out, clip);
        return;
    }
    Box inner = clip;
    bool clipped = false;
    if (auto* r = dynamic_cast<ClippingRect*>(&n)) {
        const Rect reg = r->region();
        Vec2 q[4];
        corners(Affine{1, 0, 0, -1, 0, static_cast<double>(h_)} * world *
                    Affine::translation(reg.origin.x, reg.origin.y),
                reg.size.width, reg.size.height, q);
        double x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
        for (auto& p : q)
            x0 = std::min<double>(x0, p.x), x1 = std::max<double>(x1, p.x), y0 = std::min<double>(y0, p.y),
            y1 = std::max<double>(y1, p.y);
        // Rounded outwards to whole pixels and cut by the parent's box: an extent of 10.3 to 20.2
        // becomes 10 to 21. A rotated region is clipped to its upright bounding box.
        inner = {std::max(clip.x0, static_cast<int>(std::floor(x0))),
                 std::max(clip.y0, static_cast<int>(std::floor(y0))),
                 std::min(clip.x1, static_cast<int>(std::ceil(x1))),
                 std::min(clip.y1, static_cast<int>(std::ceil(y1)))};
        // Leaving before the save is appended keeps saves and restores paired.
        if (inner.x1 <= inner.x0 || inner.y1 <= inner.y0) return;
        clipped = true;
        out.push_back([inner](cairo_t* cr) {
            cairo_save(cr);
            cairo_rectangle(cr, inner.x0, inner.y0, inner.x1 - inner.x0, inner.y1 - inner.y0);
            cairo_clip(cr);
        });
    }
    const auto& kids = n.children();
    size_t i = 0;
    // Children with a negative z order go behind the node itself. The loop stops at the first one
    // that is not negative, so it relies on ascending order: for -2, -1, 0, 3 the first two are
    // drawn, then the node, then the rest.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) node(*kids[i], world, out, inner, quads);
    self(n, world, out, quads);
    for (; i < kids.size(); ++i) node(*kids[i], world, out, inner, quads);
    // Matches the save made for the clipping rectangle, after the node and all its children have
    // been drawn inside it.
    if (clipped) out.push_back([](cairo_t* cr) { cairo_restore(cr); });
}

// Appends what the node itself draws, without its children. A node of none of the types tested
// here adds nothing.
void CairoList::self(Node& n, const Affine& world, std::vector<Op>& out, bool quads) {
    // Flips y about the frame height: with h_ = 640, a world y of 100 becomes 540 in device space.
    const Affine device = Affine{1, 0, 0, -1, 0, static_cast<double>(h_)} * world;
    if (quads) {  // a stencil without an alpha test: every picture's whole rectangle, white
        if (!isPicture(n)) return;
        const Size s = n.contentSize();
        if (s.width <= 0 || s.height <= 0) return;
        Vec2 q[4];
        corners(device, s.width, s.height, q);
        out.push_back([=](cairo_t* cr) {
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_move_to(cr, q[0].x, q[0].y);
            for (int k = 1; k < 4; ++k) cairo_line_to(cr, q[k].x, q[k].y);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        });
        return;
    }
    if (auto* s = dynamic_cast<Sprite*>(&n)) {
        if (s->texture())
            picture(*s->texture(), s->textureRect(), device, s->opacity(), s->color(), s->isFlipX(),
                    s->isFlipY(), s->isAdditive(), out);
    } else if (dynamic_cast<ColorLayer*>(&n)) {
        const Size sz = n.contentSize();
        const Color3B c = n.color();
        const double a = n.opacity() / 255.0;
        if (a <= 0 || sz.width <= 0 || sz.height <= 0) return;
        ++pictures_;
        // Without rotation or skew, two opposite corners describe the rectangle, and min and max
        // put them in order even when an axis is mirrored.
        const bool aligned = std::abs(device.b) < 1e-9 && std::abs(device.c) < 1e-9;
        Vec2 q[4];
        corners(device, sz.width, sz.height, q);
        out.push_back([=](cairo_t* cr) {
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            if (aligned) {  // whole pixels, rounded as the game rounds them
                // Each edge is rounded by itself, not the size, so two layers that share an edge
                // meet without a gap: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
                // 20.6 also starts at 21.
                const double x0 = std::lround(std::min(q[0].x, q[2].x)),
                             x1 = std::lround(std::max(q[0].x, q[2].x));
                const double y0 = std::lround(std::min(q[0].y, q[2].y)),
                             y1 = std::lround(std::max(q[0].y, q[2].y));
                cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            } else {
                cairo_move_to(cr, q[0].x, q[0].y);
                for (int k = 1; k < 4; ++k) cairo_line_to(cr, q[k].x, q[k].y);
                cairo_close_path(cr);
            }
            cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, a);
            cairo_fill(cr);
            cairo_restore(cr);
        });
    } else if (auto* l = dynamic_cast<Label*>(&n)) {
        const auto& pic = labels_.picture(*l);
        if (!pic.texture) return;
        // The surface made from this picture points into its pixels, so a reference is held until
        // the list itself goes.
        keep_.push_back(pic.texture);
        const Texture& t = *pic.texture;
        picture(t, Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())),
                device * Affine::translation(pic.offsetX, pic.offsetY), l->opacity(), l->color(), false,
                false, false, out);
    } else if (auto* p = dynamic_cast<ProgressDisplay*>(&n)) {
        Sprite* s = p->sprite();
        if (!s || !s->texture() || p->percentage() <= 0) return;
        const Rect cell = s->textureRect();
        if (p->type() == ProgressType::Bar) {
            const Rect r = p->revealedRect();
            if (r.size.width <= 0 || r.size.height <= 0) return;
            // The revealed rectangle is measured from the bottom, the texture cell from the top.
            // In a cell 40 high, a revealed strip at y = 0 with height 10 therefore starts 30 rows
            // down in the cell.
            const Rect sub(cell.origin.x + r.origin.x,
                           cell.origin.y + (cell.size.height - r.origin.y - r.size.height), r.size.width,
                           r.size.height);
            picture(*s->texture(), sub, device * Affine::translation(r.origin.x, r.origin.y), p->opacity(),
                    p->color(), false, false, false, out);
            return;
        }
        // A wedge growing clockwise from 12 o'clock, aliased at its edges as the game's.
        const double limit = p->percentage() / 100.0 * 2 * std::numbers::pi;
        const double cx = cell.size.width / 2, cy = cell.size.height / 2;
        // Far enough out that the arc cannot cut into the picture. A 60 × 80 cell has its corners
        // 50 from the centre, and the radius is 102.
        const double radius = std::hypot(cx, cy) * 2 + 2;
        // The picture goes into a list of its own, so that its single operation can be run inside
        // the wedge's clip.
        std::vector<Op> wedge;
        picture(*s->texture(), cell, device, p->opacity(), p->color(), false, false, false, wedge);
        if (wedge.empty()) return;
        out.push_back([=, draw = wedge.front()](cairo_t* cr) {
            cairo_save(cr);
            const cairo_matrix_t cm = matrixOf(device);
            cairo_transform(cr, &cm);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy + radius);  // local y runs up: clockwise is the negative sense
            cairo_arc_negative(cr, cx, cy, radius, std::numbers::pi / 2, std::numbers::pi / 2 - limit);
            cairo_close_path(cr);
            cairo_identity_matrix(cr);
            cairo_clip(cr);
            draw(cr);
            cairo_restore(cr);
        });
    } else if (auto* e = dynamic_cast<ParticleEmitter*>(&n)) {
        Ref<Texture> tex = e->texture() ? Ref<Texture>(e->texture()) : ParticleEmitter::builtInDot();
        if (tex->width() == 0 || tex->height() == 0) return;
        // Held because the surface below reads this texture's pixels at draw time.
        keep_.push_back(tex);
        cairo_surface_t* src =
            view(*tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {});
        const double node = e->opacity() / 255.0;
        const Color3B nc = e->color();
        const bool additive = e->config().additive;
        const double tw = tex->width(), th = tex->height();
        for (const Particle& pt : e->particles()) {
            if (pt.size <= 0) continue;
            const double a = std::clamp<double>(pt.color.a, 0, 1) * node;
            if (a <= 0) continue;
            // A particle's size is its drawn width, and the height follows by the same factor:
            // size 16 with a texture 32 wide gives 0.5.
            const double k = pt.size / tw;
            const Vec2 at = pt.world();
            // Read from right to left: turn the picture's y upwards, move its centre to the
            // origin, scale it, place it at the particle's position, then flip to device space.
            // Scaling before centring would shift the particle off its point.
            const Affine m = Affine{1, 0, 0, -1, 0, static_cast<double>(h_)} *
                             Affine::translation(at.x, at.y) * Affine::scaling(k, k) *
                             Affine::translation(-tw / 2, -th / 2) * Affine{1, 0, 0, -1, 0, th};
            const double r = std::clamp<double>(pt.color.r, 0, 1) * nc.r / 255.0,
                         g = std::clamp<double>(pt.color.g, 0, 1) * nc.g / 255.0,
                         b = std::clamp<double>(pt.color.b, 0, 1) * nc.b / 255.0;
            ++pictures_;
            out.push_back([=](cairo_t* cr) {
                cairo_save(cr);
                const cairo_matrix_t cm = matrixOf(m);
                cairo_transform(cr, &cm);
                if (additive) {
                    // The particle's colour carried by a solid source through the picture's
                    // alpha: the game's per-channel product for white pictures.
                    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
                    cairo_set_source_rgba(cr, r, g, b, a);
                    cairo_pattern_t* mask = cairo_pattern_create_for_surface(src);
                    cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
                    cairo_mask(cr, mask);
                    cairo_pattern_destroy(mask);
                } else {
                    cairo_set_source_surface(cr, src, 0, 0);
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
                    cairo_paint_with_alpha(cr, a);
                }
                cairo_restore(cr);
            });
        }
    }
}

// Appends a clipping group as one operation that contains its children's. `world` already includes
// the group's own transform. Full stencil rectangles become a cairo clip; an alpha test or an
// inverted stencil needs a mask of pixels.
void CairoList::group(Node& n, const Affine& world, std::vector<Op>& out, const Box& clip) {
    auto& g = static_cast<ClippingGroup&>(n);
    const Affine device{1, 0, 0, -1, 0, static_cast<double>(h_)};
    Node* stencil = g.stencil();
    const bool wholeRects = g.alphaThreshold() >= 1.0f;
    std::vector<std::array<Vec2, 4>> quads;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    if (stencil) stencilQuads(*stencil, world, device, quads, x0, y0, x1, y1, any, true);
    Box area = clip;
    // A normal group shows nothing outside its stencil, so the work is limited to the stencil's
    // bounds, with one pixel to spare on each side. An inverted group shows what lies outside the
    // stencil and keeps the full clip, even when the stencil is empty.
    if (!g.isInverted()) {
        if (!any) return;
        area = {std::max(clip.x0, static_cast<int>(std::floor(x0)) - 1),
                std::max(clip.y0, static_cast<int>(std::floor(y0)) - 1),
                std::min(clip.x1, static_cast<int>(std::ceil(x1)) + 1),
                std::min(clip.y1, static_cast<int>(std::ceil(y1)) + 1)};
    }
    if (area.x1 <= area.x0 || area.y1 <= area.y0) return;
    std::vector<Op> content;
    for (auto& k : g.children()) node(*k, world, content, clip, false);
    // With nothing to show, the stencil need not be drawn and no mask is allocated.
    if (content.empty()) return;

    if (wholeRects && !g.isInverted()) {  // cairo's own clip: the union of the stencil's rectangles
        if (!stencil || !stencil->isVisible() || quads.empty()) return;
        out.push_back([=](cairo_t* cr) {
            cairo_save(cr);
            cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
            cairo_clip(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // The sign of the cross product tells which way the corners turn. Edges (10, 0) and
            // (0, 10) give 100 and are followed forwards; a mirrored (-10, 0) gives -100 and is
            // followed backwards. Under the winding rule, overlapping rectangles of opposite turn
            // would cancel out and leave a hole.
            for (const auto& q : quads) {
                // Every rectangle wound the same way, so that their union is what counts.
                const double turn =
                    (q[1].x - q[0].x) * (q[3].y - q[0].y) - (q[1].y - q[0].y) * (q[3].x - q[0].x);
                cairo_move_to(cr, q[0].x, q[0].y);
                if (turn >= 0)
                    for (int k = 1; k < 4; ++k) cairo_line_to(cr, q[k].x, q[k].y);
                else
                    for (int k = 3; k >= 1; --k) cairo_line_to(cr, q[k].x, q[k].y);
                cairo_close_path(cr);
            }
            cairo_clip(cr);
            for (const auto& op : content) op(cr);
            cairo_restore(cr);
        });
        return;
    }
    // A mask: the stencil drawn into alpha, then thresholded (and inverted) as the game tests it.
    std::vector<Op> stencilOps;
    if (stencil && stencil->isVisible()) node(*stencil, world, stencilOps, clip, wholeRects);
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    // Shared, because the closure must be copyable to fit in a std::function. All copies use the
    // same mask, which is freed with the last of them.
    auto mask = std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h),
                                                 cairo_surface_destroy);
    // Alpha must be greater than the cut: a threshold of 0.5 gives floor(127.5) = 127, so 128
    // passes and 127 does not. For whole rectangles, any coverage passes.
    const uint32_t cut = wholeRects ? 0u : static_cast<uint32_t>(std::floor(g.alphaThreshold() * 255.0f));
    const bool inverted = g.isInverted();
    out.push_back([=](cairo_t* cr) {
        cairo_surface_t* m = mask.get();
        cairo_t* mc = cairo_create(m);
        // The mask surface is reused on every replay, so the previous result has to be cleared
        // first.
        cairo_set_operator(mc, CAIRO_OPERATOR_CLEAR);
        cairo_paint(mc);
        cairo_set_operator(mc, CAIRO_OPERATOR_OVER);
        // The mask covers only `area`, while the stencil's operations use frame coordinates.
        cairo_translate(mc, -area.x0, -area.y0);
        for (const auto& op : stencilOps) op(mc);
        cairo_destroy(mc);
        // cairo requires a flush before its pixels are touched directly, and the mark_dirty after
        // the loop tells it that they have changed.
        cairo_surface_flush(m);
        unsigned char* px = cairo_image_surface_get_data(m);
        // Rows may be padded, so the stride is asked for and not taken to be w.
        const int stride = cairo_image_surface_get_stride(m);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char& v = px[static_cast<size_t>(y) * stride + x];
                // Keeps the pixel when exactly one of the two holds. With a cut of 127, a value of
                // 200 becomes 255 normally and 0 when inverted.
                v = ((v > cut) != inverted) ? 255 : 0;
            }
        cairo_surface_mark_dirty(m);
        cairo_save(cr);
        cairo_rectangle(cr, area.x0, area.y0, w, h);
        cairo_clip(cr);
        // The content is composed in a layer of its own and masked once as a whole, since the
        // operations paint for themselves and know nothing of the mask.
        cairo_push_group(cr);
        for (const auto& op : content) op(cr);
        cairo_pop_group_to_source(cr);
        cairo_mask_surface(cr, m, area.x0, area.y0);
        cairo_restore(cr);
    });
}

}  // namespace bench
