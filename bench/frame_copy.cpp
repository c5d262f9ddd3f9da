#include "frame_copy.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double copyMs(const uint32_t* from, uint32_t* to, size_t pixels) {
    const auto t0 = Clock::now();
    std::memcpy(to, from, pixels * 4);
    asm volatile("" : : "r"(to) : "memory");
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

FrameCopy measureFrameCopy(int width, int height) {
    const size_t pixels = static_cast<size_t>(width) * height;
    FrameCopy out{1e9, 1e9};
    std::vector<uint32_t> a(pixels, 0xFF102030), b(pixels);
    for (int r = 0; r < 200; ++r) out.inCache = std::min(out.inCache, copyMs(a.data(), b.data(), pixels));
    // 256 MB of frames, far more than any cache: each copy reads and writes frames that the
    // copies since it last came round have pushed out.
    const size_t count = std::max<size_t>(4, (256u << 20) / (pixels * 4));
    std::vector<std::vector<uint32_t>> frames(count, std::vector<uint32_t>(pixels, 0xFF102030));
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i + 1 < count; i += 2)
            out.fromMemory = std::min(out.fromMemory, copyMs(frames[i].data(), frames[i + 1].data(), pixels));
    return out;
}

}  // namespace bench
