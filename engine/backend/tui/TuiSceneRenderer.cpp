#include "engine/backend/tui/TuiSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Core/Scene.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Control.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/backend/tui/CellMeasures.h"

namespace Engine {
namespace {

using namespace CellMeasures;

// Where in its cell a thin line lies: near an edge it is drawn as a block character on that edge.
char32_t HorizontalLine(float fraction) { return fraction < 0.34f ? U'▔' : (fraction > 0.66f ? U'▁' : U'─'); }
char32_t VerticalLine(float fraction) { return fraction < 0.34f ? U'▏' : (fraction > 0.66f ? U'▕' : U'│'); }

// The face of a button or a key: a picture or fill on the control's object or just under it.
bool IsControlFace(const Image& image)
{
    const SceneObject& object = image.Object();
    return image.raycastTarget && (object.GetComponent<Control>() || (object.Parent() && object.Parent()->GetComponent<Control>()));
}

bool IsVisible(const SceneObject& object) { return object.IsActiveInHierarchy(); }

}  // namespace

TuiSceneRenderer::TuiSceneRenderer(Options options)
    : _pictures(PictureSampler(std::move(options.assetsDir), std::move(options.pictureCacheDir), std::move(options.log)))
{
}

void TuiSceneRenderer::Draw(const Scene& scene, const CellMapping& mapping, CellGrid& grid)
{
    ++_frame;
    _mapping = mapping;
    _grid = &grid;
    _layouts.BeginFrame();
    _widgets.Begin(mapping, grid, _layouts, _frame);
    grid.Clear({0, 0, 0});
    DrawOrder::Visit(
        scene, [this](const Image& image, float alpha) { DrawImage(image, alpha); }, [this](const Label& label, float alpha) { DrawLabel(label, alpha); });
    // What was not drawn this frame (gone, or hidden) gives its cached work back.
    _layouts.EndFrame();
    _pictures.KeepOnly(_frame);
    _widgets.End();
    std::erase_if(_bars, [&](const auto& entry) { return entry.second.seen != _frame; });
    _grid = nullptr;
}

std::optional<CellRect> TuiSceneRenderer::CellsOf(const Control& control) const { return _widgets.CellsOf(control); }

FontMetrics TuiSceneRenderer::CellMetrics() const { return {_mapping.CellSize().x, _mapping.CellSize().y}; }

std::optional<int> TuiSceneRenderer::BarRow(const Image& image)
{
    const SceneObject& object = image.Object();
    const Rect& rect = object.WorldRect();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        const Label* label = child.GetComponent<Label>();
        if (!label || !IsVisible(child) || !label->IsEnabled() || label->text.empty() ||
            child.WorldRect().height < CaptionShare * rect.height)
            continue;
        const TextLayout& layout = _layouts.Of(*label, CellMetrics());
        if (layout.Lines().size() == 1)
            return _widgets.RowsOf(*label).first;
    }
    return std::nullopt;
}

void TuiSceneRenderer::DrawImage(const Image& image, float groupAlpha)
{
    const float alpha = image.color.a * groupAlpha;
    // The focus is shown in reverse colours (TuiBackend::DrawFocus) rather than framed in lines.
    if (!(alpha > Invisible) || FocusRing::IsBand(image))
        return;
    const Rgb tint = Rgb::From(image.color);
    if (const SceneObject* control = _widgets.ControlOf(image.Object()); control && _widgets.DrawPart(image, *control, tint, alpha, groupAlpha))
        return;
    if (!image.picture.empty() && _pictures.Draw(image, _mapping, *_grid, alpha, _frame))
        return;
    const Rect rect = image.Object().WorldRect();
    CellRect cells = _mapping.ToCells(rect);
    // Faces of buttons and keys leave their last column free, so that neighbours never run
    // together into one block: the gaps between them are thinner than a cell.
    if (IsControlFace(image) && cells.Width() >= 3 && cells.right < _mapping.Columns())
        --cells.right;
    // Less than half a cell across is a line, whether or not it happens to cover a cell's centre.
    const Vec2 cell = _mapping.CellSize();
    if (rect.height < cell.y / 2 || rect.width < cell.x / 2) {
        DrawLine(image.Object(), tint, alpha);
        return;
    }
    // A bar is one row, its text's, drawn in blocks lower than the row, so that bars on
    // neighbouring rows never run together; its text (a count) goes beside it.
    if (const auto row = BarRow(image)) {
        const int columns = std::max(1, WholeCells(rect.width, cell.x));
        const int left = static_cast<int>(std::lround(rect.x / cell.x));
        for (int column = left; column < left + columns; ++column)
            _grid->Put(column, *row, U'▆', tint, alpha);
        _bars[&image.Object()] = Bar{*row, left + columns, tint, _frame};
        return;
    }
    // Low and narrow fills still show, on the cell under their centre.
    if (cells.Empty()) {
        const int columns = WholeCells(rect.width, cell.x);
        const int rows = WholeCells(rect.height, cell.y);
        cells.left = RunStart((rect.x + rect.width / 2) / cell.x, columns);
        cells.top = RunStart((rect.y + rect.height / 2) / cell.y, rows);
        cells.right = cells.left + columns;
        cells.bottom = cells.top + rows;
    }
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Cover(column, row, tint, alpha);
}

