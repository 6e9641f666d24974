#pragma once
// The commands the terminal obeys when the player types them: a line typed into the idle default
// program and ended with Return runs the command of that name. Screens and managers register the
// commands they own ("play", "ls", "home", ...), each with the action its button has, and the
// registration lasts as long as the returned subscription, so a command never outlives the
// component whose action it runs.
//
// Names are letters only (a line can hold nothing else, since the keys are letters) and are
// matched without regard to case: the input line holds capitals, the buttons type lower case.
// One live registration per name; a second one is refused until the first has ended.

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

    // Runs the command that `line` names, if one is registered, and says whether it did. The
    // action's errors reach the caller.
    bool Run(std::string_view line) const;

    // The registered names in lower case, sorted.
    std::vector<std::string> Names() const;

private:
    struct Command {
        std::string name;
        std::unique_ptr<Engine::Event<>> action;
    };

    const Command* Find(std::string_view line) const;

    std::vector<Command> _commands;
};

}  // namespace Keyloom::Terminal
