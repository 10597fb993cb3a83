#pragma once
// The one shared uniform generator. The game never seeds it; tests and --seed may.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static void seed(std::uint64_t s);
    static std::mt19937_64& generator();
};

} // namespace platform
