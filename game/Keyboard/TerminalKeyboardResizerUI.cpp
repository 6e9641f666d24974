#include "game/Keyboard/TerminalKeyboardResizerUI.h"

#include "game/Keyboard/RectHeight.h"

#include <cmath>

namespace Keyloom::Keyboard {

void TerminalKeyboardResizerUI::OnUpdate(float)
{
    const Engine::SceneObject* rect = keyboard.Get();
    Engine::LayoutGroup* group = terminalLayoutGroup.Get();
    if (!rect || !group)
        return;
    const float visible = RectHeight(*rect) - rect->Layout().anchoredPosition.y;
    group->padding.bottom = visible > 0 ? std::trunc(visible) : 0.f;
}

}  // namespace Keyloom::Keyboard
