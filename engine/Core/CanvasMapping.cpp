#include "engine/Core/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasMapping CanvasMapping::Fit(Vec2 canvas, Vec2 output)
{
    CanvasMapping mapping;
    mapping._canvas = canvas;
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0)
        return mapping;
    mapping._scale = std::min(output.x / canvas.x, output.y / canvas.y);
    // Whole-unit offsets keep the canvas's edges, and the text on them, on pixel boundaries. A
    // canvas of the window's own shape leaves a gap of a rounding error, which must not become a
    // bar of one unit.
    const auto offset = [](float gap) { return std::max(0.f, std::floor(gap / 2 + 1.f / 64)); };
    mapping._offset = {offset(output.x - canvas.x * mapping._scale), offset(output.y - canvas.y * mapping._scale)};
    return mapping;
}

Rect CanvasMapping::ToOutputRect(const Rect& canvasRect) const
{
    const Vec2 origin = ToOutput(canvasRect.Min());
    return {origin.x, origin.y, canvasRect.width * _scale, canvasRect.height * _scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 outputPoint) const
{
    if (_scale <= 0)
        return {-1, -1};
    return {(outputPoint.x - _offset.x) / _scale, (outputPoint.y - _offset.y) / _scale};
}

}  // namespace Engine
