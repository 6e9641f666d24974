#pragma once
// The collection browser's buttons and its data: previous, next and home, and the pages rebuilt
// from the collection database each time the screen opens; a tap on a piece of the shown page
// opens its detail.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "game/Pieces/IGameCollectionsDatabase.h"

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Keyboard {
class KeyboardWriter;
}

namespace Keyloom::Collection::UI {

class PieceDetailUI;
class ScrollView;

class ScrollViewController : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<ScrollView> scrollView;
    Engine::Handle<Engine::Button> prevCellButton;
    Engine::Handle<Engine::Button> nextCellButton;
    Engine::Handle<Engine::Button> homeButton;
    Engine::Handle<PieceDetailUI> pieceDetail;
    Engine::Handle<Keyboard::KeyboardWriter> keyboardWriter;
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    void ShowCollection(const Pieces::IGameCollectionsDatabase& collectionDatabase);
    void OnSelectionChanged(int index);
    void OnHomeButtonClicked();

protected:
    void OnStarted() override;

private:
    std::vector<Pieces::GameCollectionPtr> _fileCollections;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Collection::UI
