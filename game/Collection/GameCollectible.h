#pragma once
// One piece of a collection's picture, as designer data: its name, its picture key and the
// collection it belongs to. It holds no state of its own; whether it is unlocked is a flag in the
// preference store that its collection reads on every call.
//
// A collectible lives inside its GameCollection, which creates it and owns it; the back pointer is
// never null and stays valid for the collectible's whole life. Outside code holds collectibles
// only through the aliasing handles of GameCollection, which keep the collection alive.

#include "game/Pieces/IGameCollectible.h"

#include <string>

namespace Keyloom::Collection {

class GameCollection;

class GameCollectible final : public Pieces::IGameCollectible {
public:
    // Throws std::invalid_argument if `collection` is null.
    GameCollectible(std::string fileName, std::string icon, GameCollection* collection);
    GameCollectible(const GameCollectible&) = delete;
    GameCollectible& operator=(const GameCollectible&) = delete;

    std::string Name() const override { return fileName; }
    std::string Icon() const override { return icon; }
    Keyloom::Pieces::IGameCollection& Collection() const override;
    // Asks the owning collection, which reads the preference store.
    bool IsUnlocked() const override;

private:
    // Designer data, fixed at construction.
    std::string fileName;
    std::string icon;
    GameCollection* collection;
};

}  // namespace Keyloom::Collection
