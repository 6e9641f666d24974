/*
 * Drives a RemoteConfigManager through the frames of a scene, against a fake service whose answers
 * the tests control, and checks start-up, the taking or refusing of fetched values, and the log.
 * The usual path is AddManager, which wires the service and counts update events, then at least
 * one frame, in which the manager starts and asks for a fetch, then CompleteFetch on the service.
 * A fetch completed before that frame would find no manager waiting for it. Results are read from
 * the manager's getters and from the recorded DebugX lines, which the fixture shares with the
 * tests.
 */
#include "game/Config/RemoteConfigManager.h"

#include "engine/Core/Scene.h"
#include "game/Collection/GameStateTestSupport.h"
#include "game/Config/FakeRemoteConfigService.h"
#include "game/Config/OfflineRemoteConfigService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Config::RemoteConfigDefaults;
using Keyloom::Config::RemoteConfigManager;
using KeyloomTests::FakeRemoteConfigService;
using KeyloomTests::LogRecorder;

// Each default differs from its counterpart in `fetched` (3 and 1, 6 and 4, 6 and 8, "1.0" and
// "1.2.3"), so a getter's answer shows which of the two is in force. Keep them apart when changing
// either set.
RemoteConfigDefaults Defaults()
{
    RemoteConfigDefaults defaults;
    defaults.minGamesBetweenCollectibleUnlocks = 3;
    defaults.maxGamesBetweenCollectibleUnlocks = 6;
    defaults.maxTries = 6;
    defaults.latestVersion = "1.0";
    return defaults;
}

// A complete answer that passes the checks, with min 1 below max 4. Tests copy it and alter single
// keys, so the untouched keys still prove that the rest of the fetch was applied.
const nlohmann::json fetched = {
    {"minGamesBetweenCollectibleUnlocks", 1},
    {"maxGamesBetweenCollectibleUnlocks", 4},
    {"maxTries", 8},
    {"latestVersion", "1.2.3"},
};

// One scene with one manager on `service`; the scene's own log (task errors) is kept apart from
// the DebugX lines.
class RemoteConfigManagerTest : public ::testing::Test {
protected:
    // The updates counted are this manager's.
    RemoteConfigManager& AddManager(Keyloom::Config::IRemoteConfigService* on)
    {
        auto& manager = scene.CreateObject("config").AddComponent<RemoteConfigManager>(Defaults());
        // The service is set after construction, so this must happen before the first frame, when
        // the manager starts and uses it.
        manager.service = on;
        // The subscription is kept in the fixture because a local one would end with this method.
        // A second call replaces it but leaves `updates` as it was, so the count runs on across
        // managers.
        updated = manager.OnRemoteConfigUpdated.SubscribeScoped([this] { ++updates; });
        return manager;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.1);
    }
    // The DebugX lines of the entries, in order.
    std::vector<std::string> EntryLines() const { return log.Matching(" - RemoteConfigEntry - "); }

    LogRecorder log;
    std::vector<std::string> sceneLog;
    // The callback writes to `sceneLog`, which is declared earlier so that it is built before the
    // scene and destroyed after it.
    Engine::Scene scene{[this](Engine::LogSeverity, const std::string& line) { sceneLog.push_back(line); }};
    FakeRemoteConfigService service;
    int updates = 0;
    // Declared last and so destroyed first, while the scene that owns the manager and its event
    // still exists.
    Engine::Subscription updated;
};

