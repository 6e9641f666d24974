#pragma once
// The game's tunable numbers and its latest published version, refreshed from the remote
// configuration service. One plain component in the scene; the rest of the game is handed it
// when the scene is assembled and reads it through its three configuration scopes
// (IPuzzleConfiguration, ICollectibleConfiguration, IApplicationConfiguration).
//
// Every entry answers its designer default from the first moment, so the game plays offline and
// before the service answers. When the component starts, a task on the frame loop:
//   1. lists the four entries, in the order of the fields below, in ConfigEntries();
//   2. if the service reports network reachability, initialises it and waits, then signs in
//      anonymously unless signed in, and waits; an error of either ends the task (the scene logs
//      it), no fetch is requested and the defaults stay in force for the run;
//   3. subscribes ApplyRemoteSettings to the service's fetch-completed event;
//   4. requests a fetch with empty user and application attributes.
// ApplyRemoteSettings updates every entry of ConfigEntries(), in list order, from the service's
// current configuration, then raises OnRemoteConfigUpdated. An exception from an entry ends it:
// later entries keep their values and the event is not raised. Whoever follows the updates is
// handed the manager when the scene is assembled.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/Config/Entries/RemoteBool.h"
#include "game/Config/Entries/RemoteInt.h"
#include "game/Config/Entries/RemoteString.h"
#include "game/Config/IRemoteConfigService.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/Scopes/IApplicationConfiguration.h"
#include "game/Config/Scopes/ICollectibleConfiguration.h"
#include "game/Config/Scopes/IPuzzleConfiguration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Keyloom::Config {

class RemoteConfigManager final : public Engine::Component,
                                  public Scopes::IPuzzleConfiguration,
                                  public Scopes::ICollectibleConfiguration,
                                  public Scopes::IApplicationConfiguration {
public:
    // The records sent with the fetch request; both empty.
    using UserAttributes = Config::UserAttributes;
    using AppAttributes = Config::AppAttributes;

    // The entries take their keys from RemoteConfigDefaults and their defaults from `defaults`
    // (usually RemoteConfigDefaults::LoadFile of the designer file); the compiled-in fallback
    // when none are given.
    explicit RemoteConfigManager(const RemoteConfigDefaults& defaults = {});

    // Scene-set: the configuration service, which outlives this component. Without one the
    // component logs an error when it starts, and the defaults stay in force.
    IRemoteConfigService* service = nullptr;

    // Designer-set entries (key and default each), in registration and update order.
    Entries::RemoteInt minGamesBetweenCollectibleUnlocks;
    Entries::RemoteInt maxGamesBetweenCollectibleUnlocks;
    Entries::RemoteInt maxTries;
    Entries::RemoteString latestVersion;

    // The scopes: each answers the Value of its entry, read on demand.
    std::int32_t MaxTries() const override { return maxTries.Value(); }
    std::int32_t MinGamesBetweenCollectibleUnlocks() const override
    {
        return minGamesBetweenCollectibleUnlocks.Value();
    }
    std::int32_t MaxGamesBetweenCollectibleUnlocks() const override
    {
        return maxGamesBetweenCollectibleUnlocks.Value();
    }
    std::string LatestVersion() const override { return latestVersion.Value(); }

    // This manager's entries in update order; empty until it has started.
    const std::vector<Entries::RemoteConfigEntry<>*>& ConfigEntries() const { return _entries; }
    // Raised after every applied fetch, once all entries hold their new values.
    Engine::Event<> OnRemoteConfigUpdated;

    // The fetch-completed handler; the response is ignored.
    void ApplyRemoteSettings(const ConfigResponse& response);

protected:
    void OnStarted() override;

private:
    Engine::Task StartUp();
    void RegisterEntries();

    std::vector<Entries::RemoteConfigEntry<>*> _entries;
    Engine::Subscription _fetchCompleted;
};

}  // namespace Keyloom::Config
