/*
 * Keeps one computed text layout per label, keyed by the label's address. Of compares the stored
 * inputs with the label's present ones, rebuilds on a difference and stamps the entry with the
 * frame; KeepOnly then drops entries with another stamp.
 */
#include "engine/backend/tui/LabelLayouts.h"

#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"

namespace Engine {

const TextLayout& LabelLayouts::Of(const Label& label, Vec2 cell, std::uint64_t frame)
{
    const Rect& rect = label.Object().WorldRect();
    Cached& cached = _layouts[&label];
    // Frame 0 marks an entry the map has just created, so real frame numbers need to start at 1.
    if (cached.frame == 0 || cached.text != label.text || !(cached.rect == rect) || !(cached.cell == cell) ||
        cached.alignment != label.alignment || cached.richText != label.richText || cached.wordWrap != label.wordWrap) {
        cached.text = label.text;
        cached.rect = rect;
        cached.cell = cell;
        cached.alignment = label.alignment;
        cached.richText = label.richText;
        cached.wordWrap = label.wordWrap;
        cached.layout = TextLayout::Build(label.text, {rect, FontMetrics{cell.x, cell.y}, label.alignment, label.richText, label.wordWrap});
    }
    cached.frame = frame;
    return cached.layout;
}

void LabelLayouts::KeepOnly(std::uint64_t frame)
{
    std::erase_if(_layouts, [&](const auto& entry) { return entry.second.frame != frame; });
}

}  // namespace Engine
