/*
 * Sends HTTP requests through Emscripten's fetch and hands each result back from the scene's poll.
 * Send checks the request, stores a Transfer in `_transfers` and gives the browser a pointer to
 * it; the fetch handlers turn the outcome into a response, and Finish moves it to `_finished`.
 * Poll then runs the callbacks, so none runs inside Send or a browser handler. Requests refused
 * early join the same queue through FailLater. A Transfer must outlive its fetch, so Cancel and
 * the destructor stop the fetch before releasing it.
 */
#include "engine/Platform/web/WebHttpClient.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Core/Ascii.h"
#include "engine/Core/Scene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>
#endif

namespace Engine {
namespace {

// The length 3 is given explicitly because a view built from the bare literal would end at its NUL
// and never search for it.
bool HasLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

const char* MethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Delete:
        return "DELETE";
    case HttpMethod::Get:
        break;
    }
    return "GET";
}

}  // namespace

// State of one running request. It lives on the heap because the fetch keeps its address as
// userData, and it owns the URL, body and header text the fetch points to.
struct WebHttpClient::Transfer {
    WebHttpClient* client = nullptr;
    RequestId id = 0;
    Callback callback;
    HttpRequest request;
    std::vector<std::string> headerText;
    // Points into `headerText`, which must not change once these are filled.
    std::vector<const char*> headerPointers;
    std::size_t maxBytes = 0;
    // In milliseconds on the emscripten_get_now clock.
    double deadline = 0;
    bool cancelled = false;
#ifdef __EMSCRIPTEN__
    emscripten_fetch_t* fetch = nullptr;
#endif
};

#ifdef __EMSCRIPTEN__
namespace {

// Splits the raw header block into pairs with lower-case names: "Content-Type: text/html" gives
// {"content-type", "text/html"}. Repeated names stay separate entries in order of arrival.
std::vector<std::pair<std::string, std::string>> ResponseHeaders(emscripten_fetch_t* fetch)
{
    std::vector<std::pair<std::string, std::string>> headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    // One extra byte holds the terminator Emscripten writes; the resize below drops it again.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(length);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without CRLF runs to the end of the text; `start` then passes the size and
        // the loop ends.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = Ascii::ToLower(std::string_view(line).substr(0, colon));
        std::size_t valueStart = colon + 1;
        while (valueStart < line.size() && line[valueStart] == ' ')
            ++valueStart;
        headers.emplace_back(std::move(name), line.substr(valueStart));
    }
    return headers;
}

// Emscripten 3.1.6's emscripten_fetch_close forgets a running request without stopping it: the
// browser would finish it later and write into the freed fetch, then call back with it. Aborting
// the XMLHttpRequest first ends it for good (later Emscriptens keep their requests in a handle
// table rather than an array, and abort them themselves).
EM_JS(void, KeyloomAbortFetch, (unsigned id), {
    var xhrs = Fetch.xhrs;
    var xhr = !xhrs ? null : typeof xhrs.get === 'function' ? (xhrs.has(id) ? xhrs.get(id) : null) : xhrs[id - 1];
    if (xhr && xhr.readyState > 0 && xhr.readyState < 4)
        xhr.abort();
});

// Ends a running transfer; none of its handlers runs afterwards.
void Stop(WebHttpClient::Transfer& transfer)
{
    // Set before closing, because the close can call Completed, which must then return without
    // touching the transfer.
    transfer.cancelled = true;
    if (emscripten_fetch_t* fetch = std::exchange(transfer.fetch, nullptr)) {
        KeyloomAbortFetch(fetch->id);
        emscripten_fetch_close(fetch);
    }
}

// A body that grows past the limit stops the transfer there, as the desktop client does. The
// announced length (Content-Length) tells before the body comes; else the bytes so far do.
void Progressed(emscripten_fetch_t* fetch)
{
    auto* transfer = static_cast<WebHttpClient::Transfer*>(fetch->userData);
    if (!transfer || transfer->cancelled)
        return;
    // With a limit of 1000, an announced 5000 stops at the first progress event; with no announced
    // length totalBytes is 0 and the transfer stops once, say, 1200 bytes have come. Exactly 1000
    // passes.
    if (fetch->totalBytes <= transfer->maxBytes && fetch->dataOffset + fetch->numBytes <= transfer->maxBytes)
        return;
    Stop(*transfer);
    HttpResponse response;
    response.failure = HttpFailure::TooLarge;
    response.error = "the response is larger than the limit of " + std::to_string(transfer->maxBytes) + " bytes";
    transfer->client->Finish(*transfer, std::move(response));
}

// Serves as both success and error handler. An HTTP error such as 404 has a nonzero status and is
// delivered as an ordinary response; only status 0 means that no response was readable.
void Completed(emscripten_fetch_t* fetch)
{
    auto* transfer = static_cast<WebHttpClient::Transfer*>(fetch->userData);
    // Closing a running fetch reports it here at once; a cancelled transfer wants nothing more.
    if (!transfer || transfer->cancelled)
        return;
    HttpResponse response;
    if (fetch->status == 0) {
        // Timeouts and network failures both arrive with status 0, so the clock tells them apart:
        // with a deadline of 5099, a failure at 5100 is a timeout and one at 300 a connection
        // failure.
        const bool late = emscripten_get_now() >= transfer->deadline;
        response.failure = late ? HttpFailure::Timeout : HttpFailure::Connect;
        response.error = late ? "the request timed out" : "the server could not be reached, or does not let pages read it (CORS)";
    } else if (fetch->numBytes > transfer->maxBytes) {
        response.failure = HttpFailure::TooLarge;
        response.error = "the response is larger than the limit of " + std::to_string(transfer->maxBytes) + " bytes";
    } else {
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        response.headers = ResponseHeaders(fetch);
    }
    // Body and headers were copied above, since closing frees the fetch's data. Finish comes last
    // because it destroys the transfer.
    transfer->fetch = nullptr;
    emscripten_fetch_close(fetch);
    transfer->client->Finish(*transfer, std::move(response));
}

}  // namespace
#endif

