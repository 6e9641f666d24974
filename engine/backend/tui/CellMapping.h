#pragma once
// How the canvas lies on a grid of character cells: stretched to fill it, each axis on its own
// (a cell is about twice as tall as it is wide, and the terminal's shape is the player's
// choice). A rectangle covers the cells whose centres it covers, so that two rectangles side by
// side never claim the same cell.

#include "engine/Core/Math.h"

namespace Engine {

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;   // one past the last column
    int bottom = 0;  // one past the last row

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int column, int row) const { return column >= left && column < right && row >= top && row < bottom; }
    friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

class CellMapping {
public:
    CellMapping() = default;
    CellMapping(Vec2 canvas, int columns, int rows);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    // The canvas units one cell spans, across and down.
    Vec2 CellSize() const { return _cell; }

    // The cells a canvas rectangle covers, clipped to the grid (empty when it covers none).
    CellRect ToCells(const Rect& canvasRect) const;
    // A cell's rectangle on the canvas.
    Rect ToCanvas(int column, int row) const;
    // The canvas point at a cell's centre: where a click on the cell lands.
    Vec2 CellCentre(int column, int row) const;

private:
    Vec2 _canvas{0, 0};
    int _columns = 0;
    int _rows = 0;
    Vec2 _cell{0, 0};
};

}  // namespace Engine
