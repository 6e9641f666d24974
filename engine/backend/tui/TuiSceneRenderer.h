#pragma once
// Draws a scene into a grid of character cells, generically from its widgets, so that every
// screen the game has (and every one it gains) shows in a text terminal without code of its own.
// It draws in the scene's DrawOrder, as the window's renderer does, with every colour's opacity
// multiplied by the object's panel groups:
// - an Image fills the cells it covers with its colour, or with its picture's colours cell by
//   cell; one less than half a cell across becomes a line of block characters;
// - a Label is laid out again on the cell grid (one character per cell, one line per row) with
//   its alignment, wrapping and colour markup, so text never overlaps however the canvas is
//   stretched;
// - controls no taller than a few rows are drawn as widgets made for cells (CellWidgets);
// - a bar (a fill holding one line of text as tall as itself) is one row of blocks lower than the
//   row, its text's, with that text beside it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/UI/LabelLayouts.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"
#include "engine/backend/tui/CellWidgets.h"
#include "engine/backend/tui/PictureCells.h"
#include "engine/backend/tui/PictureSampler.h"

namespace Engine {

class Control;
class Image;
class Label;
class Scene;
class SceneObject;

class TuiSceneRenderer {
public:
    using Logger = PictureSampler::Logger;

    struct Options {
        std::filesystem::path assetsDir;
        std::filesystem::path pictureCacheDir;  // downloaded pictures; empty: none
        Logger log;                             // empty: nothing is reported
    };

    explicit TuiSceneRenderer(Options options);

    // Draws the scene's last layout into `grid`, which must have the mapping's size.
    void Draw(const Scene& scene, const CellMapping& mapping, CellGrid& grid);
    // The cells a control was drawn on by the last Draw (its run for a button); none when it was
    // not drawn as a widget.
    std::optional<CellRect> CellsOf(const Control& control) const;

private:
    // A bar drawn this frame, for its count.
    struct Bar {
        int row = 0;
        int end = 0;  // one past its last column
        Rgb ink;
        std::uint64_t seen = 0;
    };

    void DrawImage(const Image& image, float alpha);
    // The row of a fill's single line of text as tall as itself (a bar's count), if it has one.
    std::optional<int> BarRow(const Image& image);
    void DrawLine(const SceneObject& object, Rgb color, float alpha);
    void DrawLabel(const Label& label, float alpha);
    // The terminal's one size of character, in canvas units.
    FontMetrics CellMetrics() const;

    PictureCells _pictures;
    LabelLayouts _layouts;
    CellWidgets _widgets;
    CellMapping _mapping;
    CellGrid* _grid = nullptr;
    std::unordered_map<const SceneObject*, Bar> _bars;
    std::uint64_t _frame = 0;
};

}  // namespace Engine
