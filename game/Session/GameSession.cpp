#include "game/Session/GameSession.h"

#include "game/Puzzle/PuzzleFactoryManager.h"
#include "utils/Runtime/Prefs/PrefsTransaction.h"

#include <stdexcept>
#include <utility>

namespace Keyloom::Session {

using Ostrel::Utils::Prefs::PrefsTransaction;
using Puzzle::PuzzleStatus;

void GameSession::Start(std::shared_ptr<Puzzle::Puzzle> puzzle)
{
    if (!present)
        throw std::logic_error("GameSession: a game needs a stage to be shown on");
    present(std::move(puzzle));
}

void GameSession::StartNew()
{
    Puzzle::PuzzleFactoryManager* source = factory.Get();
    if (!source)
        throw std::logic_error("GameSession: a new game needs a puzzle factory");
    Start(std::make_shared<Puzzle::Puzzle>(source->CreatePuzzle()));
}

void GameSession::Abort()
{
    if (dismiss)
        dismiss();
}

void GameSession::Abandon(const Puzzle::Puzzle& puzzle)
{
    PrefsTransaction transaction;
    Ended.Raise(puzzle);
    transaction.Commit();
}

void GameSession::Begin(std::shared_ptr<Puzzle::Puzzle> puzzle)
{
    if (_running)
        Finish(*_running);
    _running = std::move(puzzle);
    _ended = false;
    Started.Raise(*_running);
    PrefsTransaction transaction;
    if (_running->Status() == PuzzleStatus::InProgress)
        Progressed.Raise(*_running);
    transaction.Commit();
}

Puzzle::Validation::ValidationResult GameSession::Judge(const std::string& guess)
{
    if (!_running)
        throw std::logic_error("GameSession: no game is running to judge a guess of");
    // Everything a guess changes in the store is one transaction: the piece a winning guess
    // unlocks, and the record of a game it ends, so a kill can leave all of it or none.
    PrefsTransaction transaction;
    auto result = _running->SubmitSolution(guess);
    // Held: a listener may leave the game.
    const std::shared_ptr<Puzzle::Puzzle> puzzle = _running;
    Judged.Raise(*puzzle, result);
    if (result.IsValid()) {
        // A game is recorded in the frame it ends, not after its closing text: closing the window
        // meanwhile must not lose a game the player has already seen won or lost.
        if (puzzle->Status() != PuzzleStatus::InProgress)
            End(*puzzle);
        else
            Progressed.Raise(*puzzle);
    }
    transaction.Commit();
    return result;
}

void GameSession::Finish(const Puzzle::Puzzle& puzzle)
{
    if (&puzzle != _running.get())
        return;
    PrefsTransaction transaction;
    End(puzzle);
    transaction.Commit();
    _running.reset();
}

void GameSession::End(const Puzzle::Puzzle& puzzle)
{
    if (_ended || &puzzle != _running.get())
        return;
    _ended = true;
    Ended.Raise(puzzle);
}

}  // namespace Keyloom::Session
