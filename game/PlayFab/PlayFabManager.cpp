#include "game/PlayFab/PlayFabManager.h"

#include "engine/Core/Scene.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::PlayFab {

namespace {
constexpr const char* NotConfigured = "No back-end is configured; player events are not sent.";
}

void PlayFabManager::SingletonStarted()
{
    Ostrel::Utils::DebugX::LogWarning(NotConfigured);
}

void PlayFabManager::WritePlayerEvent(std::string eventName, nlohmann::ordered_json body, EventCallback onSuccess,
                                      ErrorCallback onError)
{
    (void)body;
    (void)onSuccess;
    Ostrel::Utils::DebugX::Log("Player event '" + eventName + "' not sent: " + NotConfigured);
    if (!onError)
        return;
    GetScene().Defer([onError = std::move(onError)] {
        onError(Engine::PlayFabError::Make(Engine::PlayFabError::Kind::NotSignedIn, NotConfigured));
    });
}

}  // namespace Keyloom::PlayFab