WebHttpClient::WebHttpClient(Scene& scene, Options options) : _scene(scene), _options(std::move(options))
{
    _poller = _scene.AddPoller([this] { Poll(); });
}

WebHttpClient::~WebHttpClient()
{
    // The poller captures `this`, so it must go before the client does. Requests still running or
    // queued are dropped without their callbacks being called.
    _scene.RemovePoller(_poller);
    for (auto& [id, transfer] : _transfers) {
        transfer->cancelled = true;
#ifdef __EMSCRIPTEN__
        Stop(*transfer);
#endif
    }
}

// Queues a failure instead of calling back at once, so the caller has the id from Send before its
// callback runs.
void WebHttpClient::FailLater(RequestId id, Callback callback, HttpFailure failure, std::string error)
{
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    _finished.push_back({id, std::move(callback), std::move(response)});
}

HttpClient::RequestId WebHttpClient::Send(HttpRequest request, Callback onComplete)
{
    const RequestId id = ++_nextId;
    if (!StartsWithNoCase(request.url, "http://") && !StartsWithNoCase(request.url, "https://")) {
        FailLater(id, std::move(onComplete), HttpFailure::InvalidRequest, "a page can only fetch http and https addresses");
        return id;
    }
    if (HasLineBreakOrNul(request.url)) {
        FailLater(id, std::move(onComplete), HttpFailure::InvalidRequest, "the address holds a line break");
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->id = id;
    transfer->callback = std::move(onComplete);
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value)) {
            // The callback is moved out first; the local transfer dies on return and never reaches
            // `_transfers`.
            FailLater(id, std::move(transfer->callback), HttpFailure::InvalidRequest, "a header is malformed");
            return id;
        }
        transfer->headerText.push_back(name);
        transfer->headerText.push_back(value);
    }
    for (const std::string& text : transfer->headerText)
        transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);
    transfer->maxBytes = request.maxResponseBytes.value_or(_options.maxResponseBytes);
    const auto timeout = request.totalTimeout.value_or(_options.totalTimeout);
    // Moved only after the headers and limits were read from it; from here on the URL and body
    // come from the transfer's own copy.
    transfer->request = std::move(request);
#ifdef __EMSCRIPTEN__
    // One millisecond short of the full timeout, so a timeout reported slightly early still counts
    // as one.
    transfer->deadline = emscripten_get_now() + static_cast<double>(timeout.count()) - 1;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, MethodName(transfer->request.method));
    // LOAD_TO_MEMORY makes the whole body available in `fetch->data` at completion; REPLACE goes
    // to the network without looking in IndexedDB first.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attr.requestHeaders = transfer->headerPointers.data();
    if (!transfer->request.body.empty()) {
        attr.requestData = transfer->request.body.data();
        attr.requestDataSize = transfer->request.body.size();
    }
    attr.userData = transfer.get();
    attr.onsuccess = Completed;
    attr.onerror = Completed;
    attr.onprogress = Progressed;
    Transfer& started = *transfer;
    // The map owns the transfer from here and the local pointer is empty; `started` stays valid
    // because the heap object itself does not move.
    _transfers.emplace(id, std::move(transfer));
    started.fetch = emscripten_fetch(&attr, started.request.url.c_str());
    if (!started.fetch) {
        FailLater(id, std::move(started.callback), HttpFailure::Other, "the browser refused to start the request");
        _transfers.erase(id);
    }
#else
    (void)timeout;
    (void)MethodName;
    FailLater(id, std::move(transfer->callback), HttpFailure::Other, "the browser's fetch exists only in the web build");
#endif
    return id;
}

void WebHttpClient::Finish(Transfer& transfer, HttpResponse response)
{
    // Copied first, because the erase below destroys `transfer`.
    const RequestId id = transfer.id;
    _finished.push_back({id, std::move(transfer.callback), std::move(response)});
    _transfers.erase(id);
}

// Looks among running transfers, then among results waiting for Poll. Returns false for an unknown
// id or one whose callback has already been taken from the queue, including a callback cancelling
// its own request.
bool WebHttpClient::Cancel(RequestId id)
{
    if (auto found = _transfers.find(id); found != _transfers.end()) {
        found->second->cancelled = true;
#ifdef __EMSCRIPTEN__
        Stop(*found->second);
#endif
        _transfers.erase(found);
        return true;
    }
    const auto finished = std::find_if(_finished.begin(), _finished.end(), [id](const Finished& f) { return f.id == id; });
    if (finished == _finished.end())
        return false;
    _finished.erase(finished);
    return true;
}

void WebHttpClient::Poll()
{
    // A callback that leads back into Poll returns here; the outer loop delivers the rest in
    // order.
    if (_polling)
        return;
    _polling = true;
    // A callback may destroy this client. The token then expires, and the loop must leave without
    // touching a member, `_polling` included.
    const std::weak_ptr<char> alive = Token();
    while (!_finished.empty()) {
        // Taken off the queue before the call, so the callback may use Send or Cancel, which
        // change `_finished`. A failure queued by such a Send is delivered in this same loop.
        Finished next = std::move(_finished.front());
        _finished.pop_front();
        next.callback(next.response);
        if (alive.expired())
            return;
    }
    _polling = false;
}

}  // namespace Engine
