#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"

#include "engine/Core/Handle.h"
#include "game/Common/Game.h"
#include "game/Common/UI/UIManager.h"
#include "game/Common/Utils/ComponentExtensions.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/Prefs/PrefsTransaction.h"

namespace Keyloom::Terminal::Programs {

using Keyloom::Common::Game;

Engine::Event<const Keyloom::Puzzle::Puzzle&> WordPuzzleProgram::OnGameEnded;
Engine::Event<const Keyloom::Puzzle::Puzzle&> WordPuzzleProgram::OnGameProgress;

WordPuzzleProgram::WordPuzzleProgram(Keyloom::Terminal::Terminal& terminal, Keyloom::Puzzle::Puzzle puzzle)
    : TerminalProgram(terminal),
      _puzzle(std::make_shared<Keyloom::Puzzle::Puzzle>(std::move(puzzle))),
      _printer(terminal, *_puzzle)
{
    Ostrel::Utils::DebugX::Log("Word: " + _puzzle->Solution());
}

void WordPuzzleProgram::OnStartup()
{
    Terminal().Output().Clear();
    _printer.OnPuzzleProgress();
    if (auto* keyboard = Game::Keyboard()) {
        keyboard->Clear();
        for (const auto& result : _puzzle->PreviousTries())
            keyboard->HandleResult(result);
    }
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    RaiseGameProgress();
    transaction.Commit();
}

void WordPuzzleProgram::OnCharacterKeyPressed(char character)
{
    if (Terminal().Input().Buffer().size() < _puzzle->Solution().size())
        TerminalProgram::OnCharacterKeyPressed(character);
}

void WordPuzzleProgram::OnReturnPressed()
{
    // Everything a guess changes in the store is one transaction: the piece a winning guess
    // unlocks, and the record of a game it ends, so a kill can leave all of it or none.
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    // After the end the puzzle refuses with an exception; it reaches the dispatcher of this press.
    const auto result = _puzzle->SubmitSolution(Terminal().Input().Buffer());
    if (auto* keyboard = Game::Keyboard())
        keyboard->HandleResult(result);
    if (!result.IsValid()) {
        transaction.Commit();
        _printer.OnPuzzleError(result);
        return;
    }
    // A game is recorded in the frame it ends, not after its closing text: closing the window
    // meanwhile must not lose a game the player has already seen won or lost.
    if (_puzzle->Status() != Keyloom::Puzzle::PuzzleStatus::InProgress)
        RaiseGameEnded();
    else
        RaiseGameProgress();
    transaction.Commit();
    // The closing text outlives this program when an abort replaces it meanwhile, so what runs
    // after the text captures only the terminal and the puzzle.
    Engine::Handle<Keyloom::Terminal::Terminal> terminal(&Terminal());
    if (_puzzle->IsSolved()) {
        _closing = true;
        _printer.OnPuzzleSolved([terminal, puzzle = _puzzle] { ScheduleClosingStep(terminal, puzzle, true); });
        return;
    }
    if (_puzzle->Tries() < _puzzle->MaxTries()) {
        _printer.OnPuzzleProgress();
        return;
    }
    _closing = true;
    _printer.OnMaxTriesReached([terminal, puzzle = _puzzle] { ScheduleClosingStep(terminal, puzzle, false); });
}

void WordPuzzleProgram::ScheduleClosingStep(Engine::Handle<Keyloom::Terminal::Terminal> terminal,
                                            std::shared_ptr<Keyloom::Puzzle::Puzzle> puzzle, bool won)
{
    if (!terminal)
        return;
    Keyloom::Common::Utils::ComponentExtensions::InvokeDelayed(
        *terminal,
        [terminal, puzzle, won] {
            if (!terminal)
                return;
            // A game started after an abort owns the terminal now: ending it, or covering it with
            // this game's summary, would throw away a game the player is playing.
            const auto* running = dynamic_cast<const WordPuzzleProgram*>(terminal->CurrentProgram());
            if (running && &running->Puzzle() != puzzle.get())
                return;
            if (won) {
                terminal->SetProgram(TerminalProgram::Default(*terminal));
                if (auto* ui = Game::UI())
                    ui->ShowSummary(*puzzle);
            } else {
                if (auto* ui = Game::UI())
                    ui->ShowSummary(*puzzle);
                terminal->SetProgram(TerminalProgram::Default(*terminal));
            }
        },
        1.0f);
}

void WordPuzzleProgram::OnShutdown()
{
    // A game that ends here without a closing step of its own (abandoned, or a puzzle that came
    // without any tries) has no summary coming: the menu is the way on.
    if (_puzzle->Status() == Keyloom::Puzzle::PuzzleStatus::InProgress || !_closing) {
        if (auto* ui = Game::UI())
            ui->ShowMenu();
    }
    Ostrel::Utils::Prefs::PrefsTransaction transaction;
    RaiseGameEnded();
    transaction.Commit();
}

void WordPuzzleProgram::RaiseGameProgress()
{
    if (!_ended && _puzzle->Status() == Keyloom::Puzzle::PuzzleStatus::InProgress && OnGameProgress.HasSubscribers())
        OnGameProgress.Raise(*_puzzle);
}

void WordPuzzleProgram::RaiseGameEnded()
{
    if (_ended)
        return;
    _ended = true;
    if (OnGameEnded.HasSubscribers())
        OnGameEnded.Raise(*_puzzle);
}

}  // namespace Keyloom::Terminal::Programs
