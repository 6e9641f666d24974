/*
 * Measures each key of a row first, because the leftover width must be known before the first key
 * is placed, then sets the keys out from left to right.
 */
#include "game/Keyboard/KeyboardRowLayout.h"

#include <algorithm>

namespace Keyloom::Keyboard {

std::vector<Engine::Rect> KeyboardRowLayout::Arrange(const Engine::Rect& own, const std::vector<const Engine::SceneObject*>& children) const
{
    const float innerX = own.x + padding.left;
    const float innerW = std::max(0.f, own.width - padding.left - padding.right);
    const float innerH = std::max(0.f, own.height - padding.top - padding.bottom);
    const float widest = std::max(1.f, widestRow);
    // With 320 units of inner width, spacing 5 and a widest row of 10, a unit is (320 - 45) / 10 =
    // 27.5, and a two-unit key comes to 55 + 5 = 60: exactly two letter keys and the gap between
    // them.
    const float unit = std::max(0.f, (innerW - spacing * (widest - 1)) / widest);

    std::vector<float> keyWidths;
    float total = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float units = i < widths.size() && widths[i] > 0 ? widths[i] : 1;
        keyWidths.push_back(unit * units + spacing * (units - 1));
        total += keyWidths.back() + (i > 0 ? spacing : 0);
    }
    float cursor = innerX + std::max(0.f, innerW - total) * childAlignment.x;
    std::vector<Engine::Rect> rects;
    for (const float width : keyWidths) {
        rects.push_back({cursor, own.y + padding.top, width, innerH});
        cursor += width + spacing;
    }
    return rects;
}

}  // namespace Keyloom::Keyboard
