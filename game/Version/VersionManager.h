#pragma once
// Compares the installed version with the latest published one that the remote configuration
// announces. After each configuration update it reads the latest version and, when anyone listens
// at that moment, raises OnLatestVersionFetched(current, latest); an update nobody heard is not
// kept for later listeners. The banner is handed the manager when the scene is assembled.
//
// A version text that does not parse (the configuration's or the platform's) is logged as an error
// and that update is skipped: a typo in the remote configuration must not take the game down.

#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "game/Version/Version.h"

namespace Keyloom::Config {
class RemoteConfigManager;
}

namespace Keyloom::Version {

class VersionManager : public Engine::Component {
public:
    // Scene settings: the configuration that says which version is the latest.
    Engine::Handle<Config::RemoteConfigManager> config;

    Engine::Event<const Version&, const Version&> OnLatestVersionFetched;

    const std::optional<Version>& LatestVersion() const { return _latestVersion; }
    // The application's own version, parsed on each read; throws std::invalid_argument if the
    // platform's text is not a version.
    static Version CurrentVersion();

    // Runs the check with the configuration's latest version text now.
    void OnRemoteConfigUpdated();

protected:
    void OnStarted() override;

private:
    std::optional<Version> _latestVersion;
    Engine::Subscription _subscription;
};

}  // namespace Keyloom::Version
