/*
 * Runs a remote config client against a loopback HTTP server and checks which values its getters
 * return after each kind of answer. The fixture supplies the server, the HTTP client and the
 * options; a test sets a route, builds a client, fetches through a helper that runs frames until
 * completion, then reads values, outcome and log. Clients built in one test share a cache folder,
 * so building another one plays the part of the next program run. The log collects across a whole
 * test, so its line counts cover every client used there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/LoopbackServer.h"
#include "support/RemoteTest.h"
#include "support/SilentListener.h"
#include "engine/Platform/desktop/CurlHttpClient.h"
#include "engine/Remote/RemoteConfigClient.h"

namespace {

using namespace std::chrono_literals;
using Engine::CurlHttpClient;
using Engine::HttpClient;
using Engine::RemoteConfigClient;
using Outcome = Engine::RemoteConfigClient::FetchOutcome;
using Engine::Testing::LoopbackServer;
using Engine::Testing::SilentListener;

// maxTries is 8 here while the tests pass 6 as the default, so a result tells which of the two was
// used.
const std::string Document =
    R"({"maxTries":8,"minGamesBetweenCollectibleUnlocks":2,"maxGamesBetweenCollectibleUnlocks":5,"latestVersion":"1.4"})";

class RemoteConfigClientTest : public Engine::Testing::RemoteTest {
protected:
    LoopbackServer server;
    CurlHttpClient http{scene, QuickHttpOptions()};

    RemoteConfigClient::Options Settings(std::string url)
    {
        RemoteConfigClient::Options options;
        options.url = std::move(url);
        // The same folder for every client of a test: what one client caches, a later one finds
        // when it is constructed.
        options.cacheFolder = dataDir.Path() / "cache" / "config";
        options.settingName = "--config-url / KEYLOOM_CONFIG_URL";
        // Both limits are small so that the refused documents can exceed them cheaply, yet
        // Document fits with its four entries.
        options.maxDocumentBytes = 1024;
        options.maxEntries = 8;
        return options;
    }

    // Fetches and runs frames until OnFetchCompleted has been raised; counts the raises.
    RemoteConfigClient::FetchResult FetchNow(RemoteConfigClient& client, int* raises = nullptr)
    {
        std::optional<RemoteConfigClient::FetchResult> result;
        // Subscribed before Fetch so that no completion can be missed. The handler refers to
        // locals of this call, so the subscription must end with it, which the scoped handle sees
        // to.
        auto subscription = client.OnFetchCompleted.SubscribeScoped([&](const RemoteConfigClient::FetchResult& r) {
            result = r;
            if (raises)
                ++*raises;
        });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(client.Fetch());
        RunUntil([&] { return result.has_value(); });
        return result.value_or(RemoteConfigClient::FetchResult{Outcome::Failed, "the fetch never completed"});
    }
};

TEST_F(RemoteConfigClientTest, AFetchedDocumentReplacesTheValuesAndIsCachedForTheNextRun)
{
    server.Serve("/config.json", 200, Document, {{"ETag", "\"c1\""}});
    {
        RemoteConfigClient client(scene, http, Settings(server.Url("/config.json")));
        // Nothing is cached yet and no fetch has run, so the caller's default comes back.
        EXPECT_EQ(client.GetInt("maxTries", 6), 6) << "defaults until the service answers";
        int raises = 0;
        const auto result = FetchNow(client, &raises);
        EXPECT_EQ(result.outcome, Outcome::Updated);
        EXPECT_EQ(raises, 1);
        EXPECT_EQ(client.GetInt("maxTries", 6), 8);
        EXPECT_EQ(client.GetString("latestVersion", "0.0"), "1.4");
        EXPECT_TRUE(client.IsReachable());
        EXPECT_TRUE(client.IsSignedIn());
    }
    // Next run, offline: the cached document is in force before any fetch, and stays after one fails.
    const std::string url = server.Url("/config.json");
    // The address was read beforehand because the offline client needs the very same one: a cache
    // written for another address is not applied.
    server.Stop();
    RemoteConfigClient offline(scene, http, Settings(url));
    EXPECT_EQ(offline.GetInt("maxTries", 6), 8);
    const auto result = FetchNow(offline);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(offline.IsReachable());
    EXPECT_EQ(offline.GetInt("maxTries", 6), 8);
    // The failed fetch accounts for the single line; the first run and loading the cache logged
    // nothing.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RemoteConfigClientTest, AnUnchangedDocumentIsConfirmedWithItsEtag)
{
    // Answers 304 with no body when the request carries the tag "c1", and the full document
    // otherwise. The first client has no cache and gets the document; the second sends the tag it
    // finds there.
    server.Serve("/config.json", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("ETag", "\"c1\"");
        if (req.get_header_value("If-None-Match") == "\"c1\"") {
            res.status = 304;
            return;
        }
        res.set_content(Document, "application/json");
    });
    {
        RemoteConfigClient first(scene, http, Settings(server.Url("/config.json")));
        ASSERT_EQ(FetchNow(first).outcome, Outcome::Updated);
    }
    RemoteConfigClient second(scene, http, Settings(server.Url("/config.json")));
    const auto result = FetchNow(second);
    EXPECT_EQ(result.outcome, Outcome::Unchanged);
    // The 304 had no body, so this 8 can only come from the cached document.
    EXPECT_EQ(second.GetInt("maxTries", 6), 8);
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"c1\"");
}

// A document is taken whole or not at all: each of these leaves the earlier values in force and
// logs one error line.
struct RefusedDocument {
    const char* name;
    std::string body;
    // Text that must occur somewhere in the logged error line, not the whole line.
    const char* reason;
};

class RemoteConfigRefusedTest : public RemoteConfigClientTest, public ::testing::WithParamInterface<RefusedDocument> {};

TEST_P(RemoteConfigRefusedTest, KeepsTheCurrentValues)
{
    const RefusedDocument& c = GetParam();
    server.Serve("/config.json", 200, Document);
    RemoteConfigClient client(scene, http, Settings(server.Url("/config.json")));
    ASSERT_EQ(FetchNow(client).outcome, Outcome::Updated);

    // Replaces the good answer on the same address, so one client sees first a valid document and
    // then the refused one.
    server.Serve("/config.json", 200, c.body);
    int raises = 0;
    const auto result = FetchNow(client, &raises);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(raises, 1);
    // Several refused bodies carry a readable maxTries of 3 before the offending part; applying
    // entries as they are read would show 3 here instead of 8.
    EXPECT_EQ(client.GetInt("maxTries", 6), 8);
    EXPECT_EQ(client.GetString("latestVersion", "0.0"), "1.4");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];

    // Nor does the refused document reach the cache.
    RemoteConfigClient nextRun(scene, http, Settings(server.Url("/config.json")));
    EXPECT_EQ(nextRun.GetInt("maxTries", 6), 8);
}

// The limit cases follow from Settings: the keys a to i make nine entries against 8, and 2000
// digits exceed 1024 bytes. In the last case the body holds a JSON escape for a newline within the
// key, which must appear as '?' in the log. The names become test name suffixes, so they need to
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Remote, RemoteConfigRefusedTest,
    ::testing::Values(RefusedDocument{"Array", R"([{"maxTries":3}])", "not a JSON object"},
                      RefusedDocument{"NestedObject", R"({"maxTries":3,"puzzle":{"maxTries":4}})", "'puzzle' is an object"},
                      RefusedDocument{"ArrayValue", R"({"maxTries":[3]})", "'maxTries' is an array"},
                      RefusedDocument{"NullValue", R"({"maxTries":null})", "'maxTries' is null"},
                      RefusedDocument{"Truncated", R"({"maxTries":3,"latestVer)", "not valid JSON"},
                      RefusedDocument{"TrailingGarbage", R"({"maxTries":3} and more)", "not valid JSON"},
                      RefusedDocument{"TooManyEntries", R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9})", "more than 8"},
                      RefusedDocument{"LargerThanLimit", R"({"latestVersion":")" + std::string(2000, '9') + R"("})", "larger than"},
                      RefusedDocument{"ControlCharactersInKey", "{\"max\\nTries\":{}}", "'max?Tries' is an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigClientTest, TypedGettersFallBackToTheDefaultOnAnyMismatch)
{
    // huge is 2^32 and tiny is one below the smallest 32-bit integer; cut to 32 bits they would
    // read as 0 and 2147483647. floatHuge is beyond the range of a float.
    server.Serve("/config.json", 200,
                 R"({"int":7,"negative":-3,"float":2.5,"string":"text","bool":true,"huge":4294967296,"tiny":-2147483649,
                     "floatHuge":1e300,"intAsText":"7"})");
    auto settings = Settings(server.Url("/config.json"));
    // The document has nine entries, one more than the fixture's limit of 8, and would be refused
    // whole.
    settings.maxEntries = 16;
    RemoteConfigClient client(scene, http, settings);
    ASSERT_EQ(FetchNow(client).outcome, Outcome::Updated);

    EXPECT_EQ(client.GetInt("int", 1), 7);
    EXPECT_EQ(client.GetInt("negative", 1), -3);
    EXPECT_EQ(client.GetInt("float", 1), 1) << "2.5 is not an integer";
    EXPECT_EQ(client.GetInt("huge", 1), 1) << "does not fit 32 bits";
    EXPECT_EQ(client.GetInt("tiny", 1), 1);
    EXPECT_EQ(client.GetInt("intAsText", 1), 1);
    EXPECT_EQ(client.GetInt("bool", 1), 1);
    EXPECT_EQ(client.GetInt("missing", 1), 1);
    EXPECT_FLOAT_EQ(client.GetFloat("float", 0.f), 2.5f);
    // Conversion goes one way: an integer can be read as a float, but 2.5 is not cut down to an
    // integer.
    EXPECT_FLOAT_EQ(client.GetFloat("int", 0.f), 7.f);
    EXPECT_FLOAT_EQ(client.GetFloat("floatHuge", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(client.GetFloat("string", 0.5f), 0.5f);
    EXPECT_EQ(client.GetString("string", "d"), "text");
    EXPECT_EQ(client.GetString("int", "d"), "d");
    EXPECT_TRUE(client.GetBool("bool", false));
    EXPECT_FALSE(client.GetBool("int", false));
    EXPECT_TRUE(client.HasKey("string"));
    EXPECT_FALSE(client.HasKey("missing"));
}

TEST_F(RemoteConfigClientTest, ReachabilityIsTheOutcomeOfTheLastRequest)
{
    server.Serve("/config.json", 500, "oops");
    RemoteConfigClient answered(scene, http, Settings(server.Url("/config.json")));
    EXPECT_TRUE(answered.IsReachable()) << "assumed until a request fails";
    EXPECT_EQ(FetchNow(answered).outcome, Outcome::Failed);
    EXPECT_TRUE(answered.IsReachable()) << "an HTTP error is still an answer";

    // A separate client, which also starts out assumed reachable, so the false below results from
    // its own failed request.
    RemoteConfigClient refused(scene, http, Settings(SilentListener::RefusedUrl("/config.json")));
    EXPECT_EQ(FetchNow(refused).outcome, Outcome::Failed);
    EXPECT_FALSE(refused.IsReachable());
}

TEST_F(RemoteConfigClientTest, ADamagedCacheOrOneFromAnotherAddressIsNotApplied)
{
    server.Serve("/config.json", 200, Document);
    {
        RemoteConfigClient client(scene, http, Settings(server.Url("/config.json")));
        ASSERT_EQ(FetchNow(client).outcome, Outcome::Updated);
    }
    // Same cache folder but another path, and no fetch: the cached 8 must not show.
    RemoteConfigClient otherDeployment(scene, http, Settings(server.Url("/other.json")));
    EXPECT_EQ(otherDeployment.GetInt("maxTries", 6), 6);

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next client reads it. The text is valid JSON but not what the client stores, so 99 must not
    // be applied.
    std::ofstream(dataDir.Path() / "cache" / "config" / "remote-config.json", std::ios::trunc) << R"({"maxTries":99})";
    // Drops earlier lines so that the count below concerns the damaged cache alone.
    log.clear();
    RemoteConfigClient damaged(scene, http, Settings(server.Url("/config.json")));
    EXPECT_EQ(damaged.GetInt("maxTries", 6), 6);
    EXPECT_EQ(LinesContaining("discarded").size(), 1u);
}

TEST_F(RemoteConfigClientTest, WithNoAddressEveryFetchCompletesAndOneWarningIsLogged)
{
    RemoteConfigClient client(scene, http, Settings(""));
    EXPECT_EQ(FetchNow(client).outcome, Outcome::NotConfigured);
    EXPECT_EQ(FetchNow(client).outcome, Outcome::NotConfigured);
    // Two fetches but one line: the warning is not repeated. The name looked for next comes from
    // settingName in the options.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("KEYLOOM_CONFIG_URL"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteConfigClientTest, OneFetchAtATime)
{
    server.Serve("/config.json", 200, Document);
    RemoteConfigClient client(scene, http, Settings(server.Url("/config.json")));
    int raises = 0;
    auto subscription = client.OnFetchCompleted.SubscribeScoped([&](const auto&) { ++raises; });
    EXPECT_TRUE(client.Fetch());
    // No frame has run since the first call, so that fetch is still pending; the second is turned
    // down and sends no request.
    EXPECT_FALSE(client.Fetch());
    RunUntil([&] { return raises == 1; });
    // RunUntil stops at the first completion; the extra frames give a second one time to show up
    // before the counts are checked.
    RunFrames(10);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(server.RequestsTo("/config.json"), 1u);
}

}  // namespace
