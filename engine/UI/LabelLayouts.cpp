/*
 * Caches one text layout per label, keyed by the label's address, and answers two drawing
 * questions about colour and visible lines. Each frame runs BeginFrame, then Of for the labels
 * drawn, then EndFrame; the frame number stamped by Of decides which entries survive.
 */
#include "engine/UI/LabelLayouts.h"

#include "engine/Core/SceneObject.h"

namespace Engine {

const TextLayout& LabelLayouts::Of(const Label& label, std::optional<FontMetrics> metrics)
{
    const Rect& rect = label.Object().WorldRect();
    const FontMetrics cells = metrics.value_or(FontMetrics::ForSize(label.fontSize));
    Cached& cached = _layouts[&label];
    // Frame 0 marks an entry just created by the lookup, since BeginFrame counts from 1.
    if (cached.frame == 0 || cached.text != label.text || cached.metrics.advance != cells.advance ||
        cached.metrics.lineHeight != cells.lineHeight || !(cached.rect == rect) || cached.alignment != label.alignment ||
        cached.richText != label.richText || cached.wordWrap != label.wordWrap) {
        cached.text = label.text;
        cached.metrics = cells;
        cached.rect = rect;
        cached.alignment = label.alignment;
        cached.richText = label.richText;
        cached.wordWrap = label.wordWrap;
        cached.layout = TextLayout::Build(label.text, {rect, cells, label.alignment, label.richText, label.wordWrap});
    }
    cached.frame = _frame;
    return cached.layout;
}

void LabelLayouts::EndFrame()
{
    // Erasing an entry ends the life of the reference Of returned for it.
    std::erase_if(_layouts, [&](const auto& entry) { return entry.second.frame != _frame; });
}

Color SpanColor(const TextLayout::Style& style, const Label& label)
{
    if (!style.color)
        return label.color;
    // Opacities multiply: 0.5 in the style and 0.5 on the label give 0.25.
    return {style.color->r, style.color->g, style.color->b, style.color->a * label.color.a};
}

bool LineShows(const TextLayout& layout, const TextLayout::Line& line, const Label& label)
{
    if (label.verticalOverflow != VerticalOverflow::Truncate)
        return true;
    const Rect& rect = label.Object().WorldRect();
    // Layout arithmetic may leave a line that fits a hair outside the rectangle.
    const float slack = layout.Metrics().lineHeight * 1e-3f;
    return line.origin.y >= rect.y - slack && line.origin.y + layout.Metrics().lineHeight <= rect.y + rect.height + slack;
}

}  // namespace Engine
