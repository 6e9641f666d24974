#pragma once
// The terminal window: the input line, the output, the popup banner and the sound player, plus
// the one program that runs in it. The terminal has no logic of its own; it hands every key press
// to the running program and calls the program once per frame.
//
// Assembly wires the four parts (`input`, `output`, `popup`, `audio`); nothing in the game
// reassigns them. When the terminal starts it installs an idle default program directly, without
// calling its OnStartup.
//
// Program switches: SetProgram shuts the running program down completely (including whatever its
// shutdown raises) before the new one starts. Should code inside that shutdown or startup install
// yet another program, the latest call wins: its program ends up running and every program that
// was started is shut down exactly once. A replaced program is kept alive until the terminal's
// next update, so code still running inside it (the key handler that caused the switch, a delayed
// call it started) can finish safely. If the old program's shutdown throws, the new program is
// still installed and started and the error then reaches the caller, so the terminal never ends
// up without a program.
//
// Who typed a key matters to the idle program: a line the player types is a command (see
// TerminalCommands), while a line a button types is only its echo, the button having acted
// already. The connector that forwards the keys says which it is.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Terminal/InputKey.h"
#include "game/Terminal/Programs/TerminalProgram.h"
#include "game/Terminal/TerminalCommands.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Keyloom::Terminal {

class TerminalInput;
class TerminalOutput;
class TerminalPopup;
class TerminalAudio;

enum class KeySource { Player, Button };

class Terminal : public Engine::Component {
public:
    Terminal();
    ~Terminal() override;

    // Scene settings: the parts of the window.
    Engine::Handle<TerminalInput> input;
    Engine::Handle<TerminalOutput> output;
    Engine::Handle<TerminalPopup> popup;
    Engine::Handle<TerminalAudio> audio;

    // The wired parts. std::logic_error naming the part when assembly did not wire it (or it is gone).
    TerminalInput& Input() const;
    TerminalOutput& Output() const;
    TerminalPopup& Popup() const;
    TerminalAudio& Audio() const;

    // Replaces the running program (see the top of this file). Ostrel::Utils::ArgumentNullError for
    // a null program; the running program then stays.
    void SetProgram(std::unique_ptr<Programs::TerminalProgram> program);

    // Hands one key to the running program; ignored while no program runs.
    void OnKeyPress(InputKey key, KeySource source = KeySource::Player);
    // Who typed the key being handled; the player outside a key press.
    KeySource CurrentKeySource() const { return _keySource; }

    // Raised when the player presses Return on an empty line while no text was being typed: the
    // screen shown may take it as a press of its first button.
    Engine::Event<> OnEmptyLineReturned;

    // The commands a typed line can run.
    TerminalCommands& Commands() { return _commands; }
    const TerminalCommands& Commands() const { return _commands; }

    // How many programs SetProgram has installed so far. Typing queued for one program compares
    // it to see whether that program still runs.
    std::uint64_t ProgramSwitches() const { return _programSwitches; }

    // The running program, null before the terminal has started. Read-only: for the game's state
    // dump and for tests; only SetProgram changes it.
    const Programs::TerminalProgram* CurrentProgram() const { return _currentProgram.get(); }

protected:
    void OnStarted() override;
    void OnUpdate(float deltaTime) override;
    void OnDestroyed() override;

private:
    std::unique_ptr<Programs::TerminalProgram> _currentProgram;
    std::vector<std::unique_ptr<Programs::TerminalProgram>> _retiredPrograms;
    TerminalCommands _commands;
    KeySource _keySource = KeySource::Player;
    std::uint64_t _programSwitches = 0;
};

}  // namespace Keyloom::Terminal
