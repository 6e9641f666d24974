#pragma once
// Children in one row or one column. Along the axis each child keeps its own size (its layout's
// sizeDelta) unless `expand` shares the whole length equally; a child whose size along the axis is
// 0 or less is flexible and takes an equal share of what the others leave. Across the axis
// children fill the group when `fillCross` is set, else keep their size and follow
// `childAlignment`.

#include "engine/UI/LayoutGroup.h"

namespace Engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Vertical;
    float spacing = 0;
    bool expand = false;
    bool fillCross = true;

    std::vector<Rect> Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const override;
};

}  // namespace Engine
