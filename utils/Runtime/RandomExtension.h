#pragma once
// Helpers on a pseudo-random generator.

#include "engine/Core/Random.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Ostrel::Utils {

class RandomExtension {
public:
    RandomExtension() = delete;

    // Fisher-Yates from the end, in place: with n the length, while n > 1: k = rng.Next(n),
    // n = n - 1, swap the elements at n and k. The same generator state gives the same order on
    // every standard library.
    template <typename Container>
    static void Shuffle(Engine::Random& rng, Container& array)
    {
        using std::swap;
        const std::size_t size = array.size();
        if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("RandomExtension::Shuffle: too many elements for the generator");
        int n = static_cast<int>(size);
        while (n > 1) {
            const int k = rng.Next(n);
            --n;
            swap(array[static_cast<std::size_t>(n)], array[static_cast<std::size_t>(k)]);
        }
    }
};

}  // namespace Ostrel::Utils
