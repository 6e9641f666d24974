/*
 * Holds a flat table of configuration values that the getters read by key, each falling back to
 * the caller's default. The constructor fills the table from the cached document, so values from
 * an earlier run are there before the first fetch. Fetch sends one request at a time, and
 * OnResponse either replaces the whole table or leaves it as it was. Both sources pass through
 * ParseDocument, so a cached copy has to meet the same limits as a new one. _values and _etag
 * describe the same document and have to change together. Each fetch that is accepted reports its
 * result through Complete.
 */
#include "engine/Remote/RemoteConfigClient.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Core/Scene.h"
#include "engine/Remote/JsonReader.h"
#include "engine/Core/LogText.h"

namespace Engine {

RemoteConfigClient::RemoteConfigClient(Scene& scene, HttpClient& http, Options options)
    : _scene(scene), _http(http), _options(std::move(options)), _cache(_options.cacheFolder)
{
    // With no address the cache is not read either, so the getters return their defaults.
    if (_options.url.empty())
        return;
    std::string problem;
    auto cached = _cache.Read(CacheName, _options.maxDocumentBytes, problem);
    if (!problem.empty())
        _scene.Log(LogSeverity::Warning, "RemoteConfigClient", "configuration: " + problem);
    // A copy fetched from another address belongs to another deployment.
    if (!cached || cached->url != _options.url)
        return;
    // Checked again because the limits in the options may be tighter now than when the copy was
    // stored.
    auto values = ParseDocument(cached->body, _options, problem);
    if (!values) {
        _cache.Remove(CacheName);
        _scene.Log(LogSeverity::Warning, "RemoteConfigClient", "configuration: the cached copy was discarded: " + problem);
        return;
    }
    _values = std::move(*values);
    // Set after the values are in place: a 304 to this ETag means "keep what you have", which
    // needs the matching table in memory.
    _etag = cached->etag;
}

RemoteConfigClient::~RemoteConfigClient()
{
    // Zero means that no request is running, as Send never returns 0. The callback holds a plain
    // this pointer, so a running request must not outlive the client.
    if (_request != 0)
        _http.Cancel(_request);
}

// Accepts or refuses the document as a whole: one bad entry discards the rest, so a table is never
// half filled. An empty object passes and gives an empty table. On refusal `problem` holds the
// reason.
std::optional<RemoteConfigClient::Values> RemoteConfigClient::ParseDocument(std::string_view text, const Options& limits,
                                                                            std::string& problem)
{
    const auto document = JsonReader::ParseObject(text, {limits.maxDocumentBytes, 8}, problem);
    if (!document)
        return std::nullopt;
    if (document->size() > limits.maxEntries) {
        problem = "it has " + std::to_string(document->size()) + " entries, more than " + std::to_string(limits.maxEntries);
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document->items()) {
        if (key.empty() || key.size() > limits.maxKeyLength) {
            problem = "an entry's key is empty or longer than " + std::to_string(limits.maxKeyLength) + " characters";
            return std::nullopt;
        }
        // The key comes from outside, so it is sanitized and cut to 64 bytes before it goes into a
        // message.
        const std::string shownKey = std::string("'").append(LogText::Sanitize(key, 64)).append("'");
        if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > limits.maxStringLength) {
                problem = "the entry " + shownKey + " is longer than " + std::to_string(limits.maxStringLength) + " characters";
                return std::nullopt;
            }
        } else if (!value.is_number() && !value.is_boolean()) {
            const char* kind = value.is_object() ? "an object" : value.is_array() ? "an array" : value.is_null() ? "null" : "binary";
            problem = "the entry " + shownKey + " is " + kind + "; entries are numbers, strings or booleans";
            return std::nullopt;
        }
        values.emplace(key, value);
    }
    return values;
}

// False means that a request is already running and this call starts nothing. True means that a
// completion will follow, even when no address is set.
bool RemoteConfigClient::Fetch()
{
    if (_request != 0)
        return false;
    if (_options.url.empty()) {
        if (!_warnedNotConfigured)
            _scene.Log(LogSeverity::Warning, "RemoteConfigClient", "no configuration service set" +
                                                 (_options.settingName.empty() ? "" : " (" + _options.settingName + ")") +
                                                 "; the built-in defaults stay");
        _warnedNotConfigured = true;
        // Completes on a later turn, as a real request would, so handlers do not run inside Fetch.
        _scene.Defer([this, alive = Token()] {
            if (!alive.expired())
                Complete({FetchOutcome::NotConfigured, {}});
        });
        return true;
    }
    HttpRequest request;
    request.url = _options.url;
    request.maxResponseBytes = _options.maxDocumentBytes;
    if (!_etag.empty())
        request.headers.emplace_back("If-None-Match", _etag);
    // Send does not run the callback before it returns, so this assignment cannot overwrite the
    // reset to 0 in OnResponse.
    _request = _http.Send(std::move(request), [this](const HttpResponse& response) { OnResponse(response); });
    return true;
}

