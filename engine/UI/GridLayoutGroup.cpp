/*
 * Works out a grid of equal cells for a group's children. Arrange asks ColumnCount for the
 * columns, derives the rows from them, places the whole block by the alignment and then gives out
 * cells by index.
 */
#include "engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int GridLayoutGroup::ColumnCount(const Rect& own, int childCount) const
{
    if (childCount <= 0)
        return 0;
    const int count = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return count;
    case Constraint::FixedRowCount:
        // Rounds up so that no child is left without a column: 7 children over 3 rows give (7 + 2)
        // / 3 = 3 columns.
        return (childCount + count - 1) / count;
    case Constraint::Flexible:
        break;
    }
    const float inner = own.width - padding.left - padding.right;
    const float pitch = cellSize.x + spacing.x;
    // The last column has no gap after it, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    int fit = pitch > 0 ? static_cast<int>(std::floor((inner + spacing.x) / pitch)) : childCount;
    return std::clamp(fit, 1, childCount);
}

std::vector<Rect> GridLayoutGroup::Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const
{
    std::vector<Rect> rects;
    const int n = static_cast<int>(children.size());
    if (n == 0)
        return rects;
    const int columns = ColumnCount(own, n);
    const int rows = (n + columns - 1) / columns;
    const float usedWidth = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedHeight = rows * cellSize.y + (rows - 1) * spacing.y;
    const float innerWidth = own.width - padding.left - padding.right;
    const float innerHeight = own.height - padding.top - padding.bottom;
    // The block counts all its columns, even those a short single row leaves empty. When it is
    // larger than the inner area the difference is negative, and an alignment of 0.5 lets it stick
    // out equally on both sides.
    const float startX = own.x + padding.left + (innerWidth - usedWidth) * childAlignment.x;
    const float startY = own.y + padding.top + (innerHeight - usedHeight) * childAlignment.y;
    rects.reserve(children.size());
    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        rects.push_back({startX + column * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y});
    }
    return rects;
}

}  // namespace Engine
