#pragma once
// What the child can see of a step on any screen: the 1136 × 640 band at the vertical offset.
// Curtains cover whatever lies above and below it (a taller screen) or beside it (a wider one).
//
// A thing let go where it stays is kept in the band: when the centre of its box lies outside,
// it is moved in until that centre lies kBandInset inside the edge it crossed, so that more than
// half of it shows, whatever its size, and a finger finds it again. A thing whose centre lies in
// the band is left exactly where it is.

#include <initializer_list>

#include "engine/geometry.h"
#include "engine/node.h"

/// How far inside the band's edge the centre of a thing brought back comes to rest.
constexpr float kBandInset = 10;

/// The band in the layer's space: x 0 … 1136, y offset … offset + 640.
engine::Rect visibleBand();

/// A node's bounding box in the layer's space, its parents' places, turns and scales applied.
engine::Rect boxInLayer(const engine::Node& n);

/// Moves `thing` so that the centre of its box lies inside the band; then, when the finger takes
/// it by a part (`grip`, a node that moves with it), so that the centre of that part does too.
void keepInBand(engine::Node& thing, const engine::Node* grip = nullptr);

/// The same for pictures that move as one (tongs and what they hold): each is moved by the same
/// amount, so that the centre of the box around the visible ones lies inside the band, then the
/// centre of `grip`.
void keepInBand(std::initializer_list<engine::Node*> pile, const engine::Node* grip = nullptr);
