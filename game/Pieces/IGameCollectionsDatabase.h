#pragma once
// The collections of the current collection database, and the choice of the collectible that the
// next puzzle carries. Implemented by the unlock scheduler; the puzzle factory asks it once per
// new puzzle.

#include "game/Pieces/IGameCollection.h"

#include <vector>

namespace Keyloom::Pieces {

class IGameCollectionsDatabase {
public:
    virtual ~IGameCollectionsDatabase() = default;

    // The collections of the current database, in designed order. The handles keep their
    // collections alive even if the database is replaced afterwards.
    virtual std::vector<GameCollectionPtr> Collections() const = 0;
    // Sets `collectible` to the collectible that the next puzzle carries and returns true, or
    // sets it to null and returns false when the next puzzle carries none. Advances the
    // scheduler's countdown, so it is called exactly once per new puzzle.
    virtual bool TryGetRandomLockedCollectible(GameCollectiblePtr& collectible) = 0;
};

}  // namespace Keyloom::Pieces
