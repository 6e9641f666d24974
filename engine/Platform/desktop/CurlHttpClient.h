#pragma once
// The HTTP client of the desktop builds, on libcurl's multi interface and driven from the frame
// loop: it registers a poller with its scene, so every frame it moves each transfer on as far as
// it can without blocking and then runs the callbacks of the requests that finished. Nothing here
// starts a thread of ours (libcurl may resolve host names on a helper thread of its own, which
// never runs game code).
//
// How the contract of HttpClient is kept: CURLOPT_CONNECTTIMEOUT_MS and CURLOPT_TIMEOUT_MS bound
// every transfer; the body callback stops a transfer the moment its body would pass the limit
// (and CURLOPT_MAXFILESIZE refuses an announced length at once); CURLOPT_PROTOCOLS_STR allows
// http, https and file, CURLOPT_REDIR_PROTOCOLS_STR lets https redirect only to https and nothing
// redirect to a file; peer and host verification stay on, with CURLOPT_CAINFO when a bundle is
// set; CURLOPT_NOSIGNAL keeps libcurl's timeouts away from signals.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <optional>
#include <string>

#include "engine/Remote/HttpClient.h"
#include "engine/Core/Handle.h"

namespace Engine {

class CurlLibrary;
class Scene;

class CurlHttpClient final : public HttpClient, private Lifetime {
public:
    // Polls itself once per frame from `scene`, which must outlive the client. Throws
    // std::runtime_error when libcurl cannot be loaded (CurlLibrary) or set up.
    CurlHttpClient(Scene& scene, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback onComplete) override;
    bool Cancel(RequestId id) override;
    std::size_t PendingRequests() const override { return _transfers.size() + _finished.size(); }

    // Moves the transfers on and runs the callbacks of the finished ones. The scene calls it once
    // per frame; calling it from a callback does nothing.
    void Poll();

    const Options& Settings() const { return _options; }

private:
    struct Transfer;
    struct Finished {
        RequestId id;
        Callback callback;
        HttpResponse response;
    };
    struct GlobalInit {
        GlobalInit();
        ~GlobalInit();
        GlobalInit(const GlobalInit&) = delete;
        GlobalInit& operator=(const GlobalInit&) = delete;
    };
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    void FailLater(RequestId id, Callback callback, HttpFailure failure, std::string error);
    // The request's headers on the transfer; what went wrong, if anything.
    std::optional<std::pair<HttpFailure, std::string>> AddHeaders(Transfer& transfer, const HttpRequest& request);
    // The transfer's limits, checks and callbacks; why it cannot be made safe, if it cannot.
    std::optional<std::string> SetOptions(Transfer& transfer, const HttpRequest& request, bool isHttps);
    void SetMethod(Transfer& transfer, const HttpRequest& request);
    void Collect();
    void Complete(Transfer& transfer, int result);

    Scene& _scene;
    Options _options;
    const CurlLibrary& _curl;
    GlobalInit _global;
    std::unique_ptr<void, MultiDeleter> _multi;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::deque<Finished> _finished;
    RequestId _nextId = 0;
    std::uint64_t _poller = 0;
    bool _polling = false;
    // Expires with the client, so Poll can tell a callback destroyed it.
};

}  // namespace Engine
