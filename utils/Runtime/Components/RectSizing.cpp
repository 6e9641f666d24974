/*
 * Turns a wanted length into the `sizeDelta` that gives it, measured against the rectangle from
 * ParentRect().
 */
#include "utils/Runtime/Components/RectSizing.h"

#include <cmath>

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

Engine::Rect RectSizing::ParentRect(const Engine::SceneObject& object)
{
    if (const Engine::SceneObject* parent = object.Parent())
        return parent->WorldRect();
    const Engine::Vec2 canvas = object.GetScene().CanvasSize();
    return {0, 0, canvas.x, canvas.y};
}

void RectSizing::SetSizeWithCurrentAnchors(Engine::SceneObject& object, Axis axis, float size)
{
    if (!std::isfinite(size))
        return;
    const Engine::Rect parent = ParentRect(object);
    Engine::RectLayout& layout = object.Layout();
    // The anchors already span a share of the parent and `sizeDelta` adds the rest: for a size of
    // 300 with anchors 0 and 0.5 in a parent 800 wide it is 300 - 400 = -100.
    if (axis == Axis::Horizontal)
        layout.sizeDelta.x = size - (layout.anchorMax.x - layout.anchorMin.x) * parent.width;
    else
        layout.sizeDelta.y = size - (layout.anchorMax.y - layout.anchorMin.y) * parent.height;
}

}  // namespace Ostrel::Utils
