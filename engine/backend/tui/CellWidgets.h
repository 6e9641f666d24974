#pragma once
// Controls no taller than a few rows, drawn as widgets made for cells, evenly sized from their
// rectangles' sizes and centres whatever the stretch:
// - a button or a switch (its face on its own object) is one style for all: its captions on a run
//   of faintly filled cells, the caption's row only, and never a line drawn through or under it;
//   pictures inside it show their words (Image::altText) or their colour on that row (a swatch);
// - a key (its face on an object of its own) fills all its cells; its caption sits on the middle
//   row and a second caption line (a letter mark) goes below it without moving it; a frame behind
//   the face is drawn with box-drawing characters round the key, or, on a key too low for a
//   frame, as the key's face where the face alone would not show against what is around it; a
//   key that shows neither face nor frame keeps a dashed outline.
// What each control's widget covers is worked out once a frame, when its first part is drawn.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/UI/LabelLayouts.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"

namespace Engine {

class Control;
class Image;
class Label;
class SceneObject;

class CellWidgets {
public:
    // How one control lies on the grid this frame.
    struct Widget {
        CellRect cells;       // evenly sized from the control's rectangle
        int captionRow = 0;   // where its caption's first line goes
        CellRect drawn;       // what its face covers
        std::optional<Rgb> ink;  // the colour its captions take, where the drawing chose one
        std::optional<std::pair<Rgb, float>> border;  // a frame waiting for the face it goes round
        std::uint64_t seen = 0;  // the frame it was worked out for
    };

    // The frame about to be drawn into `grid`, its labels laid out by `layouts`.
    void Begin(const CellMapping& mapping, CellGrid& grid, LabelLayouts& layouts, std::uint64_t frame);
    // Forgets the controls not drawn this frame.
    void End();

    // The control an object belongs to as a widget (itself or an ancestor near it), if any.
    const SceneObject* ControlOf(const SceneObject& object) const;
    Widget& At(const SceneObject& control);
    // True when the label is its control's caption, standing as tall as the control.
    bool IsCaption(const Label& label, const SceneObject& control) const;
    // The first and last rows the label's lines go on.
    std::pair<int, int> RowsOf(const Label& label);
    // Draws an image that belongs to the widget of `control`; false when it is drawn as any
    // other image.
    bool DrawPart(const Image& image, const SceneObject& control, Rgb tint, float alpha, float groupAlpha);
    // The cells a control was drawn on in the last frame (its run for a button), if any.
    std::optional<CellRect> CellsOf(const Control& control) const;

private:
    void DrawFace(const Image& image, Widget& widget, Rgb tint, float alpha, float groupAlpha);
    void DrawKeyFace(const Image& face, Widget& widget, Rgb tint, float alpha, float groupAlpha);
    // The first label with text on a key's face: its letter.
    static const Label* CaptionOf(const Image& face);
    void DrawFrame(const CellRect& cells, Rgb color, float alpha, bool dashed);
    void DrawInside(const Image& image, const Widget& widget, Rgb tint, float alpha);

    CellMapping _mapping;
    CellGrid* _grid = nullptr;
    LabelLayouts* _layouts = nullptr;
    std::uint64_t _frame = 0;
    std::unordered_map<const SceneObject*, Widget> _widgets;
};

}  // namespace Engine
