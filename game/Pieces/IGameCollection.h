#pragma once
// One collection of collectibles, shown as a mosaic of its pieces. Lists are returned by value:
// each call gives the caller its own vector of handles, which the collection never changes
// behind the caller's back (callers never add or remove elements either).

#include "game/Pieces/IGameCollectible.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Keyloom::Pieces {

// The grid of a collection's mosaic.
struct CollectionGridSize {
    std::int32_t x = 0;  // number of columns
    std::int32_t y = 0;  // number of rows

    friend bool operator==(const CollectionGridSize&, const CollectionGridSize&) = default;
};

class IGameCollection {
public:
    virtual ~IGameCollection() = default;

    virtual CollectionGridSize CollectionSize() const = 0;
    // All collectibles in designed order: the order in which the mosaic places its pieces.
    virtual std::vector<GameCollectiblePtr> Collectibles() const = 0;
    // The unlocked collectibles, in the same order as Collectibles().
    virtual std::vector<GameCollectiblePtr> UnlockedCollectibles() const = 0;
    // The name shown to the player; also the prefix of the collection's preference keys.
    virtual std::string CollectionName() const = 0;
    virtual std::string CollectionDescription() const = 0;
    // True when every collectible is unlocked.
    virtual bool IsComplete() const = 0;
    // A uniformly chosen locked collectible, or null when every collectible is unlocked.
    virtual GameCollectiblePtr GetRandomLockedCollectible() const = 0;
    // Marks one collectible of this collection unlocked; changes persisted state.
    virtual void UnlockCollectible(const IGameCollectible& collectible) = 0;
};

using GameCollectionPtr = std::shared_ptr<IGameCollection>;

}  // namespace Keyloom::Pieces
