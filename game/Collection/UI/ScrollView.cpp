/*
 * Keeps the selected index in the context shared with the cells, redraws them when it changes and
 * passes the new index to one callback.
 */
#include "game/Collection/UI/ScrollView.h"

namespace Keyloom::Collection::UI {

void ScrollView::Initialize()
{
    Context().OnCellClicked = [this](int index) { SelectCell(index); };
    if (Engine::Scroller* strip = scroller.Get()) {
        _subscriptions.push_back(strip->OnValueChanged.SubscribeScoped([this](float position) { UpdatePosition(position); }));
        _subscriptions.push_back(strip->OnSelectionChanged.SubscribeScoped([this](int index) { UpdateSelection(index); }));
    }
}

void ScrollView::UpdateData(std::vector<ItemData> items)
{
    // Counted first, because the move below leaves the vector's contents unspecified.
    const int count = static_cast<int>(items.size());
    UpdateContents(std::move(items));
    if (Engine::Scroller* strip = scroller.Get())
        strip->SetTotalCount(count);
}

void ScrollView::SelectCell(int index, std::function<void()> onComplete)
{
    // A refused index never runs onComplete: with 3 items, next from 2 asks for 3 and nothing
    // happens.
    if (index < 0 || index >= ItemCount() || index == Context().SelectedIndex)
        return;
    // Selected before the scroll starts, so a later report of the same index from the scroller
    // returns early and the callback runs once.
    UpdateSelection(index);
    if (Engine::Scroller* strip = scroller.Get())
        strip->ScrollTo(index, SelectionScrollSeconds, Engine::Ease::OutCubic, std::move(onComplete));
}

void ScrollView::UpdateSelection(int index)
{
    if (index == Context().SelectedIndex)
        return;
    Context().SelectedIndex = index;
    Refresh();
    if (_onSelectionChanged)
        _onSelectionChanged(index);
}

}  // namespace Keyloom::Collection::UI
