#include "game/Config/OfflineRemoteConfigService.h"

#include "utils/Runtime/DebugX.h"

namespace Keyloom::Config {

void OfflineRemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&)
{
    if (_warned)
        return;
    _warned = true;
    Ostrel::Utils::DebugX::LogWarning(
        "No configuration service set (--config-url / KEYLOOM_CONFIG_URL); the configuration defaults stay in force");
}

}  // namespace Keyloom::Config
