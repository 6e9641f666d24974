#include "engine/UI/LabelLayouts.h"

#include "engine/Core/SceneObject.h"

namespace Engine {

const TextLayout& LabelLayouts::Of(const Label& label)
{
    const Rect& rect = label.Object().WorldRect();
    Cached& cached = _layouts[&label];
    if (cached.frame == 0 || cached.text != label.text || cached.fontSize != label.fontSize || !(cached.rect == rect) ||
        cached.alignment != label.alignment || cached.richText != label.richText || cached.wordWrap != label.wordWrap) {
        cached.text = label.text;
        cached.fontSize = label.fontSize;
        cached.rect = rect;
        cached.alignment = label.alignment;
        cached.richText = label.richText;
        cached.wordWrap = label.wordWrap;
        cached.layout = TextLayout::For(label);
    }
    cached.frame = _frame;
    return cached.layout;
}

void LabelLayouts::EndFrame()
{
    std::erase_if(_layouts, [&](const auto& entry) { return entry.second.frame != _frame; });
}

}  // namespace Engine
