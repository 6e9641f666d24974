// The whole program, in-process, signed in to a fake PlayFab back-end that the test starts on the
// loopback address: one login by this device's identifier, then a game played to its end and
// rated on the summary's feedback panel, which must reach the server as exactly one
// "player_sent_feedback" event carrying the session ticket. The ticket is a secret, so no log
// line, no output and no file of the data directory may ever hold it, even when a hostile server
// echoes it back in an error reply.
//
// The driver's frames take no wall-clock time while the server answers on a thread of its own, so
// the commands come from a conversation: each step waits, frame by frame, for what it needs (an
// answer from the server, a screen), then sends its commands; a watchdog ends a stuck run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "app/support/LogLines.h"
#include "support/LoopbackServer.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::LoopbackServer;
using Engine::Testing::RecordedRequest;
using KeyloomTests::LogLines;
using nlohmann::json;

constexpr const char* Ticket = "SECRET-TICKET-123";
constexpr const char* LoginPath = "/Client/LoginWithCustomID";
constexpr const char* EventPath = "/Client/WritePlayerEvent";
constexpr const char* SignedIn = R"({"code":200,"status":"OK","data":{"SessionTicket":"SECRET-TICKET-123","PlayFabId":"ABC"}})";
constexpr const char* EventWritten = R"({"code":200,"status":"OK","data":{"EventId":"e-1"}})";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Input for the driver made of steps. While a step is not ready its filler goes out (a frame, or
// a stretch of game time and a state report); once ready, its commands go out and the next step
// begins. After the last step the input ends, and so does the run.
class Conversation final : public std::streambuf {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<std::string()> commands;
        std::string meanwhile = "frames 1\n";
    };

    explicit Conversation(std::vector<Step> steps) : _steps(std::move(steps)) {}

    bool TimedOut() const { return _timedOut; }
    std::size_t StepsDone() const { return _next; }

protected:
    int_type underflow() override
    {
        if (_next >= _steps.size())
            return traits_type::eof();
        Step& step = _steps[_next];
        if (step.ready()) {
            _buffer = step.commands() + "\n";
            ++_next;
        } else if (++_waits > MaxWaits || std::chrono::steady_clock::now() > _deadline) {
            _timedOut = true;
            _buffer = "quit\n";
            _next = _steps.size();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            _buffer = step.meanwhile;
        }
        setg(_buffer.data(), _buffer.data(), _buffer.data() + _buffer.size());
        return traits_type::to_int_type(_buffer.front());
    }

private:
    static constexpr int MaxWaits = 10000;
    std::vector<Step> _steps;
    std::size_t _next = 0;
    std::string _buffer;
    std::chrono::steady_clock::time_point _deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int _waits = 0;
    bool _timedOut = false;
};

// The last state report the driver wrote, or null while there is none.
json LastState(const std::ostringstream& out)
{
    std::istringstream lines(out.str());
    std::string line;
    json last;
    while (std::getline(lines, line)) {
        json answer = json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("panel"))
            last = std::move(answer);
    }
    return last;
}

bool Reachable(const json& state, const std::string& name)
{
    if (!state.is_object() || !state["controls"].is_array())
        return false;
    const auto& controls = state["controls"];
    return std::find(controls.begin(), controls.end(), name) != controls.end();
}

struct JourneyCase {
    const char* name;
    int loginStatus;
    const char* loginReply;
    int eventStatus;
    const char* eventReply;
    // What the one sign-in log line says.
    const char* signInLine;
    bool win;
    const char* button;
    const char* status;
    const char* rating;
    // What the terminal says at the end of the game.
    const char* outcome;
    // What the log says once the rating has had its answer.
    const char* feedbackLine;
    bool eventSent;
};

void PrintTo(const JourneyCase& c, std::ostream* os) { *os << c.name; }

const JourneyCase Journeys[] = {
    {"SignedInWonAndRated", 200, SignedIn, 200, EventWritten, "Authenticated with PlayFab. PlayFabId: ABC", true,
     "PositiveButton", "Solved", "Positive", "LOGGED IN", "Feedback sent!", true},
    {"InvalidTitle", 400,
     R"({"code":400,"status":"BadRequest","error":"InvalidTitleId","errorCode":1004,"errorMessage":"Invalid title"})", 200,
     EventWritten, "PlayFab authentication error: Invalid title", true, "NeutralButton", "Solved", "Neutral", "LOGGED IN", "Failed to send feedback: ", false},
    // A proxy's error page instead of PlayFab's envelope.
    {"ServerErrorPage", 500, "<html>Bad gateway</html>", 200, EventWritten, "PlayFab authentication error: PlayFab answered HTTP 500",
     false, "PositiveButton", "MaxTriesReached", "Positive", "SYSTEM LOCKED", "Failed to send feedback: ", false},
    // A hostile server echoes the ticket in its error text; the report must not carry it on.
    {"ThrottledAfterALoss", 200, SignedIn, 429,
     R"({"code":429,"status":"TooManyRequests","error":"APIClientRequestRateLimitExceeded","errorCode":1199,
         "errorMessage":"Too many requests for SECRET-TICKET-123","errorDetails":{"Ticket":["SECRET-TICKET-123 is busy"]},
         "retryAfterSeconds":3})",
     "Authenticated with PlayFab. PlayFabId: ABC", false, "NegativeButton", "MaxTriesReached", "Negative", "SYSTEM LOCKED",
     "retry after 3 seconds", true},
};

