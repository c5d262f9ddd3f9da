/*
 * Carries out the rules for a decorating piece: how it grows in, whether a drop counts, and how a
 * miss lands.
 */
#include "scenes/finish/decorating_rules.h"

#include "engine/actions.h"
#include "engine/easing.h"

using namespace engine;

namespace {

bool strictlyInside(Vec2 p, Rect r) {
    return r.minX() < p.x && p.x < r.maxX() && r.minY() < p.y && p.y < r.maxY();
}

}  // namespace

Ref<Action> PieceEntry::growth() const {
    if (intoClip_) return Ref<Action>(easeElasticOut(ScaleTo::create(0.75, 1.0f)));
    return Ref<Action>(easeBackOut(ScaleTo::create(0.5, 1.0f)));
}

bool PieceDrop::accepts(const DropPlace& piece, Vec2 touch, const DropPlace& target, Vec2 home) const {
    switch (kind_) {
        case Kind::OverTarget:
            return piece.box.intersectsRect(target.box);
        case Kind::OverTargetNearHome:
            // The window moves with the home: origin x -75 and width 150 around a home at x 400
            // accept 325 < x < 475, edges excluded.
            return piece.box.intersectsRect(target.box) &&
                   strictlyInside(piece.at, {home + window_.origin, window_.size});
        case Kind::TouchOnTargetNearIt:
            return target.box.containsPoint(touch) &&
                   strictlyInside(piece.at, {target.at + window_.origin, window_.size});
    }
    return false;
}

void PieceMiss::land(Sprite& piece, const PieceEntry& entry) const {
    // Without a squash the piece keeps the z it was held at.
    if (!squashes_) return;
    piece.setLocalZOrder(entry.restZ());
    squash(piece, squash_);
}
