#pragma once
// Pixel buffers handed back by pictures the renderer no longer keeps, for the next ones it builds:
// a buffer taken again is memory already mapped and touched, where a fresh one of that size costs
// the system a page fault a page and the zeroing of each. Bounded in bytes; the oldest buffers
// beyond that are let go.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::render {

class PixelPool {
public:
    explicit PixelPool(size_t limitBytes) : limit_(limitBytes) {}

    /// A buffer with room for `count` pixels: the smallest pooled one that has it (holding what
    /// it held: resizing it within its old size writes nothing), else a new, empty one.
    std::vector<uint32_t> take(size_t count) {
        auto best = free_.end();
        for (auto i = free_.begin(); i != free_.end(); ++i)
            if (i->capacity() >= count && (best == free_.end() || i->capacity() < best->capacity())) best = i;
        std::vector<uint32_t> out;
        if (best != free_.end()) {
            out = std::move(*best);
            free_.erase(best);
            bytes_ -= out.capacity() * 4;
        }
        out.reserve(count);
        return out;
    }

    /// Hands `pixels` back (leaving it empty).
    void give(std::vector<uint32_t>& pixels) {
        const size_t b = pixels.capacity() * 4;
        if (b == 0 || b > limit_) {
            std::vector<uint32_t>().swap(pixels);
            return;
        }
        while (bytes_ + b > limit_) {
            bytes_ -= free_.front().capacity() * 4;
            free_.erase(free_.begin());
        }
        free_.push_back(std::move(pixels));
        bytes_ += b;
        pixels = {};
    }

    size_t bytes() const { return bytes_; }

private:
    size_t limit_, bytes_ = 0;
    std::vector<std::vector<uint32_t>> free_;
};

}  // namespace engine::render
