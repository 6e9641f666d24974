#pragma once
// The configuration the collectible unlock scheduler reads: the bounds of the number of won
// puzzles between two puzzles that carry a collectible. Read on demand.

#include <cstdint>

namespace Keyloom::Config::Scopes {

class ICollectibleConfiguration {
public:
    virtual ~ICollectibleConfiguration() = default;

    // Inclusive lower bound of the scheduler's draw.
    virtual std::int32_t MinGamesBetweenCollectibleUnlocks() const = 0;
    // Exclusive upper bound of the same draw; greater than the minimum with sensible defaults.
    virtual std::int32_t MaxGamesBetweenCollectibleUnlocks() const = 0;
};

}  // namespace Keyloom::Config::Scopes
