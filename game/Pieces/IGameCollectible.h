#pragma once
// One collectible: a piece of a collection's picture that winning a puzzle unlocks. The puzzle
// core, the puzzle factory and the printer see collectibles only through this interface, so they
// can be built before the collection model exists.
//
// Lifetime: collectibles are handed out as `GameCollectiblePtr`, a shared pointer that keeps the
// collectible *and the collection it belongs to* alive. An implementation owns its collectibles
// inside the collection and hands out aliasing pointers that share ownership of the collection
// (`std::shared_ptr<const IGameCollectible>(collectionPtr, &piece)`), so `Collection()` stays
// valid for as long as anyone holds the collectible — also after the collection database has
// been replaced by a newer one (a puzzle created before the replacement still unlocks its piece).
//
// The interfaces stand at the bottom of the game, below the puzzle, which carries a piece; the
// collection model implements them.

#include <memory>
#include <string>

namespace Keyloom::Pieces {

class IGameCollection;

class IGameCollectible {
public:
    virtual ~IGameCollectible() = default;

    // The name shown to the player; also part of the collectible's preference key in the model.
    virtual std::string Name() const = 0;
    // The collectible's piece of the collection picture. For now a picture key: the path of the
    // picture under assets/, e.g. "collections/circuits/0.png"; the UI resolves it to an image.
    virtual std::string Icon() const = 0;
    // The collection this collectible belongs to; valid while this collectible is alive.
    virtual IGameCollection& Collection() const = 0;
    // Whether the player has unlocked it. The model reads the preference store on every call.
    virtual bool IsUnlocked() const = 0;
};

// A collectible handle; null means "no collectible".
using GameCollectiblePtr = std::shared_ptr<const IGameCollectible>;

}  // namespace Keyloom::Pieces
