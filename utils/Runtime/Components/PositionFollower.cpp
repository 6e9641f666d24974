/*
 * Finds the anchored position that brings this object's pivot to the target: it resolves the
 * layout as if unmoved, sees where the pivot lands and stores the distance left.
 */
#include "utils/Runtime/Components/PositionFollower.h"

#include <cmath>

#include "utils/Runtime/Components/RectSizing.h"

namespace Ostrel::Utils {

Engine::Vec2 PositionFollower::PivotPoint(const Engine::SceneObject& object)
{
    const Engine::Rect& r = object.WorldRect();
    const Engine::Vec2 pivot = object.Layout().pivot;
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

void PositionFollower::OnUpdate(float)
{
    const Engine::SceneObject* followed = followedObject.Get();
    if (!followed)
        return;
    const Engine::Vec2 target = PivotPoint(*followed) + Engine::Vec2{offset.x, offset.y};
    // Where the pivot lands with no anchored position, inside the parent as it was laid out.
    Engine::RectLayout layout = Object().Layout();
    // Cleared on a copy, so the object keeps its present position if the result is rejected below.
    layout.anchoredPosition = {0, 0};
    const Engine::Rect unmoved = layout.Resolve(RectSizing::ParentRect(Object()));
    const Engine::Vec2 rest{unmoved.x + layout.pivot.x * unmoved.width, unmoved.y + layout.pivot.y * unmoved.height};
    // With the target at x 300 and the pivot resting at x 120 this is 180, whatever the position
    // was before.
    const Engine::Vec2 moved = target - rest;
    if (std::isfinite(moved.x) && std::isfinite(moved.y))
        Object().Layout().anchoredPosition = moved;
}

}  // namespace Ostrel::Utils
