/*
 * Keeps a list of named events in which an entry counts as registered only while its event has a
 * subscriber. Register adds or reuses an entry, and Run raises the event that Find matches to the
 * line. Entries stay in the list after their subscription ends, so a later registration of the
 * same name takes up the old event.
 */
#include "game/Terminal/TerminalCommands.h"

#include "engine/Core/Ascii.h"

#include <algorithm>
#include <stdexcept>

namespace Keyloom::Terminal {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Engine::Subscription TerminalCommands::Register(std::string_view name, std::function<void()> action)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsLetter))
        throw std::invalid_argument("a terminal command is named by letters a to z only, got '" + std::string(name) + "'");
    const std::string key = Engine::Ascii::ToLower(name);
    auto found = std::find_if(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == key; });
    if (found == _commands.end()) {
        _commands.push_back(Command{key, std::make_unique<Engine::Event<>>()});
        // The push_back invalidates the earlier end iterator, so the new entry is fetched afresh.
        found = std::prev(_commands.end());
    } else if (found->action->HasSubscribers()) {
        throw std::invalid_argument("the terminal command '" + key + "' is already registered");
    }
    return found->action->SubscribeScoped(std::move(action));
}

const TerminalCommands::Command* TerminalCommands::Find(std::string_view line) const
{
    // The whole line must match: "PLAY" finds "play", but "PLAY " with a trailing space finds
    // nothing.
    const std::string key = Engine::Ascii::ToLower(line);
    for (const Command& command : _commands)
        if (command.name == key && command.action->HasSubscribers())
            return &command;
    return nullptr;
}

bool TerminalCommands::Run(std::string_view line) const
{
    const Command* command = Find(line);
    if (!command)
        return false;
    command->action->Raise();
    return true;
}

std::vector<std::string> TerminalCommands::Names() const
{
    std::vector<std::string> names;
    for (const Command& command : _commands)
        if (command.action->HasSubscribers())
            names.push_back(command.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Keyloom::Terminal
