#pragma once
// What one press of an on-screen key tells its listeners: the key's code, the key itself and, for
// a touch, where the touch went down. Every press leaves a key, and the keyboard, through one
// event of this family (KeyboardButtonEvent), whether it came from a finger or from code.

#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "game/Terminal/InputKey.h"

#include <optional>

namespace Keyloom::Keyboard {

class KeyboardKeyUI;

class KeyboardButtonEventArgs {
public:
    KeyboardButtonEventArgs(Terminal::InputKey key, KeyboardKeyUI& button, std::optional<Engine::Vec2> pointerEvent)
        : _key(key), _button(&button), _pointerEvent(pointerEvent)
    {
    }

    Terminal::InputKey Key() const { return _key; }
    KeyboardKeyUI& Button() const { return *_button; }
    // Where the touch that pressed the key went down, in canvas units; none for a press by code.
    const std::optional<Engine::Vec2>& PointerEvent() const { return _pointerEvent; }

private:
    Terminal::InputKey _key;
    KeyboardKeyUI* _button;
    std::optional<Engine::Vec2> _pointerEvent;
};

// Raised with the key that was pressed (the sender) and the press. Both are valid only during
// the call.
using KeyboardButtonEvent = Engine::Event<KeyboardKeyUI&, const KeyboardButtonEventArgs&>;

}  // namespace Keyloom::Keyboard
