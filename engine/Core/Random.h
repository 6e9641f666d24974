#pragma once
// The one shared random generator of the game. Its sequence depends only on the seed, on every
// standard library: the distributions are written here rather than taken from <random>, whose
// distributions differ between libstdc++ and libc++.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x6b65796c6f6f6dULL);

    // The generator the whole program shares; seeded once at start-up (--seed).
    static Random& Shared();

    void Seed(std::uint64_t seed);
    // Uniform in [0, n); n must be positive.
    int Next(int n);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    std::uint64_t NextBits();

private:
    std::mt19937_64 _engine;
};

}  // namespace Engine
