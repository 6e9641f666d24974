#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"

#include "game/Common/Utils/ComponentExtensions.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "utils/Runtime/DebugX.h"

#include <utility>

namespace Keyloom::Terminal::Programs {

WordPuzzleProgram::WordPuzzleProgram(Keyloom::Terminal::Terminal& terminal, Session::GameSession& session,
                                     std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, Exits exits)
    : TerminalProgram(terminal), _session(&session), _puzzle(std::move(puzzle)), _printer(terminal, *_puzzle),
      _exits(std::move(exits))
{
    Ostrel::Utils::DebugX::Log("Word: " + _puzzle->Solution());
}

void WordPuzzleProgram::Stage(Keyloom::Terminal::Terminal& terminal, Session::GameSession& session, Exits exits)
{
    Engine::Handle<Keyloom::Terminal::Terminal> stage(&terminal);
    Engine::Handle<Session::GameSession> owner(&session);
    session.present = [stage, owner, exits = std::move(exits)](std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle) {
        if (stage && owner)
            stage->SetProgram(std::make_unique<WordPuzzleProgram>(*stage, *owner, std::move(puzzle), exits));
    };
    session.dismiss = [stage] {
        if (stage)
            stage->SetProgram(TerminalProgram::Default(*stage));
    };
}

void WordPuzzleProgram::OnStartup()
{
    Terminal().Output().Clear();
    _printer.OnPuzzleProgress();
    if (_session)
        _session->Begin(_puzzle);
}

void WordPuzzleProgram::OnCharacterKeyPressed(char character)
{
    if (Terminal().Input().Buffer().size() < _puzzle->Solution().size())
        TerminalProgram::OnCharacterKeyPressed(character);
}

void WordPuzzleProgram::OnReturnPressed()
{
    // The game is over and its closing text is being typed: Return shows the rest at once, and the
    // summary follows after its usual pause.
    if (_closing) {
        Terminal().Output().Finish();
        return;
    }
    if (!_session)
        return;
    // After the end the puzzle refuses with an exception; it reaches the dispatcher of this press.
    const auto result = _session->Judge(Terminal().Input().Buffer());
    if (!result.IsValid()) {
        _printer.OnPuzzleError(result);
        return;
    }
    // The closing text outlives this program when an abort replaces it meanwhile, so what runs
    // after the text captures only the terminal, the puzzle and the way to its summary.
    Engine::Handle<Keyloom::Terminal::Terminal> terminal(&Terminal());
    if (_puzzle->IsSolved()) {
        _closing = true;
        _printer.OnPuzzleSolved(
            [terminal, puzzle = _puzzle, summary = _exits.summary] { ScheduleClosingStep(terminal, puzzle, true, summary); });
        return;
    }
    if (_puzzle->Tries() < _puzzle->MaxTries()) {
        _printer.OnPuzzleProgress();
        return;
    }
    _closing = true;
    _printer.OnMaxTriesReached(
        [terminal, puzzle = _puzzle, summary = _exits.summary] { ScheduleClosingStep(terminal, puzzle, false, summary); });
}

void WordPuzzleProgram::ScheduleClosingStep(Engine::Handle<Keyloom::Terminal::Terminal> terminal,
                                            std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, bool won,
                                            std::function<void(const Keyloom::Puzzle::Puzzle&)> summary)
{
    if (!terminal)
        return;
    Keyloom::Common::Utils::ComponentExtensions::InvokeDelayed(
        *terminal,
        [terminal, puzzle, won, summary = std::move(summary)] {
            if (!terminal)
                return;
            // A game started after an abort owns the terminal now: ending it, or covering it with
            // this game's summary, would throw away a game the player is playing.
            const auto* running = dynamic_cast<const WordPuzzleProgram*>(terminal->CurrentProgram());
            if (running && &running->Puzzle() != puzzle.get())
                return;
            // The guesses once more below the closing text, so the summary keeps the last of them
            // in sight whatever the text size and the screen leave the terminal.
            Keyloom::Terminal::TerminalOutput& output = terminal->Output();
            std::string rows(1, '\n');
            rows += WordPuzzleProgramPrinter::CreateGuessRows(*puzzle, output.LetterOptions());
            output.PrintLine(rows, true);
            if (won) {
                terminal->SetProgram(TerminalProgram::Default(*terminal));
                if (summary)
                    summary(*puzzle);
            } else {
                if (summary)
                    summary(*puzzle);
                terminal->SetProgram(TerminalProgram::Default(*terminal));
            }
        },
        1.0f);
}

void WordPuzzleProgram::OnShutdown()
{
    // A game that ends here without a closing step of its own (abandoned, or a puzzle that came
    // without any tries) has no summary coming: the menu is the way on.
    if ((_puzzle->Status() == Keyloom::Puzzle::PuzzleStatus::InProgress || !_closing) && _exits.menu)
        _exits.menu();
    if (_session)
        _session->Finish(*_puzzle);
}

}  // namespace Keyloom::Terminal::Programs
