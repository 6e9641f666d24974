/*
 * Drives the PlayFab client over HTTP against a loopback server and checks what it sends, what it
 * reports and which state it ends in. A test usually registers the server's replies, builds a
 * client from Settings(), and then calls SignIn and Send, which run frames until a callback has
 * fired. Sign-in has to succeed before an event can go out, because the event request carries the
 * ticket from the login reply. Errors received by these helpers are also put into the report list
 * and the scene log, where ExpectTicketNowhere looks for the secret part of the ticket.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LoopbackServer.h"
#include "support/RemoteTest.h"
#include "support/SilentListener.h"
#include "engine/Platform/desktop/CurlHttpClient.h"
#include "game/PlayFab/PlayFabClient.h"

namespace {

using namespace std::chrono_literals;
using Engine::CurlHttpClient;
using Engine::HttpClient;
using Keyloom::PlayFab::PlayFabClient;
using Keyloom::PlayFab::PlayFabError;
using State = Keyloom::PlayFab::PlayFabClient::SignInState;
using Engine::Testing::LoopbackServer;
using Engine::Testing::SilentListener;

// PlayFab's tickets start with the player's identifier; the rest is the secret part.
const std::string Ticket = "4F1D3C2B1A0E9D8C-SECRETSECRETSECRET-8D5F";
const std::string DeviceId = "0123456789abcdef0123456789abcdef";

// The reply to a successful login. The PlayFabId equals the first part of the ticket, so that part
// may appear in logs while the rest may not.
std::string LoginReply()
{
    return nlohmann::json{{"code", 200},
                          {"status", "OK"},
                          {"data", {{"SessionTicket", Ticket}, {"PlayFabId", "4F1D3C2B1A0E9D8C"}, {"NewlyCreated", true}}}}
        .dump();
}

// Uses ordered_json because the first test compares the sent body as text. Plain nlohmann::json
// sorts its keys and would put PuzzleFeedback first.
nlohmann::ordered_json FeedbackBody()
{
    nlohmann::ordered_json body;
    body["PuzzleSolution"] = "crane";
    body["PuzzleStatus"] = "Solved";
    body["PuzzleFeedback"] = "Negative";
    return body;
}

// Clients are locals of the tests while the server and the HTTP client are members, so each client
// is destroyed before the objects it works with.
class PlayFabClientTest : public Engine::Testing::RemoteTest {
protected:
    LoopbackServer server;
    CurlHttpClient http{scene, QuickHttpOptions()};
    // What the game does with every report: it logs it. The ticket must show in none of them.
    std::vector<std::string> reports;

    // The setting name is the text with which a warning tells the user what to fill in; the test
    // without a title id looks for it in the log.
    PlayFabClient::Options Settings()
    {
        PlayFabClient::Options options;
        options.titleId = "A1B2C";
        options.endpoint = server.Url();
        options.settingName = "--playfab-title-id / KEYLOOM_PLAYFAB_TITLE_ID";
        return options;
    }

    // Both fields are optional so that a test can tell success from failure and can also check
    // that the other callback stayed silent.
    struct LoginOutcome {
        std::optional<PlayFabClient::LoginResult> result;
        std::optional<PlayFabError> error;
    };
    // Starts a login that is expected to be accepted and waits for its outcome. The callbacks
    // write to locals by reference, which is why frames have to run until one of them has fired
    // before this returns.
    LoginOutcome SignIn(PlayFabClient& client)
    {
        LoginOutcome outcome;
        bool done = false;
        EXPECT_TRUE(client.Login(
            DeviceId,
            [&](const PlayFabClient::LoginResult& result) {
                outcome.result = result;
                done = true;
            },
            [&](const PlayFabError& error) {
                Record(error);
                outcome.error = error;
                done = true;
            }));
        RunUntil([&] { return done; });
        return outcome;
    }

    struct EventOutcome {
        std::optional<PlayFabClient::EventResult> result;
        std::optional<PlayFabError> error;
    };
    // Works for refused events too, since the client reports those through the error callback
    // rather than a return value. Waiting on `done` therefore covers both an answer from the
    // server and a refusal that sends nothing.
    EventOutcome Send(PlayFabClient& client, const nlohmann::ordered_json& body = FeedbackBody())
    {
        EventOutcome outcome;
        bool done = false;
        client.WritePlayerEvent(
            "player_sent_feedback", body,
            [&](const PlayFabClient::EventResult& result) {
                outcome.result = result;
                done = true;
            },
            [&](const PlayFabError& error) {
                Record(error);
                outcome.error = error;
                done = true;
            });
        RunUntil([&] { return done; });
        return outcome;
    }

    // Keeps the report and logs it as well, so the ticket search covers both places, and a failed
    // login adds exactly one line to the log.
    void Record(const PlayFabError& error)
    {
        reports.push_back(error.Report());
        scene.Log(Engine::LogSeverity::Error, "PlayFabManager", "PlayFab error: " + error.Report());
    }

    // Searches for a fragment rather than the whole ticket, so that a ticket cut short is found
    // too. The secret part repeats the six letters three times, and any 11 characters in a row
    // from it contain the fragment in full.
    void ExpectTicketNowhere() const
    {
        for (const auto& line : log)
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        for (const auto& report : reports)
            EXPECT_EQ(report.find("SECRET"), std::string::npos) << report;
    }
};

TEST_F(PlayFabClientTest, SignsInWithACustomIdThenWritesTheEventWithTheTicket)
{
    // Replies are registered before the client is used; the paths are the ones the client must
    // derive from its endpoint and login method.
    server.Serve("/Client/LoginWithCustomID", 200, LoginReply());
    server.Serve("/Client/WritePlayerEvent", 200, R"({"code":200,"status":"OK","data":{"EventId":"ev-1"}})");
    PlayFabClient client(scene, http, Settings());

    const auto login = SignIn(client);
    ASSERT_TRUE(login.result) << (login.error ? login.error->Report() : "");
    EXPECT_EQ(login.result->playFabId, "4F1D3C2B1A0E9D8C");
    EXPECT_TRUE(login.result->newlyCreated);
    EXPECT_EQ(client.State(), State::SignedIn);
    EXPECT_EQ(client.PlayFabId(), "4F1D3C2B1A0E9D8C");

    const auto sent = Send(client);
    ASSERT_TRUE(sent.result) << (sent.error ? sent.error->Report() : "");
    EXPECT_EQ(sent.result->eventId, "ev-1");

    const auto requests = server.Requests();
    // Exactly two requests: the login and the event, with no repeat of either. The count is fatal
    // because both entries are read below.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // There is no ticket yet at login, so the header has to be missing here and present on the
    // event.
    EXPECT_TRUE(requests[0].Header("X-Authorization").empty());
    // Parsed before comparing because the order of the login fields does not matter. The event
    // body further down is compared as text, which also pins its order and spacing.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"TitleId", "A1B2C"}, {"CustomId", DeviceId}, {"CreateAccount", true}}));
    EXPECT_EQ(requests[1].path, "/Client/WritePlayerEvent");
    EXPECT_EQ(requests[1].Header("X-Authorization"), Ticket);
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].body,
              R"({"EventName":"player_sent_feedback","Body":{"PuzzleSolution":"crane","PuzzleStatus":"Solved","PuzzleFeedback":"Negative"}})");
    ExpectTicketNowhere();
}

TEST_F(PlayFabClientTest, AndroidBuildsSignInWithTheAndroidDeviceId)
{
    server.Serve("/Client/LoginWithAndroidDeviceID", 200, LoginReply());
    auto options = Settings();
    // The method changes two things together, the path and the name of the identifier field:
    // AndroidDeviceId takes the place of CustomId. The reply has the same form for both.
    options.loginMethod = PlayFabClient::LoginMethod::AndroidDeviceId;
    PlayFabClient client(scene, http, options);

    ASSERT_TRUE(SignIn(client).result);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.path, "/Client/LoginWithAndroidDeviceID");
    EXPECT_EQ(nlohmann::json::parse(request.body),
              (nlohmann::json{{"TitleId", "A1B2C"}, {"AndroidDeviceId", DeviceId}, {"CreateAccount", true}}));
}

// Every way the sign-in can fail ends in one error report, in the service's words where it gave
// any, and leaves the client signed out.
struct LoginFailure {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    int status;
    std::string body;
    PlayFabError::Kind kind;
    // Compared with the whole report and not just a part of it, so any change of wording in the
    // client has to be made here too.
    const char* report;
};

class PlayFabLoginFailureTest : public PlayFabClientTest, public ::testing::WithParamInterface<LoginFailure> {};

TEST_P(PlayFabLoginFailureTest, ReportsAndStaysSignedOut)
{
    const LoginFailure& c = GetParam();
    server.Serve("/Client/LoginWithCustomID", c.status, c.body);
    PlayFabClient client(scene, http, Settings());

    const auto login = SignIn(client);
    ASSERT_TRUE(login.error);
    EXPECT_FALSE(login.result);
    EXPECT_EQ(login.error->kind, c.kind);
    EXPECT_EQ(login.error->Report(), c.report);
    // Failed differs from the state before any login, and the event error relies on it to say that
    // the sign-in failed.
    EXPECT_EQ(client.State(), State::Failed);
    EXPECT_TRUE(client.PlayFabId().empty());
    // The one line comes from Record. The client must leave logging to its caller, or each failure
    // would appear twice.
    EXPECT_EQ(log.size(), 1u) << "the game's line only";
}

// In the first case the details come out sorted by field, CustomId before TitleId although the
// reply has them the other way round, with one entry per message. Without a message the error's
// name is used, and a reply that is not usable JSON is named by its HTTP status. A ticket with a
// line break is refused because it would be sent as a header, and a line break inside a message
// becomes a question mark, so one report stays one log line.
INSTANTIATE_TEST_SUITE_P(
    PlayFab, PlayFabLoginFailureTest,
    ::testing::Values(
        LoginFailure{"InvalidTitle", 400,
                     R"({"code":400,"status":"BadRequest","error":"InvalidTitleId","errorCode":1004,"errorMessage":"Invalid title ID",)"
                     R"("errorDetails":{"TitleId":["The title ID is not valid.","Check the settings."],"CustomId":["Too long."]}})",
                     PlayFabError::Kind::Service,
                     "Invalid title ID; CustomId: Too long.; TitleId: The title ID is not valid.; TitleId: Check the settings."},
        LoginFailure{"Throttled", 429,
                     R"({"code":429,"status":"TooManyRequests","error":"APIClientRequestRateLimitExceeded","errorCode":1199,)"
                     R"("errorMessage":"The client has exceeded the maximum API request rate","retryAfterSeconds":12})",
                     PlayFabError::Kind::Service, "The client has exceeded the maximum API request rate; retry after 12 seconds"},
        LoginFailure{"ErrorWithoutMessage", 403, R"({"code":403,"status":"Forbidden","error":"AccountBanned"})",
                     PlayFabError::Kind::Service, "AccountBanned"},
        LoginFailure{"ProxyPage", 502, "<html>Bad gateway</html>", PlayFabError::Kind::BadReply,
                     "PlayFab answered HTTP 502 with no error report (it is not valid JSON)"},
        LoginFailure{"SuccessWithoutData", 200, R"({"code":200,"status":"OK"})", PlayFabError::Kind::BadReply,
                     "PlayFab answered HTTP 200 with no error report (the reply has no data)"},
        LoginFailure{"SuccessWithoutTicket", 200, R"({"code":200,"status":"OK","data":{"PlayFabId":"4F1D3C2B1A0E9D8C"}})",
                     PlayFabError::Kind::BadReply, "PlayFab's sign-in reply lacks a usable session ticket or player identifier"},
        LoginFailure{"TicketThatWouldSplitHeaders", 200,
                     R"({"code":200,"status":"OK","data":{"PlayFabId":"4F1D","SessionTicket":"a\r\nX-Evil: 1"}})",
                     PlayFabError::Kind::BadReply, "PlayFab's sign-in reply lacks a usable session ticket or player identifier"},
        LoginFailure{"MessageThatWouldForgeLogLines", 400,
                     "{\"errorMessage\":\"bad\\nINFO - Authenticated with PlayFab\"}", PlayFabError::Kind::Service,
                     "bad?INFO - Authenticated with PlayFab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFabClientTest, AnUnreachableServiceIsATransportError)
{
    auto options = Settings();
    // An address that refuses connections, so no HTTP reply exists and the error has to come from
    // the transport and not from the service.
    options.endpoint = SilentListener::RefusedUrl();
    PlayFabClient client(scene, http, options);
    const auto login = SignIn(client);
    ASSERT_TRUE(login.error);
    EXPECT_EQ(login.error->kind, PlayFabError::Kind::Transport);
    EXPECT_NE(login.error->Report().find("could not be reached"), std::string::npos);
}

TEST_F(PlayFabClientTest, EventsWithoutASessionFailAtOnceAndSendNothing)
{
    // The login is made to fail so that one client passes through three stages without a session:
    // before the login, during it and after its failure.
    server.Serve("/Client/LoginWithCustomID", 400, R"({"code":400,"error":"InvalidTitleId","errorMessage":"Invalid title ID"})");
    PlayFabClient client(scene, http, Settings());

    const auto beforeLogin = Send(client);
    ASSERT_TRUE(beforeLogin.error);
    EXPECT_EQ(beforeLogin.error->kind, PlayFabError::Kind::NotSignedIn);

    // Sent while the login is on its way.
    bool loginDone = false;
    // No frame runs between this call and the event below, so the login cannot have reported back
    // yet when the event is written.
    ASSERT_TRUE(client.Login(DeviceId, [&](const auto&) { loginDone = true; }, [&](const auto&) { loginDone = true; }));
    std::optional<PlayFabError> during;
    client.WritePlayerEvent("player_sent_feedback", FeedbackBody(), [](const auto&) {}, [&](const PlayFabError& e) { during = e; });
    // Waits for both calls, since their callbacks refer to locals of this test. The event's error
    // may arrive before the login's or after it.
    RunUntil([&] { return loginDone && during.has_value(); });
    ASSERT_TRUE(during);
    EXPECT_NE(during->Report().find("has not finished"), std::string::npos) << during->Report();

    const auto afterFailure = Send(client);
    ASSERT_TRUE(afterFailure.error);
    EXPECT_EQ(afterFailure.error->kind, PlayFabError::Kind::NotSignedIn);
    EXPECT_NE(afterFailure.error->Report().find("sign-in failed"), std::string::npos) << afterFailure.error->Report();
    // Covers all three attempts: none of them was queued and sent later.
    EXPECT_EQ(server.RequestsTo("/Client/WritePlayerEvent"), 0u);
}

TEST_F(PlayFabClientTest, WithNoTitleIdNothingHappensAndOneWarningSaysSo)
{
    auto options = Settings();
    options.titleId.clear();
    PlayFabClient client(scene, http, options);

    // A false return means that no login was started, and then neither callback may run; each
    // would fail the test.
    EXPECT_FALSE(client.Login(DeviceId, [](const auto&) { ADD_FAILURE(); }, [](const auto&) { ADD_FAILURE(); }));
    // The second call checks that the warning is not repeated: the log still has one line after
    // it.
    EXPECT_FALSE(client.Login(DeviceId, [](const auto&) { ADD_FAILURE(); }, [](const auto&) { ADD_FAILURE(); }));
    EXPECT_EQ(client.State(), State::Skipped);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("KEYLOOM_PLAYFAB_TITLE_ID"), std::string::npos);

    // An event still gets its error callback in the skipped state, so a caller that waits for an
    // outcome is not left hanging.
    const auto sent = Send(client);
    ASSERT_TRUE(sent.error);
    EXPECT_NE(sent.error->Report().find("skipped"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
}

// The ticket must not travel in clear text over a network, and the title id becomes a host name.
TEST_F(PlayFabClientTest, RefusesSettingsThatCouldLeakTheTicket)
{
    // An empty endpoint means that the address is built from the title id.
    struct Case {
        const char* titleId;
        std::string endpoint;
        bool accepted;
    };
    // Plain http is accepted only for the local machine. In the address with an @ the text before
    // it is user information and the real host follows, and the next one merely begins like a
    // loopback address, so comparing the start of the string would let both through. The last two
    // rows put a slash or a dot into the title id, which would change the host built from it.
    const Case cases[] = {
        {"A1B2C", "", true},
        {"A1B2C", "https://playfab.example.org/", true},
        {"A1B2C", "http://localhost:8080", true},
        {"A1B2C", "http://[::1]:8080", true},
        {"A1B2C", "http://playfab.example.org", false},
        {"A1B2C", "http://127.0.0.1@evil.example.org/", false},
        {"A1B2C", "http://127.0.0.1.evil.example.org/", false},
        {"A1B2C", "file:///tmp/playfab", false},
        {"A1B2C", "ftp://127.0.0.1", false},
        {"evil.example.org/x", "", false},
        {"A1B2C.evil", "", false},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so it is emptied to let the check below count the one
        // warning of this case alone.
        log.clear();
        PlayFabClient::Options options;
        options.titleId = c.titleId;
        options.endpoint = c.endpoint;
        PlayFabClient client(scene, http, options);
        if (c.accepted) {
            // Not signed in: that would go out to the address.
            EXPECT_EQ(client.State(), State::SignedOut) << c.titleId << " " << c.endpoint;
            EXPECT_FALSE(client.BaseUrl().empty());
            continue;
        }
        // Refused settings end like a missing title id: no login starts, no callback runs and the
        // state is Skipped.
        EXPECT_FALSE(client.Login(DeviceId, [](const auto&) { ADD_FAILURE(); }, [](const auto&) { ADD_FAILURE(); }))
            << c.titleId << " " << c.endpoint;
        EXPECT_EQ(client.State(), State::Skipped);
        EXPECT_EQ(log.size(), 1u) << c.endpoint;
    }
    // With no endpoint set, the title id becomes the first label of the host name, always over
    // https.
    PlayFabClient::Options defaults;
    defaults.titleId = "A1B2C";
    EXPECT_EQ(PlayFabClient(scene, http, defaults).BaseUrl(), "https://A1B2C.playfabapi.com");
}

TEST_F(PlayFabClientTest, TheTicketNeverReachesALogLineEvenWhenTheServerEchoesIt)
{
    server.Serve("/Client/LoginWithCustomID", 200, LoginReply());
    server.Serve("/Client/WritePlayerEvent", [](const httplib::Request& req, httplib::Response& res) {
        // A hostile or buggy service hands the ticket back inside its error text.
        const std::string ticket = req.get_header_value("X-Authorization");
        res.status = 400;
        // The message puts 265 + 7 = 272 characters before the ticket, whose public part and dash
        // take 17 more, so the secret covers offsets 289 to 306. A cut in that range leaves a
        // partial ticket that a search for the whole one would miss, so the ticket has to be
        // replaced before the text is shortened. It also stands in a field name of the details,
        // not just in their text.
        res.set_content(nlohmann::json{{"code", 400},
                                       {"error", "InvalidParams"},
                                       // Long enough to be cut short inside the secret part of the ticket.
                                       {"errorMessage", std::string(265, '.') + "ticket " + ticket},
                                       {"errorDetails", {{ticket, {"bad ticket " + ticket}}}}}
                            .dump(),
                        "application/json");
    });
    PlayFabClient client(scene, http, Settings());
    ASSERT_TRUE(SignIn(client).result);
    // Logs what the game logs after a sign-in. The identifier is the public start of the ticket,
    // so this line must not trip the search at the end.
    scene.Log(Engine::LogSeverity::Info, "PlayFabManager", "Authenticated with PlayFab. PlayFabId: " + client.PlayFabId());

    const auto sent = Send(client);
    ASSERT_TRUE(sent.error);
    // The placeholder proves that the ticket was replaced inside the message; a report that
    // dropped the service's text altogether would pass the search below but fail here.
    EXPECT_NE(sent.error->Report().find("[session ticket]"), std::string::npos) << sent.error->Report();
    ExpectTicketNowhere();
}

TEST_F(PlayFabClientTest, RefusesEventsItCannotSendFaithfully)
{
    server.Serve("/Client/LoginWithCustomID", 200, LoginReply());
    PlayFabClient client(scene, http, Settings());
    // Signing in first matters: without a session every event would fail as NotSignedIn, and the
    // checks of its content would not be reached.
    ASSERT_TRUE(SignIn(client).result);

    // The first two bodies are valid JSON but not objects, the third holds a string of 20000
    // characters, and the fourth has bytes that are not UTF-8, which nlohmann's dump refuses by
    // throwing by default. That exception has to arrive as an Invalid error too.
    for (const auto& body : {nlohmann::ordered_json::array({1, 2}), nlohmann::ordered_json("text"),
                             nlohmann::ordered_json{{"Big", std::string(20000, 'x')}},
                             nlohmann::ordered_json{{"BadUtf8", std::string("\xff\xfe")}}}) {
        const auto sent = Send(client, body);
        ASSERT_TRUE(sent.error);
        EXPECT_EQ(sent.error->kind, PlayFabError::Kind::Invalid) << sent.error->Report();
    }
    std::optional<PlayFabError> badName;
    // Called directly because Send always uses a valid name. The space and the slash are what make
    // this one unacceptable.
    client.WritePlayerEvent("player sent/feedback", FeedbackBody(), [](const auto&) {}, [&](const PlayFabError& e) { badName = e; });
    RunUntil([&] { return badName.has_value(); });
    ASSERT_TRUE(badName);
    EXPECT_EQ(badName->kind, PlayFabError::Kind::Invalid);
    // All five events were stopped before any request was made.
    EXPECT_EQ(server.RequestsTo("/Client/WritePlayerEvent"), 0u);
}

TEST_F(PlayFabClientTest, NoCallbackRunsAfterTheClientIsGone)
{
    server.Serve("/Client/LoginWithCustomID", [](const httplib::Request&, httplib::Response& res) {
        // The delay keeps the login unanswered while the client is destroyed at the end of the
        // block below.
        std::this_thread::sleep_for(30ms);
        res.set_content(LoginReply(), "application/json");
    });
    // Declared outside the block so that it outlives the client; a late callback would then set it
    // and be noticed.
    bool called = false;
    {
        PlayFabClient client(scene, http, Settings());
        client.Login(DeviceId, [&](const auto&) { called = true; }, [&](const auto&) { called = true; });
        // The login has not finished, so this event is refused. Its error may still be waiting for
        // delivery when the client goes, and it has to be dropped as well.
        client.WritePlayerEvent("player_sent_feedback", FeedbackBody(), [&](const auto&) { called = true; },
                                [&](const auto&) { called = true; });
    }
    // Frames keep running after the client is gone, which gives a late reply or a waiting error
    // the chance to be delivered if anything still held its callback.
    RunFrames(60);
    EXPECT_FALSE(called);
    // The HTTP client lives on, so it must not keep a request whose owner no longer exists.
    EXPECT_EQ(http.PendingRequests(), 0u);
}

}  // namespace
