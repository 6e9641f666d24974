#pragma once
// Helpers on arrays: any container with size() and operator[] (std::vector, std::array, ...).

#include "engine/Core/Random.h"
#include "utils/Runtime/RandomExtension.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>

namespace Ostrel::Utils {

class ArrayExtension {
public:
    ArrayExtension() = delete;

    // An element chosen uniformly with the shared generator (Engine::Random::Shared(), seeded by
    // --seed); std::out_of_range (the index error) for an empty array.
    template <typename Container>
    static auto& Random(Container& array)
    {
        if (array.size() == 0)
            throw std::out_of_range("ArrayExtension::Random: the array is empty");
        if (array.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("ArrayExtension::Random: too many elements for the generator");
        const int index = Engine::Random::Shared().Next(static_cast<int>(array.size()));
        return array[static_cast<std::size_t>(index)];
    }

    // Shuffles in place with a new generator seeded from the system's entropy source, so the
    // order differs from run to run and does not follow --seed.
    template <typename Container>
    static void Shuffle(Container& array)
    {
        std::random_device entropy;
        const auto seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
        Engine::Random rng(seed);
        RandomExtension::Shuffle(rng, array);
    }
};

}  // namespace Ostrel::Utils
