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

namespace Engine {
namespace {

// Nearly clear layers are left out: in a terminal they would only flatten what lies under them.
constexpr float Invisible = 0.02f;

int RoundToCell(float position, float size) { return static_cast<int>(std::lround(position / size)); }

// Where in its cell a thin line lies: near an edge it is drawn as a block character on that edge.
char32_t HorizontalLine(float fraction) { return fraction < 0.34f ? U'▔' : (fraction > 0.66f ? U'▁' : U'─'); }
char32_t VerticalLine(float fraction) { return fraction < 0.34f ? U'▏' : (fraction > 0.66f ? U'▕' : U'│'); }

// The face of a button or a key: a picture or fill on the control's object or just under it.
bool IsControlFace(const Image& image)
{
    const SceneObject& object = image.Object();
    return image.raycastTarget && (object.GetComponent<Control>() || (object.Parent() && object.Parent()->GetComponent<Control>()));
}

// Controls up to this tall (canvas units) are widgets: buttons, keys, rows of a list. Taller ones
// (a page of the collection that is one big tap target) are drawn as what they hold.
constexpr float WidgetHeight = 260;
// How far up from a part a widget's control may be: a key's caption sits on its face.
constexpr int WidgetDepth = 2;
// The share of the ink a button's run is filled with: a faint face that its caption reads on.
constexpr float RunFill = 0.2f;
// A text at least this share of its control's (or fill's) height is what the control says.
constexpr float CaptionShare = 0.6f;

int Brightness(Rgb c) { return (2 * c.r + 5 * c.g + c.b) / 8; }
int Difference(Rgb a, Rgb b) { return std::abs(Brightness(a) - Brightness(b)); }

// A length of `size` canvas units in whole cells, at least one.
int WholeCells(float size, float cell) { return std::max(1, static_cast<int>(std::lround(size / cell))); }

// The first cell of a run of `count` cells centred on `centre` (in cells).
int RunStart(float centre, int count) { return static_cast<int>(std::lround(centre - static_cast<float>(count) / 2)); }

bool IsVisible(const SceneObject& object) { return object.IsActiveInHierarchy(); }

}  // namespace

TuiSceneRenderer::TuiSceneRenderer(Options options)
    : _pictures(std::move(options.assetsDir), std::move(options.pictureCacheDir), std::move(options.log))
{
}

void TuiSceneRenderer::Draw(const Scene& scene, const CellMapping& mapping, CellGrid& grid)
{
    ++_frame;
    _mapping = mapping;
    _grid = &grid;
    grid.Clear({0, 0, 0});
    DrawOrder::Visit(
        scene, [this](const Image& image, float alpha) { DrawImage(image, alpha); }, [this](const Label& label, float alpha) { DrawLabel(label, alpha); });
    // What was not drawn this frame (gone, or hidden) gives its cached work back.
    std::erase_if(_layouts, [&](const auto& entry) { return entry.second.frame != _frame; });
    std::erase_if(_samples, [&](const auto& entry) { return entry.second.frame != _frame; });
    std::erase_if(_widgets, [&](const auto& entry) { return entry.second.seen != _frame; });
    std::erase_if(_bars, [&](const auto& entry) { return entry.second.seen != _frame; });
    _grid = nullptr;
}

std::optional<CellRect> TuiSceneRenderer::CellsOf(const Control& control) const
{
    const auto found = _widgets.find(&control.Object());
    if (found == _widgets.end() || found->second.seen != _frame || found->second.drawn.Empty())
        return std::nullopt;
    return found->second.drawn;
}

const SceneObject* TuiSceneRenderer::WidgetOf(const SceneObject& object) const
{
    const SceneObject* at = &object;
    for (int depth = 0; at && depth <= WidgetDepth; ++depth, at = at->Parent())
        if (at->GetComponent<Control>())
            return at->WorldRect().height <= WidgetHeight ? at : nullptr;
    return nullptr;
}

TuiSceneRenderer::Widget& TuiSceneRenderer::WidgetAt(const SceneObject& control)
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

bool TuiSceneRenderer::IsCaption(const Label& label, const SceneObject& control) const
{
    return label.Object().WorldRect().height >= CaptionShare * control.WorldRect().height;
}

std::pair<int, int> TuiSceneRenderer::RowsOf(const Label& label)
{
    const TextLayout& layout = LayoutOf(label);
    const auto& lines = layout.Lines();
    if (const SceneObject* control = WidgetOf(label.Object()); control && IsCaption(label, *control)) {
        const int first = WidgetAt(*control).captionRow;
        return {first, first + std::max(0, static_cast<int>(lines.size()) - 1)};
    }
    const float height = _mapping.CellSize().y;
    if (lines.empty()) {
        const int row = RoundToCell(label.Object().WorldRect().y, height);
        return {row, row};
    }
    return {RoundToCell(lines.front().origin.y, height), RoundToCell(lines.back().origin.y, height)};
}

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
        const TextLayout& layout = LayoutOf(*label);
        if (layout.Lines().size() == 1)
            return RowsOf(*label).first;
    }
    return std::nullopt;
}

