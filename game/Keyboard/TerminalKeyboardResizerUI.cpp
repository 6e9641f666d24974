#include "game/Keyboard/TerminalKeyboardResizerUI.h"

#include "engine/Core/Scene.h"
#include "game/Keyboard/RectHeight.h"

#include <algorithm>
#include <cmath>

namespace Keyloom::Keyboard {
namespace {

// The object's rectangle as its own layout and its parents' give it now, on this frame's canvas:
// a turned window has moved it before the frame's layout pass shows it.
Engine::Rect Now(const Engine::SceneObject& object)
{
    const Engine::Vec2 canvas = object.GetScene().CanvasSize();
    const Engine::Rect parent = object.Parent() ? Now(*object.Parent()) : Engine::Rect{0, 0, canvas.x, canvas.y};
    return object.Layout().Resolve(parent);
}

// Whether `below` shares a column of the canvas with `terminal`.
bool Under(const Engine::Rect& below, const Engine::Rect& terminal)
{
    if (!(below.width > 0) || !(terminal.width > 0))
        return true;
    return below.x < terminal.x + terminal.width && terminal.x < below.x + below.width;
}

}  // namespace

void TerminalKeyboardResizerUI::OnUpdate(float)
{
    const Engine::SceneObject* rect = keyboard.Get();
    Engine::LayoutGroup* group = terminalLayoutGroup.Get();
    if (!rect || !group)
        return;
    const Engine::Rect terminal = Now(group->Object());
    float inset = 0;
    if (Under(Now(*rect), terminal)) {
        const float visible = RectHeight(*rect) - rect->Layout().anchoredPosition.y;
        inset = visible > 0 ? std::trunc(visible) : 0.f;
    }
    for (const auto& handle : floors) {
        const Engine::SceneObject* floor = handle.Get();
        if (!floor || !floor->IsActiveInHierarchy())
            continue;
        const Engine::Rect area = Now(*floor);
        if (area.width > 0 && Under(area, terminal))
            inset = std::max(inset, std::trunc(area.height));
    }
    group->padding.bottom = inset + spacing;
}

}  // namespace Keyloom::Keyboard
