#include "game/Collection/UI/MosaicDisplayUI.h"

#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "utils/Runtime/SceneObjectExtension.h"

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
    _elements.clear();
    if (Engine::GridLayoutGroup* grid = gridLayout.Get())
        Ostrel::Utils::SceneObjectExtension::DestroyAllChildren(grid->Object());
}

void MosaicDisplayUI::SpawnMosaic(const Interfaces::IGameCollection& collection)
{
    Engine::GridLayoutGroup* grid = gridLayout.Get();
    if (!grid || !elementTemplate)
        return;
    if (Ostrel::Utils::GridAutoResizer* resizer = gridResizer.Get()) {
        resizer->columns = collection.CollectionSize().x;
        // Sized now too, so the pieces made below do not show at the old size for a frame.
        resizer->Resize();
    }
    for (const auto& collectible : collection.Collectibles()) {
        MosaicDisplayElementUI& element = elementTemplate(grid->Object());
        element.SetCollectible(collectible);
        _elements.emplace_back(&element);
    }
}

void MosaicDisplayUI::ShowFull(const Interfaces::IGameCollection& collection)
{
    Clear();
    SpawnMosaic(collection);
    for (auto* element : Elements())
        element->Show();
}

void MosaicDisplayUI::ShowUnlockedOnly(const Interfaces::IGameCollection& collection)
{
    Clear();
    SpawnMosaic(collection);
    for (auto* element : Elements())
        element->ShowIfUnlocked();
}

void MosaicDisplayUI::ShowNewCollectible(const Interfaces::GameCollectiblePtr& collectible)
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
