/*
 * Converts points between screen and world, both ways from one scale: the view's height, 2 ×
 * orthographicSize, spread over the screen's height.
 */
#include "engine/Core/Camera.h"

namespace Engine {
namespace {
bool HasArea(Vec2 screen) { return screen.x > 0 && screen.y > 0; }
}  // namespace

float Camera::ViewWidth(Vec2 screenSize) const
{
    return HasArea(screenSize) ? 2 * orthographicSize * screenSize.x / screenSize.y : 0;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint, Vec2 screenSize) const
{
    if (!HasArea(screenSize))
        return position;
    const float unitsPerPixel = 2 * orthographicSize / screenSize.y;
    // Subtracting y flips the axis: at size 5 on a 1080-high screen, y = 0 lands 5 units above
    // `position`.
    return {position.x + (screenPoint.x - screenSize.x / 2) * unitsPerPixel,
            position.y - (screenPoint.y - screenSize.y / 2) * unitsPerPixel};
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint, Vec2 screenSize) const
{
    // Unlike ScreenToWorld, this divides by the size, so zero must be caught too.
    if (!HasArea(screenSize) || orthographicSize == 0)
        return {0, 0};
    const float pixelsPerUnit = screenSize.y / (2 * orthographicSize);
    return {screenSize.x / 2 + (worldPoint.x - position.x) * pixelsPerUnit,
            screenSize.y / 2 - (worldPoint.y - position.y) * pixelsPerUnit};
}

}  // namespace Engine
