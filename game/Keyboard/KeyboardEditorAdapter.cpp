#include "game/Keyboard/KeyboardEditorAdapter.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Terminal/InputKey.h"
#include "utils/Runtime/DebugX.h"


namespace Keyloom::Keyboard {

namespace {

// The keys that type: letters, and the few a command's argument needs. The game's key codes are
// the engine's for all of them.
bool Types(Engine::KeyCode key)
{
    const auto code = static_cast<Terminal::InputKey>(static_cast<int>(key));
    return Terminal::IsLetterKey(code) || Terminal::CommandCharacter(code);
}

}  // namespace

void KeyboardEditorAdapter::OnCreated()
{
    _keyboard = Object().GetComponent<Keyboard>();
    if (!_keyboard)
        Ostrel::Utils::DebugX::LogWarning("The physical keyboard adapter has no keyboard on its object; it does nothing.");
}

void KeyboardEditorAdapter::OnEnabled()
{
    _pressedThisFrame.clear();
    _subscription =
        GetScene().GetInput().OnKeyPressed.SubscribeScoped([this](Engine::KeyCode key) { _pressedThisFrame.push_back(key); });
}

void KeyboardEditorAdapter::OnDisabled()
{
    _subscription.Reset();
    _pressedThisFrame.clear();
}

void KeyboardEditorAdapter::OnUpdate(float)
{
    // Taken first: a press below may throw, and this frame's keys must not carry over.
    const std::vector<Engine::KeyCode> pressed = std::move(_pressedThisFrame);
    _pressedThisFrame.clear();
    // Every key of the frame, in the order it went down: a slow frame must not eat keys typed fast.
    // A press runs the game's handlers, which may hide the keyboard: checked again before each.
    for (const Engine::KeyCode key : pressed) {
        Keyboard* keyboard = _keyboard.Get();
        if (!keyboard || !IsActiveAndEnabled())
            return;
        if (key == Engine::KeyCode::Return)
            keyboard->Press(Terminal::InputKey::Return);
        else if (key == Engine::KeyCode::Backspace)
            keyboard->Press(Terminal::InputKey::Backspace);
        else if (Types(key))
            keyboard->Press(static_cast<Terminal::InputKey>(static_cast<int>(key)));
    }
}

}  // namespace Keyloom::Keyboard
