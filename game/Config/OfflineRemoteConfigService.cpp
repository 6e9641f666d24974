/*
 * Turns a fetch request into a warning, once per service object, and raises no event, so repeated
 * requests do not fill the log.
 */
#include "game/Config/OfflineRemoteConfigService.h"

#include "utils/Runtime/DebugX.h"

namespace Keyloom::Config {

void OfflineRemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&)
{
    if (_warned)
        return;
    _warned = true;
    const std::string how = _settingName.empty() ? "" : " (" + _settingName + ")";
    Ostrel::Utils::DebugX::LogWarning("No configuration service set" + how + "; the configuration defaults stay in force");
}

}  // namespace Keyloom::Config
