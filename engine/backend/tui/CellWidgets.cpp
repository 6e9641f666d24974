#include "engine/backend/tui/CellWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/UI/Control.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/backend/tui/CellMeasures.h"

namespace Engine {
namespace {

using namespace CellMeasures;

// Controls up to this tall (canvas units) are widgets: buttons, keys, rows of a list. Taller ones
// (a page of the collection that is one big tap target) are drawn as what they hold.
constexpr float WidgetHeight = 260;
// How far up from a part a widget's control may be: a key's caption sits on its face.
constexpr int WidgetDepth = 2;
// The share of the ink a button's run is filled with: a faint face that its caption reads on.
constexpr float RunFill = 0.2f;

// A face within this much brightness of what is around it does not show at all (a dim one, a
// few steps off, still shows the key's shape as a block).
constexpr int Unseen = 10;

int Brightness(Rgb c) { return (2 * c.r + 5 * c.g + c.b) / 8; }
int Difference(Rgb a, Rgb b) { return std::abs(Brightness(a) - Brightness(b)); }

}  // namespace

void CellWidgets::Begin(const CellMapping& mapping, CellGrid& grid, LabelLayouts& layouts, std::uint64_t frame)
{
    _mapping = mapping;
    _grid = &grid;
    _layouts = &layouts;
    _frame = frame;
}

void CellWidgets::End()
{
    std::erase_if(_widgets, [&](const auto& entry) { return entry.second.seen != _frame; });
    _grid = nullptr;
    _layouts = nullptr;
}

std::optional<CellRect> CellWidgets::CellsOf(const Control& control) const
{
    const auto found = _widgets.find(&control.Object());
    if (found == _widgets.end() || found->second.seen != _frame || found->second.drawn.Empty())
        return std::nullopt;
    return found->second.drawn;
}

const SceneObject* CellWidgets::ControlOf(const SceneObject& object) const
{
    const SceneObject* at = &object;
    for (int depth = 0; at && depth <= WidgetDepth; ++depth, at = at->Parent())
        if (at->GetComponent<Control>())
            return at->WorldRect().height <= WidgetHeight ? at : nullptr;
    return nullptr;
}

CellWidgets::Widget& CellWidgets::At(const SceneObject& control)
{
    Widget& widget = _widgets[&control];
    if (widget.seen == _frame)
        return widget;
    widget = Widget{};
    widget.seen = _frame;
    const Rect& rect = control.WorldRect();
    const Vec2 cell = _mapping.CellSize();
    // A key keeps the rows below its letter for a mark; any other caption goes on the row of the
    // control's centre, as a label of its own would.
    bool key = false;
    for (std::size_t i = 0; i < control.ChildCount() && !key; ++i)
        if (const Image* face = control.Child(i).GetComponent<Image>())
            key = face->raycastTarget;
    // A key is sized from its rectangle's size and placed by its centre, so that keys of one
    // width are one width in cells wherever the stretch puts them; other controls keep to their
    // edges, so that buttons ending at one place end in one column.
    const int rows = WholeCells(rect.height, cell.y);
    const int top = RunStart((rect.y + rect.height / 2) / cell.y, rows);
    int columns = WholeCells(rect.width, cell.x);
    int left = RunStart((rect.x + rect.width / 2) / cell.x, columns);
    if (!key) {
        left = static_cast<int>(std::lround(rect.x / cell.x));
        columns = std::max(1, static_cast<int>(std::lround((rect.x + rect.width) / cell.x)) - left);
    }
    // The last column stays free, so that neighbours never run together (the gaps between
    // them are thinner than a cell); at the grid's edge too, so that all keys are one width. A
    // key is an odd number of columns, its letter in the middle one.
    if (columns >= 3)
        --columns;
    if (key && columns > 3 && columns % 2 == 0)
        --columns;
    widget.cells = {left, top, left + columns, top + rows};
    widget.captionRow = key ? top + (rows - 1) / 2 : static_cast<int>(std::floor((rect.y + rect.height / 2) / cell.y));
    widget.drawn = widget.cells;
    return widget;
}

bool CellWidgets::IsCaption(const Label& label, const SceneObject& control) const
{
    return label.Object().WorldRect().height >= CaptionShare * control.WorldRect().height;
}

std::pair<int, int> CellWidgets::RowsOf(const Label& label)
{
    const TextLayout& layout = _layouts->Of(label, FontMetrics{_mapping.CellSize().x, _mapping.CellSize().y});
    const auto& lines = layout.Lines();
    if (const SceneObject* control = ControlOf(label.Object()); control && IsCaption(label, *control)) {
        const int first = At(*control).captionRow;
        return {first, first + std::max(0, static_cast<int>(lines.size()) - 1)};
    }
    const float height = _mapping.CellSize().y;
    if (lines.empty()) {
        const int row = RoundToCell(label.Object().WorldRect().y, height);
        return {row, row};
    }
    return {RoundToCell(lines.front().origin.y, height), RoundToCell(lines.back().origin.y, height)};
}

bool CellWidgets::DrawPart(const Image& image, const SceneObject& control, Rgb tint, float alpha, float groupAlpha)
{
    const SceneObject& object = image.Object();
    const Rect& rect = object.WorldRect();
    const Vec2 cell = _mapping.CellSize();
    // A line along a button's foot or round it: the run marks the button already, and a line
    // in a row of cells would go through its caption. Something small inside it (a swatch's bar)
    // still shows on the caption's row.
    if ((rect.height < cell.y / 2 && rect.width >= control.WorldRect().width / 2) || rect.width < cell.x / 2)
        return true;
    Widget& widget = At(control);
    const bool own = &object == &control;
    if (own && image.raycastTarget) {
        DrawFace(image, widget, tint, alpha, groupAlpha);
    } else if (own) {
        // A frame behind a face: drawn once the face it goes round is.
        widget.border = std::make_pair(tint, alpha);
    } else if (image.raycastTarget && object.Parent() == &control) {
        DrawKeyFace(image, widget, tint, alpha, groupAlpha);
    } else {
        DrawInside(image, widget, tint, alpha);
    }
    return true;
}

void CellWidgets::DrawFace(const Image& image, Widget& widget, Rgb tint, float alpha, float groupAlpha)
{
    // The rows its texts take (all of them for a row of a list with a hint under its name), the
    // caption's row for a button with none.
    int first = widget.captionRow;
    int last = widget.captionRow;
    bool any = false;
    Rgb caption = tint;
    for (const Label* label : image.Object().GetComponentsInChildren<Label>()) {
        if (!label->IsEnabled() || label->text.empty())
            continue;
        const auto [top, bottom] = RowsOf(*label);
        first = any ? std::min(first, top) : top;
        last = any ? std::max(last, bottom) : bottom;
        if (!any)
            caption = Rgb::From(label->color);
        any = true;
    }
    widget.drawn = {widget.cells.left, first, widget.cells.right, last + 1};
    // One style for every button: a filled one (a bright face, a dark caption) is drawn as the
    // others are, its face's colour as the ink.
    const Rgb under = _grid->Contains(widget.cells.left, first) ? _grid->At(widget.cells.left, first).bg : Rgb{};
    const Rgb shown = under.Mix(tint, alpha);
    const Rgb ink = any && Difference(caption, under) >= Difference(shown, under) ? caption : tint;
    widget.ink = ink;
    for (int row = first; row <= last; ++row)
        for (int column = widget.cells.left; column < widget.cells.right; ++column)
            _grid->Cover(column, row, ink, RunFill * groupAlpha);
}

void CellWidgets::DrawKeyFace(const Image& face, Widget& widget, Rgb tint, float alpha, float groupAlpha)
{
    const CellRect& cells = widget.cells;
    const Rgb under = _grid->Contains(cells.left, cells.top) ? _grid->At(cells.left, cells.top).bg : Rgb{};
    const bool framed = widget.border && widget.border->second > Invisible;
    const bool tall = cells.Height() >= 3 && cells.Width() >= 3;
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Cover(column, row, tint, alpha);
    if (framed && tall) {
        DrawFrame(cells, widget.border->first, widget.border->second, false);
    } else if (framed && Difference(under.Mix(tint, alpha), under) < 40) {
        // Too low for a frame, a key as dark as what is around it shows as its caption's row in
        // the frame's colour, the caption in the face's: such a key has no mark below its letter,
        // and the rows of keys keep a dark row between them.
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Cover(column, widget.captionRow, widget.border->first, widget.border->second);
        widget.ink = under.Mix(tint, alpha);
        widget.drawn = {cells.left, widget.captionRow, cells.right, widget.captionRow + 1};
    } else if (!framed && face.color.a > 0.5f && Difference(under.Mix(tint, face.color.a), under) < Unseen) {
        // A key that shows neither its face nor a frame (a letter already tried, in high
        // contrast) keeps its outline, dashed, in its caption's colour, so that its state reads
        // from its shape as the framed and the filled keys' do; on a key too low for a frame, as
        // dashes at its ends.
        const Label* caption = CaptionOf(face);
        if (!caption)
            return;
        const Rgb ink = Rgb::From(caption->color);
        const float inkAlpha = caption->color.a * groupAlpha;
        if (tall) {
            DrawFrame(cells, ink, inkAlpha, true);
        } else if (cells.Width() >= 3) {
            _grid->Put(cells.left, widget.captionRow, U'╎', ink, inkAlpha);
            _grid->Put(cells.right - 1, widget.captionRow, U'╎', ink, inkAlpha);
        }
    }
}

const Label* CellWidgets::CaptionOf(const Image& face)
{
    for (const Label* label : face.Object().GetComponentsInChildren<Label>())
        if (label->IsEnabled() && !label->text.empty())
            return label;
    return nullptr;
}

void CellWidgets::DrawFrame(const CellRect& cells, Rgb color, float alpha, bool dashed)
{
    const char32_t across = dashed ? U'╌' : U'─';
    const char32_t down = dashed ? U'╎' : U'│';
    const int right = cells.right - 1;
    const int bottom = cells.bottom - 1;
    for (int column = cells.left + 1; column < right; ++column) {
        _grid->Put(column, cells.top, across, color, alpha);
        _grid->Put(column, bottom, across, color, alpha);
    }
    for (int row = cells.top + 1; row < bottom; ++row) {
        _grid->Put(cells.left, row, down, color, alpha);
        _grid->Put(right, row, down, color, alpha);
    }
    _grid->Put(cells.left, cells.top, U'┌', color, alpha);
    _grid->Put(right, cells.top, U'┐', color, alpha);
    _grid->Put(cells.left, bottom, U'└', color, alpha);
    _grid->Put(right, bottom, U'┘', color, alpha);
}

void CellWidgets::DrawInside(const Image& image, const Widget& widget, Rgb tint, float alpha)
{
    // On the caption's row, across the columns it covers: a swatch beside a scheme's name, an
    // icon's words.
    const Rect& rect = image.Object().WorldRect();
    const Vec2 cell = _mapping.CellSize();
    const int row = widget.captionRow;
    const float centre = (rect.x + rect.width / 2) / cell.x;
    if (!image.picture.empty() && !image.altText.empty()) {
        const std::u32string words(image.altText.begin(), image.altText.end());
        const int start = std::max(widget.cells.left, RunStart(centre, static_cast<int>(words.size())));
        const Rgb ink = widget.ink.value_or(tint);
        for (std::size_t i = 0; i < words.size() && start + static_cast<int>(i) < widget.cells.right; ++i)
            _grid->Put(start + static_cast<int>(i), row, words[i], ink, alpha);
        return;
    }
    const int columns = WholeCells(rect.width, cell.x);
    const int left = RunStart(centre, columns);
    for (int column = left; column < left + columns; ++column)
        if (widget.drawn.Contains(column, row) || widget.cells.Contains(column, row))
            _grid->Cover(column, row, tint, alpha);
}

}  // namespace Engine
