/*
 * Folds key events into the held and pressed-this-frame sets.
 */
#include "engine/Input/Input.h"

namespace Engine {

void Input::ApplyKey(const InputEvent& event)
{
    if (event.kind == InputEvent::Kind::KeyDown) {
        _down.insert(event.key);
        _pressedThisFrame.insert(event.key);
    } else if (event.kind == InputEvent::Kind::KeyUp) {
        // The pressed mark stays, so a tap within one frame still counts.
        _down.erase(event.key);
    }
}

}  // namespace Engine
