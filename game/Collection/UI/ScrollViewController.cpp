/*
 * Connects the browser's buttons, its strip of pages and the detail panel. OnStarted subscribes
 * the buttons and hands the strip two callbacks, one for a tapped piece and one for a changed
 * page. ShowCollection then supplies the pages, and OnSelectionChanged uses the collections kept
 * there to decide which of the two paging buttons can be pressed.
 */
#include "game/Collection/UI/ScrollViewController.h"

#include "game/Collection/UI/PieceDetailUI.h"
#include "game/Collection/UI/ScrollView.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Keyboard/KeyboardWriter.h"

namespace Keyloom::Collection::UI {

void ScrollViewController::OnStarted()
{
    // The button callbacks capture this copy of the handle and test it on each click, so a click
    // after the strip is gone does nothing.
    const Engine::Handle<ScrollView> view = scrollView;
    if (Engine::Button* button = prevCellButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([view] {
            if (view)
                view->SelectPrevCell();
        }));
    if (Engine::Button* button = nextCellButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([view] {
            if (view)
                view->SelectNextCell();
        }));
    if (Engine::Button* button = homeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] { OnHomeButtonClicked(); }));
    if (ScrollView* target = scrollView.Get()) {
        target->Context().OnPieceClicked = [detail = pieceDetail](const Pieces::GameCollectiblePtr& piece) {
            if (PieceDetailUI* panel = detail.Get())
                panel->ShowPiece(piece);
        };
        target->OnSelectionChanged([this](int index) { OnSelectionChanged(index); });
        // Runs the handler once by hand for the page already selected, without waiting for a
        // change to be reported.
        OnSelectionChanged(target->SelectedIndex());
    }
}

void ScrollViewController::ShowCollection(const Pieces::IGameCollectionsDatabase& collectionDatabase)
{
    // A detail left open from an earlier visit would otherwise lie over the rebuilt pages; the
    // duration of 0 leaves no transition to wait for.
    if (PieceDetailUI* panel = pieceDetail.Get(); panel && panel->IsShowing())
        panel->Hide(0);
    // Stored before the strip is touched, because OnSelectionChanged compares the index with the
    // size of this list.
    _fileCollections = collectionDatabase.Collections();
    std::vector<ItemData> items;
    items.reserve(_fileCollections.size());
    for (const auto& collection : _fileCollections)
        items.emplace_back(collection);
    if (ScrollView* target = scrollView.Get()) {
        target->UpdateData(std::move(items));
        target->SelectCell(0);
    }
}

void ScrollViewController::OnSelectionChanged(int index)
{
    if (Engine::Button* button = prevCellButton.Get())
        button->interactable = index != 0;
    // Next is off on the last page: with three collections, index 2 gives 3, equal to the size,
    // while index 1 gives 2 and leaves the button on.
    if (Engine::Button* button = nextCellButton.Get())
        // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): a cell index is far from the int limit.
        button->interactable = static_cast<std::size_t>(index + 1) != _fileCollections.size();
}

void ScrollViewController::OnHomeButtonClicked()
{
    if (PieceDetailUI* panel = pieceDetail.Get(); panel && panel->IsShowing())
        panel->Hide();
    // The menu is asked for directly, so leaving the browser does not depend on the keyboard
    // writer being there to type the word.
    if (Common::UI::IScreenNavigator* navigator = screens.Get())
        navigator->ShowMenu();
    if (Keyboard::KeyboardWriter* writer = keyboardWriter.Get())
        writer->Write("home");
}

}  // namespace Keyloom::Collection::UI
