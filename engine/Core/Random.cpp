/*
 * Turns raw 64-bit draws into bounded integers and floats; each draw advances the engine, so
 * results depend on the order of calls as well as the seed.
 */
#include "engine/Core/Random.h"

#include <limits>
#include <stdexcept>

namespace Engine {

Random::Random(std::uint64_t seed) : _engine(seed) {}

Random& Random::Shared()
{
    static Random shared;
    return shared;
}

void Random::Seed(std::uint64_t seed) { _engine.seed(seed); }

std::uint64_t Random::NextBits() { return _engine(); }

int Random::Next(int n)
{
    if (n <= 0)
        throw std::out_of_range("Random::Next needs a positive bound");
    // Rejection sampling keeps the draw unbiased.
    const auto bound = static_cast<std::uint64_t>(n);
    // The largest multiple of `bound` that fits: for 10 the maximum ends in 615 and the limit in
    // 610, so draws from there up are repeated.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t bits;
    do {
        bits = _engine();
    } while (bits >= limit);
    return static_cast<int>(bits % bound);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because the distance between two ints can exceed an int.
    const long long span = static_cast<long long>(maxExclusive) - minInclusive;
    if (span > std::numeric_limits<int>::max())
        return static_cast<int>(minInclusive + static_cast<long long>(NextBits() % static_cast<std::uint64_t>(span)));
    return minInclusive + Next(static_cast<int>(span));
}

float Random::Value()
{
    // 24 bits of the draw over 2^24 - 1 reach both 0 and 1 exactly.
    constexpr std::uint64_t mask = (1u << 24) - 1;
    return static_cast<float>(_engine() & mask) / static_cast<float>(mask);
}

}  // namespace Engine
