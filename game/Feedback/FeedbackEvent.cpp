/*
 * Builds the body of the rating event and hands it to the back-end manager. Send reports its
 * outcome only through the two callbacks and returns nothing to the caller.
 */
#include "game/Feedback/FeedbackEvent.h"

#include "game/Puzzle/PuzzleStatusNames.h"

namespace Keyloom::Feedback {

namespace {

template <typename E>
std::string NameOf(E value)
{
    const auto name = Ostrel::Utils::EnumToName(value);
    // A value missing from its name table gives its decimal number, so the field is never blank.
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace

nlohmann::ordered_json FeedbackEvent::Body(const std::string& puzzleSolution, Puzzle::PuzzleStatus puzzleStatus,
                                           Feedback puzzleFeedback)
{
    // The ordered type keeps fields in the order they are assigned; the default JSON type would
    // sort them and put PuzzleFeedback first.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["PuzzleSolution"] = puzzleSolution;
    body["PuzzleStatus"] = NameOf(puzzleStatus);
    body["PuzzleFeedback"] = NameOf(puzzleFeedback);
    return body;
}

void FeedbackEvent::Send(PlayFab::PlayFabManager* manager, const std::string& puzzleSolution,
                         Puzzle::PuzzleStatus puzzleStatus, Feedback puzzleFeedback,
                         PlayFab::PlayFabManager::EventCallback onSuccess, PlayFab::PlayFabManager::ErrorCallback onError)
{
    if (!manager) {
        // The callback may be empty. Here it runs before Send returns.
        if (onError)
            onError(PlayFab::PlayFabError::Make(PlayFab::PlayFabError::Kind::NotSignedIn, "no back-end manager in the scene"));
        return;
    }
    manager->WritePlayerEvent(Name, Body(puzzleSolution, puzzleStatus, puzzleFeedback), std::move(onSuccess),
                              std::move(onError));
}

}  // namespace Keyloom::Feedback
