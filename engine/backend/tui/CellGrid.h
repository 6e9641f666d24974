#pragma once
// What a text terminal can show: a grid of character cells, each one character with a
// foreground and a background colour. The scene is drawn into a grid, and the grid is what goes
// to the terminal, so the drawing can be tested without one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static Rgb From(const Color& color);
    // `over` laid on this colour at opacity `alpha` (0..1).
    Rgb Mix(Rgb over, float alpha) const;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct Cell {
    char32_t ch = U' ';
    Rgb fg{200, 200, 200};
    Rgb bg{0, 0, 0};
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int columns, int rows);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < _columns && row < _rows; }
    Cell& At(int column, int row) { return _cells[Index(column, row)]; }
    const Cell& At(int column, int row) const { return _cells[Index(column, row)]; }

    void Clear(Rgb background);
    // Lays a colour over a cell as a filled rectangle would: an opaque one hides the character.
    void Cover(int column, int row, Rgb color, float alpha);
    // Puts a character on a cell, keeping its background; the colour is mixed onto it.
    void Put(int column, int row, char32_t ch, Rgb color, float alpha);
    // Writes text from a column on, clipped at the grid's edge.
    void Write(int column, int row, const std::u32string& text, Rgb fg, Rgb bg);

    friend bool operator==(const CellGrid&, const CellGrid&) = default;

private:
    std::size_t Index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
    }

    int _columns = 0;
    int _rows = 0;
    std::vector<Cell> _cells;
};

}  // namespace Engine
