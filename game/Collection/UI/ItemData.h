#pragma once
// One page of the collection browser: the collection it shows.

#include "game/Pieces/IGameCollection.h"

namespace Keyloom::Collection::UI {

class ItemData {
public:
    explicit ItemData(Pieces::GameCollectionPtr gameCollection) : _gameCollection(std::move(gameCollection)) {}

    const Pieces::GameCollectionPtr& GameCollection() const { return _gameCollection; }

private:
    Pieces::GameCollectionPtr _gameCollection;
};

}  // namespace Keyloom::Collection::UI
