/*
 * Sorts each key press into one of four hooks and supplies their default behaviour, a simple
 * editor on the terminal's input line. Derived programs override single hooks and may call the
 * base version for the rest.
 */
#include "game/Terminal/Programs/TerminalProgram.h"

#include "game/Terminal/Programs/DefaultProgram/DefaultTerminalProgram.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"

namespace Keyloom::Terminal::Programs {

std::unique_ptr<TerminalProgram> TerminalProgram::Default(Keyloom::Terminal::Terminal& terminal)
{
    // Only built here; Terminal::SetProgram calls OnStartup when it installs a program.
    return std::make_unique<DefaultProgram::DefaultTerminalProgram>(terminal);
}

void TerminalProgram::OnKeyPress(InputKey key)
{
    switch (key) {
    case InputKey::Backspace:
        OnBackspaceKeyPressed();
        return;
    case InputKey::Return:
        OnReturnPressed();
        return;
    default:
        // Asked before the name is used, so a command key never falls through to the letter hook.
        if (const std::optional<char> character = CommandCharacter(key)) {
            OnCommandCharacterPressed(*character);
            return;
        }
        // A name is never empty: unnamed codes are named by their decimal digits.
        OnCharacterKeyPressed(InputKeyName(key).front());
        return;
    }
}

void TerminalProgram::OnReturnPressed()
{
    TerminalInput& input = _terminal.Input();
    // Copied first: printing must not read a buffer that the clear below changes.
    const std::string line = input.Buffer();
    _terminal.Output().PrintLine(line, true, {}, 1);
    input.Clear();
}

bool TerminalProgram::HasTypedLine() const { return !_terminal.Input().Buffer().empty(); }

void TerminalProgram::OnBackspaceKeyPressed() { _terminal.Input().RemoveLastCharacter(); }

// No length check here: a program that limits its line must do so in its override, before the
// character is added.
void TerminalProgram::OnCharacterKeyPressed(char character) { _terminal.Input().AddCharacter(character); }

void TerminalProgram::OnCommandCharacterPressed(char) {}

}  // namespace Keyloom::Terminal::Programs
