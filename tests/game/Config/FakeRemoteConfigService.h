#pragma once
// A remote configuration service that the test drives: it answers reachability and sign-in as
// set, hands out initialisation and sign-in operations that stay pending until the test
// completes or fails them (or completes them at once when asked to), counts fetch requests, and
// completes a fetch with the values the test gives.

#include "game/Config/IRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace KeyloomTests {

class FakeRemoteConfigService final : public Keyloom::Config::IRemoteConfigService {
public:
    using ServiceOperation = Keyloom::Config::ServiceOperation;
    using ServiceOperationPtr = Keyloom::Config::ServiceOperationPtr;

    bool reachable = true;
    bool signedIn = false;
    // When set, InitializeAsync and SignInAnonymouslyAsync return operations already done.
    bool answerAtOnce = true;

    ServiceOperationPtr initialization = std::make_shared<ServiceOperation>();
    ServiceOperationPtr signIn = std::make_shared<ServiceOperation>();
    int initializeCalls = 0;
    int signInCalls = 0;
    int fetchRequests = 0;

    ServiceOperationPtr InitializeAsync() override
    {
        ++initializeCalls;
        if (answerAtOnce && !initialization->IsDone())
            initialization->Succeed();
        return initialization;
    }
    bool IsSignedIn() const override { return signedIn; }
    ServiceOperationPtr SignInAnonymouslyAsync() override
    {
        ++signInCalls;
        if (answerAtOnce && !signIn->IsDone())
            signIn->Succeed();
        return signIn;
    }
    bool IsNetworkReachable() const override { return reachable; }

    void FetchConfigs(const Keyloom::Config::UserAttributes&, const Keyloom::Config::AppAttributes&) override
    {
        ++fetchRequests;
    }
    Engine::Event<const Keyloom::Config::ConfigResponse&>& OnFetchCompleted() override { return _onFetchCompleted; }
    const Keyloom::Config::RemoteConfigValues& AppConfig() const override { return _values; }

    // The service's answer: `values` become the current configuration, then the event is raised.
    void CompleteFetch(nlohmann::json values)
    {
        _values = Keyloom::Config::RemoteConfigValues(std::move(values));
        _onFetchCompleted.Raise({Keyloom::Config::ConfigOrigin::Remote, Keyloom::Config::ConfigRequestStatus::Success});
    }

private:
    Engine::Event<const Keyloom::Config::ConfigResponse&> _onFetchCompleted;
    Keyloom::Config::RemoteConfigValues _values;
};

}  // namespace KeyloomTests
