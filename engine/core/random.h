// One seedable random generator (xoshiro128**), the same sequence on every platform.
// Integer ranges exclude the maximum; real ranges include both ends.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t next_u32();

    /// Uniform in [min, max); returns min when max <= min.
    int range(int min, int max);
    /// Uniform in [min, max] (arguments in either order).
    float range(float min, float max);
    /// Uniform in [0, 1].
    float value();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
