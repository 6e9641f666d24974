#pragma once
// Forwards every press of the on-screen keyboard to the terminal: this is how typing, the player's
// and the keyboard writer's alike, reaches the running terminal program. It listens only while
// enabled.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"

namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Keyboard {

class Keyboard;

class KeyboardTerminalConnector : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Keyboard> keyboard;
    Engine::Handle<Terminal::Terminal> terminal;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Keyboard
