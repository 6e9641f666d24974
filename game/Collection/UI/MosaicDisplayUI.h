#pragma once
// A collection's picture rebuilt from its pieces on a grid of the collection's size: unlocked
// pieces revealed, locked ones covered. Every show operation rebuilds the whole mosaic: the old
// pieces are destroyed at the end of the frame and new ones made from the template, since the unlock
// flags, not the pieces, are the truth. The cells' size is the grid resizer's job: the mosaic
// tells it how many columns and rows the collection has, so the pieces stay square and inside the
// display at any shape; the grid keeps to the collection's columns.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/GridLayoutGroup.h"
#include "game/Pieces/IGameCollection.h"
#include "utils/Runtime/Components/GridAutoResizer.h"

namespace Keyloom::Collection::UI {

class MosaicDisplayElementUI;

class MosaicDisplayUI : public Engine::Component {
public:
    // Builds one piece under the grid's object and returns it.
    using ElementTemplate = std::function<MosaicDisplayElementUI&(Engine::SceneObject& parent)>;

    // Scene settings.
    ElementTemplate elementTemplate;
    Engine::Handle<Engine::GridLayoutGroup> gridLayout;
    Engine::Handle<Ostrel::Utils::GridAutoResizer> gridResizer;

    void ShowFull(const Pieces::IGameCollection& collection);
    void ShowUnlockedOnly(const Pieces::IGameCollection& collection);
    void ShowNewCollectible(const Pieces::GameCollectiblePtr& collectible);

    void Clear();
    void SpawnMosaic(const Pieces::IGameCollection& collection);

    // The pieces now shown, in collectible order.
    std::vector<MosaicDisplayElementUI*> Elements() const;

private:
    std::vector<Engine::Handle<MosaicDisplayElementUI>> _elements;
};

}  // namespace Keyloom::Collection::UI