TEST_F(RemoteConfigManagerTest, AnOfflineLaunchAnswersTheDefaults)
{
    Keyloom::Config::OfflineRemoteConfigService offline("--config-url / KEYLOOM_CONFIG_URL");
    RemoteConfigManager& manager = AddManager(&offline);
    // The three references view one object through its separate interfaces, so the binding itself
    // also checks that the manager implements each of them.
    const Keyloom::Config::Scopes::IPuzzleConfiguration& puzzle = manager;
    const Keyloom::Config::Scopes::ICollectibleConfiguration& collectible = manager;
    const Keyloom::Config::Scopes::IApplicationConfiguration& application = manager;

    // The frames run at the end of each pass, so the second reading comes after 50 frames, and 100
    // have passed when the event count is checked.
    for (int phase = 0; phase < 2; ++phase) {  // before the first frame, and long after
        EXPECT_EQ(puzzle.MaxTries(), 6);
        EXPECT_EQ(collectible.MinGamesBetweenCollectibleUnlocks(), 3);
        EXPECT_EQ(collectible.MaxGamesBetweenCollectibleUnlocks(), 6);
        EXPECT_EQ(application.LatestVersion(), "1.0");
        Frames(50);
    }
    EXPECT_EQ(updates, 0);
    // Asks once more, directly, so that the single warning expected below also covers a repeated
    // request.
    offline.FetchConfigs({}, {});
    const auto warnings = log.Matching("No configuration service set");
    ASSERT_EQ(warnings.size(), 1u) << "the offline service says it once, however often it is asked";
    EXPECT_EQ(warnings[0], "WARNING - OfflineRemoteConfigService - No configuration service set (--config-url / "
                           "KEYLOOM_CONFIG_URL); the configuration defaults stay in force");
    EXPECT_TRUE(sceneLog.empty());
}