void TuiSceneRenderer::DrawLine(const SceneObject& object, Rgb color, float alpha)
{
    const Rect& rect = object.WorldRect();
    const Vec2 cell = _mapping.CellSize();
    if (!(cell.x > 0 && cell.y > 0) || !(rect.width > 0 && rect.height > 0))
        return;
    const CellRect cells = _mapping.ToCells(rect);
    if (rect.height >= cell.y / 2 && rect.width >= cell.x / 2)
        return;
    const float centreX = (rect.x + rect.width / 2) / cell.x;
    const float centreY = (rect.y + rect.height / 2) / cell.y;
    if (cells.Width() > 0 && rect.height < cell.y / 2) {
        int row = static_cast<int>(std::floor(centreY));
        char32_t line = HorizontalLine(centreY - static_cast<float>(row));
        // A line along the foot of what holds it (a button's underline) stays on that thing's
        // rows rather than falling into the next one.
        const SceneObject* parent = object.Parent();
        const Rect holder = parent ? parent->WorldRect() : Rect{};
        if (parent && rect.y >= holder.y && rect.y + rect.height <= holder.y + holder.height) {
            const CellRect within = _mapping.ToCells(holder);
            if (!within.Empty() && row >= within.bottom)
                row = within.bottom - 1, line = U'▁';
        }
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Put(column, row, line, color, alpha);
    } else if (cells.Height() > 0 && rect.width < cell.x / 2) {
        const int column = static_cast<int>(std::floor(centreX));
        for (int row = cells.top; row < cells.bottom; ++row)
            _grid->Put(column, row, VerticalLine(centreX - static_cast<float>(column)), color, alpha);
    }
}

void TuiSceneRenderer::DrawLabel(const Label& label, float groupAlpha)
{
    const Vec2 cell = _mapping.CellSize();
    if (label.text.empty() || !(cell.x > 0 && cell.y > 0))
        return;
    const TextLayout& layout = _layouts.Of(label, CellMetrics());
    CellRect bounds = _mapping.ToCells(label.Object().WorldRect());
    // A label lower than a row still owns the row it sits on.
    if (bounds.bottom <= bounds.top)
        bounds.bottom = bounds.top + 1;
    const bool truncate = label.verticalOverflow == VerticalOverflow::Truncate;

    // A widget's caption goes on the widget's caption row, later lines (a letter mark) below it,
    // centred on the widget's cells when the text is centred.
    const SceneObject* control = _widgets.ControlOf(label.Object());
    const CellWidgets::Widget* widget = control && _widgets.IsCaption(label, *control) ? &_widgets.At(*control) : nullptr;
    const std::optional<Rgb> ink = control ? _widgets.At(*control).ink : std::nullopt;
    const bool centred = label.alignment == TextAlignment::Top || label.alignment == TextAlignment::Center ||
                         label.alignment == TextAlignment::Bottom;

    std::vector<std::pair<Rgb, float>> styleColors;
    styleColors.reserve(layout.Styles().size());
    for (const auto& style : layout.Styles()) {
        const Color c = style.color ? Color{style.color->r, style.color->g, style.color->b, style.color->a * label.color.a} : label.color;
        styleColors.emplace_back(ink && !style.color ? *ink : Rgb::From(c), c.a * groupAlpha);
    }
    // A bar's count beside the bar, in its colour.
    const auto bar = label.Object().Parent() ? _bars.find(label.Object().Parent()) : _bars.end();
    if (bar != _bars.end() && bar->second.seen == _frame && layout.Lines().size() == 1) {
        const auto& line = layout.Lines().front();
        for (const auto& span : line.spans)
            for (std::size_t k = 0; k < span.text.size(); ++k)
                _grid->Put(bar->second.end + 1 + span.column + static_cast<int>(k), bar->second.row, span.text[k], bar->second.ink,
                           label.color.a * groupAlpha);
        return;
    }
    int lineIndex = 0;
    for (const auto& line : layout.Lines()) {
        const int row = widget ? widget->captionRow + lineIndex : RoundToCell(line.origin.y, cell.y);
        ++lineIndex;
        if (truncate && !widget && (row < bounds.top || row >= bounds.bottom))
            continue;
        const int first = widget && centred ? widget->cells.left + (widget->cells.Width() - line.columns) / 2 : RoundToCell(line.origin.x, cell.x);
        // Spaces between words clear what lies under them (a line, other text), so the words read
        // apart; the cells around the text keep what is there.
        int from = std::numeric_limits<int>::max();
        int to = std::numeric_limits<int>::min();
        for (const auto& span : line.spans)
            for (std::size_t k = 0; k < span.text.size(); ++k)
                if (span.text[k] != U' ') {
                    from = std::min(from, span.column + static_cast<int>(k));
                    to = std::max(to, span.column + static_cast<int>(k));
                }
        for (const auto& span : line.spans) {
            const auto& [color, alpha] = styleColors[span.style];
            if (!(alpha > Invisible))
                continue;
            for (std::size_t k = 0; k < span.text.size(); ++k) {
                const char32_t cp = span.text[k];
                const int column = span.column + static_cast<int>(k);
                if (cp == U' ' && (column < from || column > to))
                    continue;
                _grid->Put(first + column, row, cp, color, alpha);
            }
        }
    }
}

}  // namespace Engine
