/*
 * On enabling, looks up the scroll view controller among the panel's children and then hands it
 * the database, in that order, since ShowCollection reads the handle the lookup sets.
 * ShowCollection does nothing while either is missing.
 */
#include "game/Collection/UI/CollectionPanelUI.h"

#include "engine/Core/SceneObject.h"
#include "game/Pieces/IGameCollectionsDatabase.h"
#include "game/Collection/UI/ScrollViewController.h"
#include "game/Collection/CollectionManager.h"

namespace Keyloom::Collection {

void CollectionPanelUI::OnEnabled()
{
    _scrollViewController = Object().GetComponentInChildren<UI::ScrollViewController>(true);
    ShowCollection();
}

void CollectionPanelUI::ShowCollection()
{
    UI::ScrollViewController* controller = _scrollViewController.Get();
    Pieces::IGameCollectionsDatabase* database = collection.Get();
    if (controller && database)
        controller->ShowCollection(*database);
}

}  // namespace Keyloom::Collection
