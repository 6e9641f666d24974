/*
 * Runs the curl HTTP client against servers on this machine and checks what each request hands its
 * callback: a response with status, headers and body, or a failure of a given kind. Callbacks run
 * while the client is polled, so the fixture's helpers send a request and then run frames until
 * the callback has filled in a result. The tests share the fixture's small limits and plain
 * server; those for TLS start a second server with its own certificate. Cancelling a request and
 * destroying the client, even from its own callback, must leave no later callback behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "support/LoopbackServer.h"
#include "support/RemoteTest.h"
#include "support/SilentListener.h"
#include "support/TestCertificate.h"
#include "engine/Platform/desktop/CurlHttpClient.h"

namespace {

using namespace std::chrono_literals;
using Engine::CurlHttpClient;
using Engine::HttpClient;
using Engine::HttpFailure;
using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::Testing::LoopbackServer;
using Engine::Testing::SilentListener;
using Engine::Testing::TestCertificate;

class HttpClientTest : public Engine::Testing::RemoteTest {
protected:
    static HttpClient::Options SmallLimits()
    {
        HttpClient::Options options = QuickHttpOptions();
        // Small enough for the 4096-byte page and the long stream to overrun, large enough for the
        // short bodies that must arrive.
        options.maxResponseBytes = 1024;
        return options;
    }

    LoopbackServer server;

    // Sends and runs frames until the answer is in.
    std::optional<HttpResponse> Fetch(HttpClient& client, HttpRequest request)
    {
        // Set only by the callback, so an empty optional means that no answer came; callers assert
        // on that before they look inside.
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
        RunUntil([&] { return result.has_value(); });
        return result;
    }
    std::optional<HttpResponse> Get(HttpClient& client, const std::string& url)
    {
        HttpRequest request;
        request.url = url;
        return Fetch(client, std::move(request));
    }
};

TEST_F(HttpClientTest, PostCarriesMethodHeadersAndBodyAndReturnsStatusBodyAndHeaders)
{
    // The reply is built from what arrived: the body proves that method and request body got
    // through, and 201 that the status is passed on rather than turned into 200.
    server.Serve("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_header("ETag", "\"v7\"");
        res.set_content(req.method + " " + req.body, "text/plain");
    });
    CurlHttpClient client(scene, SmallLimits());

    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.Url("/echo");
    request.headers = {{"Content-Type", "application/json"}, {"X-Authorization", "secret-ticket"}};
    request.body = R"({"a":1})";
    const auto response = Fetch(client, request);

    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Ok()) << response->error;
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->body, R"(POST {"a":1})");
    EXPECT_EQ(response->Header("ETag"), "\"v7\"");
    // at(0) throws when the server recorded no request, which fails the test instead of reading
    // past the end.
    const auto sent = server.Requests().at(0);
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("X-Authorization"), "secret-ticket");
    // libcurl can add this header to a POST by itself and then hold the body back until the server
    // replies.
    EXPECT_TRUE(sent.Header("Expect").empty()) << "a POST must not wait for 100 Continue";
    EXPECT_TRUE(log.empty()) << "the client logs nothing, secrets included";
}

TEST_F(HttpClientTest, ReadsFileAddressesAsStatus200)
{
    const auto path = dataDir.Path() / "doc.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // client reads it.
    std::ofstream(path) << R"({"words":[]})";
    CurlHttpClient client(scene, SmallLimits());

    const auto found = Get(client, "file://" + path.string());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->Ok()) << found->error;
    EXPECT_EQ(found->body, R"({"words":[]})");

    // A file address has no 404: a missing file counts as nothing received, with the reason in
    // error.
    const auto missing = Get(client, "file://" + (dataDir.Path() / "missing.json").string());
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Received());
    EXPECT_FALSE(missing->error.empty());
}

// Each hostile answer ends in a response or a failure of the right kind, within the limits, and
// never hangs.
struct HostileCase {
    const char* name;
    // Chooses the address that path is added to: the test's own server, a port that refuses
    // connections or one that never answers.
    enum class Target { Server, RefusedPort, SilentPort } target;
    // A value containing "://" is a whole address and replaces the one built from target.
    const char* path;
    // None means that an HTTP answer arrived, even a 404 or 500. The rows with a failure expect
    // status 0.
    HttpFailure failure;
    long status;
};

// Takes the server and helpers from the fixture and the case from the parameter, so each row runs
// with a fresh server.
class HttpClientHostileTest : public HttpClientTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HttpClientHostileTest, EndsInTheExpectedOutcome)
{
    const HostileCase& c = GetParam();
    // Shared with the server's thread, which may still be writing when the test body ends.
    auto streamed = std::make_shared<std::atomic<std::size_t>>(0);
    server.Serve("/missing-page", 404, "not here");
    server.Serve("/broken", 500, "oops");
    // The announced length is four times the limit, so the client can know the size before the
    // body arrives.
    server.Serve("/declared-large", 200, std::string(4096, 'x'));
    server.Serve("/streamed-large", [streamed](const httplib::Request&, httplib::Response& res) {
        // No length announced, and far more than the limit: the client must stop reading.
        res.set_chunked_content_provider("application/octet-stream", [streamed](std::size_t, httplib::DataSink& sink) {
            // One chunk is already sixteen times the limit. The ceiling of 256 MiB, or 16384
            // chunks, lets the handler end even if the client never stops reading.
            const std::string chunk(16 * 1024, 'y');
            if (*streamed >= 256u * 1024 * 1024) {
                sink.done();
                return true;
            }
            // A failed write means that the client has gone; returning false ends the stream, and
            // the chunk is not counted.
            if (!sink.write(chunk.data(), chunk.size()))
                return false;
            *streamed += chunk.size();
            return true;
        });
    });
    // File addresses work when asked for directly, but a redirect must not reach one, or a server
    // could steer the client to local files.
    server.Serve("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Points at itself, so the client has to give up on its own, and before the total timeout,
    // which would be reported as Timeout instead of Refused.
    server.Serve("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // 400 values of 200 bytes make 80,000 bytes against a body of two, so the headers alone pass
    // the limit.
    server.Serve("/many-headers", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 400; ++i)
            res.set_header(("X-Filler-" + std::to_string(i)).c_str(), std::string(200, 'h'));
        res.set_content("{}", "application/json");
    });
    SilentListener silent;
    auto options = SmallLimits();
    // Keeps the silent case short. The other cases must reach their own outcome within this time
    // too.
    options.totalTimeout = 300ms;
    CurlHttpClient client(scene, options);

    std::string url;
    switch (c.target) {
    case HostileCase::Target::Server:
        url = server.Url(c.path);
        break;
    case HostileCase::Target::RefusedPort:
        url = SilentListener::RefusedUrl(c.path);
        break;
    case HostileCase::Target::SilentPort:
        url = silent.Url(c.path);
        break;
    }
    // Comes after the switch so that a whole address wins over the target; the ftp case relies on
    // this.
    if (std::string_view(c.path).find("://") != std::string_view::npos)
        url = c.path;
    const auto response = Get(client, url);

    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure, c.failure) << response->error;
    EXPECT_EQ(response->status, c.status);
    // A failure carries a reason and no partial body: bytes read before the limit was hit are
    // dropped.
    if (!response->Received()) {
        EXPECT_FALSE(response->error.empty());
        EXPECT_TRUE(response->body.empty());
    }
    // Generous: a client that keeps reading past the limit takes in all 256 MiB.
    EXPECT_LT(streamed->load(), 64u * 1024 * 1024);
    // Each outcome, failed or not, must also take its request off the client's count.
    EXPECT_EQ(client.PendingRequests(), 0u);
}

// The lambda at the end makes each name part of a test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpClientHostileTest,
    ::testing::Values(HostileCase{"NotFound", HostileCase::Target::Server, "/missing-page", HttpFailure::None, 404},
                      HostileCase{"ServerError", HostileCase::Target::Server, "/broken", HttpFailure::None, 500},
                      HostileCase{"ConnectionRefused", HostileCase::Target::RefusedPort, "/x", HttpFailure::Connect, 0},
                      HostileCase{"NeverAnswers", HostileCase::Target::SilentPort, "/x", HttpFailure::Timeout, 0},
                      HostileCase{"DeclaredLargerThanLimit", HostileCase::Target::Server, "/declared-large", HttpFailure::TooLarge, 0},
                      HostileCase{"StreamedPastLimit", HostileCase::Target::Server, "/streamed-large", HttpFailure::TooLarge, 0},
                      HostileCase{"HeadersPastLimit", HostileCase::Target::Server, "/many-headers", HttpFailure::TooLarge, 0},
                      HostileCase{"RedirectToFile", HostileCase::Target::Server, "/to-file", HttpFailure::Refused, 0},
                      HostileCase{"RedirectLoop", HostileCase::Target::Server, "/loop", HttpFailure::Refused, 0},
                      HostileCase{"OtherScheme", HostileCase::Target::Server, "ftp://127.0.0.1/x", HttpFailure::InvalidRequest, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RefusesHeadersThatWouldSplitTheRequest)
{
    CurlHttpClient client(scene, SmallLimits());
    HttpRequest request;
    request.url = server.Url("/x");
    // Sent as it is, the line break would start a second header. The refusal must come before
    // anything leaves, which the empty request list below confirms.
    request.headers = {{"X-Authorization", "ticket\r\nX-Evil: 1"}};
    const auto response = Fetch(client, request);

    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure, HttpFailure::InvalidRequest);
    EXPECT_EQ(response->error.find("ticket"), std::string::npos) << "the refusal must not repeat the value";
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollNeverInsideSend)
{
    CurlHttpClient client(scene, SmallLimits());
    bool called = false;
    HttpRequest request;
    // This scheme is refused without any network traffic, so the failure is known early; it must
    // still wait for Poll. A callback inside Send would run before the caller has the request's
    // id.
    request.url = "ftp://127.0.0.1/x";
    client.Send(request, [&](const HttpResponse&) { called = true; });
    EXPECT_FALSE(called);
    client.Poll();
    EXPECT_TRUE(called);
}

TEST_F(HttpClientTest, CancelledAndDestroyedRequestsNeverCallBack)
{
    server.Serve("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Holds the answer back so that Cancel comes first.
        std::this_thread::sleep_for(50ms);
        res.set_content("{}", "application/json");
    });
    int calls = 0;
    bool otherDone = false;
    {
        CurlHttpClient client(scene, SmallLimits());
        HttpRequest request;
        request.url = server.Url("/slow");
        const auto cancelled = client.Send(request, [&](const HttpResponse&) { ++calls; });
        // Shows that cancelling ends just the request named. Waiting for this answer also gives
        // the cancelled request, sent earlier to the same page, time to call back by mistake.
        client.Send(request, [&](const HttpResponse&) { otherDone = true; });
        EXPECT_TRUE(client.Cancel(cancelled));
        // The first call already removed the request, so there is nothing left to cancel.
        EXPECT_FALSE(client.Cancel(cancelled));
        RunUntil([&] { return otherDone; });

        // Still running when the client goes away.
        client.Send(request, [&](const HttpResponse&) { ++calls; });
    }
    // Gives a stray callback the chance to run. The counter lives outside the client's block, so
    // it can still be checked here.
    RunFrames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClient)
{
    server.Serve("/a", 200, "{}");
    // Held by pointer so that a callback can destroy the client while the client is still
    // delivering answers.
    auto client = std::make_unique<CurlHttpClient>(scene, SmallLimits());
    int calls = 0;
    HttpRequest request;
    request.url = server.Url("/a");
    // Whichever finishes first destroys the client; the other must never call back.
    const auto destroy = [&](const HttpResponse&) {
        ++calls;
        client.reset();
    };
    // Both answers may be ready in the same poll, so after a callback returns the client must not
    // go on to the next one without noticing that it is gone.
    client->Send(request, destroy);
    client->Send(request, destroy);
    RunUntil([&] { return !client; });
    RunFrames(10);
    EXPECT_EQ(calls, 1);
}

// A TLS server whose certificate no public authority signed: refused by default, accepted once
// the client is told to trust it. There is no other way through.
TEST_F(HttpClientTest, HttpsVerifiesCertificatesAgainstTheSystemOrTheGivenBundle)
{
    TestCertificate certificate(dataDir.Path() / "loopback.pem");
    LoopbackServer tls(certificate);
    tls.Serve("/doc.json", 200, R"({"ok":true})");

    CurlHttpClient untrusting(scene, SmallLimits());
    const auto refused = Get(untrusting, tls.Url("/doc.json"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure, HttpFailure::Tls) << refused->error;
    EXPECT_TRUE(refused->body.empty());

    auto options = SmallLimits();
    // The server's own certificate is given as the bundle, so the request that was refused above
    // now passes.
    options.caFile = certificate.PemPath().string();
    CurlHttpClient trusting(scene, options);
    const auto accepted = Get(trusting, tls.Url("/doc.json"));
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->Ok()) << accepted->error;
    EXPECT_EQ(accepted->body, R"({"ok":true})");
}

TEST_F(HttpClientTest, HttpsNeverRedirectsToPlainHttp)
{
    TestCertificate certificate(dataDir.Path() / "loopback.pem");
    LoopbackServer tls(certificate);
    // The target really exists, so a client that followed the redirect would succeed and be
    // counted.
    server.Serve("/plain.json", 200, "{}");
    tls.Serve("/down.json", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.Url("/plain.json")); });
    auto options = SmallLimits();
    // Trusting the certificate lets the first hop through, so the refusal can only concern the
    // redirect.
    options.caFile = certificate.PemPath().string();
    CurlHttpClient client(scene, options);

    const auto response = Get(client, tls.Url("/down.json"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure, HttpFailure::Refused) << response->error;
    // The failure alone would not show that the plain server was left alone; the count does.
    EXPECT_EQ(server.RequestsTo("/plain.json"), 0u);
}

}  // namespace
