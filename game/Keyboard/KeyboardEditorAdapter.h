#pragma once
// Lets a physical keyboard press the on-screen keys, so that a player at a desktop can type
// guesses. Once per frame, every key that went down this frame, in the order it went down: Return,
// Backspace and the keys that type press their on-screen key; others do nothing. A slow frame
// holding several keys types them all rather than the first only, so fast typing on a slow phone
// loses nothing. The press goes through Keyboard::Press, the same path as a press by code, so it
// sounds and reaches the terminal like a touch.
//
// The keyboard is the one on the adapter's own object.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Input/Input.h"

#include <vector>

namespace Keyloom::Keyboard {

class Keyboard;

class KeyboardEditorAdapter : public Engine::Component {
protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Handle<Keyboard> _keyboard;
    Engine::Subscription _subscription;
    std::vector<Engine::KeyCode> _pressedThisFrame;  // in the order they went down
};

}  // namespace Keyloom::Keyboard
