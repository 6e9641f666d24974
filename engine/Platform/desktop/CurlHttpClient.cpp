/*
 * Turns each request into a libcurl easy handle on one shared multi handle, and moves the work on
 * from the scene's frame poller. Send builds a Transfer and files it in _transfers, or queues a
 * ready-made failure in _finished; no callback runs inside Send. Poll has Collect drive libcurl,
 * and Complete moves each ended transfer from _transfers to _finished, from which Poll then
 * delivers one at a time. The static callbacks in Transfer gather body and headers meanwhile and
 * enforce the size limits. An easy handle has to leave the multi handle before its Transfer is
 * destroyed.
 */
#include "engine/Platform/desktop/CurlHttpClient.h"

#include "engine/Platform/desktop/CurlLibrary.h"

#include <stdexcept>
#include <utility>

#include "engine/Core/Ascii.h"
#include "engine/Core/Scene.h"

namespace Engine {
namespace {

// Headers are small; a reply with more than this is broken or hostile.
constexpr std::size_t MaxHeaderBytes = 64 * 1024;
constexpr std::size_t MaxHeaderCount = 200;
// The delay asked for before the next frame while requests are under way: about 20 looks a second
// when nothing else wakes the loop.
constexpr double PollSeconds = 0.05;

struct EasyDeleter {
    void operator()(CURL* easy) const { CurlLibrary::Get().easyCleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { CurlLibrary::Get().slistFreeAll(list); }
};

bool HasLineBreakOrNul(std::string_view text)
{
    // The length 3 is given because the literal contains a NUL; without it the view would stop
    // after "\n" and NULs would pass.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Cuts blanks and line ends from both sides. For " text/html\r\n" begin is 1 and end is 9, so 9 -
// 1 + 1 = 9 characters remain; text of nothing but blanks gives an empty string.
std::string Trim(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

HttpFailure FailureOf(CURLcode code, bool tooLarge)
{
    // Comes before the code: a callback that stops a transfer makes libcurl report a write error,
    // which the switch would turn into Other.
    if (tooLarge)
        return HttpFailure::TooLarge;
    switch (code) {
    case CURLE_OK:
        return HttpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    // libcurl reports this when the announced length is already over the limit, so OnBody has not
    // set tooLarge.
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    // Here the address or the chain of redirects led somewhere the options do not permit, as
    // opposed to a server that could not be reached.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpFailure::Refused;
    case CURLE_URL_MALFORMAT:
        return HttpFailure::InvalidRequest;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return HttpFailure::Tls;
    default:
        return HttpFailure::Other;
    }
}

}  // namespace

// Everything one request needs while libcurl works on it. libcurl keeps raw pointers to this
// object, its errorText, its headerList and the bytes of requestBody, so it lives on the heap
// behind a unique_ptr and must not move or lose these before the easy handle is done.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    Callback callback;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headerList;
    std::string requestBody;
    std::size_t maxBytes = 0;
    HttpResponse response;
    std::size_t headerBytes = 0;
    bool tooLarge = false;
    bool headersTooLarge = false;
    bool isFile = false;
    char errorText[CURL_ERROR_SIZE] = {};

    bool AddHeader(const std::string& line)
    {
        // Appending normally returns the same head, and resetting a unique_ptr to the pointer it
        // already holds would free the list, hence the release first. When appending fails the old
        // list is still intact and is put back, so it is freed with the transfer.
        curl_slist* old = headerList.release();
        curl_slist* grown = CurlLibrary::Get().slistAppend(old, line.c_str());
        headerList.reset(grown ? grown : old);
        return grown != nullptr;
    }

    // Called by libcurl for each piece of the body. A body of exactly maxBytes is accepted: with a
    // limit of 10 and 8 bytes held, 2 more fit, while 3 more make 11 and end the transfer without
    // storing any of them.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (self.response.body.size() + bytes > self.maxBytes) {
            // Returning short makes libcurl stop the transfer now, whatever the server still has.
            self.tooLarge = true;
            return 0;
        }
        self.response.body.append(data, bytes);
        return bytes;
    }

