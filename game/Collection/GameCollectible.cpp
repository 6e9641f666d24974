/*
 * Ties a piece to its owner: it refuses to exist without a collection, then answers questions
 * about its unlock state by passing itself back to that collection, which builds the flag's key
 * from the piece's name.
 */
#include "game/Collection/GameCollectible.h"

#include "game/Collection/GameCollection.h"

#include <stdexcept>
#include <utility>

namespace Keyloom::Collection {

GameCollectible::GameCollectible(std::string fileName, std::string icon, GameCollection* collection)
    : fileName(std::move(fileName)), icon(std::move(icon)), collection(collection)
{
    if (!collection)
        throw std::invalid_argument("GameCollectible: a collectible needs the collection it belongs to");
}

Keyloom::Pieces::IGameCollection& GameCollectible::Collection() const
{
    return *collection;
}

bool GameCollectible::IsUnlocked() const
{
    return collection->IsUnlocked(*this);
}

}  // namespace Keyloom::Collection
