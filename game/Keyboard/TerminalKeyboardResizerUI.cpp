#include "game/Keyboard/TerminalKeyboardResizerUI.h"

#include "game/Keyboard/RectHeight.h"

#include <algorithm>
#include <cmath>

namespace Keyloom::Keyboard {
namespace {

// Whether `below` shares a column of the canvas with `terminal`, by the last layout pass.
bool Under(const Engine::SceneObject& below, const Engine::SceneObject& terminal)
{
    const Engine::Rect a = below.WorldRect();
    const Engine::Rect b = terminal.WorldRect();
    if (!(a.width > 0) || !(b.width > 0))
        return true;
    return a.x < b.x + b.width && b.x < a.x + a.width;
}

}  // namespace

void TerminalKeyboardResizerUI::OnUpdate(float)
{
    const Engine::SceneObject* rect = keyboard.Get();
    Engine::LayoutGroup* group = terminalLayoutGroup.Get();
    if (!rect || !group)
        return;
    const Engine::SceneObject& terminal = group->Object();
    float inset = 0;
    if (Under(*rect, terminal)) {
        const float visible = RectHeight(*rect) - rect->Layout().anchoredPosition.y;
        inset = visible > 0 ? std::trunc(visible) : 0.f;
    }
    for (const auto& handle : floors)
        if (const Engine::SceneObject* floor = handle.Get(); floor && floor->IsActiveInHierarchy() && floor->WorldRect().width > 0 &&
                                                            Under(*floor, terminal))
            inset = std::max(inset, std::trunc(floor->WorldRect().height));
    group->padding.bottom = inset + spacing;
}

}  // namespace Keyloom::Keyboard
