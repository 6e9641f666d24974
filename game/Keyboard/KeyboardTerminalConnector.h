#pragma once
// Forwards every press of the on-screen keyboard, and the command keys it has no key for, to the
// terminal: this is how typing, the player's
// and the keyboard writer's alike, reaches the running terminal program. It listens only while
// enabled.
//
// It also keeps the two apart. A press made by the writer (the keyboard writer on the keyboard's
// object) reaches the terminal as a button's key. The player's presses (touches, the physical
// keyboard) wait while the writer types a text and follow it once the text is done, unless the
// terminal has switched programs meanwhile: what was typed for one program never lands in the
// next. While a dialog is up no key of the player reaches the terminal at all; they are dropped.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Terminal/InputKey.h"

#include <cstdint>
#include <vector>

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Keyboard {

class Keyboard;
class KeyboardWriter;

class KeyboardTerminalConnector : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Keyboard> keyboard;
    Engine::Handle<Terminal::Terminal> terminal;
    // While it shows a dialog, the player's keys are dropped.
    Engine::Handle<Common::UI::IScreenNavigator> screens;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;

private:
    struct HeldKey {
        Terminal::InputKey key;
        std::uint64_t programSwitches;
    };

    void OnPress(Terminal::InputKey key);
    const KeyboardWriter* Writer() const;
    bool WriterIsTyping() const;
    bool DialogIsUp() const;

    Engine::Subscription _subscription;
    Engine::Subscription _commandKeys;
    std::vector<HeldKey> _held;
};

}  // namespace Keyloom::Keyboard
