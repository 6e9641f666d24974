#include "game/Keyboard/KeyboardTerminalConnector.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/Common/UI/IScreenNavigator.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::Keyboard {

namespace {

// More than anyone types while a command is typed; a writer standing still (time scale 0) must
// not make the wait grow without end.
constexpr std::size_t MaxHeldKeys = 64;

}  // namespace

bool KeyboardTerminalConnector::DialogIsUp() const
{
    const Common::UI::IScreenNavigator* navigator = screens.Get();
    return navigator && navigator->DialogIsOpen();
}

void KeyboardTerminalConnector::OnEnabled()
{
    Keyboard* source = keyboard.Get();
    if (!source)
        return;
    _subscription = source->OnButtonPressed.SubscribeScoped(
        [this](KeyboardKeyUI&, const KeyboardButtonEventArgs& args) { OnPress(args.Key()); });
    _commandKeys = source->OnCommandKeyPressed.SubscribeScoped([this](Terminal::InputKey key) { OnPress(key); });
}

void KeyboardTerminalConnector::OnDisabled()
{
    _subscription.Reset();
    _commandKeys.Reset();
    _held.clear();
}

const KeyboardWriter* KeyboardTerminalConnector::Writer() const
{
    const Keyboard* source = keyboard.Get();
    return source ? source->Object().GetComponent<KeyboardWriter>() : nullptr;
}

bool KeyboardTerminalConnector::WriterIsTyping() const
{
    const KeyboardWriter* writer = Writer();
    return writer && writer->IsWriting();
}

void KeyboardTerminalConnector::OnPress(Terminal::InputKey key)
{
    Terminal::Terminal* target = terminal.Get();
    if (!target)
        return;
    if (const KeyboardWriter* writer = Writer(); writer && writer->IsPressing()) {
        target->OnKeyPress(key, Terminal::KeySource::Button);
        return;
    }
    if (Common::UI::IScreenNavigator* navigator = screens.Get(); navigator && navigator->RefuseKeyUnderDialog())
        return;
    if (WriterIsTyping()) {
        if (_held.size() < MaxHeldKeys)
            _held.push_back(HeldKey{key, target->ProgramSwitches()});
        return;
    }
    target->OnKeyPress(key, Terminal::KeySource::Player);
}

void KeyboardTerminalConnector::OnUpdate(float)
{
    if (_held.empty() || WriterIsTyping())
        return;
    // Taken first: the keys below may be handled by code that ends up here again.
    const std::vector<HeldKey> held = std::move(_held);
    _held.clear();
    for (const HeldKey& entry : held) {
        Terminal::Terminal* target = terminal.Get();
        if (!target || DialogIsUp())
            return;
        // One key that fails is dropped with its error logged, as a key pressed at once would be.
        if (entry.programSwitches == target->ProgramSwitches())
            GetScene().Guarded("A key held while the keyboard writer typed",
                               [&] { target->OnKeyPress(entry.key, Terminal::KeySource::Player); });
    }
}

}  // namespace Keyloom::Keyboard
