#pragma once
// One page of the collection browser: the collection it shows.

#include "game/Collection/Interfaces/IGameCollection.h"

namespace Keyloom::Collection::UI {

class ItemData {
public:
    explicit ItemData(Interfaces::GameCollectionPtr gameCollection) : _gameCollection(std::move(gameCollection)) {}

    const Interfaces::GameCollectionPtr& GameCollection() const { return _gameCollection; }

private:
    Interfaces::GameCollectionPtr _gameCollection;
};

}  // namespace Keyloom::Collection::UI
