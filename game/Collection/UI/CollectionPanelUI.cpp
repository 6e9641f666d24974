#include "game/Collection/UI/CollectionPanelUI.h"

#include "engine/Core/SceneObject.h"
#include "game/Collection/Interfaces/IGameCollectionsDatabase.h"
#include "game/Collection/UI/ScrollViewController.h"
#include "game/Shell/Game.h"

namespace Keyloom::Collection {

void CollectionPanelUI::OnEnabled()
{
    _scrollViewController = Object().GetComponentInChildren<UI::ScrollViewController>(true);
    ShowCollection();
}

void CollectionPanelUI::ShowCollection()
{
    UI::ScrollViewController* controller = _scrollViewController.Get();
    Interfaces::IGameCollectionsDatabase* database = Shell::Game::Collection();
    if (controller && database)
        controller->ShowCollection(*database);
}

}  // namespace Keyloom::Collection
