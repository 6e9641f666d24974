/*
 * Keeps a list of named actions and runs the one a line names. Both registration forms go through
 * Add, which makes the action the subscriber of an event held in the name's entry; Run splits the
 * line at its first space and raises that event. Entries stay in the list when a subscription
 * ends: an event without subscribers marks the name as free, and lookup, listing and registering
 * again all go by that.
 */
#include "game/Terminal/TerminalCommands.h"

#include "engine/Core/Ascii.h"

#include <algorithm>
#include <stdexcept>

namespace Keyloom::Terminal {

namespace {

// Plain ranges, since std::isalpha depends on the locale and is undefined for negative char
// values.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Engine::Subscription TerminalCommands::Register(std::string_view name, std::function<void()> action)
{
    return Add(name, false, [action = std::move(action)](const std::string&) { action(); });
}

Engine::Subscription TerminalCommands::RegisterWithArgument(std::string_view name,
                                                            std::function<void(const std::string&)> action)
{
    return Add(name, true, std::move(action));
}

Engine::Subscription TerminalCommands::Add(std::string_view name, bool takesArgument,
                                           std::function<void(const std::string&)> action)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsLetter))
        throw std::invalid_argument("a terminal command is named by letters a to z only, got '" + std::string(name) + "'");
    const std::string key = Engine::Ascii::ToLower(name);
    auto found = std::find_if(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == key; });
    if (found == _commands.end()) {
        // The event is held by pointer so that its address stays the same when the vector grows,
        // even if a running action registers another command.
        _commands.push_back(Command{key, takesArgument, std::make_unique<Engine::Event<const std::string&>>()});
        found = std::prev(_commands.end());
    } else if (found->action->HasSubscribers()) {
        throw std::invalid_argument("the terminal command '" + key + "' is already registered");
    }
    // A reused entry may have been registered in the other form before.
    found->takesArgument = takesArgument;
    return found->action->SubscribeScoped(std::move(action));
}

const TerminalCommands::Command* TerminalCommands::Find(std::string_view name) const
{
    const std::string key = Engine::Ascii::ToLower(name);
    for (const Command& command : _commands)
        if (command.name == key && command.action->HasSubscribers())
            return &command;
    return nullptr;
}

bool TerminalCommands::Run(std::string_view line) const
{
    const std::size_t space = line.find(' ');
    // For "daily  #40 " the space is at 5, the rest is " #40 " and the loops trim it to "#40".
    std::string_view argument = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    while (!argument.empty() && argument.front() == ' ')
        argument.remove_prefix(1);
    while (!argument.empty() && argument.back() == ' ')
        argument.remove_suffix(1);
    // A line that starts with a space gives an empty name, which Add never stores, so it runs
    // nothing.
    const Command* command = Find(line.substr(0, space));
    if (!command || (space != std::string_view::npos && !command->takesArgument))
        return false;
    command->action->Raise(std::string(argument));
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
