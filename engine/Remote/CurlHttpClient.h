#pragma once
// The one way the game talks HTTP. Built on libcurl's multi interface and driven from the frame
// loop: the client registers a poller with its scene, so every frame it moves each transfer on
// as far as it can without blocking and then runs the callbacks of the requests that finished.
// Nothing here starts a thread of ours (libcurl may resolve host names on a helper thread of its
// own, which never runs game code).
//
// Every request is bounded: a connect timeout, a total timeout and a response size limit (a body
// that grows past it stops the transfer there). Only http, https and file:// URLs are accepted;
// redirects are limited in number and never leave https, and never lead to file://. TLS
// certificates are always verified, against the system's authorities or against the CA bundle
// named by the settings (tests and private deployments); there is no way to turn checking off.
//
// Callbacks run on the main thread, inside Poll, never inside Send: a request that cannot even be
// started fails through its callback on the next poll. A cancelled request's callback never runs,
// and neither does any callback once the client has been destroyed (destruction cancels every
// request still running). A callback may send, cancel, or destroy the client.
//
// The client logs nothing: request headers may carry secrets, and the callers know what a
// failure means to them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Remote/HttpMessages.h"

namespace Engine {

class Scene;

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse& response)>;

    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        std::size_t maxResponseBytes = 8 * 1024 * 1024;
        int maxRedirects = 5;
        // A PEM bundle of the authorities to trust instead of the system's (`--ca-file`).
        std::string caFile;
        std::string userAgent = "Keyloom";
    };

    // Polls itself once per frame from `scene`, which must outlive the client. Throws
    // std::runtime_error when libcurl cannot be set up.
    HttpClient(Scene& scene, Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; `onComplete` runs once, in a later Poll. Never returns 0.
    RequestId Send(HttpRequest request, Callback onComplete);
    // Stops the request; its callback will not run. False when it was not pending.
    bool Cancel(RequestId id);
    // Moves the transfers on and runs the callbacks of the finished ones. The scene calls it once
    // per frame; calling it from a callback does nothing.
    void Poll();

    // Requests whose callbacks have not run yet.
    std::size_t PendingRequests() const { return _transfers.size() + _finished.size(); }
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
    void Collect();
    void Complete(Transfer& transfer, int code);

    Scene& _scene;
    Options _options;
    GlobalInit _global;
    std::unique_ptr<void, MultiDeleter> _multi;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::deque<Finished> _finished;
    RequestId _nextId = 0;
    std::uint64_t _poller = 0;
    bool _polling = false;
    // Expires with the client, so Poll can tell a callback destroyed it.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace Engine
