/*
 * Turns a key or a relative path into a Fetch, a record of what to request, how to judge the
 * answer and whom to tell, and runs both kinds through one route. Start reads the cached copy,
 * keeps it if it came from the same address, and sends the request with that copy's ETag.
 * OnResponse then chooses between the new body, the cached one and nothing. Names that fail
 * validation leave this route early and complete through FailLater. The ids in _requests tie the
 * halves together: Start adds one, OnResponse removes it, and the destructor cancels what is left.
 */
#include "engine/Remote/HttpAssetLoader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Core/LogText.h"
#include "engine/Core/Scene.h"
#include "engine/Remote/JsonReader.h"

namespace Engine {
namespace {

std::string FailureText(const HttpResponse& response)
{
    if (!response.Received())
        return response.error;
    return "HTTP " + std::to_string(response.status);
}

}  // namespace

HttpAssetLoader::HttpAssetLoader(Scene& scene, HttpClient& http, Options options)
    : _scene(scene),
      _http(http),
      _baseUrl(std::move(options.baseUrl)),
      _cache(std::move(options.cacheFolder)),
      _maxAssetBytes(options.maxAssetBytes),
      _maxBinaryBytes(options.maxBinaryBytes)
{
    while (!_baseUrl.empty() && _baseUrl.back() == '/')
        _baseUrl.pop_back();
    if (!StartsWithNoCase(_baseUrl, "http://") && !StartsWithNoCase(_baseUrl, "https://") &&
        !StartsWithNoCase(_baseUrl, "file://"))
        throw std::invalid_argument("the assets address must start with http://, https:// or file://");
}

HttpAssetLoader::~HttpAssetLoader()
{
    // The callbacks given to Send hold a plain this pointer, so a request left running would call
    // into a destroyed loader.
    for (const auto id : _requests)
        _http.Cancel(id);
}

bool HttpAssetLoader::IsValidKey(std::string_view key)
{
    // The name is tested with its ".json" ending because that is the name the cache stores.
    // Barring '/' keeps assets at the top of the cache folder, apart from the "files/" subfolder.
    return !key.empty() && key.size() <= MaxKeyLength && key.find('/') == std::string_view::npos &&
           key.find("..") == std::string_view::npos && RemoteCache::IsSafeName(std::string(key) + ".json");
}

// A path may have 194 characters at most: 194 + 6 = 200, the cache's limit.
bool HttpAssetLoader::IsValidRelativePath(std::string_view path)
{
    // Room for the "files/" folder of the cache.
    return path.size() + 6 <= RemoteCache::MaxNameLength && path.find("..") == std::string_view::npos &&
           RemoteCache::IsSafeName(path);
}

void HttpAssetLoader::Load(std::string_view key, Callback onComplete)
{
    if (!IsValidKey(key)) {
        FailLater("refused to load an asset with the key '" + std::string(key.substr(0, MaxKeyLength)) +
                      "': keys are letters, digits, '_', '-' and '.', without '..'",
                  std::move(onComplete));
        return;
    }
    const std::size_t maxBytes = _maxAssetBytes;
    Fetch fetch;
    fetch.what = "asset '" + std::string(key) + "'";
    fetch.url = _baseUrl + "/" + std::string(key) + ".json";
    fetch.cacheName = std::string(key) + ".json";
    fetch.maxBytes = maxBytes;
    // The limit is captured by value, so the check needs nothing from the loader. The parsed value
    // is dropped: parsing serves as a verdict, and the caller gets the original text. 64 is the
    // nesting limit.
    fetch.check = [maxBytes](std::string_view text) -> std::string {
        std::string problem;
        if (!JsonReader::ParseObject(text, {maxBytes, 64}, problem))
            return problem;
        return {};
    };
    fetch.deliver = std::move(onComplete);
    Start(std::move(fetch));
}

bool HttpAssetLoader::LoadBinary(std::string_view relativePath, BinaryCallback onComplete, BinaryCheck check)
{
    if (!IsValidRelativePath(relativePath)) {
        FailLater("refused to load the file '" + std::string(relativePath.substr(0, RemoteCache::MaxNameLength)) +
                      "': paths are segments of letters, digits, '_', '-' and '.' joined by '/', without '..'",
                  std::move(onComplete));
        // True here too: the refusal reaches the caller through its callback.
        return true;
    }
    Fetch fetch;
    fetch.what = "file '" + std::string(relativePath) + "'";
    fetch.url = _baseUrl + "/" + std::string(relativePath);
    // The prefix keeps a file named "a.json" from overwriting the cached copy of the asset with
    // the key "a".
    fetch.cacheName = "files/" + std::string(relativePath);
    fetch.maxBytes = _maxBinaryBytes;
    fetch.check = std::move(check);
    fetch.deliver = std::move(onComplete);
    fetch.file = true;
    Start(std::move(fetch));
    return true;
}

void HttpAssetLoader::FailLater(std::string line, Callback deliver)
{
    _scene.Log(LogSeverity::Error, "HttpAssetLoader", line);
    // Deferred so that the callback does not run inside Load or LoadBinary, and skipped if the
    // token has expired by then.
    _scene.Defer([alive = Token(), deliver = std::move(deliver)] {
        if (!alive.expired() && deliver)
            deliver(std::nullopt);
    });
}

void HttpAssetLoader::Start(Fetch fetch)
{
    std::string problem;
    std::optional<RemoteCache::Entry> cached = _cache.Read(fetch.cacheName, fetch.maxBytes, problem);
    if (!problem.empty())
        _scene.Log(LogSeverity::Warning, "HttpAssetLoader", problem);
    // A copy from another address is someone else's document: neither sent as a validator nor
    // used as a fallback.
    if (cached && cached->url != fetch.url)
        cached.reset();

    HttpRequest request;
    request.url = fetch.url;
    request.maxResponseBytes = fetch.maxBytes;
    // A copy without an ETag cannot be revalidated but still travels along as the fallback. The
    // flag is computed here because cached is moved into the callback below.
    const bool revalidating = cached && !cached->etag.empty();
    if (revalidating)
        request.headers.emplace_back("If-None-Match", cached->etag);

    // The id is known only after Send returns; the callback cannot run before that.
    auto id = std::make_shared<HttpClient::RequestId>(0);
    *id = _http.Send(std::move(request),
                     [this, id, fetch = std::move(fetch), cached = std::move(cached), revalidating](const HttpResponse& response) mutable {
                         OnResponse(*id, fetch, cached, revalidating, response);
                     });
    _requests.push_back(*id);
}

void HttpAssetLoader::OnResponse(HttpClient::RequestId id, Fetch& fetch, const std::optional<RemoteCache::Entry>& cached,
                                 bool revalidating, const HttpResponse& response)
{
    // Done before the callback runs, so a loader destroyed by its own callback does not try to
    // cancel a finished request.
    _requests.erase(std::remove(_requests.begin(), _requests.end(), id), _requests.end());
    Callback deliver = std::move(fetch.deliver);
    auto checked = [&fetch](std::string_view body) { return fetch.check ? fetch.check(body) : std::string(); };

    std::string failure;
    bool cachedRefused = false;
    // revalidating implies that cached holds an entry. A 304 that was not asked for falls to the
    // last branch and is reported as "HTTP 304".
    if (response.Received() && response.status == 304 && revalidating) {
        std::string problem = checked(cached->body);
        if (problem.empty()) {
            if (deliver)
                deliver(cached->body);
            return;
        }
        cachedRefused = true;
        failure = "the server says it is unchanged, but the cached copy is refused (" + problem + ")";
    } else if (response.Received() && response.status == 200) {
        // The cache is written after the check passes, so a refused body leaves the last good copy
        // in place for the fallback below.
        std::string problem = checked(response.body);
        if (problem.empty()) {
            const auto etag = response.Header("etag").value_or("");
            // With an ETag that cannot be stored, the body is still cached as a fallback, but the
            // next load sends no If-None-Match and downloads it in full.
            const std::string storedEtag = RemoteCache::IsStorableEtag(etag) ? etag : std::string();
            if (auto written = _cache.Write(fetch.cacheName, {response.body, storedEtag, fetch.url}); !written.empty())
                _scene.Log(LogSeverity::Warning, "HttpAssetLoader", fetch.what + " is not cached: " + written);
            if (deliver)
                deliver(response.body);
            return;
        }
        failure = "refused: " + problem;
    } else {
        failure = FailureText(response);
    }

    // The address may hold a key from a fetched document.
    const std::string where = LogText::Sanitize(fetch.what) + " (" + LogText::Sanitize(fetch.url, 300) + "): " + failure;
    // Reached after a failed request, a status such as 503 or a refused 200 body. A copy already
    // refused in the 304 branch is not tried again.
    if (cached && !cachedRefused) {
        if (checked(cached->body).empty()) {
            if (fetch.file)
                _lastFileFailure = where + "; the cached copy is in use";
            else
                _scene.Log(LogSeverity::Warning, "HttpAssetLoader", where + "; using the cached copy");
            if (deliver)
                deliver(cached->body);
            return;
        }
        cachedRefused = true;
    }
    // If a refused copy stayed, its ETag could bring another 304 on the next load and the same
    // refusal again.
    if (cachedRefused)
        _cache.Remove(fetch.cacheName);
    // Recorded before the callback runs, so the callback can read it through LastFileFailure.
    if (fetch.file)
        _lastFileFailure = where;
    else
        _scene.Log(LogSeverity::Warning, "HttpAssetLoader", where + "; no cached copy to fall back on");
    if (deliver)
        deliver(std::nullopt);
}

}  // namespace Engine
