/*
 * Polls the scene's input on each update; the first key only has to be down, while the second must
 * go down in that very frame, so holding both does not keep raising the event.
 */
#include "utils/Runtime/Components/ShortcutEventInvoker.h"

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

void ShortcutEventInvoker::OnUpdate(float)
{
    if (firstKey == Engine::KeyCode::None || secondKey == Engine::KeyCode::None)
        return;
    const Engine::Input& input = GetScene().GetInput();
    if (input.IsKeyDown(firstKey) && input.WasPressedThisFrame(secondKey))
        onShortcut.Invoke();
}

}  // namespace Ostrel::Utils