void RemoteConfigClient::OnResponse(const HttpResponse& response)
{
    // Cleared first, so that a completion handler can call Fetch again at once.
    _request = 0;
    // Any answer counts as reachable, even an HTTP 500 or a document that is refused below.
    _reachable = response.Received();
    const std::string source = "configuration from " + _options.url;

    // Without an ETag no condition was sent, so a 304 is then treated as a failure by the next
    // test.
    if (response.Received() && response.status == 304 && !_etag.empty()) {
        Complete({FetchOutcome::Unchanged, {}});
        return;
    }
    if (!response.Received() || response.status != 200) {
        const std::string problem = response.Received() ? "HTTP " + std::to_string(response.status) : response.error;
        _scene.Log(LogSeverity::Warning, "RemoteConfigClient", source + ": " + problem + "; the current values stay");
        Complete({FetchOutcome::Failed, problem});
        return;
    }
    std::string problem;
    // Parsed into a local, so a refused document leaves both the table and the ETag of the
    // previous one untouched.
    auto values = ParseDocument(response.body, _options, problem);
    if (!values) {
        _scene.Log(LogSeverity::Error, "RemoteConfigClient", source + " refused: " + problem + "; the current values stay");
        Complete({FetchOutcome::Failed, "refused: " + problem});
        return;
    }
    // A replacement, not a merge: a key missing from the new document goes back to the caller's
    // default.
    _values = std::move(*values);
    const auto etag = response.Header("etag").value_or("");
    // An ETag that cannot be stored becomes empty. Keeping the old one would let a later 304 vouch
    // for values that are no longer held.
    _etag = RemoteCache::IsStorableEtag(etag) ? etag : std::string();
    // A failed write costs just the copy on disk; the new values are in use and the fetch still
    // counts as Updated.
    if (auto written = _cache.Write(CacheName, {response.body, _etag, _options.url}); !written.empty())
        _scene.Log(LogSeverity::Warning, "RemoteConfigClient", "configuration is not cached: " + written);
    Complete({FetchOutcome::Updated, {}});
}

void RemoteConfigClient::Complete(FetchResult result)
{
    // Last: a handler may destroy this client.
    OnFetchCompleted.Raise(result);
}

int RemoteConfigClient::GetInt(std::string_view key, int defaultValue) const
{
    const auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const auto& value = it->second;
    // Tested first because is_number_integer is also true for unsigned values. 3000000000 is above
    // the int maximum of 2147483647 and gives the default instead of wrapping; -5 goes to the
    // signed branch. A number written as 5.0 is neither and gives the default.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number) : defaultValue;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max() ? static_cast<int>(number)
                                                                                                      : defaultValue;
    }
    return defaultValue;
}

float RemoteConfigClient::GetFloat(std::string_view key, float defaultValue) const
{
    const auto it = _values.find(key);
    if (it == _values.end() || !it->second.is_number())
        return defaultValue;
    const double number = it->second.get<double>();
    // The range is tested as a double because converting a value too large for float is undefined.
    // 1e39 is beyond the float maximum of about 3.4e38 and gives the default. Whole numbers are
    // accepted, so 3 reads as 3.0.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        return defaultValue;
    return static_cast<float>(number);
}

std::string RemoteConfigClient::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto it = _values.find(key);
    // Numbers and booleans are not turned into text; they give the default.
    if (it == _values.end() || !it->second.is_string())
        return std::string(defaultValue);
    return it->second.get<std::string>();
}

bool RemoteConfigClient::GetBool(std::string_view key, bool defaultValue) const
{
    const auto it = _values.find(key);
    // Nothing is converted: 1 and "true" both give the default.
    if (it == _values.end() || !it->second.is_boolean())
        return defaultValue;
    return it->second.get<bool>();
}

}  // namespace Engine
