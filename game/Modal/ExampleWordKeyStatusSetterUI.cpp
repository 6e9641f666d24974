/*
 * Gives the key on its own object the configured state once, at creation; without such a key it
 * does nothing.
 */
#include "game/Modal/ExampleWordKeyStatusSetterUI.h"

#include "engine/Core/SceneObject.h"
#include "game/Keyboard/KeyboardKeyUI.h"

namespace Keyloom::Modal {

void ExampleWordKeyStatusSetterUI::OnCreated()
{
    _keyboardKeyUI = Object().GetComponent<Keyboard::KeyboardKeyUI>();
    if (Keyboard::KeyboardKeyUI* key = _keyboardKeyUI.Get())
        key->SetState(stateOnCreated);
}

}  // namespace Keyloom::Modal
