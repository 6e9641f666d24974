#include "game/Keyboard/KeyboardTerminalConnector.h"

#include "game/Keyboard/Keyboard.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::Keyboard {

void KeyboardTerminalConnector::OnEnabled()
{
    Keyboard* source = keyboard.Get();
    if (!source)
        return;
    _subscription = source->OnButtonPressed.SubscribeScoped([this](KeyboardKeyUI&, const KeyboardButtonEventArgs& args) {
        if (Terminal::Terminal* target = terminal.Get())
            target->OnKeyPress(args.Key());
    });
}

void KeyboardTerminalConnector::OnDisabled() { _subscription.Reset(); }

}  // namespace Keyloom::Keyboard
