#include "scenes/common/frame/visible_band.h"

#include <algorithm>
#include <optional>

#include "scenes/common/frame/placement.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr float kBandWidth = 1136, kBandHeight = 640;

/// The move along one axis that brings `centre` inside [low, high]: none while it lies there,
/// else to kBandInset inside the edge it crossed.
float intoRange(float centre, float low, float high) {
    if (centre < low) return low + kBandInset - centre;
    if (centre > high) return high - kBandInset - centre;
    return 0;
}

/// The move, in the layer's space, that brings the centre of `box` inside the band.
Vec2 intoBand(const Rect& box) {
    const Rect band = visibleBand();
    return {intoRange(box.midX(), band.minX(), band.maxX()), intoRange(box.midY(), band.minY(), band.maxY())};
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Moves `n` by `by` in the layer's space, whatever its parent's turn or scale.
void moveInLayer(Node& n, Vec2 by) {
    const Node* parent = n.parent();
    if (!parent) return;
    const Vec2 at = parent->convertToWorldSpace(n.position());
    n.setPosition(parent->convertToNodeSpace(at + by));
}

void moveAll(std::initializer_list<Node*> pile, Vec2 by) {
    if (by.x == 0 && by.y == 0) return;
    for (Node* n : pile)
        if (n) moveInLayer(*n, by);
}

}  // namespace

Rect visibleBand() {
    return {0, static_cast<float>(verticalOffset()), kBandWidth, kBandHeight};
}

Rect boxInLayer(const Node& n) {
    return n.worldBoundingBox();  // the scenes' layers sit at the world's origin
}

void keepInBand(Node& thing, const Node* grip) {
    keepInBand({&thing}, grip);
}

void keepInBand(std::initializer_list<Node*> pile, const Node* grip) {
    std::optional<Rect> seen;
    for (const Node* n : pile)
        if (n && n->isVisible()) seen = seen ? unite(*seen, boxInLayer(*n)) : boxInLayer(*n);
    if (!seen) return;
    moveAll(pile, intoBand(*seen));
    if (grip) moveAll(pile, intoBand(boxInLayer(*grip)));
}
