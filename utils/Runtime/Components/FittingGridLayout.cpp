/*
 * Tries column counts from one upward and gives every child a cell of one shared size. Arrange()
 * takes the count from Columns() and the height from CellHeight(); Columns() judges each count
 * with the same CellHeight(), so choice and placement agree. Nothing is kept between calls.
 */
#include "utils/Runtime/Components/FittingGridLayout.h"

#include <algorithm>

namespace Ostrel::Utils {

float FittingGridLayout::CellHeight(float innerHeight, std::size_t childCount, int columns) const
{
    // Rounds up, so a part-filled last row counts: 7 children in 3 columns make (7 + 2) / 3 = 3
    // rows. Callers must pass at least 1 for both counts, or a division by zero follows.
    const auto rows = static_cast<float>((childCount + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    return std::min(maxCellHeight, (innerHeight - spacing.y * (rows - 1)) / rows);
}

int FittingGridLayout::Columns(const Engine::Rect& own, std::size_t childCount) const
{
    const float innerH = own.height - padding.top - padding.bottom;
    const int most = std::max(1, maxColumns);
    if (childCount == 0)
        return 1;
    // The largest count is not tested: it is the fallback, even if its rows are too low.
    for (int columns = 1; columns < most; ++columns)
        if (CellHeight(innerH, childCount, columns) >= minCellHeight)
            return columns;
    return most;
}

std::vector<Engine::Rect> FittingGridLayout::Arrange(const Engine::Rect& own, const std::vector<const Engine::SceneObject*>& children) const
{
    std::vector<Engine::Rect> rects;
    if (children.empty())
        return rects;
    const int columns = Columns(own, children.size());
    const float innerW = own.width - padding.left - padding.right;
    const float innerH = own.height - padding.top - padding.bottom;
    // Paddings and gaps larger than the rectangle would make a size negative; such cells shrink to
    // zero.
    const float width = std::max(0.f, (innerW - spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns));
    const float height = std::max(0.f, CellHeight(innerH, children.size(), columns));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto column = static_cast<float>(i % static_cast<std::size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<std::size_t>(columns));
        rects.push_back({own.x + padding.left + column * (width + spacing.x), own.y + padding.top + row * (height + spacing.y), width, height});
    }
    return rects;
}

}  // namespace Ostrel::Utils
