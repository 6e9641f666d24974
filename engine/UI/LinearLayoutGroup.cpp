/*
 * Places children one after another along one axis. A first pass adds up the fixed sizes and
 * counts the flexible children; a second walks a cursor along the axis and emits a rectangle per
 * child. The maths is done in terms of along and across, and turned back into x and y only when a
 * rectangle is stored.
 */
#include "engine/UI/LinearLayoutGroup.h"

#include "engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

std::vector<Rect> LinearLayoutGroup::Arrange(const Rect& own, const std::vector<const SceneObject*>& children) const
{
    std::vector<Rect> rects;
    const auto n = children.size();
    if (n == 0)
        return rects;
    const bool horizontal = direction == Direction::Horizontal;
    const float innerX = own.x + padding.left;
    const float innerY = own.y + padding.top;
    const float innerW = own.width - padding.left - padding.right;
    const float innerH = own.height - padding.top - padding.bottom;
    const float axisLength = horizontal ? innerW : innerH;
    const float crossLength = horizontal ? innerH : innerW;
    const float gaps = spacing * static_cast<float>(n - 1);
    // Each child's length under `expand`: 320 long with 3 children and gaps of 10 gives (320 - 20)
    // / 3 = 100. The early return for no children keeps n - 1 and this division valid.
    const float shared = (axisLength - gaps) / static_cast<float>(n);

    float used = gaps;
    int flexible = 0;
    for (const auto* child : children) {
        const float along = horizontal ? child->Layout().sizeDelta.x : child->Layout().sizeDelta.y;
        if (along > 0)
            used += along;
        else
            ++flexible;
    }
    // With 400 of length, gaps of 10 and sizes 100, 0 and 0, `used` is 120 and each flexible child
    // gets 280 / 2 = 140. When the fixed sizes already fill the axis, flexible children get 0.
    const float flexibleShare = flexible > 0 && axisLength > used ? (axisLength - used) / static_cast<float>(flexible) : 0;
    // Flexible children take up all the free space, so nothing is left for the alignment to shift.
    if (flexible > 0)
        used = std::max(used, axisLength);
    const float axisAlign = horizontal ? childAlignment.x : childAlignment.y;
    float cursor = expand ? 0 : (axisLength - used) * axisAlign;

    rects.reserve(n);
    for (const auto* child : children) {
        const Vec2 size = child->Layout().sizeDelta;
        // This `own` is the child's size along the axis and hides the group's rectangle of the
        // same name.
        const float own = horizontal ? size.x : size.y;
        const float along = expand ? shared : (own > 0 ? own : flexibleShare);
        const float crossSize = fillCross ? crossLength : (horizontal ? size.y : size.x);
        const float crossAlign = horizontal ? childAlignment.y : childAlignment.x;
        const float crossOffset = fillCross ? 0 : (crossLength - crossSize) * crossAlign;
        if (horizontal)
            rects.push_back({innerX + cursor, innerY + crossOffset, along, crossSize});
        else
            rects.push_back({innerX + crossOffset, innerY + cursor, crossSize, along});
        cursor += along + spacing;
    }
    return rects;
}

}  // namespace Engine
