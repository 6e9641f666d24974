#pragma once
// A designer-made collection: a picture cut into a grid of pieces, one collectible per piece. The
// content is fixed when the collection is made; the only state the game writes is one unlock flag
// per collectible, a boolean preference under CollectionName + "_" + the collectible's Name. The
// key is the plain concatenation with no escaping, so renaming a collection or a collectible in
// the data makes its pieces read as locked again. Nothing is cached: every query reads the flags
// from the store, and an unlock writes at once.
//
// Ownership: a collection always lives in a std::shared_ptr (Create) and owns its collectibles.
// The handles it hands out share ownership of the collection (see IGameCollectible.h), so a
// puzzle still holding a collectible can unlock it after the database has been replaced.

#include "game/Collection/GameCollectible.h"
#include "game/Pieces/IGameCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace Keyloom::Collection {

class GameCollection final : public Pieces::IGameCollection,
                             public std::enable_shared_from_this<GameCollection> {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    // One collectible as the designer describes it; the collection builds the GameCollectible.
    struct CollectibleData {
        std::string fileName;
        std::string icon;
    };

    // Builds the collection and its collectibles, in the given (designed) order. No content
    // checks: GameCollectionDatabase::FromJson validates data that comes from outside.
    static std::shared_ptr<GameCollection> Create(const std::vector<CollectibleData>& collectibles,
                                                  std::string collectionName, std::string collectionDescription,
                                                  Pieces::CollectionGridSize collectionSize);

    GameCollection(ConstructionKey, std::string collectionName, std::string collectionDescription,
                   Pieces::CollectionGridSize collectionSize);
    GameCollection(const GameCollection&) = delete;
    GameCollection& operator=(const GameCollection&) = delete;

    Pieces::CollectionGridSize CollectionSize() const override { return collectionSize; }
    std::vector<Pieces::GameCollectiblePtr> Collectibles() const override;
    // A snapshot: later unlocks do not change a list already returned.
    std::vector<Pieces::GameCollectiblePtr> UnlockedCollectibles() const override;
    std::string CollectionName() const override { return collectionName; }
    std::string CollectionDescription() const override { return collectionDescription; }
    // True for a collection without collectibles; stops at the first locked one.
    bool IsComplete() const override;
    // Uniform over the locked collectibles in list order, drawn with Engine::Random::Shared().
    Pieces::GameCollectiblePtr GetRandomLockedCollectible() const override;
    // Throws std::invalid_argument, writing nothing, with "Collectible does not belong to this
    // collection" for a collectible that is not one of this collection's own objects, and with
    // "Collectible is already unlocked" for one that is.
    void UnlockCollectible(const Pieces::IGameCollectible& collectible) override;

    // Reads the flag of `collectible` (any collectible: only its name is used); a missing flag
    // reads as locked.
    bool IsUnlocked(const Pieces::IGameCollectible& collectible) const;
    // The preference key of a collectible's unlock flag.
    static std::string UnlockKey(const std::string& collectionName, const std::string& collectibleName);

private:
    Pieces::GameCollectiblePtr Handle(const GameCollectible& collectible) const;
    bool Owns(const Pieces::IGameCollectible& collectible) const;

    // Designer data, fixed when the collection is made. The collectibles are held by pointer so
    // that their back pointers and the handles given out never move.
    std::vector<std::unique_ptr<GameCollectible>> collectibles;
    std::string collectionName;
    std::string collectionDescription;
    Pieces::CollectionGridSize collectionSize;
};

}  // namespace Keyloom::Collection
