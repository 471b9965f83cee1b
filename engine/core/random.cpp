/*
 * Spreads a 64-bit seed over four 32-bit words of state and draws every number from them. Each
 * draw moves the shared sequence on one step, but an integer range with max <= min takes none.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = splitmix64(x), b = splitmix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // From an all-zero state the shifts and xors would give zero for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::next_u32() {
    std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int; with span 6, a draw of 0x80000000 gives r =
    // 3.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game use and exact for small spans.
    std::uint64_t r = (static_cast<std::uint64_t>(next_u32()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

// Dividing by 2^32 - 1 lets the largest draw give exactly 1.
float Random::value() { return static_cast<float>(next_u32() / 4294967295.0); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
