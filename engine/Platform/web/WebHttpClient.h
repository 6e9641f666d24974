#pragma once
// The HTTP client of the browser build, on Emscripten's fetch API (XMLHttpRequest underneath).
// The browser finishes requests between frames; their results wait in this object and the
// callbacks run from the scene's poller during the next frame, as HttpClient promises.
//
// How the contract is kept in a browser: the total timeout is the request's own, and a request
// still running at it is reported as Timeout (a browser has no separate connect phase to time);
// a body that grows past the size limit stops the transfer and is reported as TooLarge; only
// http and https addresses are sent (a page may not read file:// addresses); TLS, its
// authorities, the agent name and redirects are the browser's, which never lets an https page
// fetch plain http. A server the browser may not read from (no CORS headers) looks like one
// that cannot be reached: Connect.
// This file compiles natively too, where every request fails with Other.

#include <deque>
#include <map>
#include <memory>

#include "engine/Remote/HttpClient.h"
#include "engine/Core/Handle.h"

namespace Engine {

class Scene;

class WebHttpClient final : public HttpClient, private Lifetime {
public:
    // Polls itself once per frame from `scene`, which must outlive the client.
    WebHttpClient(Scene& scene, Options options);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback onComplete) override;
    bool Cancel(RequestId id) override;
    std::size_t PendingRequests() const override { return _transfers.size() + _finished.size(); }

    // Runs the callbacks of the requests that finished. The scene calls it once per frame.
    void Poll();

    struct Transfer;
    // Called by the browser's completion handlers; public only for them.
    void Finish(Transfer& transfer, HttpResponse response);

private:
    struct Finished {
        RequestId id;
        Callback callback;
        HttpResponse response;
    };

    void FailLater(RequestId id, Callback callback, HttpFailure failure, std::string error);

    Scene& _scene;
    Options _options;
    std::map<RequestId, std::unique_ptr<Transfer>> _transfers;
    std::deque<Finished> _finished;
    RequestId _nextId = 0;
    std::uint64_t _poller = 0;
    bool _polling = false;
};

}  // namespace Engine
