#pragma once
// The terminal program that plays one game: it owns the puzzle, keeps the input line no longer
// than the password, submits the line on Return, colours the keyboard with each result and has
// its printer show progress, refusals and the closing text. A win or a loss hands the terminal
// back to a fresh default program one second after the closing text, and shows the summary.
//
// OnGameEnded is raised exactly once per game, with the puzzle: Solved or MaxTriesReached in the
// frame of the guess that ends it (before its closing text), InProgress when the program shuts
// down with the game unfinished (an abort). Subscribers run synchronously, on the main thread,
// inside one transaction of the preference store.
//
// OnGameProgress is raised when the game starts and after each valid guess that leaves it
// running, in the same transaction as the guess, so the running game can be kept after each.
// A program may start with a puzzle already played (a game taken up again): its start prints the
// guesses and colours the keys as they stood.

#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Terminal/Printing/WorldPuzzleProgramPrinter.h"
#include "game/Terminal/Programs/TerminalProgram.h"

namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Terminal::Programs {

class WordPuzzleProgram final : public TerminalProgram {
public:
    static Engine::Event<const Keyloom::Puzzle::Puzzle&> OnGameEnded;
    static Engine::Event<const Keyloom::Puzzle::Puzzle&> OnGameProgress;

    WordPuzzleProgram(Keyloom::Terminal::Terminal& terminal, Keyloom::Puzzle::Puzzle puzzle);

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
                                    std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, bool won);

    void RaiseGameEnded();
    void RaiseGameProgress();

    // Shared with the closing step, which may run after this program was replaced.
    std::shared_ptr<Keyloom::Puzzle::Puzzle> _puzzle;
    WorldPuzzleProgramPrinter _printer;
    // A guess of this program ended the game, so its closing step brings the summary.
    bool _closing = false;
    bool _ended = false;
};

}  // namespace Keyloom::Terminal::Programs
