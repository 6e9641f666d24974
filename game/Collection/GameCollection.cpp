/*
 * Builds a collection with its pieces and answers which of them are unlocked. No unlock state is
 * cached: every query goes through IsUnlocked to a stored flag whose key is made of the
 * collection's and the piece's names. Pieces leave the class only through Handle, which ties their
 * lifetime to the whole collection.
 */
#include "game/Collection/GameCollection.h"

#include "engine/Core/Random.h"
#include "utils/Runtime/Prefs/BoolPref.h"

#include <stdexcept>
#include <utility>

namespace Keyloom::Collection {

using Pieces::GameCollectiblePtr;
using Ostrel::Utils::Prefs::BoolPref;

std::shared_ptr<GameCollection> GameCollection::Create(const std::vector<CollectibleData>& collectibles,
                                                       std::string collectionName, std::string collectionDescription,
                                                       Pieces::CollectionGridSize collectionSize)
{
    // The collection must exist before its pieces, which take its address, and must be held by a
    // shared_ptr, or shared_from_this in Handle would throw.
    auto collection = std::make_shared<GameCollection>(ConstructionKey{}, std::move(collectionName),
                                                       std::move(collectionDescription), collectionSize);
    collection->collectibles.reserve(collectibles.size());
    for (const auto& data : collectibles)
        collection->collectibles.push_back(std::make_unique<GameCollectible>(data.fileName, data.icon, collection.get()));
    return collection;
}

GameCollection::GameCollection(ConstructionKey, std::string collectionName, std::string collectionDescription,
                               Pieces::CollectionGridSize collectionSize)
    : collectionName(std::move(collectionName)),
      collectionDescription(std::move(collectionDescription)),
      collectionSize(collectionSize)
{
}

std::vector<GameCollectiblePtr> GameCollection::Collectibles() const
{
    std::vector<GameCollectiblePtr> all;
    all.reserve(collectibles.size());
    for (const auto& collectible : collectibles)
        all.push_back(Handle(*collectible));
    return all;
}

std::vector<GameCollectiblePtr> GameCollection::UnlockedCollectibles() const
{
    std::vector<GameCollectiblePtr> unlocked;
    for (const auto& collectible : collectibles)
        if (IsUnlocked(*collectible))
            unlocked.push_back(Handle(*collectible));
    return unlocked;
}

// A collection without pieces counts as complete.
bool GameCollection::IsComplete() const
{
    for (const auto& collectible : collectibles)
        if (!IsUnlocked(*collectible))
            return false;
    return true;
}

GameCollectiblePtr GameCollection::GetRandomLockedCollectible() const
{
    std::vector<const GameCollectible*> locked;
    for (const auto& collectible : collectibles)
        if (!IsUnlocked(*collectible))
            locked.push_back(collectible.get());
    // A complete or empty collection gives null, which also keeps the draw below from being made
    // over zero pieces.
    if (locked.empty())
        return nullptr;
    const int index = Engine::Random::Shared().Next(static_cast<int>(locked.size()));
    return Handle(*locked[static_cast<std::size_t>(index)]);
}

void GameCollection::UnlockCollectible(const Pieces::IGameCollectible& collectible)
{
    // Ownership is tested before anything else, so a foreign piece never has its name joined to
    // this collection's in a key.
    if (!Owns(collectible))
        throw std::invalid_argument("Collectible does not belong to this collection");
    if (collectible.IsUnlocked())
        throw std::invalid_argument("Collectible is already unlocked");
    BoolPref(UnlockKey(collectionName, collectible.Name())).Value(true);
}

bool GameCollection::IsUnlocked(const Pieces::IGameCollectible& collectible) const
{
    return BoolPref(UnlockKey(collectionName, collectible.Name())).Value();
}

std::string GameCollection::UnlockKey(const std::string& collectionName, const std::string& collectibleName)
{
    // "Birds" and "Owl" give "Birds_Owl". Renaming either one points to a different flag, and the
    // piece's earlier unlock is no longer found.
    return collectionName + "_" + collectibleName;
}

GameCollectiblePtr GameCollection::Handle(const GameCollectible& collectible) const
{
    // The aliasing constructor shares ownership of the collection while pointing at the piece, so
    // a handle stays valid even after the database drops the collection.
    return GameCollectiblePtr(shared_from_this(), &collectible);
}

bool GameCollection::Owns(const Pieces::IGameCollectible& collectible) const
{
    // Compares addresses, not names: an equally named piece from another copy of the collection is
    // not owned here.
    for (const auto& own : collectibles)
        if (own.get() == &collectible)
            return true;
    return false;
}

}  // namespace Keyloom::Collection