class PlayFabJourneyTest : public ::testing::TestWithParam<JourneyCase> {
protected:
    fs::path dataDir;
    LoopbackServer server;

    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dataDir = fs::temp_directory_path() /
                  ("keyloom-playfab-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        fs::remove_all(dataDir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    std::vector<RecordedRequest> RequestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (auto& request : server.Requests())
            if (request.path == path)
                found.push_back(std::move(request));
        return found;
    }

    // Guesses that use up the whole budget without hitting the password.
    static std::string LosingGuesses(const json& puzzle)
    {
        const std::string password = puzzle["solution"];
        int tries = puzzle["maxTries"];
        std::string commands;
        for (const std::string word : {"crane", "slate", "pious", "dumpy", "wrack", "fjord", "glyph", "vixen"}) {
            if (word == password || tries == 0)
                continue;
            commands += "type " + word + "\nkey Return\n";
            --tries;
        }
        EXPECT_EQ(tries, 0) << "not enough wrong guesses for a budget of " << puzzle["maxTries"];
        return commands;
    }
};

TEST_P(PlayFabJourneyTest, SignsInOncePlaysRatesAndNeverShowsTheTicket)
{
    const JourneyCase& c = GetParam();
    server.Serve(LoginPath, c.loginStatus, c.loginReply);
    server.Serve(EventPath, c.eventStatus, c.eventReply);

    LogLines log;
    std::ostringstream out, err;
    json puzzleAtStart, summary;
    std::vector<Conversation::Step> steps;
    steps.push_back({[&] { return log.Has(c.signInLine); }, [] { return std::string("start\nframes 30\nstate"); }});
    steps.push_back({[&] { return LastState(out)["puzzle"].is_object(); },
                     [&] {
                         puzzleAtStart = LastState(out)["puzzle"];
                         const std::string password = puzzleAtStart["solution"];
                         return c.win ? "type " + password + "\nkey Return" : LosingGuesses(puzzleAtStart);
                     }});
    steps.push_back({[&] {
                         const json state = LastState(out);
                         return state["panel"] == "SummaryPanel" && Reachable(state, c.button);
                     },
                     [&] {
                         summary = LastState(out);
                         return std::string("tap ") + c.button + "\nframes 1";
                     },
                     "wait 0.25\nstate\n"});
    // Game time after the answer, in which any retry would go out.
    steps.push_back({[&] { return log.Has(c.feedbackLine); }, [] { return std::string("wait 5\nstate"); }});
    // And a little real time, so that a retry sent in those frames has reached the server.
    int graceFrames = 0;
    steps.push_back({[&] { return ++graceFrames > 100; }, [] { return std::string("state"); }});

    Conversation conversation(std::move(steps));
    std::istream in(&conversation);
    ::testing::internal::CaptureStderr();
    const int status = Keyloom::App::RunProgram({"--headless", "--seed", "7", "--data-dir", dataDir.string(), "--playfab-title-id",
                                                 "TESTTITLE", "--playfab-url", server.Url()},
                                                in, out, err);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 0) << err.str();
    ASSERT_FALSE(conversation.TimedOut()) << "watchdog: stuck at step " << conversation.StepsDone() << "; log:\n"
                                          << ::testing::PrintToString(log.lines) << "\nlast state: " << LastState(out).dump();

    // One login, by the identifier the data directory keeps for this device.
    const auto logins = RequestsTo(LoginPath);
    ASSERT_EQ(logins.size(), 1u);
    std::string deviceId = ReadFile(dataDir / "device-id");
    while (!deviceId.empty() && std::isspace(static_cast<unsigned char>(deviceId.back())))
        deviceId.pop_back();
    EXPECT_EQ(deviceId.size(), 32u) << deviceId;
    EXPECT_TRUE(std::all_of(deviceId.begin(), deviceId.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
        << deviceId;
    const json login = json::parse(logins[0].body, nullptr, false);
    ASSERT_TRUE(login.is_object()) << logins[0].body;
    EXPECT_EQ(login.value("TitleId", ""), "TESTTITLE");
    EXPECT_EQ(login.value("CustomId", ""), deviceId);
    EXPECT_EQ(login.value("CreateAccount", json()), json(true));
    EXPECT_EQ(logins[0].Header("Content-Type").rfind("application/json", 0), 0u) << logins[0].Header("Content-Type");
    EXPECT_EQ(logins[0].Header("X-Authorization"), "") << "no ticket exists before the login";

    // The sign-in outcome is one line; either way the game went on to its summary.
    EXPECT_EQ(log.Count(c.signInLine), 1u) << ::testing::PrintToString(log.lines);
    const std::string terminal = summary.is_object() ? summary["terminal"].value("output", "") : std::string();
    EXPECT_NE(terminal.find(c.outcome), std::string::npos) << terminal;
    EXPECT_EQ(log.Count(c.feedbackLine), 1u) << ::testing::PrintToString(log.lines);

    // Exactly one event, with the ticket and the exact body; nothing retries.
    const auto events = RequestsTo(EventPath);
    ASSERT_EQ(events.size(), c.eventSent ? 1u : 0u);
    if (c.eventSent) {
        EXPECT_EQ(events[0].Header("X-Authorization"), Ticket);
        EXPECT_EQ(events[0].Header("Content-Type").rfind("application/json", 0), 0u) << events[0].Header("Content-Type");
        const auto sent = nlohmann::ordered_json::parse(events[0].body, nullptr, false);
        ASSERT_TRUE(sent.is_object()) << events[0].body;
        const json expected = {{"EventName", "player_sent_feedback"},
                               {"Body",
                                {{"PuzzleSolution", puzzleAtStart["solution"]}, {"PuzzleStatus", c.status}, {"PuzzleFeedback", c.rating}}}};
        EXPECT_EQ(json::parse(events[0].body), expected) << events[0].body;
        std::vector<std::string> order;
        if (sent.contains("Body") && sent["Body"].is_object())
            for (const auto& member : sent["Body"].items())
                order.push_back(member.key());
        EXPECT_EQ(order, (std::vector<std::string>{"PuzzleSolution", "PuzzleStatus", "PuzzleFeedback"})) << events[0].body;
    }
    if (!c.eventSent) {
        EXPECT_TRUE(log.Has("Failed to send feedback: ")) << ::testing::PrintToString(log.lines);
    }

    // The ticket is nowhere the player or a log collector could see it, nor on disk.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find(Ticket), std::string::npos) << line;
    }
    EXPECT_EQ(err.str().find(Ticket), std::string::npos) << err.str();
    EXPECT_EQ(stderrText.find(Ticket), std::string::npos) << stderrText;
    EXPECT_EQ(out.str().find(Ticket), std::string::npos);
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadFile(entry.path()).find(Ticket), std::string::npos) << entry.path();
        }
    }
}

