#include "game/Config/RemoteConfigManager.h"

#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace Keyloom::Config {

using Ostrel::Utils::DebugX;

namespace {

// Waits on the frame loop until `operation` completes, then passes on its error.
Engine::Task Await(ServiceOperationPtr operation, const char* what)
{
    if (!operation)
        throw std::logic_error(std::string("the configuration service returned no operation for ") + what);
    // The condition owns a share of the operation, so it is waited on by name.
    auto done = [operation] { return operation->IsDone(); };
    co_await Engine::WaitUntil{done};
    if (operation->Error())
        std::rethrow_exception(operation->Error());
}

}  // namespace

RemoteConfigManager::RemoteConfigManager(const RemoteConfigDefaults& defaults)
    : minGamesBetweenCollectibleUnlocks(std::string(RemoteConfigDefaults::minGamesBetweenCollectibleUnlocksKey),
                                        defaults.minGamesBetweenCollectibleUnlocks),
      maxGamesBetweenCollectibleUnlocks(std::string(RemoteConfigDefaults::maxGamesBetweenCollectibleUnlocksKey),
                                        defaults.maxGamesBetweenCollectibleUnlocks),
      maxTries(std::string(RemoteConfigDefaults::maxTriesKey), defaults.maxTries),
      latestVersion(std::string(RemoteConfigDefaults::latestVersionKey), defaults.latestVersion)
{
    // A fetched document passes the rules of the designer defaults: a budget of no tries starts
    // every puzzle lost, and an empty or reversed unlock range cannot be drawn from.
    maxTries.check = [](std::int32_t value, const RemoteConfigValues&) {
        return value < RemoteConfigDefaults::minimumMaxTries
                   ? fmt::format("it must be at least {}", RemoteConfigDefaults::minimumMaxTries)
                   : std::string();
    };
    latestVersion.check = [](const std::string& value, const RemoteConfigValues&) {
        return RemoteConfigDefaults::IsVersionText(value) ? std::string() : "it is not a version such as 1.2 or 1.2.3";
    };
    // The bounds are checked against each other's new value where that one passes on its own, else
    // against the one in force, so the pair in force is always ordered.
    const auto bound = [](const Entries::RemoteInt& entry, const RemoteConfigValues& config) {
        const std::int32_t fetched = config.FindInt(entry.key).value_or(entry.defaultValue);
        return fetched >= RemoteConfigDefaults::minimumUnlockBound ? fetched : entry.Value();
    };
    minGamesBetweenCollectibleUnlocks.check = [this, bound](std::int32_t value, const RemoteConfigValues& config) {
        if (value < RemoteConfigDefaults::minimumUnlockBound)
            return fmt::format("it must be at least {}", RemoteConfigDefaults::minimumUnlockBound);
        const std::int32_t max = bound(maxGamesBetweenCollectibleUnlocks, config);
        return value < max ? std::string() : fmt::format("it must be less than {} ({})", maxGamesBetweenCollectibleUnlocks.key, max);
    };
    maxGamesBetweenCollectibleUnlocks.check = [this, bound](std::int32_t value, const RemoteConfigValues& config) {
        if (value < RemoteConfigDefaults::minimumUnlockBound)
            return fmt::format("it must be at least {}", RemoteConfigDefaults::minimumUnlockBound);
        const std::int32_t min = bound(minGamesBetweenCollectibleUnlocks, config);
        return value > min ? std::string() : fmt::format("it must be greater than {} ({})", minGamesBetweenCollectibleUnlocks.key, min);
    };
}

RemoteConfigManager::~RemoteConfigManager()
{
    auto& entries = ConfigEntries();
    const Entries::RemoteConfigEntry<>* own[] = {&minGamesBetweenCollectibleUnlocks, &maxGamesBetweenCollectibleUnlocks,
                                                 &maxTries, &latestVersion};
    std::erase_if(entries, [&own](const Entries::RemoteConfigEntry<>* entry) {
        return std::find(std::begin(own), std::end(own), entry) != std::end(own);
    });
}

std::vector<Entries::RemoteConfigEntry<>*>& RemoteConfigManager::ConfigEntries()
{
    static std::vector<Entries::RemoteConfigEntry<>*> entries;
    return entries;
}

void RemoteConfigManager::OnStarted()
{
    StartTask(StartUp());
}

void RemoteConfigManager::RegisterEntries()
{
    auto& entries = ConfigEntries();
    for (Entries::RemoteConfigEntry<>* entry : std::initializer_list<Entries::RemoteConfigEntry<>*>{
             &minGamesBetweenCollectibleUnlocks, &maxGamesBetweenCollectibleUnlocks, &maxTries, &latestVersion}) {
        // A component starts once, but keep the list free of duplicates whatever happens.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    }
}

Engine::Task RemoteConfigManager::StartUp()
{
    RegisterEntries();
    if (!service) {
        DebugX::LogError(
            "No remote configuration service is wired to the RemoteConfigManager; the configuration defaults "
            "stay in force. Set RemoteConfigManager::service when the scene is assembled.");
        co_return;
    }
    if (service->IsNetworkReachable()) {
        co_await Await(service->InitializeAsync(), "the initialisation");
        if (!service->IsSignedIn())
            co_await Await(service->SignInAnonymouslyAsync(), "the anonymous sign-in");
    }
    _fetchCompleted = service->OnFetchCompleted().SubscribeScoped(
        [this](const ConfigResponse& response) { ApplyRemoteSettings(response); });
    service->FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse&)
{
    if (!service)
        return;
    const RemoteConfigValues& config = service->AppConfig();
    // By index over the live list: a log listener reached from an entry's log line may start or
    // free a manager, which changes the list under the loop.
    const auto& entries = ConfigEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->Update(config);
    if (OnRemoteConfigUpdated.HasSubscribers())
        OnRemoteConfigUpdated.Raise();
}

}  // namespace Keyloom::Config
