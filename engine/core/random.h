#pragma once
// Seedable random numbers, so that headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    /// min <= n < maxExclusive; returns min when the range is empty.
    int range(int min, int maxExclusive);
    /// min <= n <= max (either order).
    int rangeInclusive(int min, int max);
    /// min <= x <= max (either order).
    float range(float min, float max);
    /// 0 <= x <= 1.
    float value() { return range(0.0f, 1.0f); }
    bool chance(float probability) { return value() < probability; }

    static Random& current();

private:
    std::mt19937 engine_;
};

} // namespace eng
