#include "utils/Runtime/Components/ScrollbarHandleFixer.h"

#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

void ScrollbarHandleFixer::Fix()
{
    Engine::RectLayout& layout = Object().Layout();
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.pivot = pivot;
    // The corners sit at anchoredPosition - pivot * sizeDelta and that plus sizeDelta from the
    // anchors, so the two offsets fix both.
    layout.sizeDelta = offsetMax - offsetMin;
    layout.anchoredPosition = {offsetMin.x + layout.sizeDelta.x * pivot.x, offsetMin.y + layout.sizeDelta.y * pivot.y};
}

}  // namespace Ostrel::Utils