bool TuiSceneRenderer::DrawWidgetPart(const Image& image, const SceneObject& control, Rgb tint, float alpha, float groupAlpha)
{
    const SceneObject& object = image.Object();
    const Rect& rect = object.WorldRect();
    const Vec2 cell = _mapping.CellSize();
    // A line along a button's foot or round it: the run marks the button already, and a line
    // in a row of cells would go through its caption. Something small inside it (a swatch's bar)
    // still shows on the caption's row.
    if ((rect.height < cell.y / 2 && rect.width >= control.WorldRect().width / 2) || rect.width < cell.x / 2)
        return true;
    Widget& widget = WidgetAt(control);
    const bool own = &object == &control;
    if (own && image.raycastTarget) {
        DrawFace(image, widget, tint, alpha, groupAlpha);
    } else if (own) {
        // A frame behind a face: drawn once the face it goes round is.
        widget.border = std::make_pair(tint, alpha);
    } else if (image.raycastTarget && object.Parent() == &control) {
        DrawKeyFace(widget, tint, alpha);
    } else {
        DrawInside(image, widget, tint, alpha);
    }
    return true;
}

void TuiSceneRenderer::DrawFace(const Image& image, Widget& widget, Rgb tint, float alpha, float groupAlpha)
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

void TuiSceneRenderer::DrawKeyFace(Widget& widget, Rgb tint, float alpha)
{
    const CellRect& cells = widget.cells;
    const Rgb under = _grid->Contains(cells.left, cells.top) ? _grid->At(cells.left, cells.top).bg : Rgb{};
    const bool framed = widget.border && widget.border->second > Invisible;
    const bool boxed = framed && cells.Height() >= 3 && cells.Width() >= 3;
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Cover(column, row, tint, alpha);
    if (boxed) {
        DrawFrame(cells, widget.border->first, widget.border->second);
    } else if (framed && Difference(under.Mix(tint, alpha), under) < 40) {
        // Too low for a frame, a key as dark as what is around it shows as its caption's row in
        // the frame's colour, the caption in the face's: such a key has no mark below its letter,
        // and the rows of keys keep a dark row between them.
        for (int column = cells.left; column < cells.right; ++column)
            _grid->Cover(column, widget.captionRow, widget.border->first, widget.border->second);
        widget.ink = under.Mix(tint, alpha);
        widget.drawn = {cells.left, widget.captionRow, cells.right, widget.captionRow + 1};
    }
}

void TuiSceneRenderer::DrawFrame(const CellRect& cells, Rgb color, float alpha)
{
    const int right = cells.right - 1;
    const int bottom = cells.bottom - 1;
    for (int column = cells.left + 1; column < right; ++column) {
        _grid->Put(column, cells.top, U'─', color, alpha);
        _grid->Put(column, bottom, U'─', color, alpha);
    }
    for (int row = cells.top + 1; row < bottom; ++row) {
        _grid->Put(cells.left, row, U'│', color, alpha);
        _grid->Put(right, row, U'│', color, alpha);
    }
    _grid->Put(cells.left, cells.top, U'┌', color, alpha);
    _grid->Put(right, cells.top, U'┐', color, alpha);
    _grid->Put(cells.left, bottom, U'└', color, alpha);
    _grid->Put(right, bottom, U'┘', color, alpha);
}

void TuiSceneRenderer::DrawInside(const Image& image, const Widget& widget, Rgb tint, float alpha)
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

