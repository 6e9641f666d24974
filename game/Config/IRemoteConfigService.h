#pragma once
// The platform's remote configuration service with its authentication service.
// RemoteConfigManager relies on these
// operations only; how the service is reached, authenticated and cached is its own business.
//
// Implementations: OfflineRemoteConfigService (no service set: never answers a fetch), a fake in
// the tests, and DocumentRemoteConfigService over the engine's RemoteConfigClient (a
// configuration address set). Everything happens on the main thread: operations complete, and
// OnFetchCompleted is raised, from the frame loop (a deferred call or a poller), never from
// inside the call that started them.
//
// The service must outlive every component that uses it (it lives as long as the scene).

#include "engine/Core/Event.h"
#include "game/Config/RemoteConfigValues.h"
#include "game/Config/ServiceOperation.h"

namespace Keyloom::Config {

// The user and application attributes sent with a fetch. The game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

// Where the configuration of a completed fetch came from, and how the request went. The manager
// looks at neither.
enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Failed, Success, Pending };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Initialises the services. The operation fails with the reason when they cannot start.
    virtual ServiceOperationPtr InitializeAsync() = 0;
    // Whether the player is signed in to the authentication service.
    virtual bool IsSignedIn() const = 0;
    // Signs in without credentials. The operation fails with the reason when sign-in fails.
    virtual ServiceOperationPtr SignInAnonymouslyAsync() = 0;
    // Whether the device can reach the network at all.
    virtual bool IsNetworkReachable() const = 0;

    // Asks for the current configuration. When (and whether) OnFetchCompleted follows is up to the
    // service; it is raised once the values of AppConfig are the fetched ones.
    virtual void FetchConfigs(const UserAttributes& userAttributes, const AppAttributes& appAttributes) = 0;
    virtual Engine::Event<const ConfigResponse&>& OnFetchCompleted() = 0;

    // The service's current application configuration; valid as long as the service lives.
    virtual const RemoteConfigValues& AppConfig() const = 0;
};

}  // namespace Keyloom::Config
