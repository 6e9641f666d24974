#pragma once
// The back-end's player event for a rating, "player_sent_feedback": it carries the password, the
// outcome and the rating, each as a string, in that order; enumeration values travel as their
// member names.

#include <string>

#include <nlohmann/json.hpp>

#include "game/Feedback/Feedback.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Puzzle/PuzzleStatus.h"

namespace Keyloom::Feedback {

class FeedbackEvent {
public:
    FeedbackEvent() = delete;

    static constexpr const char* Name = "player_sent_feedback";

    // The body of the event, as it goes on the wire.
    static nlohmann::ordered_json Body(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                       Feedback puzzleFeedback);
    // Fails through onError when there is no back-end manager at all.
    static void Send(PlayFab::PlayFabManager* manager, const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                     Feedback puzzleFeedback, PlayFab::PlayFabManager::EventCallback onSuccess,
                     PlayFab::PlayFabManager::ErrorCallback onError);
};

}  // namespace Keyloom::Feedback
