#pragma once
// The commands the terminal obeys when the player types them: a line typed into the idle default
// program and ended with Return runs the command of that name. Screens and managers register the
// commands they own ("play", "ls", "home", ...), each with the action its button has, and the
// registration lasts as long as the returned subscription, so a command never outlives the
// component whose action it runs.
//
// Names are letters only and are matched without regard to case: the input line holds capitals,
// the buttons type lower case. A command registered with an argument gets what follows the name
// and a space ("daily #40"), trimmed, empty when nothing follows; for a command that takes none,
// a line with anything after the name (a blank too) names no command. One live registration per name; a second one is
// refused until the first has ended.

#include "engine/Core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Terminal {

class TerminalCommands {
public:
    // std::invalid_argument for a name that is empty, holds anything but the letters a to z (in
    // either case) or is already registered.
    [[nodiscard]] Engine::Subscription Register(std::string_view name, std::function<void()> action);
    [[nodiscard]] Engine::Subscription RegisterWithArgument(std::string_view name,
                                                            std::function<void(const std::string&)> action);

    // Runs the command that `line` names, if one is registered, and says whether it did. The
    // action's errors reach the caller.
    bool Run(std::string_view line) const;

    // The registered names in lower case, sorted.
    std::vector<std::string> Names() const;

private:
    struct Command {
        std::string name;
        bool takesArgument = false;
        std::unique_ptr<Engine::Event<const std::string&>> action;
    };

    Engine::Subscription Add(std::string_view name, bool takesArgument, std::function<void(const std::string&)> action);
    const Command* Find(std::string_view name) const;

    std::vector<Command> _commands;
};

}  // namespace Keyloom::Terminal
