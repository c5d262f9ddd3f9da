/*
 * Reduces what a node or a whole tree would look like on screen to one 64-bit number, so two
 * states can be compared without drawing them. appearanceOf digests one node under its world
 * transform, and treeAppearance combines that with the stencil and the children, passing the
 * transform down. Equal numbers are strong evidence of an equal look, not proof, since digests can
 * collide.
 */
#include "render/appearance.h"

#include <functional>
#include <string>

#include "bit_cast.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// Running hash: each add folds a value into h and returns the digest for chaining. The overloads
// reduce their argument to 64-bit values first.
struct Digest {
    uint64_t h = 0x243F6A8885A308D3ull;
    Digest& add(uint64_t v) {
        h = mixDigest(h, v);
        return *this;
    }
    // Hashes the bit pattern, so 0.0 and −0.0 count as different.
    Digest& add(double v) { return add(bitCast<uint64_t>(v)); }
    Digest& add(float v) { return add(static_cast<double>(v)); }
    Digest& add(int v) { return add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    Digest& add(bool v) { return add(static_cast<uint64_t>(v)); }
    Digest& add(const void* p) { return add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    // std::hash may differ between library builds or runs, so digests are for comparing within one
    // run, not for storing.
    Digest& add(const std::string& s) { return add(static_cast<uint64_t>(std::hash<std::string>()(s))); }
    Digest& add(const Affine& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    Digest& add(Rect r) { return add(r.origin.x).add(r.origin.y).add(r.size.width).add(r.size.height); }
    Digest& add(Color3B c) { return add(static_cast<uint64_t>(c.r << 16 | c.g << 8 | c.b)); }
    Digest& add(const Texture* t) {
        // The address, and what tells a picture from another one that may come to live there.
        add(static_cast<const void*>(t));
        // A null texture adds its address alone.
        return t ? add(t->width()).add(t->height()).add(t->path()) : *this;
    }
};

}  // namespace

// Covers the node itself, not its children or visibility.
uint64_t appearanceOf(Node& n, const Affine& world) {
    Digest d;
    d.add(world)
        .add(static_cast<int>(n.opacity()))
        .add(n.color())
        .add(n.contentSize().width)
        .add(n.contentSize().height);
    // The first matching type wins, and its number keeps kinds with similar fields apart. An
    // unmatched node contributes just the common part above.
    if (auto* s = dynamic_cast<Sprite*>(&n)) {
        d.add(1)
            .add(s->texture())
            .add(s->textureRect())
            .add(s->isFlipX())
            .add(s->isFlipY())
            .add(s->isAdditive());
    } else if (dynamic_cast<ColorLayer*>(&n)) {
        d.add(2);
    } else if (auto* l = dynamic_cast<Label*>(&n)) {
        d.add(3)
            .add(l->text())
            .add(l->font())
            .add(l->fontSize())
            .add(static_cast<int>(l->hAlign()))
            .add(static_cast<int>(l->vAlign()));
    } else if (auto* p = dynamic_cast<ProgressDisplay*>(&n)) {
        d.add(4).add(p->percentage()).add(static_cast<int>(p->type())).add(p->revealedRect());
        if (Sprite* s = p->sprite()) d.add(s->texture()).add(s->textureRect());
    } else if (auto* e = dynamic_cast<ParticleEmitter*>(&n)) {
        d.add(5).add(e->texture()).add(e->config().additive);
        for (const Particle& q : e->particles()) {
            const Vec2 w = q.world();
            d.add(w.x).add(w.y).add(q.size).add(q.color.r).add(q.color.g).add(q.color.b).add(q.color.a);
        }
    } else if (auto* g = dynamic_cast<ClippingGroup*>(&n)) {
        d.add(6).add(g->alphaThreshold()).add(g->isInverted());
    } else if (auto* r = dynamic_cast<ClippingRect*>(&n)) {
        d.add(7).add(r->region());
    }
    return d.h;
}

uint64_t treeAppearance(Node& n, const Affine& parentWorld) {
    // A hidden node gives a constant, so changes beneath it go unnoticed until it is shown.
    if (!n.isVisible()) return 0x9E37u;
    const Affine world = parentWorld * n.nodeToParentTransform();
    Digest d;
    d.add(appearanceOf(n, world));
    // The stencil is reached through the group, not its child list, and shapes what the group
    // shows.
    if (auto* g = dynamic_cast<ClippingGroup*>(&n); g && g->stencil())
        d.add(treeAppearance(*g->stencil(), world));
    for (auto& k : n.children()) d.add(k->localZOrder()).add(treeAppearance(*k, world));
    return d.h;
}

}  // namespace engine
