#pragma once
// The keyboard pointer's picture: a large arrow, yellow with a thick dark edge and a white rim, so
// that it shows on any picture behind it, turned orange with a ring at its tip while the finger it stands for
// is down.

#include <cstdint>
#include <vector>

struct PointerPicture {
    int size = 0;                ///< size × size pixels
    int tipX = 0, tipY = 0;      ///< the pixel the arrow points at, from the top-left
    std::vector<uint32_t> argb;  ///< rows from the top, 0xAARRGGBB
};

PointerPicture drawPointer(int size, bool pressed);
