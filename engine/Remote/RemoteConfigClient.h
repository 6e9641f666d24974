#pragma once
// The remote configuration service: one JSON document at a configuration address, a flat object
// whose members are the entries ("maxTries": 6, "latestVersion": "1.2"), each a number, a string or
// a boolean. The game reads entries through typed getters with defaults, so a missing entry, or
// one of another type, simply leaves the game's default in force.
//
// Start-up: the last good document fetched from the same address is read from the cache folder
// and held as the applied values in the constructor, so a fetch that fails or answers 304 still
// has the values of the last session that was online. Whoever reads them decides when they take
// effect (the game's entries keep their defaults until a fetch has completed). Fetch asks the
// server, with If-None-Match when the cached copy has an ETag; a 304 keeps what is applied.
//
// A document is taken whole or not at all: one that is not a JSON object, is over the size limit,
// has too many entries, or holds anything but numbers, strings and booleans (nested objects,
// arrays, null) is refused with one error line and the current values stay. Every fetch, whatever
// its outcome, raises OnFetchCompleted once, on the main thread.
//
// Signing in: a plain document needs no account, so there is no sign-in step; IsSignedIn is
// always true and a caller's "sign in anonymously" is a no-op. Reachability is the outcome of the
// last request (any HTTP answer counts as reachable); it is true until a request has failed.
//
// Must be destroyed before its HttpClient; destroying it cancels a fetch still running.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"
#include "engine/Remote/HttpClient.h"
#include "engine/Remote/RemoteCache.h"
#include "engine/Core/Handle.h"

namespace Engine {

class Scene;

class RemoteConfigClient : private Lifetime {
public:
    struct Options {
        // http://, https:// or file://; empty means no service.
        std::string url;
        // How the player sets the address on this platform, named by the warning when none is set.
        std::string settingName;
        // Usually `<data directory>/cache/config`; empty keeps no copy.
        std::filesystem::path cacheFolder;
        std::size_t maxDocumentBytes = 64 * 1024;
        std::size_t maxEntries = 256;
        std::size_t maxKeyLength = 128;
        std::size_t maxStringLength = 4096;
    };

    enum class FetchOutcome {
        Updated,        // a new document was applied
        Unchanged,      // the server answered 304; the applied values stand
        Failed,         // no usable answer; the applied values stand
        NotConfigured,  // no configuration address is set
    };
    struct FetchResult {
        FetchOutcome outcome = FetchOutcome::Failed;
        // Why the fetch failed, as logged; empty otherwise.
        std::string problem;
    };

    using Values = std::map<std::string, nlohmann::json, std::less<>>;

    static constexpr std::string_view CacheName = "remote-config.json";

    RemoteConfigClient(Scene& scene, HttpClient& http, Options options);
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    bool IsSignedIn() const { return true; }
    bool IsReachable() const { return _reachable; }

    // Starts a fetch; OnFetchCompleted follows in a later frame. False (and nothing raised) while
    // a fetch is already running.
    bool Fetch();
    bool IsFetching() const { return _request != 0; }

    bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
    // An integer that fits 32 bits; anything else yields the default.
    int GetInt(std::string_view key, int defaultValue) const;
    // Any number that fits a float.
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    const Values& AppliedValues() const { return _values; }

    // The entries of `text`, or nothing with `problem` saying why the document is refused.
    static std::optional<Values> ParseDocument(std::string_view text, const Options& limits, std::string& problem);

    // Raised after every fetch. Handlers may destroy the client.
    Event<const FetchResult&> OnFetchCompleted;

private:
    void OnResponse(const HttpResponse& response);
    void Complete(FetchResult result);

    Scene& _scene;
    HttpClient& _http;
    Options _options;
    RemoteCache _cache;
    Values _values;
    // The ETag of the applied document, when it came from the configured address.
    std::string _etag;
    HttpClient::RequestId _request = 0;
    bool _reachable = true;
    bool _warnedNotConfigured = false;
};

}  // namespace Engine
