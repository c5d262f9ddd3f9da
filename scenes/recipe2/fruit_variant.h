#pragma once
// The fruit chosen on the cutting board decides how the fruit and the blend look in every later
// step of the yogurt ice. The blend pictures come in three colours: fruits 1 to 3 have their own,
// fruit 4 shares fruit 1's. A fruit outside 1..4 (a later step started on its own) counts as 1.

#include "services/custom_var.h"

namespace recipe2 {

/// The chosen fruit, 1..4.
inline int chosenFruit() {
    const int f = CustomVar::idxBuahPilihan;
    return f >= 1 && f <= 4 ? f : 1;
}

/// The colour of the blend pictures, 1..3.
inline int blendVariant() {
    const int f = chosenFruit();
    return f == 4 ? 1 : f;
}

}  // namespace recipe2
