/*
 * Scales a canvas evenly into an output area and centres it, then converts rectangles and points
 * between the two.
 */
#include "engine/backend/sdl/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasMapping CanvasMapping::Fit(Vec2 canvas, Vec2 output)
{
    CanvasMapping mapping;
    mapping._canvas = canvas;
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0)
        return mapping;
    // The tighter side decides: 1080 x 1920 on 1920 x 1080 gives min(1.78, 0.5625) = 0.5625, a
    // picture 607.5 wide and an x offset of floor(656.25) = 656.
    mapping._scale = std::min(output.x / canvas.x, output.y / canvas.y);
    // Whole-unit offsets keep the canvas's edges, and the text on them, on pixel boundaries.
    mapping._offset = {std::floor((output.x - canvas.x * mapping._scale) / 2), std::floor((output.y - canvas.y * mapping._scale) / 2)};
    return mapping;
}

Rect CanvasMapping::ToOutputRect(const Rect& canvasRect) const
{
    const Vec2 origin = ToOutput(canvasRect.Min());
    return {origin.x, origin.y, canvasRect.width * _scale, canvasRect.height * _scale};
}

Vec2 CanvasMapping::ToCanvas(Vec2 outputPoint) const
{
    // Avoids dividing by zero; the answer lies outside the canvas.
    if (_scale <= 0)
        return {-1, -1};
    return {(outputPoint.x - _offset.x) / _scale, (outputPoint.y - _offset.y) / _scale};
}

}  // namespace Engine