    // Called by libcurl once per header line, the status line and the closing blank line included.
    // Returning the full byte count means "go on", also for lines that are skipped.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The byte count runs over the whole transfer and is not reset at a new status line, so a
        // chain of redirects shares one allowance; the header count starts again because the list
        // is cleared.
        self.headerBytes += bytes;
        if (self.headerBytes > MaxHeaderBytes || self.response.headers.size() >= MaxHeaderCount) {
            self.headersTooLarge = true;
            return 0;
        }
        const std::string_view line(data, bytes);
        // A status line opens the headers of a new response (after a redirect or a 100 Continue);
        // only the final response's headers are kept.
        if (StartsWithNoCase(line, "http/")) {
            self.response.headers.clear();
            return bytes;
        }
        // The blank line that ends the headers has no colon and is dropped here, as is a line with
        // an empty name.
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return bytes;
        // Names are stored in lower case, so a lookup must use lower case too. A header sent twice
        // gives two entries, in order of arrival.
        std::string name = Ascii::ToLower(line.substr(0, colon));
        self.response.headers.emplace_back(std::move(name), Trim(line.substr(colon + 1)));
        return bytes;
    }
};

// The _global member is declared before _multi and _transfers, so this runs before any handle is
// made, and the matching cleanup runs after the last one is gone.
CurlHttpClient::GlobalInit::GlobalInit()
{
    // libcurl counts these calls, so several clients may each hold one.
    if (CurlLibrary::Get().globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("libcurl could not be initialised");
}

CurlHttpClient::GlobalInit::~GlobalInit() { CurlLibrary::Get().globalCleanup(); }

void CurlHttpClient::MultiDeleter::operator()(void* multi) const { CurlLibrary::Get().multiCleanup(static_cast<CURLM*>(multi)); }

CurlHttpClient::CurlHttpClient(Scene& scene, Options options)
    : _scene(scene), _options(std::move(options)), _curl(CurlLibrary::Get())
{
    _multi.reset(_curl.multiInit());
    if (!_multi)
        throw std::runtime_error("libcurl could not create its transfer set");
    // Registered last: if anything above throws, the scene is not left with a poller that points
    // to a client that was never finished.
    _poller = _scene.AddPoller([this] { Poll(); });
}

// Requests still open are dropped without running their callbacks. The poller goes first so the
// scene cannot call in again, then each easy handle leaves the multi handle before clearing
// _transfers cleans it up; the multi handle itself goes afterwards, with the members.
CurlHttpClient::~CurlHttpClient()
{
    _scene.RemovePoller(_poller);
    _finished.clear();
    for (auto& [id, transfer] : _transfers)
        _curl.multiRemoveHandle(_multi.get(), transfer->easy.get());
    _transfers.clear();
}

std::optional<std::pair<HttpFailure, std::string>> CurlHttpClient::AddHeaders(Transfer& transfer, const HttpRequest& request)
{
    // A line break would end the header early and start another one, a NUL would cut the C string
    // short, and a colon in the name would shift where the value begins. One bad header fails the
    // whole request before anything is sent.
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) || name.find(':') != std::string::npos) {
            // The header's value is not repeated here: it may be a secret.
            return std::make_pair(HttpFailure::InvalidRequest, "the header '" + (HasLineBreakOrNul(name) ? std::string("?") : name) + "' is malformed");
        }
        // "Name;" is how libcurl is told to send a header with an empty value.
        if (!transfer.AddHeader(value.empty() ? name + ";" : name + ": " + value))
            return std::make_pair(HttpFailure::Other, std::string("out of memory for request headers"));
    }
    // A body never waits for "100 Continue": that would cost a round trip for nothing.
    if ((request.method == HttpMethod::Post || request.method == HttpMethod::Put) && !transfer.AddHeader("Expect:"))
        return std::make_pair(HttpFailure::Other, std::string("out of memory for request headers"));

    return std::nullopt;
}

// Must run after AddHeaders, because it hands over the finished header list. A returned text means
// that the protocol limits could not be set, and Send then drops the transfer.
std::optional<std::string> CurlHttpClient::SetOptions(Transfer& transfer, const HttpRequest& request, bool isHttps)
{
    CURL* easy = transfer.easy.get();
    const auto totalTimeout = request.totalTimeout.value_or(_options.totalTimeout);
    // Lets Collect get from a finished easy handle back to its Transfer.
    _curl.easySetopt(easy, CURLOPT_PRIVATE, &transfer);
    _curl.easySetopt(easy, CURLOPT_URL, request.url.c_str());
    _curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    _curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    _curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.connectTimeout.count()));
    // Covers the whole transfer, connecting and redirects included; the request's own value wins
    // over the client's.
    _curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
    // Works on a length the server announces; a body sent without one is caught by OnBody instead.
    _curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