TEST_F(RemoteConfigManagerTest, StartUpInitialisesAndSignsInOnlyWhenItMust)
{
    // The expected counts follow one rule: initialise if the network is reachable, and sign in if
    // it is reachable and nobody is signed in yet. The fetch count is the same for all four rows
    // and so is not a column.
    struct Case {
        bool reachable;
        bool signedIn;
        int initializeCalls;
        int signInCalls;
    };
    const Case cases[] = {
        {false, false, 0, 0},  // no network: both skipped, the fetch is still requested
        {false, true, 0, 0},
        {true, true, 1, 0},
        {true, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reachable " << c.reachable << ", signed in " << c.signedIn);
        // A scene and a fake per case make the call counts start from zero; the fixture's own
        // scene and service stay out of it.
        Engine::Scene own;
        FakeRemoteConfigService fake;
        fake.reachable = c.reachable;
        fake.signedIn = c.signedIn;
        own.CreateObject("config").AddComponent<RemoteConfigManager>(Defaults()).service = &fake;
        // One frame has to carry the whole chain of initialising, signing in and requesting the
        // fetch, since this fake is not told to hold back its answers.
        own.RunFrame(0.1);
        EXPECT_EQ(fake.initializeCalls, c.initializeCalls);
        EXPECT_EQ(fake.signInCalls, c.signInCalls);
        EXPECT_EQ(fake.fetchRequests, 1);
    }
}

TEST_F(RemoteConfigManagerTest, TheFetchWaitsForInitialisationAndSignIn)
{
    // With answers held back, each step stays pending until the test completes it. The idle frames
    // in between would expose a next step that was started too early.
    service.answerAtOnce = false;
    AddManager(&service);
    Frames(5);
    EXPECT_EQ(service.initializeCalls, 1);
    EXPECT_EQ(service.signInCalls, 0) << "sign-in waits for the initialisation";
    EXPECT_EQ(service.fetchRequests, 0);

    service.initialization->Succeed();
    // Completing a step does not have to move the manager on at once; the next call is expected
    // within the following frame.
    Frames(1);
    EXPECT_EQ(service.signInCalls, 1);
    Frames(5);
    EXPECT_EQ(service.fetchRequests, 0) << "the fetch waits for the sign-in";

    service.signIn->Succeed();
    Frames(1);
    EXPECT_EQ(service.fetchRequests, 1);
}

// A failure in either step ends the start-up: the steps after it are not called, no fetch is
// requested, and the failure is logged by the scene and not thrown out of RunFrame.
TEST_F(RemoteConfigManagerTest, AFailedInitialisationOrSignInKeepsTheDefaultsForTheRun)
{
    struct Case {
        bool failSignIn;  // else the initialisation fails
        const char* error;
        int signInCalls;
    };
    for (const Case c : {Case{false, "services down", 0}, Case{true, "sign-in refused", 1}}) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> ownLog;
        // The callback fills a log of this case alone, so that the check for exactly one line is
        // not upset by the other case.
        Engine::Scene own([&](Engine::LogSeverity, const std::string& line) { ownLog.push_back(line); });
        FakeRemoteConfigService fake;
        fake.answerAtOnce = false;
        auto& manager = own.CreateObject("config").AddComponent<RemoteConfigManager>(Defaults());
        manager.service = &fake;
        auto heard = manager.OnRemoteConfigUpdated.SubscribeScoped([this] { ++updates; });
        // The manager must have asked for initialisation before the test can answer it, hence a
        // frame first. The sign-in case needs another one between the two answers for the same
        // reason.
        own.RunFrame(0.1);

        if (c.failSignIn) {
            fake.initialization->Succeed();
            own.RunFrame(0.1);
            fake.signIn->Fail(std::make_exception_ptr(std::runtime_error(c.error)));
        } else {
            fake.initialization->Fail(std::make_exception_ptr(std::runtime_error(c.error)));
        }
        // Several frames and not one, so that an error logged again on each frame would break the
        // count of one.
        for (int i = 0; i < 5; ++i)
            own.RunFrame(0.1);

        EXPECT_EQ(fake.signInCalls, c.signInCalls);
        EXPECT_EQ(fake.fetchRequests, 0);
        ASSERT_EQ(ownLog.size(), 1u) << "the task's error reaches the frame loop's log";
        EXPECT_NE(ownLog[0].find(c.error), std::string::npos) << ownLog[0];

        fake.CompleteFetch(fetched);
        EXPECT_EQ(manager.MaxTries(), 6) << "nothing listens to a fetch the manager never asked for";
        EXPECT_EQ(manager.LatestVersion(), "1.0");
    }
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteConfigManagerTest, AFetchUpdatesTheEntriesInOrderThenRaisesTheEventOnce)
{
    RemoteConfigManager& manager = AddManager(&service);
    Frames(1);
    std::string seenInEvent;
    // This listener relies on the fixture's counter being subscribed earlier and therefore raised
    // first. With four entries, one line each and a log that is not cleared, it expects 4 * 1 = 4
    // lines at the first event and 4 * 2 = 8 at the second.
    auto listener = manager.OnRemoteConfigUpdated.SubscribeScoped([&] {
        seenInEvent = manager.LatestVersion();
        EXPECT_EQ(EntryLines().size(), 4u * static_cast<std::size_t>(updates)) << "the event comes after every entry";
    });
    EXPECT_EQ(manager.MaxTries(), 6);

    // The values are applied inside this call: the checks that follow run no frame in between.
    service.CompleteFetch(fetched);

    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seenInEvent, "1.2.3");
    // The lines stand in the order in which the manager registers its entries, min before max,
    // which the check of a max against the min depends on.
    EXPECT_EQ(EntryLines(), (std::vector<std::string>{
                                "INFO - RemoteConfigEntry - Config key minGamesBetweenCollectibleUnlocks set to 1",
                                "INFO - RemoteConfigEntry - Config key maxGamesBetweenCollectibleUnlocks set to 4",
                                "INFO - RemoteConfigEntry - Config key maxTries set to 8",
                                "INFO - RemoteConfigEntry - Config key latestVersion set to 1.2.3",
                            }));
    EXPECT_EQ(manager.MaxTries(), 8);
    EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(), 1);
    EXPECT_EQ(manager.MaxGamesBetweenCollectibleUnlocks(), 4);
    EXPECT_EQ(manager.LatestVersion(), "1.2.3");

    // A later fetch applies again and raises again.
    service.CompleteFetch({{"minGamesBetweenCollectibleUnlocks", 2},
                           {"maxGamesBetweenCollectibleUnlocks", 5},
                           {"maxTries", 4},
                           {"latestVersion", "2.0"}});
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(manager.MaxTries(), 4);
    EXPECT_EQ(seenInEvent, "2.0");
}

