#pragma once
// A client for the PlayFab back-end, speaking its documented Client REST API directly: a JSON
// POST to `{base}/Client/<Operation>`, answered by the envelope {code, status, data} or by an error
// reply (see PlayFabError). `base` is `https://{titleId}.playfabapi.com` unless an endpoint is set
// (`--playfab-url`, for tests and private deployments).
//
// Sign-in: one login by device identifier, LoginWithCustomID on desktop builds or
// LoginWithAndroidDeviceID on Android builds, creating the account when none exists. The session
// ticket it yields is a secret: kept in this object's memory only (wiped when it dies), sent only
// in the X-Authorization header of later calls to the same base, never logged, never written
// anywhere, and redacted from any error text a server might echo it in. Calls that carry it never
// follow redirects.
//
// Player events: WritePlayerEvent sends {EventName, Body}. Without a session (the sign-in has not
// finished, has failed, or was skipped) nothing is sent: the error callback runs on the next
// frame with a report saying so. Nothing is ever retried; a throttled call (HTTP 429) reports the
// service's retryAfterSeconds and stops there.
//
// With no title id the client does nothing: Login logs one warning and returns false. The
// endpoint must be https; plain http is accepted only for the loopback address, where the ticket
// never leaves the machine.
//
// Every callback runs later on the main thread, never inside the call that started it. The
// client must be destroyed before its HttpClient; destroying it cancels its calls, and none of its
// callbacks runs afterwards.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Platform/Platform.h"
#include "engine/Remote/HttpClient.h"
#include "game/PlayFab/PlayFabError.h"
#include "engine/Core/Handle.h"

namespace Engine {
class Scene;
}

namespace Keyloom::PlayFab {

class PlayFabClient : private Engine::Lifetime {
public:
    enum class LoginMethod { CustomId, AndroidDeviceId };
    enum class SignInState { Skipped, SignedOut, SigningIn, SignedIn, Failed };

    struct Options {
        // Empty: the client does nothing.
        std::string titleId;
        // How the player sets the title on this platform, named by the warning when none is set.
        std::string settingName;
        // `--playfab-url`; empty: https://{titleId}.playfabapi.com.
        std::string endpoint;
        LoginMethod loginMethod = LoginMethod::CustomId;
        std::size_t maxReplyBytes = 64 * 1024;
        std::size_t maxEventBodyBytes = 16 * 1024;
    };
    struct LoginResult {
        std::string playFabId;
        bool newlyCreated = false;
    };
    struct EventResult {
        std::string eventId;
    };

    using LoginCallback = std::function<void(const LoginResult& result)>;
    using EventCallback = std::function<void(const EventResult& result)>;
    using ErrorCallback = std::function<void(const PlayFabError& error)>;

    PlayFabClient(Engine::Scene& scene, Engine::HttpClient& http, Options options);
    ~PlayFabClient() override;
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    // Starts the login with this device's identifier. False, with no callback to follow, when the
    // sign-in is skipped (no title id, or settings that are refused; one log line says which) or a
    // login is already running.
    bool Login(std::string_view deviceId, LoginCallback onSuccess, ErrorCallback onError);
    // `body` must be a JSON object; its members keep their order on the wire.
    void WritePlayerEvent(std::string_view eventName, const nlohmann::ordered_json& body, EventCallback onSuccess,
                          ErrorCallback onError);

    SignInState State() const { return _state; }
    // Empty until a login has succeeded.
    const std::string& PlayFabId() const { return _playFabId; }
    // Empty when the settings are refused or no title id is set.
    const std::string& BaseUrl() const { return _baseUrl; }

    // Letters and digits, at most 32: it becomes part of a host name.
    static bool IsValidTitleId(std::string_view titleId);
    // Letters, digits and '_', 1 to 64 of them.
    static bool IsValidEventName(std::string_view name);

private:
    Engine::HttpClient::RequestId Post(std::string_view operation, std::string body, bool withTicket,
                               std::function<void(const Engine::HttpResponse&)> onResponse);
    void Forget(Engine::HttpClient::RequestId id);
    void FailLater(ErrorCallback onError, PlayFabError error);
    void WipeTicket();

    Engine::Scene& _scene;
    Engine::HttpClient& _http;
    Options _options;
    std::string _baseUrl;
    // Why the sign-in is skipped (logged by Login); empty when the settings are usable.
    std::string _skipReason;
    Engine::LogSeverity _skipSeverity = Engine::LogSeverity::Warning;
    SignInState _state = SignInState::SignedOut;
    std::string _sessionTicket;
    std::string _playFabId;
    std::vector<Engine::HttpClient::RequestId> _requests;
};

}  // namespace Keyloom::PlayFab
