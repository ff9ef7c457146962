/*
 * Draws numbers from one seeded generator that the current World owns, so results depend on the
 * seed and on the order of calls. An empty range returns before drawing and leaves the sequence
 * where it was.
 */
#include "engine/core/random.h"

#include <utility>

#include "engine/core/world.h"

namespace eng {

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution takes inclusive bounds: range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

int Random::rangeInclusive(int min, int max) {
    if (max < min) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(engine_);
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    // Inclusive of both ends: draw in [0, 1] then scale.
    std::uint32_t bits = engine_();
    // As floats, the largest draw and the divisor both round to 2^32, so unit reaches exactly 1.
    float unit = static_cast<float>(bits) / 4294967295.0f;
    return min + (max - min) * unit;
}

Random& Random::current() { return World::current().random(); }

} // namespace eng
