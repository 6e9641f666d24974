#include "game/Keyboard/KeyboardEditorAdapter.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Terminal/InputKey.h"
#include "utils/Runtime/DebugX.h"

#include <algorithm>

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
    Keyboard* keyboard = _keyboard.Get();
    if (!keyboard || pressed.empty())
        return;

    const auto wentDown = [&](Engine::KeyCode key) { return std::find(pressed.begin(), pressed.end(), key) != pressed.end(); };
    if (wentDown(Engine::KeyCode::Return)) {
        keyboard->Press(Terminal::InputKey::Return);
        return;
    }
    if (wentDown(Engine::KeyCode::Backspace)) {
        keyboard->Press(Terminal::InputKey::Backspace);
        return;
    }
    const auto typed = std::find_if(pressed.begin(), pressed.end(), Types);
    if (typed != pressed.end())
        keyboard->Press(static_cast<Terminal::InputKey>(static_cast<int>(*typed)));
}

}  // namespace Keyloom::Keyboard
