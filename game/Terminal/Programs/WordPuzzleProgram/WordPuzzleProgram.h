#pragma once
// The terminal program that shows one game of the session: it keeps the input line no longer
// than the password, hands the line to the session on Return, and has its printer show progress,
// refusals and the closing text. A win or a loss hands the terminal back to a fresh default
// program one second after the closing text, and shows the summary.
// A program may start with a puzzle already played (a game taken up again): its start prints the
// guesses as they stood.

#include <functional>
#include <memory>

#include "engine/Core/Handle.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Terminal/Printing/WordPuzzleProgramPrinter.h"
#include "game/Terminal/Programs/TerminalProgram.h"

namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Terminal::Programs {

class WordPuzzleProgram final : public TerminalProgram {
public:
    // Where the player goes once a game is over: its summary after the closing text, or the menu
    // when it is left with no summary coming.
    struct Exits {
        std::function<void(const Keyloom::Puzzle::Puzzle&)> summary;
        std::function<void()> menu;
    };

    WordPuzzleProgram(Keyloom::Terminal::Terminal& terminal, Session::GameSession& session,
                      std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, Exits exits);

    // Makes `terminal` the session's stage: a game started there runs as this program, and
    // aborting gives the terminal a fresh default program.
    static void Stage(Keyloom::Terminal::Terminal& terminal, Session::GameSession& session, Exits exits);

    const Keyloom::Puzzle::Puzzle& Puzzle() const { return *_puzzle; }

    void OnStartup() override;
    void OnShutdown() override;

protected:
    void OnReturnPressed() override;
    void OnCharacterKeyPressed(char character) override;

private:
    // One second after the closing text: back to the default program and the summary, in the
    // order of the outcome (after a win the game-ended observers run before the summary shows).
    static void ScheduleClosingStep(Engine::Handle<Keyloom::Terminal::Terminal> terminal,
                                    std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, bool won,
                                    std::function<void(const Keyloom::Puzzle::Puzzle&)> summary);

    Engine::Handle<Session::GameSession> _session;
    // Shared with the session and the closing step, which may run after this program was replaced.
    std::shared_ptr<Keyloom::Puzzle::Puzzle> _puzzle;
    WordPuzzleProgramPrinter _printer;
    Exits _exits;
    // A guess of this program ended the game, so its closing step brings the summary.
    bool _closing = false;
};

}  // namespace Keyloom::Terminal::Programs
