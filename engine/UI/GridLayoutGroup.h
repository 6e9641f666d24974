#pragma once
// Children in a grid of equal cells, filled row by row from the top-left.

#include "engine/UI/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;

    // Columns and rows the children take inside a rectangle of the given size.
    int ColumnCount(const Rect& own, int childCount) const;
    std::vector<Rect> Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const override;
};

}  // namespace Engine
