/*
 * Draws into a grid of character cells, blending colours cell by cell. Cover and Put mix with what
 * a cell already holds, so the order of calls shapes the result, while Clear and Write replace
 * cells outright. Cover, Put and Write skip positions outside the grid.
 */
#include "engine/backend/tui/CellGrid.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

// NaN, which a broken tween could leave in a colour, counts as 0.
float Unit(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Unit(v) * 255.f)); }

// Moves from under towards over: 100 and 200 at alpha 0.25 give 125. Alpha must lie in 0..1, which
// Mix ensures, or the result could leave the byte range.
std::uint8_t MixByte(std::uint8_t under, std::uint8_t over, float alpha)
{
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(under) + (static_cast<float>(over) - static_cast<float>(under)) * alpha));
}

}  // namespace

Rgb Rgb::From(const Color& color) { return {Byte(color.r), Byte(color.g), Byte(color.b)}; }

Rgb Rgb::Mix(Rgb over, float alpha) const
{
    const float a = Unit(alpha);
    return {MixByte(r, over.r, a), MixByte(g, over.g, a), MixByte(b, over.b, a)};
}

CellGrid::CellGrid(int columns, int rows)
    : _columns(columns > 0 ? columns : 0),
      _rows(rows > 0 ? rows : 0),
      _cells(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows))
{
}

void CellGrid::Clear(Rgb background)
{
    for (Cell& cell : _cells)
        cell = Cell{U' ', Cell{}.fg, background};
}

void CellGrid::Cover(int column, int row, Rgb color, float alpha)
{
    if (!Contains(column, row))
        return;
    Cell& cell = At(column, row);
    cell.bg = cell.bg.Mix(color, alpha);
    // A character under a translucent layer shows through it, dimmed as the layer's colour says.
    cell.fg = cell.fg.Mix(color, alpha);
    // From 0.99 up a layer counts as opaque. At 0.5, black over white text leaves the character
    // and dims it from 255 to 128.
    if (alpha >= 0.99f)
        cell.ch = U' ';
}

void CellGrid::Put(int column, int row, char32_t ch, Rgb color, float alpha)
{
    if (!Contains(column, row))
        return;
    Cell& cell = At(column, row);
    cell.ch = ch;
    // Blends with the background as it is now, so layers beneath the text must be covered first.
    cell.fg = cell.bg.Mix(color, alpha);
}

void CellGrid::Write(int column, int row, const std::u32string& text, Rgb fg, Rgb bg)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = column + static_cast<int>(i);
        if (Contains(c, row))
            At(c, row) = Cell{text[i], fg, bg};
    }
}

}  // namespace Engine
