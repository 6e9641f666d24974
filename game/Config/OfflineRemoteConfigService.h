#pragma once
// The remote configuration service of a game that has no configuration service set: it reports
// no network, so the manager skips initialisation
// and sign-in, and it never completes a fetch, so the designer defaults stay in force for the
// whole run. The first fetch request logs one warning saying how to set a service
// (`settingName`, as the program calls the setting on its platform).

#include <string>
#include <utility>

#include "game/Config/IRemoteConfigService.h"

namespace Keyloom::Config {

class OfflineRemoteConfigService final : public IRemoteConfigService {
public:
    explicit OfflineRemoteConfigService(std::string settingName = {}) : _settingName(std::move(settingName)) {}

    ServiceOperationPtr InitializeAsync() override { return ServiceOperation::Succeeded(); }
    bool IsSignedIn() const override { return false; }
    ServiceOperationPtr SignInAnonymouslyAsync() override { return ServiceOperation::Succeeded(); }
    bool IsNetworkReachable() const override { return false; }

    void FetchConfigs(const UserAttributes& userAttributes, const AppAttributes& appAttributes) override;
    Engine::Event<const ConfigResponse&>& OnFetchCompleted() override { return _onFetchCompleted; }

    // Always empty.
    const RemoteConfigValues& AppConfig() const override { return _values; }

private:
    Engine::Event<const ConfigResponse&> _onFetchCompleted;
    RemoteConfigValues _values;
    std::string _settingName;
    bool _warned = false;
};

}  // namespace Keyloom::Config
