#include "engine/backend/tui/TuiSceneRenderer.h"

#include <algorithm>
#include <cmath>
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
    _grid = nullptr;
}

void TuiSceneRenderer::DrawImage(const Image& image, float groupAlpha)
{
    const float alpha = image.color.a * groupAlpha;
    // The focus is shown in reverse colours (TuiBackend::DrawFocus) rather than framed in lines.
    if (!(alpha > Invisible) || FocusRing::IsBand(image))
        return;
    const Rgb tint = Rgb::From(image.color);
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
    if (cells.Empty() || rect.height < cell.y / 2 || rect.width < cell.x / 2) {
        DrawLine(image.Object(), tint, alpha);
        return;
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

    std::vector<std::pair<Rgb, float>> styleColors;
    styleColors.reserve(layout.Styles().size());
    for (const auto& style : layout.Styles()) {
        const Color c = style.color ? Color{style.color->r, style.color->g, style.color->b, style.color->a * label.color.a} : label.color;
        styleColors.emplace_back(Rgb::From(c), c.a * groupAlpha);
    }
    for (const auto& line : layout.Lines()) {
        const int row = RoundToCell(line.origin.y, cell.y);
        if (truncate && (row < bounds.top || row >= bounds.bottom))
            continue;
        const int first = RoundToCell(line.origin.x, cell.x);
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
