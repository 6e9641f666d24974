#pragma once
// Remembers the last ended game that has not been rated, won, lost or abandoned alike, and sends its
// rating to the back-end once. The pending game is cleared as soon as a rating is sent, before the
// back-end answers; a failed send is only logged, never retried. The rating panel is handed it.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Feedback/Feedback.h"
#include "game/Puzzle/PuzzleStatus.h"

namespace Keyloom::Puzzle {
class Puzzle;
}

namespace Keyloom::PlayFab {
class PlayFabManager;
}
namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Feedback {

class FeedbackManager : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Session::GameSession> session;
    Engine::Handle<PlayFab::PlayFabManager> playFab;

    // What a rating needs of an ended game; the game's puzzle itself stays with its program.
    struct PendingPuzzle {
        std::string solution;
        Puzzle::PuzzleStatus status;
    };

    bool CanSendFeedback() const { return _lastPuzzle.has_value(); }
    const std::optional<PendingPuzzle>& LastPuzzle() const { return _lastPuzzle; }

    void SendFeedback(Feedback feedback);

protected:
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }

private:
    void OnGameEnded(const Puzzle::Puzzle& puzzle);
    void SendFeedback(const PendingPuzzle& puzzle, Feedback feedback);

    std::optional<PendingPuzzle> _lastPuzzle;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Feedback
