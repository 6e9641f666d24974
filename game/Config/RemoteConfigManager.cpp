#include "game/Config/RemoteConfigManager.h"

#include "game/Config/TryBudget.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <exception>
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
    // every puzzle lost, one beyond what the screens show cannot be drawn or kept, and an empty or
    // reversed unlock range cannot be drawn from.
    maxTries.check = [](std::int32_t value, const RemoteConfigValues&) {
        return Config::TryBudget::Holds(value) ? std::string()
                                               : fmt::format("it must be from {} to {}", Config::TryBudget::minimum,
                                                             Config::TryBudget::maximum);
    };
    latestVersion.check = [](const std::string& value, const RemoteConfigValues&) {
        return RemoteConfigDefaults::IsVersionText(value) ? std::string() : "it is not a version such as 1.2 or 1.2.3";
    };
    // The pair in force is always ordered. The min is updated first and is checked against the new
    // max where that one passes on its own, else against the one in force; the max is then checked
    // against the min in force by then, so a refused min is never what a max is measured by.
    minGamesBetweenCollectibleUnlocks.check = [this](std::int32_t value, const RemoteConfigValues& config) {
        if (value < RemoteConfigDefaults::minimumUnlockBound)
            return fmt::format("it must be at least {}", RemoteConfigDefaults::minimumUnlockBound);
        const Entries::RemoteInt& other = maxGamesBetweenCollectibleUnlocks;
        const std::int32_t fetched = config.FindInt(other.key).value_or(other.defaultValue);
        const std::int32_t max = fetched >= RemoteConfigDefaults::minimumUnlockBound ? fetched : other.Value();
        return value < max ? std::string() : fmt::format("it must be less than {} ({})", other.key, max);
    };
    maxGamesBetweenCollectibleUnlocks.check = [this](std::int32_t value, const RemoteConfigValues&) {
        if (value < RemoteConfigDefaults::minimumUnlockBound)
            return fmt::format("it must be at least {}", RemoteConfigDefaults::minimumUnlockBound);
        const std::int32_t min = minGamesBetweenCollectibleUnlocks.Value();
        return value > min ? std::string() : fmt::format("it must be greater than {} ({})", minGamesBetweenCollectibleUnlocks.key, min);
    };
}

void RemoteConfigManager::OnStarted()
{
    StartTask(StartUp());
}

void RemoteConfigManager::RegisterEntries()
{
    // A component starts once; the list is set, not appended to, whatever happens.
    _entries = {&minGamesBetweenCollectibleUnlocks, &maxGamesBetweenCollectibleUnlocks, &maxTries, &latestVersion};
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
    for (Entries::RemoteConfigEntry<>* entry : _entries)
        entry->Update(config);
    if (OnRemoteConfigUpdated.HasSubscribers())
        OnRemoteConfigUpdated.Raise();
}

}  // namespace Keyloom::Config
