#pragma once
// The collection screen. Each time it is shown it rebuilds its pages from the current collection
// database and goes back to the first page.

#include "engine/Core/Handle.h"
#include "game/Common/UI/UIPanel.h"

namespace Keyloom::Collection::UI {
class ScrollViewController;
}

namespace Keyloom::Collection {

class CollectionManager;

class CollectionPanelUI : public Common::UI::UIPanel {
public:
    // Scene settings: where the collections shown come from.
    Engine::Handle<CollectionManager> collection;

    void ShowCollection();

protected:
    void OnEnabled() override;

private:
    Engine::Handle<UI::ScrollViewController> _scrollViewController;
};

}  // namespace Keyloom::Collection
