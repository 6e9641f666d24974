#include "engine/backend/tui/CellMapping.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The first cell whose centre lies at or after `edge`, in cells of `size`.
int CellEdge(float edge, float size, int count)
{
    if (!(size > 0))
        return 0;
    const float cells = std::ceil(edge / size - 0.5f);
    return static_cast<int>(std::clamp(cells, 0.f, static_cast<float>(count)));
}

}  // namespace

CellMapping::CellMapping(Vec2 canvas, int columns, int rows)
    : _canvas(canvas), _columns(std::max(columns, 0)), _rows(std::max(rows, 0))
{
    if (_columns > 0 && _rows > 0)
        _cell = {canvas.x / static_cast<float>(_columns), canvas.y / static_cast<float>(_rows)};
}

CellRect CellMapping::ToCells(const Rect& canvasRect) const
{
    const Rect& r = canvasRect;
    // Rectangles from a broken layout (NaN, infinities) cover nothing rather than everything.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {};
    return {CellEdge(r.x, _cell.x, _columns), CellEdge(r.y, _cell.y, _rows), CellEdge(r.x + r.width, _cell.x, _columns),
            CellEdge(r.y + r.height, _cell.y, _rows)};
}

Rect CellMapping::ToCanvas(int column, int row) const
{
    return {static_cast<float>(column) * _cell.x, static_cast<float>(row) * _cell.y, _cell.x, _cell.y};
}

Vec2 CellMapping::CellCentre(int column, int row) const
{
    return {(static_cast<float>(column) + 0.5f) * _cell.x, (static_cast<float>(row) + 0.5f) * _cell.y};
}

}  // namespace Engine
