/*
 * Starts the sign-in when the component starts, and passes player events on to the client. A
 * successful login stores the identifier and then raises Authenticated; a failed one is only
 * logged, and the identifier stays empty. Without a client, both paths use the text of
 * NotConfigured, as a warning at the start and as the error given to an event's caller.
 */
#include "game/PlayFab/PlayFabManager.h"

#include "engine/Core/Handle.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::PlayFab {

std::string PlayFabManager::NotConfigured() const
{
    const std::string how = settingName.empty() ? "" : " (" + settingName + ")";
    return "No back-end is configured" + how + "; sign-in is skipped and player events are not sent.";
}

void PlayFabManager::OnStarted()
{
    if (!client) {
        Ostrel::Utils::DebugX::LogWarning(NotConfigured());
        return;
    }
    if (!Engine::Services::HasPlatform()) {
        Ostrel::Utils::DebugX::LogError("No platform to name this device; the back-end sign-in is skipped.");
        return;
    }
    // The reply may arrive after this component is gone. The handle then tests false and the
    // result is dropped, where a captured raw pointer would dangle.
    Engine::Handle<PlayFabManager> self(this);
    const bool started = client->Login(
        Engine::Services::GetPlatform().DeviceId(),
        [self](const PlayFabClient::LoginResult& result) {
            if (!self)
                return;
            // Stored before the event is raised, because listeners such as PlayFabIDTextUI read
            // PlayFabId() from inside their handler.
            self->_playFabId = result.playFabId;
            Ostrel::Utils::DebugX::Log("Authenticated with PlayFab. PlayFabId: " + self->_playFabId);
            self->Authenticated.Raise();
        },
        [](const PlayFabError& error) { Ostrel::Utils::DebugX::LogError("PlayFab authentication error: " + error.Report()); });
    if (!started)
        Ostrel::Utils::DebugX::LogWarning("PlayFab sign-in skipped: the title is not usable.");
}

void PlayFabManager::WritePlayerEvent(std::string eventName, nlohmann::ordered_json body, EventCallback onSuccess,
                                      ErrorCallback onError)
{
    if (client) {
        // Before or after a failed sign-in the client refuses on its own, through onError.
        client->WritePlayerEvent(eventName, body, std::move(onSuccess), std::move(onError));
        return;
    }
    (void)body;
    (void)onSuccess;
    Ostrel::Utils::DebugX::Log("Player event '" + eventName + "' not sent: " + NotConfigured());
    if (!onError)
        return;
    // Deferred so that onError never runs inside this call. The lambda owns its callback and text
    // and so does not touch this component when it runs.
    GetScene().Defer([onError = std::move(onError), reason = NotConfigured()] {
        onError(PlayFabError::Make(PlayFabError::Kind::NotSignedIn, reason));
    });
}

}  // namespace Keyloom::PlayFab
