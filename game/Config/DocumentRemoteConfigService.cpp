/*
 * Turns the engine client's fetch results into the events the game listens for. The constructor
 * copies the client's applied values into _values, then subscribes; FetchConfigs only starts a
 * fetch, and the answer arrives through the subscribed handler. That handler refreshes _values
 * where needed before it raises the event, so a listener reading AppConfig sees the values the
 * response speaks of.
 */
#include "game/Config/DocumentRemoteConfigService.h"

#include "engine/Remote/RemoteConfigClient.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Config {

DocumentRemoteConfigService::DocumentRemoteConfigService(Engine::RemoteConfigClient& client) : _client(client)
{
    // The client holds its cached copy already: the entries take these values only when a fetch
    // completes (unchanged or failed), keeping their defaults until then.
    TakeClientValues();
    _subscription = _client.OnFetchCompleted.SubscribeScoped([this](const Engine::RemoteConfigClient::FetchResult& result) {
        ConfigResponse response;
        switch (result.outcome) {
        case Engine::RemoteConfigClient::FetchOutcome::Updated:
            TakeClientValues();
            response = {ConfigOrigin::Remote, ConfigRequestStatus::Success};
            break;
        case Engine::RemoteConfigClient::FetchOutcome::Unchanged:
            // The copy in _values already matches, so it is not rebuilt.
            response = {ConfigOrigin::Cached, ConfigRequestStatus::Success};
            break;
        case Engine::RemoteConfigClient::FetchOutcome::Failed:
        case Engine::RemoteConfigClient::FetchOutcome::NotConfigured:
            Ostrel::Utils::DebugX::LogWarning("The configuration could not be fetched (" + result.problem +
                                              "); the last good values stay in force");
            // With no values held, the entries can only fall back on their defaults, so the origin
            // is Default.
            response = {_values.Count() > 0 ? ConfigOrigin::Cached : ConfigOrigin::Default, ConfigRequestStatus::Failed};
            break;
        }
        // Raised after a failure too, so listeners get an answer to every outcome.
        _onFetchCompleted.Raise(response);
    });
}

bool DocumentRemoteConfigService::IsNetworkReachable() const { return _client.IsReachable(); }

void DocumentRemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&)
{
    // A fetch already under way answers for this request too.
    _client.Fetch();
}

void DocumentRemoteConfigService::TakeClientValues()
{
    // Built from an empty object rather than merged into _values, so a key the client no longer
    // holds disappears.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : _client.AppliedValues())
        values[key] = value;
    _values = RemoteConfigValues(std::move(values));
}

}  // namespace Keyloom::Config