#if LIBCURL_VERSION_NUM >= 0x075500
    // A redirect may only go where the original scheme promised at least as much: https stays
    // https, http may move up to https, and nothing leads to a local file. A libcurl older than
    // these headers would ignore the limits; then nothing is sent.
    if (_curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") != CURLE_OK ||
        _curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, isHttps ? "https" : "http,https") != CURLE_OK) {
        return std::string("this libcurl cannot limit the protocols of a transfer; it needs version 7.85 or later");
    }
#else
    // Headers before 7.85 offer the same limits as bit masks, not as lists of names.
    _curl.easySetopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE));
    _curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS, isHttps ? static_cast<long>(CURLPROTO_HTTPS) : static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // When redirects are not followed, the 3xx reply itself is the result, with its status and
    // headers.
    const bool follow = request.redirects == HttpRedirects::Follow && !transfer.isFile;
    _curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    _curl.easySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(_options.maxRedirects));
    _curl.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host that was asked for.
    _curl.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_options.caFile.empty())
        _curl.easySetopt(easy, CURLOPT_CAINFO, _options.caFile.c_str());
    if (!_options.userAgent.empty())
        _curl.easySetopt(easy, CURLOPT_USERAGENT, _options.userAgent.c_str());
    _curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    _curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    _curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    _curl.easySetopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (transfer.headerList)
        _curl.easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headerList.get());

    return std::nullopt;
}

// Runs once requestBody has its final content, since libcurl is given its address and makes no
// copy.
void CurlHttpClient::SetMethod(Transfer& transfer, const HttpRequest& request)
{
    CURL* easy = transfer.easy.get();
    switch (request.method) {
    case HttpMethod::Get:
        _curl.easySetopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Post:
    case HttpMethod::Put:
        _curl.easySetopt(easy, CURLOPT_POST, 1L);
        _curl.easySetopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.data());
        // The explicit size lets a body contain NUL bytes and makes an empty one a request of
        // length 0, where libcurl would otherwise measure the text with strlen.
        _curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
        // PUT is sent as a POST with another method word, so both share the body handling above.
        if (request.method == HttpMethod::Put)
            _curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case HttpMethod::Delete:
        _curl.easySetopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

}