void TuiSceneRenderer::DrawImage(const Image& image, float groupAlpha)
{
    const float alpha = image.color.a * groupAlpha;
    // The focus is shown in reverse colours (TuiBackend::DrawFocus) rather than framed in lines.
    if (!(alpha > Invisible) || FocusRing::IsBand(image))
        return;
    const Rgb tint = Rgb::From(image.color);
    if (const SceneObject* control = WidgetOf(image.Object()); control && DrawWidgetPart(image, *control, tint, alpha, groupAlpha))
        return;
    if (!image.picture.empty()) {
        if (const CachedPicture* sample = SampleOf(image)) {
            const CellRect& cells = sample->cells;
            for (int row = cells.top; row < cells.bottom; ++row)
                for (int column = cells.left; column < cells.right; ++column) {
                    const auto index = static_cast<std::size_t>(row - cells.top) * static_cast<std::size_t>(cells.Width()) +
                                       static_cast<std::size_t>(column - cells.left);
                    const Color& c = sample->colors[index];
                    const Color tinted{c.r * image.color.r, c.g * image.color.g, c.b * image.color.b, 1};
                    _grid->Cover(column, row, Rgb::From(tinted), c.a * alpha);
                }
            return;
        }
    }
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

const TuiSceneRenderer::CachedPicture* TuiSceneRenderer::SampleOf(const Image& image)
{
    const Rect& rect = image.Object().WorldRect();
    const Vec2 cell = _mapping.CellSize();
    CachedPicture& cached = _samples[&image];
    cached.frame = _frame;
    if (!cached.colors.empty() && cached.key == image.picture && cached.rect == rect && cached.cell == cell &&
        cached.preserveAspect == image.preserveAspect)
        return &cached;
    const PictureSampler::Picture* picture = _pictures.Get(image.picture);
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return nullptr;
    Rect dst = rect;
    if (image.preserveAspect) {
        const float scale = std::min(dst.width / static_cast<float>(picture->width), dst.height / static_cast<float>(picture->height));
        const float w = static_cast<float>(picture->width) * scale;
        const float h = static_cast<float>(picture->height) * scale;
        dst = {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
    }
    cached.key = image.picture;
    cached.rect = rect;
    cached.cell = cell;
    cached.preserveAspect = image.preserveAspect;
    cached.cells = _mapping.ToCells(dst);
    cached.colors.clear();
    if (cached.cells.Empty() || !(dst.width > 0 && dst.height > 0))
        return &cached;
    const float toPictureX = static_cast<float>(picture->width) / dst.width;
    const float toPictureY = static_cast<float>(picture->height) / dst.height;
    for (int row = cached.cells.top; row < cached.cells.bottom; ++row)
        for (int column = cached.cells.left; column < cached.cells.right; ++column) {
            const Rect area = _mapping.ToCanvas(column, row);
            cached.colors.push_back(picture->Average(
                {(area.x - dst.x) * toPictureX, (area.y - dst.y) * toPictureY, area.width * toPictureX, area.height * toPictureY}));
        }
    return &cached;
}

const TextLayout& TuiSceneRenderer::LayoutOf(const Label& label)
{
    const Rect& rect = label.Object().WorldRect();
    const Vec2 cell = _mapping.CellSize();
    CachedLayout& cached = _layouts[&label];
    if (cached.frame == 0 || cached.text != label.text || !(cached.rect == rect) || !(cached.cell == cell) ||
        cached.alignment != label.alignment || cached.richText != label.richText || cached.wordWrap != label.wordWrap) {
        cached.text = label.text;
        cached.rect = rect;
        cached.cell = cell;
        cached.alignment = label.alignment;
        cached.richText = label.richText;
        cached.wordWrap = label.wordWrap;
        // One cell per character and one row per line, whatever the label's font size: the
        // terminal has one size of character.
        cached.layout = TextLayout::Build(label.text, {rect, FontMetrics{cell.x, cell.y}, label.alignment, label.richText, label.wordWrap});
    }
    cached.frame = _frame;
    return cached.layout;
}

void TuiSceneRenderer::DrawLabel(const Label& label, float groupAlpha)
{
    const Vec2 cell = _mapping.CellSize();
    if (label.text.empty() || !(cell.x > 0 && cell.y > 0))
        return;
    const TextLayout& layout = LayoutOf(label);
    CellRect bounds = _mapping.ToCells(label.Object().WorldRect());
    // A label lower than a row still owns the row it sits on.
    if (bounds.bottom <= bounds.top)
        bounds.bottom = bounds.top + 1;
    const bool truncate = label.verticalOverflow == VerticalOverflow::Truncate;

    // A widget's caption goes on the widget's caption row, later lines (a letter mark) below it,
    // centred on the widget's cells when the text is centred.
    const SceneObject* control = WidgetOf(label.Object());
    const Widget* widget = control && IsCaption(label, *control) ? &WidgetAt(*control) : nullptr;
    const std::optional<Rgb> ink = control ? WidgetAt(*control).ink : std::nullopt;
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
