#include "game/Collection/UI/MosaicDisplayUI.h"

#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "utils/Runtime/SceneObjectExtension.h"

#include <algorithm>

namespace Keyloom::Collection::UI {

std::vector<MosaicDisplayElementUI*> MosaicDisplayUI::Elements() const
{
    std::vector<MosaicDisplayElementUI*> elements;
    for (const auto& element : _elements)
        if (MosaicDisplayElementUI* live = element.Get())
            elements.push_back(live);
    return elements;
}

void MosaicDisplayUI::Clear()
{
    // The old pieces go at the end of the frame; until then they must not answer to the names
    // of the new ones.
    for (MosaicDisplayElementUI* element : Elements())
        element->Object().SetName("MosaicPiece");
    _elements.clear();
    if (Engine::GridLayoutGroup* grid = gridLayout.Get())
        Ostrel::Utils::SceneObjectExtension::DestroyAllChildren(grid->Object());
}

void MosaicDisplayUI::SpawnMosaic(const Pieces::IGameCollection& collection)
{
    Engine::GridLayoutGroup* grid = gridLayout.Get();
    if (!grid || !elementTemplate)
        return;
    // The collection's columns and rows both fit the display, the pieces square: a collection
    // taller than wide is as high as the display and narrower, centred by the grid's alignment.
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = std::max(1, collection.CollectionSize().x);
    if (Ostrel::Utils::GridAutoResizer* resizer = gridResizer.Get()) {
        resizer->columns = collection.CollectionSize().x;
        resizer->rows = std::max(1, collection.CollectionSize().y);
        // Sized now too, so the pieces made below do not show at the old size for a frame.
        resizer->Resize();
    }
    for (const auto& collectible : collection.Collectibles()) {
        MosaicDisplayElementUI& element = elementTemplate(grid->Object());
        element.SetCollectible(collectible);
        _elements.emplace_back(&element);
    }
}

void MosaicDisplayUI::ShowFull(const Pieces::IGameCollection& collection)
{
    Clear();
    SpawnMosaic(collection);
    for (auto* element : Elements())
        element->Show();
}

void MosaicDisplayUI::ShowUnlockedOnly(const Pieces::IGameCollection& collection)
{
    Clear();
    SpawnMosaic(collection);
    for (auto* element : Elements())
        element->ShowIfUnlocked();
}

void MosaicDisplayUI::ShowNewCollectible(const Pieces::GameCollectiblePtr& collectible)
{
    if (!collectible)
        return;
    Clear();
    SpawnMosaic(collectible->Collection());
    for (auto* element : Elements()) {
        if (element->Collectible().get() == collectible.get())
            element->ShowNew();
        else
            element->ShowIfUnlocked();
    }
}

}  // namespace Keyloom::Collection::UI
