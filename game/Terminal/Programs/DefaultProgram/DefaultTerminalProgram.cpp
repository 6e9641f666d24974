#include "game/Terminal/Programs/DefaultProgram/DefaultTerminalProgram.h"

#include "game/Common/UI/GameStrings.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"

#include <fmt/format.h>

#include <string>

namespace Keyloom::Terminal::Programs::DefaultProgram {

namespace {

using Strings = Common::UI::GameStrings::Terminal::Commands;

// Capitals match what the letter keys type: "play" and "ls" are listed as "PLAY LS". The
// arithmetic holds for names made only of a to z.
std::string CommandList(const TerminalCommands& commands)
{
    std::string names;
    for (std::string name : commands.Names()) {
        for (char& c : name)
            c = static_cast<char>(c - 'a' + 'A');
        names += names.empty() ? name : " " + name;
    }
    return fmt::format(fmt::runtime(Strings::List), names);
}

}  // namespace

void DefaultTerminalProgram::OnStartup()
{
    // Started by a switch, so the line may still hold what the program before left in it.
    _lineLeftOver = !Terminal().Input().Buffer().empty();
}

void DefaultTerminalProgram::BeginKey()
{
    Terminal().Output().Finish();
    if (_lineLeftOver) {
        // Reset at once, so that the next key does not wipe what the player has begun to type.
        _lineLeftOver = false;
        Terminal().Input().Clear();
    }
}

void DefaultTerminalProgram::OnCharacterKeyPressed(char character)
{
    BeginKey();
    TerminalInput& input = Terminal().Input();
    if (input.Buffer().size() < input.Capacity())
        input.AddCharacter(character);
}

void DefaultTerminalProgram::OnCommandCharacterPressed(char character)
{
    BeginKey();
    if (character == ' ' && Terminal().Input().Buffer().empty())
        return;
    OnCharacterKeyPressed(character);
}

void DefaultTerminalProgram::OnBackspaceKeyPressed()
{
    BeginKey();
    TerminalProgram::OnBackspaceKeyPressed();
}

void DefaultTerminalProgram::OnReturnPressed()
{
    Keyloom::Terminal::Terminal& terminal = Terminal();
    // The first Return only finishes a text being typed; the next one is the player's answer.
    const bool wasPrinting = terminal.Output().IsPrinting();
    BeginKey();
    const std::string line = terminal.Input().Buffer();
    TerminalProgram::OnReturnPressed();
    if (terminal.CurrentKeySource() != KeySource::Player)
        return;
    if (line.empty()) {
        if (!wasPrinting)
            terminal.OnEmptyLineReturned.Raise();
        return;
    }
    // A command may replace this program; nothing of it is touched afterwards.
    if (terminal.Commands().Run(line))
        return;
    terminal.Output().Print(fmt::format(fmt::runtime(Strings::NotFound), line) + "\n" + CommandList(terminal.Commands()),
                            false);
}

}  // namespace Keyloom::Terminal::Programs::DefaultProgram
