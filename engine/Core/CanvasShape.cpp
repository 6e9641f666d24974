/*
 * Gives the canvas the window's proportions around a fixed short side, and carries insets from
 * window units onto the canvas through CanvasMapping.
 */
#include "engine/Core/CanvasShape.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/CanvasMapping.h"

namespace Engine {

Vec2 CanvasShape::ForWindow(Vec2 window)
{
    if (!(window.x > 0 && window.y > 0 && std::isfinite(window.x) && std::isfinite(window.y)))
        return Default;
    // A 1000 x 2000 window gives 1080 x 2160; a 1000 x 1000 one would give 1080 x 1080, so its
    // long side is raised to 1440.
    if (window.y >= window.x)
        return {ShortSide, std::max(ShortestLongSide, ShortSide * window.y / window.x)};
    return {std::max(ShortestLongSide, ShortSide * window.x / window.y), ShortSide};
}

Rect CanvasShape::SafeArea(Vec2 canvas, Vec2 window, const Insets& insets)
{
    const CanvasMapping mapping = CanvasMapping::Fit(canvas, window);
    if (mapping.Scale() <= 0)
        return {0, 0, canvas.x, canvas.y};
    const auto inset = [](float value) { return std::isfinite(value) ? std::max(0.f, value) : 0.f; };
    const Vec2 from = mapping.ToCanvas({inset(insets.left), inset(insets.top)});
    const Vec2 to = mapping.ToCanvas({window.x - inset(insets.right), window.y - inset(insets.bottom)});
    const float left = std::clamp(from.x, 0.f, canvas.x);
    const float top = std::clamp(from.y, 0.f, canvas.y);
    // Bounding from `left` rather than 0 makes crossing insets yield zero width; `left` is already
    // at most canvas.x, as std::clamp needs ordered bounds.
    const float right = std::clamp(to.x, left, canvas.x);
    const float bottom = std::clamp(to.y, top, canvas.y);
    return {left, top, right - left, bottom - top};
}

}  // namespace Engine
