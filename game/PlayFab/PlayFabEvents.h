#pragma once
// Builds the game's player events and hands them to the back-end manager. The feedback event
// "player_sent_feedback" carries the password, the outcome and the rating, each as a string, in
// that order; enumeration values travel as their member names.

#include <string>

#include <nlohmann/json.hpp>

#include "game/Feedback/Feedback.h"
#include "game/PlayFab/PlayFabManager.h"
#include "game/Puzzle/PuzzleStatus.h"

namespace Keyloom::PlayFab {

class PlayFabEvents {
public:
    PlayFabEvents() = delete;

    static constexpr const char* FeedbackEventName = "player_sent_feedback";

    // The body of the feedback event, as it goes on the wire.
    static nlohmann::ordered_json FeedbackBody(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                               Feedback::Feedback puzzleFeedback);
    // Fails through onError when there is no back-end manager at all.
    static void SendFeedbackEvent(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                  Feedback::Feedback puzzleFeedback, PlayFabManager::EventCallback onSuccess,
                                  PlayFabManager::ErrorCallback onError);

private:
    static void SendEvent(std::string eventName, nlohmann::ordered_json body, PlayFabManager::EventCallback onSuccess,
                          PlayFabManager::ErrorCallback onError);
};

}  // namespace Keyloom::PlayFab
