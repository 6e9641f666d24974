#pragma once
// The asset loader of a game with an assets service: `<base URL>/<key>.json` over http(s) or from
// a file:// folder, and files that remote documents refer to (pictures) by their path relative to
// the same base.
//
// Each document is checked before anyone sees it: a data asset must be one JSON object within the
// size limit; a file must pass the caller's check (PngCheck for pictures). What passes is kept as
// the last good copy in the cache folder (see RemoteCache) with its ETag; the next load sends
// If-None-Match, and a 304 answer is served from the cache without downloading again. When the
// service fails (no connection, a timeout, an HTTP error, a document that fails its check) the
// cached copy from the same address is delivered instead, and one warning says what happened;
// with no usable copy the load completes with nothing.
//
// Keys and paths are checked before they become addresses or file names: only [A-Za-z0-9_.-]
// (and '/' between segments of a path), no "..", nothing starting with a dot. A bad one completes
// with nothing on the next frame and logs an error.
//
// The loader must be destroyed before its HttpClient; destroying it cancels its requests, and no
// callback of it runs afterwards.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Remote/AssetLoader.h"
#include "engine/Remote/HttpClient.h"
#include "engine/Remote/RemoteCache.h"

namespace Engine {

class Scene;

class HttpAssetLoader final : public AssetLoader {
public:
    struct Options {
        // http://, https:// or file:// (`--assets-url`); a trailing '/' is ignored.
        std::string baseUrl;
        // Usually `<data directory>/cache/assets`; empty keeps no copies.
        std::filesystem::path cacheFolder;
        std::size_t maxAssetBytes = 4 * 1024 * 1024;
        std::size_t maxBinaryBytes = 4 * 1024 * 1024;
    };

    static constexpr std::size_t MaxKeyLength = 100;

    // Throws std::invalid_argument when the base URL is empty or not http, https or file.
    HttpAssetLoader(Scene& scene, HttpClient& http, Options options);
    ~HttpAssetLoader() override;
    HttpAssetLoader(const HttpAssetLoader&) = delete;
    HttpAssetLoader& operator=(const HttpAssetLoader&) = delete;

    void Load(std::string_view key, Callback onComplete) override;
    bool LoadBinary(std::string_view relativePath, BinaryCallback onComplete, BinaryCheck check) override;
    std::string LastFileFailure() const override { return _lastFileFailure; }

    static bool IsValidKey(std::string_view key);
    static bool IsValidRelativePath(std::string_view path);

    const std::string& BaseUrl() const { return _baseUrl; }

private:
    struct Fetch {
        std::string what;       // "asset 'PuzzleWordList'", for log lines
        std::string url;
        std::string cacheName;
        std::size_t maxBytes = 0;
        BinaryCheck check;      // empty result: acceptable
        Callback deliver;
        bool file = false;      // a file of LoadBinary: its caller reports the failures
    };

    void Start(Fetch fetch);
    void OnResponse(HttpClient::RequestId id, Fetch& fetch, const std::optional<RemoteCache::Entry>& cached,
                    bool revalidating, const HttpResponse& response);
    void FailLater(std::string line, Callback deliver);

    Scene& _scene;
    HttpClient& _http;
    std::string _baseUrl;
    RemoteCache _cache;
    std::size_t _maxAssetBytes;
    std::size_t _maxBinaryBytes;
    std::vector<HttpClient::RequestId> _requests;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
    std::string _lastFileFailure;
};

}  // namespace Engine
