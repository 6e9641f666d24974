// The remote configuration document: the engine's gate (RemoteConfigClient::ParseDocument, also
// what the client applies from its cached copy at start-up), the game's gate and typed getters
// (RemoteConfigValues), and the designer defaults read through the same gate
// (RemoteConfigDefaults), with the version text they check.
//
// What must hold: a document the engine accepts is a bounded flat object of numbers, strings and
// booleans; the game accepts it too, and both sides answer every key alike. The client applies
// a cached copy exactly when the gate accepts it and drops the copy otherwise. The defaults never
// throw and always come out usable: at least one try, 0 <= min < max, and a version the version
// check can read (two to four numbers that fit an int).

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Remote/HttpClient.h"
#include "engine/Remote/RemoteCache.h"
#include "engine/Remote/RemoteConfigClient.h"
#include "engine/Remote/Sha256.h"
#include "game/Config/RemoteConfigDefaults.h"
#include "game/Config/RemoteConfigValues.h"
#include "support/FakePlatform.h"
#include "support/FuzzSupport.h"

using Engine::RemoteConfigClient;
using Keyloom::Config::RemoteConfigDefaults;
using Keyloom::Config::RemoteConfigValues;
using Keyloom::Fuzz::Require;

namespace {

constexpr const char* Url = "https://config.invalid/keyloom.json";

// Takes requests and never answers: only the cached copy is under test here.
class SilentHttp final : public Engine::HttpClient {
public:
    RequestId Send(Engine::HttpRequest, Callback) override { return ++_last; }
    bool Cancel(RequestId) override { return false; }
    std::size_t PendingRequests() const override { return 0; }

private:
    RequestId _last = 0;
};

struct World {
    Engine::Testing::FakePlatform platform{Engine::Testing::FakePlatform::Record::Nothing};
    Engine::ScopedServices services{nullptr, &platform};
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    SilentHttp http;
    std::filesystem::path cache;

    World()
    {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        cache = base / ("keyloom-fuzz-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(cache);
    }
    ~World() { std::filesystem::remove_all(cache); }
};

World& TheWorld()
{
    static World world;
    return world;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Both gates say the same about every key, for a few defaults of each type.
void CompareGetters(const RemoteConfigClient::Values& values, const RemoteConfigValues& game, const RemoteConfigClient& client)
{
    for (const auto& [key, value] : values) {
        Require(game.HasKey(key), "the game sees every key the engine accepted");
        for (const std::int32_t fallback : {0, -1, 6})
            Require(game.GetInt(key, fallback) == client.GetInt(key, fallback), "integers read alike");
        for (const bool fallback : {false, true})
            Require(game.GetBool(key, fallback) == client.GetBool(key, fallback), "booleans read alike");
        Require(game.GetString(key, "-") == client.GetString(key, "-"), "texts read alike");
        (void)client.GetFloat(key, 1.5f);
        (void)value;
    }
}

void CheckEngineGate(std::string_view text)
{
    World& world = TheWorld();
    const RemoteConfigClient::Options options{.url = Url, .cacheFolder = world.cache};
    std::string problem;
    const auto values = RemoteConfigClient::ParseDocument(text, options, problem);
    if (!values) {
        Require(!problem.empty(), "a refused document says why");
    } else {
        Require(values->size() <= options.maxEntries, "the entry count is limited");
        for (const auto& [key, value] : *values) {
            Require(!key.empty() && key.size() <= options.maxKeyLength, "a key is 1 to maxKeyLength bytes");
            Require(value.is_number() || value.is_boolean() ||
                        (value.is_string() && value.get_ref<const std::string&>().size() <= options.maxStringLength),
                    "entries are numbers, booleans or bounded strings");
        }
    }

    // The cached copy, as the client finds it at start-up.
    const std::string body(text);
    const nlohmann::json record = {{"size", body.size()}, {"sha256", Engine::Sha256::Hex(body)}, {"etag", ""}, {"url", Url}};
    WriteFile(world.cache / RemoteConfigClient::CacheName, body);
    WriteFile(world.cache / (std::string(RemoteConfigClient::CacheName) + std::string(Engine::RemoteCache::RecordSuffix)),
              record.dump());
    const RemoteConfigClient client(world.scene, world.http, options);
    const bool kept = std::filesystem::exists(world.cache / RemoteConfigClient::CacheName);
    if (!values) {
        Require(client.AppliedValues().empty(), "a refused cached copy is not applied");
        Require(!kept, "a refused cached copy is dropped");
        return;
    }
    Require(client.AppliedValues() == *values, "an accepted cached copy is applied whole");
    Require(kept, "an accepted cached copy is kept");

    RemoteConfigValues game;
    try {
        game = RemoteConfigValues::FromJson(text);
    } catch (const std::invalid_argument&) {
        Require(false, "the game accepts what the engine accepts");
    }
    Require(game.Count() == values->size(), "the game sees as many keys as the engine");
    CompareGetters(*values, game, client);

    // The values as the game's configuration service hands them on.
    nlohmann::json handedOn = nlohmann::json::object();
    for (const auto& [key, value] : *values)
        handedOn[key] = value;
    CompareGetters(*values, RemoteConfigValues(handedOn), client);
}

void CheckGameGate(std::string_view text)
{
    RemoteConfigValues values;
    try {
        values = RemoteConfigValues::FromJson(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    Require(values.Json().is_object(), "the configuration is an object");
    for (const auto& [key, value] : values.Json().items()) {
        (void)values.GetBool(key, false);
        (void)values.GetInt(key, 0);
        (void)values.GetString(key, "");
        (void)value;
    }
}

void CheckVersionText(std::string_view text)
{
    if (!RemoteConfigDefaults::IsVersionText(text))
        return;
    int components = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        int number = 0;
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + dot, number);
        Require(error == std::errc() && end == text.data() + dot && dot > start, "each version part is a number that fits an int");
        ++components;
        start = dot + 1;
    }
    Require(components >= 2 && components <= 4, "a version has two to four parts");
}

void CheckDefaults(std::string_view text)
{
    const RemoteConfigDefaults defaults = RemoteConfigDefaults::FromJson(text, "fuzz");
    Require(defaults.maxTries >= 1, "at least one try");
    Require(defaults.minGamesBetweenCollectibleUnlocks >= 0 &&
                defaults.minGamesBetweenCollectibleUnlocks < defaults.maxGamesBetweenCollectibleUnlocks,
            "0 <= min < max games between unlocks");
    Require(RemoteConfigDefaults::IsVersionText(defaults.latestVersion), "the latest version is a version");
    CheckVersionText(defaults.latestVersion);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Keyloom::Fuzz::AsText(data, size);
    CheckEngineGate(text);
    CheckGameGate(text);
    CheckDefaults(text);
    CheckVersionText(text);
    return 0;
}
