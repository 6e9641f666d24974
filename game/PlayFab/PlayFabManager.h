#pragma once
// The game's link to its back-end: it signs the player in once per run, by this device's
// identifier (a custom identifier on the desktop and in the browser, the Android device
// identifier on Android builds), keeps the player's back-end identifier and announces the login.
// Without a client (no PlayFab title set) nothing signs in and every player event fails, one
// frame later, through its error callback with a report that says no back-end is configured; the
// game plays on without it. The session ticket stays inside the client; nothing here sees it.
//
// The callbacks of WritePlayerEvent always come later, from the frame loop, never from inside the
// call, so a caller may finish its own bookkeeping first.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/PlayFab/PlayFabClient.h"
#include "game/PlayFab/PlayFabError.h"

namespace Keyloom::PlayFab {

class PlayFabManager : public Engine::Component {
public:
    // Scene-set: the back-end client, which outlives this component; null when none is set.
    PlayFabClient* client = nullptr;
    // Scene-set: how the player sets a back-end on this platform, for the warning when none is.
    std::string settingName;
    using EventCallback = PlayFabClient::EventCallback;
    using ErrorCallback = PlayFabClient::ErrorCallback;

    // The player's back-end identifier; empty until a login succeeds.
    const std::string& PlayFabId() const { return _playFabId; }
    // Raised once, when a login has succeeded.
    Engine::Event<> Authenticated;

    // Asks the back-end to write one player event with `body` (a JSON object, members in order).
    void WritePlayerEvent(std::string eventName, nlohmann::ordered_json body, EventCallback onSuccess, ErrorCallback onError);

protected:
    void OnStarted() override;

private:
    std::string NotConfigured() const;

    std::string _playFabId;
};

}  // namespace Keyloom::PlayFab
