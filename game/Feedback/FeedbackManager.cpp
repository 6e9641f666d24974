/*
 * Listens for ended games while enabled, keeps the latest one, and turns a rating into one
 * back-end event. A rating uses up the kept game, so another one needs a new ended game first.
 */
#include "game/Feedback/FeedbackManager.h"

#include "game/Feedback/FeedbackEvent.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Session/GameSession.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Feedback {

void FeedbackManager::OnEnabled()
{
    // Without a session nothing is subscribed, and no game becomes available for rating.
    if (Session::GameSession* source = session.Get())
        _subscription = source->Ended.SubscribeScoped(
        [this](const Puzzle::Puzzle& puzzle) { OnGameEnded(puzzle); });
}

void FeedbackManager::OnGameEnded(const Puzzle::Puzzle& puzzle)
{
    // Copies what is needed, since the puzzle belongs to the caller, and replaces an older game
    // that was not rated.
    _lastPuzzle = PendingPuzzle{puzzle.Solution(), puzzle.Status()};
}

void FeedbackManager::SendFeedback(Feedback feedback)
{
    if (!_lastPuzzle) {
        Ostrel::Utils::DebugX::LogError("No puzzle to send feedback for!");
        return;
    }
    // Copied out first, because the reset destroys the stored value.
    const PendingPuzzle puzzle = *_lastPuzzle;
    _lastPuzzle.reset();
    SendFeedback(puzzle, feedback);
}

void FeedbackManager::SendFeedback(const PendingPuzzle& puzzle, Feedback feedback)
{
    FeedbackEvent::Send(
        playFab.Get(), puzzle.solution, puzzle.status, feedback, [](const auto&) { Ostrel::Utils::DebugX::Log("Feedback sent!"); },
        [](const PlayFab::PlayFabError& error) {
            Ostrel::Utils::DebugX::LogError("Failed to send feedback: " + error.Report());
        });
}

}  // namespace Keyloom::Feedback
