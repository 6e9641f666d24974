/*
 * Turns a scroll position in items into placed cells, drawn from a pool that is reused as items
 * come and go. UpdatePosition and Refresh both end in Place, which works out the visible items,
 * releases cells whose item left, then finds, reuses or creates a cell for each visible item. A
 * cell is bound when it takes on an item, and Refresh also rebinds those that kept theirs.
 */
#include "engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ScrollViewBase::EnsureInitialized()
{
    if (_initialized)
        return;
    // Set before the call, so an Initialize that leads back here does not run twice.
    _initialized = true;
    Initialize();
}

void ScrollViewBase::UpdatePosition(float position)
{
    _position = position;
    Place(false);
}

void ScrollViewBase::Refresh()
{
    Place(true);
}

std::vector<ScrollCellBase*> ScrollViewBase::Cells() const
{
    std::vector<ScrollCellBase*> cells;
    for (const auto& cell : _cells)
        if (ScrollCellBase* live = cell.Get())
            cells.push_back(live);
    return cells;
}

void ScrollViewBase::Place(bool rebindAll)
{
    // The loops below dereference every handle, so those whose cell is gone must leave first.
    std::erase_if(_cells, [](const Handle<ScrollCellBase>& cell) { return !cell; });
    const int count = Count();
    // Items whose cell would touch the visible area: one interval of margin on either side.
    std::vector<int> visible;
    if (cellInterval > 0) {
        // With interval 0.7, offset 0.5 and position 0, reach is about 2.43 and the candidates are
        // items 0 to 4 at most; the exact test in the loop keeps 0 and 1, at 0.5 and 1.2, and
        // rejects 2 at 1.9.
        const float reach = (1.f + cellInterval) / cellInterval;
        const int first = std::max(0, static_cast<int>(std::floor(_position - scrollOffset / cellInterval - reach)));
        const int last = std::min(count - 1, static_cast<int>(std::ceil(_position + (1 - scrollOffset) / cellInterval + reach)));
        for (int i = first; i <= last; ++i) {
            const float at = scrollOffset + (static_cast<float>(i) - _position) * cellInterval;
            if (at > -cellInterval && at < 1 + cellInterval)
                visible.push_back(i);
        }
    }
    // Free the cells whose item left the visible range.
    for (auto& handle : _cells) {
        ScrollCellBase& cell = *handle;
        // Releasing before the assignment loop lets an item scrolling in take such a cell during
        // the same pass.
        if (cell._index >= 0 && std::find(visible.begin(), visible.end(), cell._index) == visible.end()) {
            cell._index = -1;
            cell.Object().SetActive(false);
        }
    }
    SceneObject& parent = content ? *content : Object();
    for (int index : visible) {
        ScrollCellBase* cell = nullptr;
        for (auto& handle : _cells)
            if (handle->_index == index)
                cell = handle.Get();
        bool bind = rebindAll;
        if (!cell) {
            for (auto& handle : _cells)
                if (handle->_index < 0) {
                    cell = handle.Get();
                    break;
                }
            if (!cell) {
                cell = &CreateCell(parent);
                _cells.emplace_back(cell);
            }
            cell->_index = index;
            bind = true;
        }
        if (!cell->_initialized) {
            cell->_initialized = true;
            cell->Initialize();
        }
        const float at = scrollOffset + (static_cast<float>(index) - _position) * cellInterval;
        RectLayout& layout = cell->Object().Layout();
        layout.anchorMin.x = layout.anchorMax.x = at;
        layout.pivot.x = 0.5f;
        layout.anchoredPosition.x = 0;
        cell->Object().SetActive(true);
        if (bind)
            BindCell(*cell, index);
        cell->UpdatePosition(at);
    }
}

}  // namespace Engine