CurlHttpClient::RequestId CurlHttpClient::Send(HttpRequest request, Callback onComplete)
{
    // Ids start at 1 and are used up by failed requests too, so the caller can cancel either kind.
    const RequestId id = ++_nextId;
    // Asked for before the checks, so that a request failing below also gets a frame in which its
    // callback is delivered.
    _scene.RequestFrameAfterRealtime(PollSeconds);
    const std::string_view url = request.url;
    const bool isHttps = StartsWithNoCase(url, "https://");
    const bool isHttp = StartsWithNoCase(url, "http://");
    const bool isFile = StartsWithNoCase(url, "file://");
    if (!isHttps && !isHttp && !isFile) {
        FailLater(id, std::move(onComplete), HttpFailure::InvalidRequest, "only http, https and file addresses are allowed");
        return id;
    }
    if (HasLineBreakOrNul(url)) {
        FailLater(id, std::move(onComplete), HttpFailure::InvalidRequest, "the address holds a line break");
        return id;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    // From here on the transfer owns the callback, so the failures below take it back from there;
    // returning early destroys the transfer with its easy handle and header list.
    transfer->callback = std::move(onComplete);
    transfer->requestBody = std::move(request.body);
    transfer->maxBytes = request.maxResponseBytes.value_or(_options.maxResponseBytes);
    transfer->isFile = isFile;
    transfer->easy.reset(_curl.easyInit());
    CURL* easy = transfer->easy.get();
    if (!easy) {
        FailLater(id, std::move(transfer->callback), HttpFailure::Other, "libcurl could not create a transfer");
        return id;
    }

    if (const auto problem = AddHeaders(*transfer, request)) {
        FailLater(id, std::move(transfer->callback), problem->first, problem->second);
        return id;
    }
    if (const auto problem = SetOptions(*transfer, request, isHttps)) {
        FailLater(id, std::move(transfer->callback), HttpFailure::Other, *problem);
        return id;
    }
    SetMethod(*transfer, request);

    // This only files the transfer with libcurl; data starts to move at the next Poll.
    if (_curl.multiAddHandle(static_cast<CURLM*>(_multi.get()), easy) != CURLM_OK) {
        FailLater(id, std::move(transfer->callback), HttpFailure::Other, "libcurl refused the transfer");
        return id;
    }
    _transfers.emplace(id, std::move(transfer));
    return id;
}

// True means the callback was discarded and will not run. A request whose callback is running or
// has run is in neither container, so a callback that cancels its own id gets false.
bool CurlHttpClient::Cancel(RequestId id)
{
    if (auto it = _transfers.find(id); it != _transfers.end()) {
        // Erasing the entry cleans up the easy handle, which must have left the multi handle by
        // then.
        _curl.multiRemoveHandle(_multi.get(), it->second->easy.get());
        _transfers.erase(it);
        return true;
    }
    for (auto it = _finished.begin(); it != _finished.end(); ++it) {
        if (it->id == id) {
            _finished.erase(it);
            return true;
        }
    }
    return false;
}

// Queues a failure as if the request had run, so the caller hears of it from Poll, after Send has
// returned the id. It counts as pending until then.
void CurlHttpClient::FailLater(RequestId id, Callback callback, HttpFailure failure, std::string error)
{
    HttpResponse response;
    response.failure = failure;
    response.error = std::move(error);
    _finished.push_back({id, std::move(callback), std::move(response)});
}

void CurlHttpClient::Poll()
{
    // A callback that calls Poll ends here; otherwise deliveries would nest inside each other.
    if (_polling)
        return;
    _polling = true;
    Collect();
    // libcurl's sockets do not wake an idle frame loop; a transfer under way is looked at often.
    if (!_transfers.empty())
        _scene.RequestFrameAfterRealtime(PollSeconds);

    // Each callback may cancel other requests, send new ones (delivered by a later poll) or
    // destroy this client; so take one at a time and look again after each.
    const std::weak_ptr<char> alive = Token();
    while (!_finished.empty()) {
        // Moved out and removed before the call, so the callback may change the queue, or destroy
        // it with the client, while its own response stays alive on this stack.
        Finished next = std::move(_finished.front());
        _finished.pop_front();
        if (!next.callback)
            continue;
        try {
            next.callback(next.response);
        } catch (...) {
            // Without this reset, every later Poll would return at once. The requests not yet
            // delivered stay queued for the next one.
            if (!alive.expired())
                _polling = false;
            throw;
        }
        // The client is gone, so not even _polling may be touched.
        if (alive.expired())
            return;
    }
    _polling = false;
}

// Moves all transfers on without waiting, then reads libcurl's messages until none is left. It
// runs no callbacks.
void CurlHttpClient::Collect()
{
    CURLM* multi = static_cast<CURLM*>(_multi.get());
    int running = 0;
    _curl.multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* message = _curl.multiInfoRead(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Handle and result are copied out first, because removing the handle makes the message
        // invalid.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        Transfer* transfer = nullptr;
        _curl.easyGetinfo(easy, CURLINFO_PRIVATE, &transfer);
        // Has to come before Complete, which destroys the easy handle.
        _curl.multiRemoveHandle(multi, easy);
        if (transfer)
            Complete(*transfer, code);
    }
}

// Turns an ended transfer into an entry of _finished. An HTTP error status such as 404 is not a
// failure here: failure stays None and the caller reads the status.
void CurlHttpClient::Complete(Transfer& transfer, int result)
{
    const auto code = static_cast<CURLcode>(result);
    HttpResponse response = std::move(transfer.response);
    response.failure = FailureOf(code, transfer.tooLarge || transfer.headersTooLarge);
    if (response.failure == HttpFailure::None) {
        long status = 0;
        _curl.easyGetinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // A local file has no status; a read that worked counts as 200 so callers need one test.
        response.status = transfer.isFile && status == 0 ? 200 : status;
    } else {
        // A failed request hands over no partial data, even if some of the body had arrived.
        response.body.clear();
        response.headers.clear();
        // Tested first because FailureOf reports TooLarge for headers as well, and the text below
        // would name the body's limit.
        if (transfer.headersTooLarge)
            response.error = "the response headers are larger than the limit of " + std::to_string(MaxHeaderBytes) + " bytes";
        else if (response.failure == HttpFailure::TooLarge)
            response.error = "the response is larger than the limit of " + std::to_string(transfer.maxBytes) + " bytes";
        else if (transfer.errorText[0] != '\0')
            response.error = transfer.errorText;
        else
            response.error = _curl.easyStrerror(code);
    }

    auto it = _transfers.find(transfer.id);
    // Everything needed is moved out before the erase, which destroys the object that `transfer`
    // refers to.
    Finished finished{transfer.id, std::move(transfer.callback), std::move(response)};
    if (it != _transfers.end())
        _transfers.erase(it);
    _finished.push_back(std::move(finished));
}

}  // namespace Engine
