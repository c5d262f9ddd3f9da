#pragma once
// The floor under a frame: copying one whole frame of pixels, with both frames in the cache and
// with both coming from and going to memory.

namespace bench {

struct FrameCopy {
    double inCache = 0;      ///< ms: the same two frames copied again and again
    double fromMemory = 0;   ///< ms: each copy between frames no cache still holds
};

/// The fastest of many copies of a `width` × `height` frame of 32-bit pixels, each way.
FrameCopy measureFrameCopy(int width, int height);

}  // namespace bench