TEST_F(RemoteConfigManagerTest, AMissingKeyWarnsAndKeepsTheDefault)
{
    RemoteConfigManager& manager = AddManager(&service);
    Frames(1);
    nlohmann::json withoutMaxTries = fetched;
    withoutMaxTries.erase("maxTries");
    service.CompleteFetch(withoutMaxTries);

    EXPECT_EQ(manager.MaxTries(), 6);
    EXPECT_TRUE(manager.maxTries.IsValueSet())
        << "an entry counts as set after a fetch, also where its key was missing";
    const auto lines = log.Matching("maxTries");
    // A missing key leaves two lines: the warning, then the ordinary "set to" line with the
    // default 6. A "set to" line alone is therefore no proof that a value was fetched.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "WARNING - RemoteConfigEntry - Config key maxTries not found in config",
                         "INFO - RemoteConfigEntry - Config key maxTries set to 6",
                     }));
    EXPECT_EQ(manager.LatestVersion(), "1.2.3");
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteConfigManagerTest, AValueOfTheWrongTypeYieldsTheDefault)
{
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // Near misses that a lenient reader would convert: a number as text, a fraction, a boolean, a
    // one-element array. 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. With null
    // the key is present, so it counts as a wrong type and not as missing.
    const Case cases[] = {
        {"maxTries", "8"},
        {"maxTries", 8.5},
        {"maxTries", true},
        {"maxTries", 4294967296LL},
        {"maxTries", nullptr},
        {"minGamesBetweenCollectibleUnlocks", nlohmann::json::array({1})},
        {"maxGamesBetweenCollectibleUnlocks", "4"},
        {"latestVersion", 2},
        {"latestVersion", nlohmann::json::object({{"v", "2.0"}})},
    };
    // One manager serves all the cases, so values carry over between them. That shows a wrong type
    // falls back to the default, not to the value in force: min stands at 1 from the earlier
    // fetches and must become 3.
    RemoteConfigManager& manager = AddManager(&service);
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value.dump());
        log.lines.clear();
        nlohmann::json values = fetched;
        values[c.key] = c.value;
        service.CompleteFetch(values);

        EXPECT_EQ(manager.MaxTries(), std::string(c.key) == "maxTries" ? 6 : 8);
        EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(),
                  std::string(c.key) == "minGamesBetweenCollectibleUnlocks" ? 3 : 1);
        EXPECT_EQ(manager.MaxGamesBetweenCollectibleUnlocks(),
                  std::string(c.key) == "maxGamesBetweenCollectibleUnlocks" ? 6 : 4);
        EXPECT_EQ(manager.LatestVersion(), std::string(c.key) == "latestVersion" ? "1.0" : "1.2.3");
        // A wrong type is reported under RemoteConfigValues, whereas missing keys and refused
        // values are reported under RemoteConfigEntry. The log was cleared for this case, so the
        // one line belongs to this fetch.
        EXPECT_EQ(log.Matching(std::string("WARNING - RemoteConfigValues - Config key ") + c.key).size(), 1u);
    }
}

