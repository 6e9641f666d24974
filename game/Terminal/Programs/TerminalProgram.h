#pragma once
// The base of everything that runs in the terminal. The terminal itself only routes keys: exactly
// one program runs in it at a time and decides what each key does. The base behaviour is an echo
// line editor (letters are appended, Backspace removes, Return prints the line and clears it);
// programs change a key by overriding its hook.
//
// A program belongs to one terminal for its whole life and is owned by it. It is started once
// (OnStartup) when the terminal installs it and shut down once (OnShutdown) when another program
// replaces it; it is never installed again after that.
//
// Inside a class derived from TerminalProgram the member `Terminal()` hides the class name
// `Terminal`; spell the type there in full (`Keyloom::Terminal::Terminal`).

#include "game/Terminal/InputKey.h"

#include <memory>

namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Terminal::Programs {

class TerminalProgram {
public:
    virtual ~TerminalProgram() = default;
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    // A new idle echo program for `terminal`.
    static std::unique_ptr<TerminalProgram> Default(Keyloom::Terminal::Terminal& terminal);

    // The terminal this program runs in.
    Keyloom::Terminal::Terminal& Terminal() const { return _terminal; }

    virtual void OnStartup() {}
    virtual void OnShutdown() {}
    // Called by the terminal once per frame while this program runs.
    virtual void OnUpdate() {}

    // Backspace and Return go to their hooks, the keys of a command's argument (Space, '#', '-',
    // digits) to OnCommandCharacterPressed; every other key types the first character of its name,
    // so letter keys type capitals.
    void OnKeyPress(InputKey key);
    // Whether the input line holds something the player typed for this program (what the program
    // before left there does not count).
    virtual bool HasTypedLine() const;

protected:
    explicit TerminalProgram(Keyloom::Terminal::Terminal& terminal) : _terminal(terminal) {}

    // Echoes the input line into the output at once, then clears the line.
    virtual void OnReturnPressed();
    virtual void OnBackspaceKeyPressed();
    virtual void OnCharacterKeyPressed(char character);
    // Ignored unless the program takes commands: a guess is letters only.
    virtual void OnCommandCharacterPressed(char character);

private:
    Keyloom::Terminal::Terminal& _terminal;
};

}  // namespace Keyloom::Terminal::Programs
