/*
 * Builds the JSON body of the feedback event and passes it to the back-end manager. Control runs
 * from SendFeedbackEvent through FeedbackBody to SendEvent, which looks the manager up anew on
 * each call, so nothing is kept between events.
 */
#include "game/PlayFab/PlayFabEvents.h"

#include "game/Common/Game.h"
#include "game/Statistics/PuzzleStatusNames.h"

namespace Keyloom::PlayFab {

namespace {

template <typename E>
std::string NameOf(E value)
{
    // A value without a known name travels as its decimal number, so the field is a string either
    // way: an unnamed 7 becomes "7".
    const auto name = Ostrel::Utils::EnumToName(value);
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

nlohmann::ordered_json PlayFabEvents::FeedbackBody(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                                   Feedback::Feedback puzzleFeedback)
{
    // The ordered type keeps members as inserted; plain nlohmann::json would sort them by key and
    // put PuzzleFeedback first.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["PuzzleSolution"] = puzzleSolution;
    body["PuzzleStatus"] = NameOf(puzzleStatus);
    body["PuzzleFeedback"] = NameOf(puzzleFeedback);
    return body;
}

void PlayFabEvents::SendFeedbackEvent(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                      Feedback::Feedback puzzleFeedback, PlayFabManager::EventCallback onSuccess,
                                      PlayFabManager::ErrorCallback onError)
{
    SendEvent(FeedbackEventName, FeedbackBody(puzzleSolution, puzzleStatus, puzzleFeedback), std::move(onSuccess),
              std::move(onError));
}

void PlayFabEvents::SendEvent(std::string eventName, nlohmann::ordered_json body, PlayFabManager::EventCallback onSuccess,
                              PlayFabManager::ErrorCallback onError)
{
    PlayFabManager* manager = Common::Game::PlayFab();
    if (!manager) {
        // This callback runs before SendEvent returns, so the caller must be ready for it during
        // the call.
        if (onError)
            onError(PlayFabError::Make(PlayFabError::Kind::NotSignedIn, "no back-end manager in the scene"));
        return;
    }
    manager->WritePlayerEvent(std::move(eventName), std::move(body), std::move(onSuccess), std::move(onError));
}

}  // namespace Keyloom::PlayFab