// Settings show the player's back-end id once signed in, and a tap copies it; without a sign-in
// there is nothing to see or copy.
TEST_F(PlayFabJourneyTest, SettingsShowTheSignedInPlayersIdAndATapCopiesIt)
{
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "sign-in refused");
        server.Serve(LoginPath, signedIn ? 200 : 403, signedIn ? SignedIn : R"({"code":403,"status":"Forbidden","error":"NotAuthorized"})");
        LogLines log;
        std::ostringstream out, err;
        std::vector<Conversation::Step> steps;
        steps.push_back({[&] { return log.Has(signedIn ? "Authenticated with PlayFab" : "PlayFab authentication error"); },
                         [] { return std::string("wait 1\ntap SettingsButton\nwait 1\ntap SettingsPlayFabId\nwait 1\nstate"); }});
        Conversation conversation(std::move(steps));
        std::istream in(&conversation);
        const fs::path folder = dataDir / (signedIn ? "in" : "out");
        const int status = Keyloom::App::RunProgram({"--headless", "--seed", "7", "--data-dir", folder.string(), "--playfab-title-id",
                                                     "TESTTITLE", "--playfab-url", server.Url()},
                                                    in, out, err);
        EXPECT_EQ(status, 0) << err.str();
        ASSERT_FALSE(conversation.TimedOut()) << ::testing::PrintToString(log.lines);
        EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << out.str();
        const json state = LastState(out);
        if (signedIn) {
            EXPECT_EQ(state["clipboard"], "ABC") << state.dump();
            EXPECT_FALSE(state["modal"].is_null()) << "the copy is confirmed";
        } else {
            EXPECT_TRUE(state["clipboard"].is_null() || state["clipboard"] == "") << state["clipboard"];
            EXPECT_TRUE(state["modal"].is_null()) << "nothing was copied";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, PlayFabJourneyTest, ::testing::ValuesIn(Journeys),
                         [](const ::testing::TestParamInfo<JourneyCase>& info) { return std::string(info.param.name); });

}  // namespace
