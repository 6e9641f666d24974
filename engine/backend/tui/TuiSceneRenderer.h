#pragma once
// Draws a scene into a grid of character cells, generically from its widgets, so that every
// screen the game has (and every one it gains) shows in a text terminal without code of its own.
// It draws in the scene's DrawOrder, as the window's renderer does, with every colour's opacity
// multiplied by the object's panel groups:
// - an Image fills the cells it covers with its colour, or with its picture's colours cell by
//   cell; one less than half a cell across becomes a line of block characters;
// - a Label is laid out again on the cell grid (one character per cell, one line per row) with
//   its alignment, wrapping and colour markup, so text never overlaps however the canvas is
//   stretched.
// Controls no taller than a few rows are drawn as widgets made for cells, evenly sized from their
// rectangles' sizes and centres whatever the stretch:
// - a button or a switch (its face on its own object) is one style for all: its captions on a run
//   of faintly filled cells, the caption's row only, and never a line drawn through or under it;
//   pictures inside it show their words (Image::altText) or their colour on that row (a swatch);
// - a key (its face on an object of its own) fills all its cells; its caption sits on the middle
//   row and a second caption line (a letter mark) goes below it without moving it; a frame behind
//   the face is drawn with box-drawing characters round the key, or, on a key too low for a
//   frame, as the key's face where the face alone would not show against what is around it;
// - a bar (a fill holding one line of text as tall as itself) is one row of blocks lower than the
//   row, its text's, with that text beside it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UI/TextLayout.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"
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
    struct CachedLayout {
        std::string text;
        Rect rect;
        Vec2 cell;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool richText = true;
        bool wordWrap = true;
        TextLayout layout;
        std::uint64_t frame = 0;
    };
    // How one control lies on the grid this frame.
    struct Widget {
        CellRect cells;       // evenly sized from the control's rectangle
        int captionRow = 0;   // where its caption's first line goes
        CellRect drawn;       // what its face covers
        std::optional<Rgb> ink;  // the colour its captions take, where the drawing chose one
        std::optional<std::pair<Rgb, float>> border;  // a frame waiting for the face it goes round
        std::uint64_t seen = 0;  // the frame it was worked out for
    };
    // A bar drawn this frame, for its count.
    struct Bar {
        int row = 0;
        int end = 0;  // one past its last column
        Rgb ink;
        std::uint64_t seen = 0;
    };
    struct CachedPicture {
        std::string key;
        Rect rect;
        Vec2 cell;
        bool preserveAspect = false;
        CellRect cells;
        std::vector<Color> colors;  // row by row over `cells`
        std::uint64_t frame = 0;
    };

    void DrawImage(const Image& image, float alpha);
    // Draws an image that belongs to a widget; false when it is drawn as any other image.
    bool DrawWidgetPart(const Image& image, const SceneObject& control, Rgb tint, float alpha, float groupAlpha);
    void DrawFace(const Image& image, Widget& widget, Rgb tint, float alpha, float groupAlpha);
    void DrawKeyFace(Widget& widget, Rgb tint, float alpha);
    void DrawFrame(const CellRect& cells, Rgb color, float alpha);
    void DrawInside(const Image& image, const Widget& widget, Rgb tint, float alpha);
    // The control an object belongs to as a widget (itself or an ancestor near it), if any.
    const SceneObject* WidgetOf(const SceneObject& object) const;
    Widget& WidgetAt(const SceneObject& control);
    // True when the label is its control's caption, standing as tall as the control.
    bool IsCaption(const Label& label, const SceneObject& control) const;
    // The first and last rows the label's lines go on.
    std::pair<int, int> RowsOf(const Label& label);
    // The row of a fill's single line of text as tall as itself (a bar's count), if it has one.
    std::optional<int> BarRow(const Image& image);
    void DrawLine(const SceneObject& object, Rgb color, float alpha);
    void DrawLabel(const Label& label, float alpha);
    const TextLayout& LayoutOf(const Label& label);
    const CachedPicture* SampleOf(const Image& image);

    PictureSampler _pictures;
    CellMapping _mapping;
    CellGrid* _grid = nullptr;
    std::unordered_map<const Label*, CachedLayout> _layouts;
    std::unordered_map<const Image*, CachedPicture> _samples;
    std::unordered_map<const SceneObject*, Widget> _widgets;
    std::unordered_map<const SceneObject*, Bar> _bars;
    std::uint64_t _frame = 0;
};

}  // namespace Engine
