#pragma once
// The collection browser's strip: one page per collection. A drag that settles on another page, a
// tap on a page and the previous and next buttons all end in the same selection update; only
// programmatic selections (taps and buttons) animate the strip, in 0.35 s with an out-cubic ease.

#include <functional>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Scroller.h"
#include "game/Collection/UI/Context.h"
#include "game/Collection/UI/ItemData.h"

namespace Keyloom::Collection::UI {

class ScrollView : public Engine::ScrollView<ItemData, Context> {
public:
    static constexpr float SelectionScrollSeconds = 0.35f;

    // Scene setting; the cell template is the base's `cellTemplate`.
    Engine::Handle<Engine::Scroller> scroller;

    std::int32_t SelectedIndex() const { return Context().SelectedIndex; }

    void UpdateData(std::vector<ItemData> items);
    void OnSelectionChanged(std::function<void(int)> callback) { _onSelectionChanged = std::move(callback); }
    void SelectNextCell() { SelectCell(SelectedIndex() + 1); }
    void SelectPrevCell() { SelectCell(SelectedIndex() - 1); }
    void SelectCell(int index) { SelectCell(index, {}); }
    void SelectCell(int index, std::function<void()> onComplete);
    void UpdateSelection(int index);

protected:
    void Initialize() override;

private:
    std::function<void(int)> _onSelectionChanged;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Collection::UI