// A fetched value passes the rules of the designer defaults; one that fails is logged once and the
// value in force stays, so the unlock bounds in force are always ordered.
TEST_F(RemoteConfigManagerTest, AValueOutOfItsRangeIsLoggedOnceAndTheValueInForceStays)
{
    struct Case {
        // Overlaid on `fetched` for the second fetch; the fields after it are what must be in
        // force once that fetch is done.
        nlohmann::json values;
        std::int32_t maxTries, min, max;
        const char* version;
        std::vector<std::string> refused;  // the keys logged as refused
    };
    // The maxTries rows mark out the accepted range from both sides: 1 and 10 are taken, 0 and 11
    // are refused. A refused value leaves 8, from the first fetch, and not the default 6.
    const Case cases[] = {
        {{{"maxTries", 0}}, 8, 1, 4, "1.2.3", {"maxTries"}},
        {{{"maxTries", -3}}, 8, 1, 4, "1.2.3", {"maxTries"}},
        {{{"maxTries", 1}}, 1, 1, 4, "1.2.3", {}},
        {{{"maxTries", 10}}, 10, 1, 4, "1.2.3", {}},
        {{{"maxTries", 11}}, 8, 1, 4, "1.2.3", {"maxTries"}},
        {{{"maxTries", 100}}, 8, 1, 4, "1.2.3", {"maxTries"}},
        {{{"maxTries", 2147483647}}, 8, 1, 4, "1.2.3", {"maxTries"}},
        {{{"latestVersion", "banana"}}, 8, 1, 4, "1.2.3", {"latestVersion"}},
        {{{"latestVersion", "1.2.3.4.5"}}, 8, 1, 4, "1.2.3", {"latestVersion"}},
        // Refused text is quoted: it cannot forge a line or set the terminal's title.
        {{{"latestVersion", "9\nERROR - Program - forged\x1b]0;pwned\x07"}}, 8, 1, 4, "1.2.3", {"latestVersion"}},
        // A max is measured by the min in force once the min has been taken or refused.
        {{{"minGamesBetweenCollectibleUnlocks", 5}, {"maxGamesBetweenCollectibleUnlocks", 2}}, 8, 1, 2, "1.2.3",
         {"minGamesBetweenCollectibleUnlocks"}},
        {{{"minGamesBetweenCollectibleUnlocks", 4}, {"maxGamesBetweenCollectibleUnlocks", 4}}, 8, 1, 4, "1.2.3",
         {"minGamesBetweenCollectibleUnlocks"}},
        {{{"minGamesBetweenCollectibleUnlocks", 6}, {"maxGamesBetweenCollectibleUnlocks", 1}}, 8, 1, 4, "1.2.3",
         {"minGamesBetweenCollectibleUnlocks", "maxGamesBetweenCollectibleUnlocks"}},
        // A bound that fails on its own is measured against the other's new value or the one in force.
        {{{"minGamesBetweenCollectibleUnlocks", -1}, {"maxGamesBetweenCollectibleUnlocks", 9}}, 8, 1, 9, "1.2.3",
         {"minGamesBetweenCollectibleUnlocks"}},
        {{{"minGamesBetweenCollectibleUnlocks", -1}, {"maxGamesBetweenCollectibleUnlocks", 1}}, 8, 1, 4, "1.2.3",
         {"minGamesBetweenCollectibleUnlocks", "maxGamesBetweenCollectibleUnlocks"}},
        {{{"minGamesBetweenCollectibleUnlocks", 3}, {"maxGamesBetweenCollectibleUnlocks", -5}}, 8, 3, 4, "1.2.3",
         {"maxGamesBetweenCollectibleUnlocks"}},
        {{{"minGamesBetweenCollectibleUnlocks", 0}, {"maxGamesBetweenCollectibleUnlocks", 1}}, 8, 0, 1, "1.2.3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.dump());
        RemoteConfigManager& manager = AddManager(&service);
        Frames(1);
        // The first fetch moves the values in force away from the defaults; without it a kept
        // value could not be told from a fallback to the default.
        service.CompleteFetch(fetched);
        log.lines.clear();
        nlohmann::json values = fetched;
        values.update(c.values);
        // Both fetches start the bounds at 1 and 4. For min 5 and max 2, 5 is not below the new
        // max 2, so 1 stays, and then 2 is above 1 and is taken: 1 and 2. For min 3 and max -5,
        // the max fails on its own, so 3 is measured against the 4 in force and taken: 3 and 4.
        // Equal bounds are refused, as with 4 and 4.
        service.CompleteFetch(values);

        EXPECT_EQ(manager.MaxTries(), c.maxTries);
        EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(), c.min);
        EXPECT_EQ(manager.MaxGamesBetweenCollectibleUnlocks(), c.max);
        EXPECT_EQ(manager.LatestVersion(), c.version);
        std::vector<std::string> refused;
        for (const auto& line : log.Matching("WARNING - RemoteConfigEntry - Config key ")) {
            // "Config key " is 11 characters long, so the rest of the line starts with the key,
            // which ends at the next space: "maxTries is 0, ..." gives "maxTries".
            const std::string key = line.substr(line.find("Config key ") + 11);
            refused.push_back(key.substr(0, key.find(' ')));
            EXPECT_NE(line.find("stays in force"), std::string::npos) << line;
        }
        EXPECT_EQ(refused, c.refused);
        // Looks at every recorded line, not just the warnings, for a raw newline, escape or bell
        // character.
        for (const auto& line : log.lines)
            EXPECT_EQ(line.find_first_of("\n\x1b\x07"), std::string::npos) << line;
        // Each case completes two fetches and the counter is not reset, so it should stand at 2
        // after the first case, 4 after the second, and so on.
        EXPECT_EQ(updates % 2, 0) << "each fetch still raised the event";
        // The old manager has to be gone before the next case adds its own. Otherwise both would
        // hear the shared service and each refusal would be logged twice.
        scene.Destroy(manager.Object());
        Frames(1);
    }
}

