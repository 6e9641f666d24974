#include "game/Collection/UI/MosaicDisplayUI.h"

#include "game/Collection/UI/MosaicDisplayElementUI.h"
#include "utils/Runtime/SceneObjectExtension.h"

namespace Keyloom::Collection::UI {

void MosaicDisplayUI::OnCreated()
{
    _displayRect = &Object();
}

Engine::Vec2 MosaicDisplayUI::DisplaySize() const
{
    const Engine::SceneObject& rect = _displayRect ? *_displayRect : Object();
    const Engine::Vec2 laidOut = rect.WorldRect().Size();
    // A display made in this frame has not been laid out yet; its own size is what it will get.
    if (laidOut.x > 0 && laidOut.y > 0)
        return laidOut;
    return rect.Layout().sizeDelta;
}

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
    const Engine::Vec2 size = DisplaySize();
    const Interfaces::CollectionGridSize cells = collection.CollectionSize();
    if (cells.x > 0 && cells.y > 0)
        grid->cellSize = {size.x / static_cast<float>(cells.x), size.y / static_cast<float>(cells.y)};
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
