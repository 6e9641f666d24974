#pragma once
// The idle program that runs in the terminal between games. It echoes every line typed into it,
// so the menu's commands ("play", "ls", ...) appear in the output as the buttons type them, and
// it obeys a line the player types: Return runs the command of that name (TerminalCommands), and
// a line that names none is answered with "<line>: command not found" and the list of commands.
// A button's line is only echoed, since the button has acted already; an empty line echoes as a
// fresh prompt.
//
// What the player types never mixes with other text: any key first skips to the end of whatever
// the output is still typing (the start-up text), and a line left in the input by the program
// before (a game's last guess) is dropped at the first key. The line holds what the input shows
// and no more; further letters are ignored, as a game ignores letters beyond its password. A space
// that would begin the line is dropped (Space also skips the start-up text).

#include "game/Terminal/Programs/TerminalProgram.h"

namespace Keyloom::Terminal::Programs::DefaultProgram {

class DefaultTerminalProgram final : public TerminalProgram {
public:
    explicit DefaultTerminalProgram(Keyloom::Terminal::Terminal& terminal) : TerminalProgram(terminal) {}

    void OnStartup() override;
    bool HasTypedLine() const override { return !_lineLeftOver && TerminalProgram::HasTypedLine(); }

protected:
    void OnReturnPressed() override;
    void OnBackspaceKeyPressed() override;
    void OnCharacterKeyPressed(char character) override;
    void OnCommandCharacterPressed(char character) override;

private:
    void BeginKey();

    bool _lineLeftOver = false;
};

}  // namespace Keyloom::Terminal::Programs::DefaultProgram