// A refused max was said to be too small for the very min that had just been refused.
TEST_F(RemoteConfigManagerTest, ARefusedMaxIsMeasuredByTheMinInForce)
{
    RemoteConfigManager& manager = AddManager(&service);
    Frames(1);
    service.CompleteFetch(fetched);
    log.lines.clear();
    nlohmann::json values = fetched;
    // The min 6 is checked first, against the new max 1, and is refused, so 1 stays. The max 1 is
    // then checked against that 1 and not against the refused 6; it is not greater, so 4 stays.
    // The second message must therefore name (1).
    values.update({{"minGamesBetweenCollectibleUnlocks", 6}, {"maxGamesBetweenCollectibleUnlocks", 1}});
    service.CompleteFetch(values);

    EXPECT_EQ(log.Matching("WARNING - RemoteConfigEntry - Config key "),
              (std::vector<std::string>{
                  "WARNING - RemoteConfigEntry - Config key minGamesBetweenCollectibleUnlocks is 6, but it must be less "
                  "than maxGamesBetweenCollectibleUnlocks (1); 1 stays in force",
                  "WARNING - RemoteConfigEntry - Config key maxGamesBetweenCollectibleUnlocks is 1, but it must be "
                  "greater than minGamesBetweenCollectibleUnlocks (1); 4 stays in force",
              }));
    EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(), 1);
    EXPECT_EQ(manager.MaxGamesBetweenCollectibleUnlocks(), 4);
}

TEST_F(RemoteConfigManagerTest, AnErrorWhileUpdatingLeavesLaterEntriesAndTheEventAlone)
{
    // A log listener that fails on the second entry's line stands in for any failing update.
    class FailOnLine final : public Ostrel::Utils::ILoggerCallbacks {
    public:
        // Registering here and removing in the destructor ties the listener to its scope, so it is
        // gone again even though the fetch throws.
        FailOnLine() { Ostrel::Utils::DebugX::AddListener(*this); }
        ~FailOnLine() override { Ostrel::Utils::DebugX::RemoveListener(*this); }
        void OnLog(std::string_view line) override
        {
            // Picks the "set" line of the second of four entries, so that there are entries on
            // both sides of the fault. What the second entry itself holds afterwards is not
            // checked.
            if (line.find("maxGamesBetweenCollectibleUnlocks set") != std::string_view::npos)
                throw std::runtime_error("listener failed");
        }
        void OnLogWarning(std::string_view) override {}
        void OnLogError(std::string_view) override {}
    };

    RemoteConfigManager& manager = AddManager(&service);
    Frames(1);
    {
        FailOnLine failing;
        // The listener's exception passes through the logging call and the manager's update and
        // comes out of CompleteFetch, which cuts off the remaining entries and the event.
        EXPECT_THROW(service.CompleteFetch(fetched), std::runtime_error);
    }
    EXPECT_EQ(manager.MinGamesBetweenCollectibleUnlocks(), 1) << "the entry before the fault took its value";
    EXPECT_EQ(manager.MaxTries(), 6) << "the entries after the fault keep theirs";
    EXPECT_EQ(manager.LatestVersion(), "1.0");
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteConfigManagerTest, EntriesAreRegisteredWhenStartedAndLeaveWithTheirManager)
{
    RemoteConfigManager& manager = AddManager(&service);
    EXPECT_TRUE(manager.ConfigEntries().empty()) << "registration happens at start";
    Frames(1);
    // The list holds pointers to the manager's own members, so neither it nor this reference may
    // be used after the manager is destroyed below.
    const auto& entries = manager.ConfigEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], &manager.minGamesBetweenCollectibleUnlocks);
    EXPECT_EQ(entries[1], &manager.maxGamesBetweenCollectibleUnlocks);
    EXPECT_EQ(entries[2], &manager.maxTries);
    EXPECT_EQ(entries[3], &manager.latestVersion);

    scene.Destroy(manager.Object());
    Frames(1);
    service.CompleteFetch(fetched);  // nothing listens any more, and nothing dangles
    EXPECT_EQ(updates, 0);
}

TEST_F(RemoteConfigManagerTest, WithoutAServiceTheDefaultsStayAndTheLogSaysWhy)
{
    RemoteConfigManager& manager = AddManager(nullptr);
    // Three frames with one expected error show that the lack of a service is reported once and
    // not on each frame.
    Frames(3);
    EXPECT_EQ(manager.MaxTries(), 6);
    const auto errors = log.Matching("ERROR - RemoteConfigManager - No remote configuration service is wired");
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
