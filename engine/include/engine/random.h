#pragma once
// The shared 32-bit random generator (Mersenne Twister, whose sequence is the same everywhere).

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random& shared();
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_{1};
};

}  // namespace engine
