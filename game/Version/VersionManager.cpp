/*
 * Listens for configuration updates, parses the announced version and passes it on together with
 * the installed one. OnStarted makes the subscription, and each update then runs
 * OnRemoteConfigUpdated, where a parse failure of either text ends in the same catch.
 */
#include "game/Version/VersionManager.h"

#include <stdexcept>

#include "engine/Core/Handle.h"
#include "engine/Core/Services.h"
#include "game/Config/RemoteConfigManager.h"
#include "game/Config/Scopes/IApplicationConfiguration.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Version {

Version VersionManager::CurrentVersion()
{
    return Version(Engine::Services::GetPlatform().Version());
}

void VersionManager::OnStarted()
{
    // Subscribed for the manager's whole life, not only while enabled; the subscription ends with
    // the manager.
    Config::RemoteConfigManager* configuration = config.Get();
    if (!configuration)
        return;
    // The handler looks the manager up through a handle on each call, so it does nothing once the
    // handle no longer resolves.
    Engine::Handle<VersionManager> self(this);
    _subscription = configuration->OnRemoteConfigUpdated.SubscribeScoped([self] {
        if (VersionManager* manager = self.Get())
            manager->OnRemoteConfigUpdated();
    });
}

void VersionManager::OnRemoteConfigUpdated()
{
    const Config::Scopes::IApplicationConfiguration* configuration = config.Get();
    if (!configuration)
        return;
    try {
        // Stored before listeners are checked, so LatestVersion() is current even when nobody
        // listens. Text that fails to parse throws before the assignment and leaves the previous
        // value.
        _latestVersion = Version(configuration->LatestVersion());
        if (OnLatestVersionFetched.HasSubscribers())
            OnLatestVersionFetched.Raise(CurrentVersion(), *_latestVersion);
    } catch (const std::invalid_argument& e) {
        Ostrel::Utils::DebugX::LogError(std::string("Version check skipped: ") + e.what() +
                                        ". Publish the latest version as major.minor[.build[.revision]].");
    }
}

}  // namespace Keyloom::Version
