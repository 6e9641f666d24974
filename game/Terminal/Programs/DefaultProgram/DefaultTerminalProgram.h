#pragma once
// The idle program that runs in the terminal between games: it only echoes what is typed, so the
// menu's commands ("play", "ls", ...) appear in the output as the keyboard writer types them.

#include "game/Terminal/Programs/TerminalProgram.h"

namespace Keyloom::Terminal::Programs::DefaultProgram {

class DefaultTerminalProgram final : public TerminalProgram {
public:
    explicit DefaultTerminalProgram(Keyloom::Terminal::Terminal& terminal) : TerminalProgram(terminal) {}
};

}  // namespace Keyloom::Terminal::Programs::DefaultProgram
