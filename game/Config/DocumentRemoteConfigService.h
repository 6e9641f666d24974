#pragma once
// The configuration service of a real deployment: one JSON document of key/value entries at a
// configuration address, fetched by the engine's RemoteConfigClient (ETag, last good copy cached
// and applied at start-up). A plain document needs no sign-in, so initialising and signing in
// succeed at once; reachability is the outcome of the last request.

#include "game/Config/IRemoteConfigService.h"

namespace Engine {
class RemoteConfigClient;
}

namespace Keyloom::Config {

class DocumentRemoteConfigService final : public IRemoteConfigService {
public:
    // The client must outlive this service.
    explicit DocumentRemoteConfigService(Engine::RemoteConfigClient& client);

    ServiceOperationPtr InitializeAsync() override { return ServiceOperation::Succeeded(); }
    bool IsSignedIn() const override { return true; }
    ServiceOperationPtr SignInAnonymouslyAsync() override { return ServiceOperation::Succeeded(); }
    bool IsNetworkReachable() const override;
    void FetchConfigs(const UserAttributes& userAttributes, const AppAttributes& appAttributes) override;
    Engine::Event<const ConfigResponse&>& OnFetchCompleted() override { return _onFetchCompleted; }
    const RemoteConfigValues& AppConfig() const override { return _values; }

private:
    void TakeClientValues();

    Engine::RemoteConfigClient& _client;
    RemoteConfigValues _values;
    Engine::Event<const ConfigResponse&> _onFetchCompleted;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Config
