// PlayFab's replies: the envelope {code, status, data} of a success and the error reply that
// PlayFabError reads, both straight from the network.
//
// The bytes describe two answers, one to the sign-in and one to a player event, each a status
// and a body. Whatever they hold: every call ends in exactly one callback, never inside the call
// that started it; a sign-in that succeeds yields a plain identifier; and no report, the only
// text the game logs, contains a control character or the session ticket. The error reader
// alone gets the same treatment with a ticket of the fuzzer's choosing, echoed wherever the reply
// says "$T".

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Scene.h"
#include "engine/Remote/HttpClient.h"
#include "engine/Remote/JsonReader.h"
#include "game/PlayFab/PlayFabClient.h"
#include "game/PlayFab/PlayFabError.h"
#include "support/FuzzSupport.h"

using Engine::HttpResponse;
using Keyloom::PlayFab::PlayFabClient;
using Keyloom::PlayFab::PlayFabError;
using Keyloom::Fuzz::Require;

namespace {

// Holds the one request in flight until the harness answers it.
class ScriptedHttp final : public Engine::HttpClient {
public:
    RequestId Send(Engine::HttpRequest request, Callback onComplete) override
    {
        Require(!_pending, "one request at a time");
        last = std::move(request);
        _pending = std::move(onComplete);
        return ++_id;
    }
    bool Cancel(RequestId) override
    {
        const bool had = static_cast<bool>(_pending);
        _pending = nullptr;
        return had;
    }
    std::size_t PendingRequests() const override { return _pending ? 1 : 0; }

    bool Answer(const HttpResponse& response)
    {
        if (!_pending)
            return false;
        Callback callback = std::move(_pending);
        _pending = nullptr;
        callback(response);
        return true;
    }

    Engine::HttpRequest last;

private:
    Callback _pending;
    RequestId _id = 0;
};

HttpResponse MakeResponse(FuzzedDataProvider& input)
{
    static constexpr long Statuses[] = {200, 200, 200, 400, 401, 403, 429, 500, 503};
    HttpResponse response;
    // Transport messages are the HTTP client's own words, never the server's, and never hold the
    // request's headers.
    static constexpr const char* Failures[] = {"Operation timed out after 2000 milliseconds", "Could not resolve host",
                                               "SSL certificate problem: unable to get local issuer certificate"};
    if (input.ConsumeIntegralInRange(0, 15) == 0) {
        response.failure = Engine::HttpFailure::Timeout;
        response.error = input.PickValueInArray(Failures);
        return response;
    }
    response.status = input.ConsumeBool() ? input.PickValueInArray(Statuses) : input.ConsumeIntegralInRange<long>(100, 599);
    response.body = input.ConsumeRandomLengthString(4096);
    return response;
}

// Our own words ("PlayFab answered HTTP 500") may hold a short ticket by chance; real tickets are
// far longer than any run of them without a blank.
constexpr std::size_t MinCheckedTicket = 16;

void CheckReport(const std::string& report, const std::string& ticket)
{
    for (const char c : report)
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a report holds no control character");
    if (ticket.size() >= MinCheckedTicket)
        Require(report.find(ticket) == std::string::npos, "a report never holds the session ticket");
}

// Runs frames until the callbacks of the call are through; there are never more than a few.
void Settle(Engine::Scene& scene)
{
    for (int i = 0; i < 3; ++i)
        scene.RunFrame(1.0 / 60);
}

void FuzzClient(FuzzedDataProvider& input)
{
    Engine::Scene scene([](Engine::LogSeverity, const std::string&) {});
    ScriptedHttp http;
    PlayFabClient::Options options;
    options.titleId = "A1B2C";
    PlayFabClient client(scene, http, options);

    int loginCallbacks = 0;
    bool inCall = true;
    std::string ticket;
    const bool started = client.Login(
        "0123456789abcdef0123456789abcdef",
        [&](const PlayFabClient::LoginResult& result) {
            Require(!inCall, "no callback inside Login");
            ++loginCallbacks;
            Require(result.playFabId == client.PlayFabId(), "the result names the signed-in player");
        },
        [&](const PlayFabError& error) {
            Require(!inCall, "no callback inside Login");
            ++loginCallbacks;
            CheckReport(error.Report(), {});
        });
    inCall = false;
    Require(started, "a sign-in with usable settings starts");
    const HttpResponse loginReply = MakeResponse(input);
    http.Answer(loginReply);
    Settle(scene);
    Require(loginCallbacks == 1, "a sign-in ends in exactly one callback");

    if (client.State() == PlayFabClient::SignInState::SignedIn) {
        const std::string& id = client.PlayFabId();
        Require(!id.empty() && id.size() <= 32, "a player identifier is 1 to 32 characters");
        for (const char c : id)
            Require(std::isalnum(static_cast<unsigned char>(c)) != 0, "a player identifier is letters and digits");
    } else {
        Require(client.State() == PlayFabClient::SignInState::Failed, "a sign-in that does not succeed fails");
        Require(client.PlayFabId().empty(), "a failed sign-in names no player");
    }

    int eventCallbacks = 0;
    nlohmann::ordered_json body;
    body["PuzzleSolution"] = "crane";
    inCall = true;
    client.WritePlayerEvent(
        "PuzzleFinished", body,
        [&](const PlayFabClient::EventResult& result) {
            Require(!inCall, "no callback inside WritePlayerEvent");
            ++eventCallbacks;
            CheckReport(result.eventId, ticket);
        },
        [&](const PlayFabError& error) {
            Require(!inCall, "no callback inside WritePlayerEvent");
            ++eventCallbacks;
            CheckReport(error.Report(), ticket);
        });
    inCall = false;
    if (client.State() == PlayFabClient::SignInState::SignedIn) {
        // The ticket, as the event call carries it, is what no report may repeat.
        for (const auto& [name, value] : http.last.headers)
            if (name == "X-Authorization")
                ticket = value;
        Require(!ticket.empty(), "a signed-in call carries the ticket");
    }
    http.Answer(MakeResponse(input));
    Settle(scene);
    Require(eventCallbacks == 1, "an event ends in exactly one callback");
}

void FuzzErrorReader(FuzzedDataProvider& input)
{
    // Tickets are printable ASCII without blanks, as the client accepts them.
    std::string secret;
    for (const char c : input.ConsumeRandomLengthString(48))
        if (c > 0x20 && c < 0x7f)
            secret.push_back(c);
    const long status = input.ConsumeIntegralInRange<long>(100, 599);
    // A server that echoes the ticket: every "$T" in the reply stands for it.
    std::string text = input.ConsumeRemainingBytesAsString();
    for (auto at = text.find("$T"); at != std::string::npos; at = text.find("$T", at + secret.size()))
        text.replace(at, 2, secret);
    std::string problem;
    const auto envelope = Engine::JsonReader::Parse(text, {}, problem);
    const PlayFabError error = PlayFabError::FromReply(status, envelope ? &*envelope : nullptr, problem, secret);
    CheckReport(error.Report(), secret);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        FuzzClient(input);
    else
        FuzzErrorReader(input);
    return 0;
}
