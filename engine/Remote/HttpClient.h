#pragma once
// The one way the game talks HTTP: an interface, because each target has its own transport
// (libcurl on the desktop, the browser's fetch on the web); CurlHttpClient is the desktop one.
//
// What every implementation promises:
// - Bounded requests: a connect timeout, a total timeout and a response size limit (a body that
//   grows past it stops the transfer there, and the request fails with TooLarge).
// - Only http, https and file:// addresses; redirects limited in number, never from https to
//   anything else, never to a file; requests that carry secrets can refuse redirects altogether.
// - TLS certificates always verified, against the system's authorities or a CA bundle named by
//   the settings (tests and private deployments). There is no way to turn checking off.
// - Callbacks run on the main thread during a frame, never inside Send: a request that cannot
//   even be started fails through its callback later. A cancelled request's callback never runs,
//   and neither does any callback once the client has been destroyed (destruction cancels every
//   request still running). A callback may send, cancel, or destroy the client.
// - Nothing is logged: request headers may carry secrets, and the callers know what a failure
//   means to them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Remote/HttpMessages.h"

namespace Engine {

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse& response)>;

    // The settings every implementation honours as far as its platform lets it (a browser keeps
    // its own authorities and agent name).
    struct Options {
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        std::size_t maxResponseBytes = 8 * 1024 * 1024;
        int maxRedirects = 5;
        // A PEM bundle of the authorities to trust instead of the system's (`--ca-file`).
        std::string caFile;
        // Sent as User-Agent where the platform allows; the program names itself here.
        std::string userAgent;
    };

    virtual ~HttpClient() = default;

    // Starts the request; `onComplete` runs once, later. Never returns 0.
    virtual RequestId Send(HttpRequest request, Callback onComplete) = 0;
    // Stops the request; its callback will not run. False when it was not pending.
    virtual bool Cancel(RequestId id) = 0;
    // Requests whose callbacks have not run yet.
    virtual std::size_t PendingRequests() const = 0;
};

}  // namespace Engine
