/*
 * Draws ints and floats from one shared Mersenne Twister, created on first use, so each draw moves
 * the sequence on for the others.
 */
#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::seed(std::uint64_t s) { generator().seed(s); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Its bounds are both inclusive, so Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(generator());
}

float Random::value() { return Range(0.0f, 1.0f); }

} // namespace platform
