#include "app/Program.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>

#include "app/AssetsFolder.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/Product.h"
#include "app/scene/GameScene.h"
#include "engine/Platform/desktop/CurlHttpClient.h"
#include "engine/Remote/HttpAssetLoader.h"
#include "game/PlayFab/PlayFabClient.h"
#include "engine/Remote/RemoteConfigClient.h"
#include "game/Config/DocumentRemoteConfigService.h"
#include "game/Terminal/Terminal.h"
#include "utils/Runtime/DebugX.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/desktop/DataDirectory.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/Platform/desktop/DesktopPreferenceStore.h"
#include "engine/Prefs/FailSafePreferenceStore.h"
#include "game/Shell/SavingProblemNotice.h"
#include "game/Daily/DailyCalendar.h"
#include "engine/backend/sdl/SdlPngDecoder.h"

namespace Keyloom::App {
namespace {

std::optional<std::string> FromProcessEnvironment(const char* name)
{
    // A variable set to nothing counts as unset, so callers have only one kind of absence to
    // handle.
    if (const char* value = std::getenv(name); value && *value)
        return std::string(value);
    return std::nullopt;
}

// The remote services a run has, from its settings; any of them may be absent (offline).
struct RemoteServices {
    // First member, so destroyed last: the services below are built on a reference to this client.
    // Moving the struct moves only the pointers, so those references stay good when the result is
    // assigned to a RemoteServices declared earlier.
    std::unique_ptr<Engine::CurlHttpClient> http;
    std::unique_ptr<Engine::HttpAssetLoader> assets;
    std::unique_ptr<Engine::RemoteConfigClient> configClient;
    // Built on configClient, so it must stay below it.
    std::unique_ptr<Config::DocumentRemoteConfigService> config;
    std::unique_ptr<Keyloom::PlayFab::PlayFabClient> playFab;
};

// The program's own messages, in the form of every other log line.
void Report(std::ostream& err, Engine::LogSeverity severity, std::string_view message)
{
    err << Product::Name << ": " << Engine::LogLine::Format(severity, "Program", message) << '\n';
}

RemoteServices MakeRemoteServices(Engine::Scene& scene, const Options& options, const std::filesystem::path& dataDir,
                                  const std::function<void(std::string_view)>& warn)
{
    RemoteServices services;
    // Without a data folder nothing is cached.
    const auto cache = [&dataDir](const char* name) { return dataDir.empty() ? dataDir : dataDir / "cache" / name; };
    if (options.assetsUrl.empty() && options.configUrl.empty() && options.playFabTitleId.empty())
        return services;
    Engine::HttpClient::Options http;
    http.caFile = options.caFile;
    http.userAgent = std::string(Product::Name);
    try {
        services.http = std::make_unique<Engine::CurlHttpClient>(scene, http);
    } catch (const std::runtime_error& e) {
        // As with a service that cannot be reached: the game plays on its own data.
        warn(std::string(e.what()) + "; playing without remote services this run");
        return services;
    }
    if (!options.assetsUrl.empty())
        services.assets = std::make_unique<Engine::HttpAssetLoader>(
            scene, *services.http, Engine::HttpAssetLoader::Options{options.assetsUrl, cache("assets")});
    if (!options.configUrl.empty()) {
        Engine::RemoteConfigClient::Options config;
        config.url = options.configUrl;
        config.cacheFolder = cache("config");
        config.settingName = SettingName("--config-url");
        services.configClient = std::make_unique<Engine::RemoteConfigClient>(scene, *services.http, config);
        services.config = std::make_unique<Config::DocumentRemoteConfigService>(*services.configClient);
    }
    if (!options.playFabTitleId.empty()) {
        Keyloom::PlayFab::PlayFabClient::Options playFab;
        playFab.titleId = options.playFabTitleId;
        playFab.endpoint = options.playFabUrl;
        playFab.settingName = SettingName("--playfab-title-id");
        services.playFab = std::make_unique<Keyloom::PlayFab::PlayFabClient>(scene, *services.http, playFab);
    }
    return services;
}

// Runs an action when the scope ends, however it ends.
struct ScopeExit {
    // Must hold a function: calling an empty one throws, and a throw out of a destructor ends the
    // process.
    std::function<void()> action;
    ~ScopeExit() { action(); }
};

// The command line and the environment, read and checked: the exit status when the program ends
// here (a mistake, --help, --version), none when it goes on to play.
std::optional<int> ReadOptions(const std::vector<std::string>& arguments, Options& options,
                               std::optional<Daily::CalendarDate>& today, const BackendEntry*& backend, std::ostream& out,
                               std::ostream& err)
{
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.Ok()) {
        Report(err, Engine::LogSeverity::Error, parsed.error);
        err << '\n' << Usage();
        return 2;
    }
    options = parsed.options;
    ApplyEnvironment(options, &FromProcessEnvironment);
    if (!options.today.empty()) {
        today = Daily::DailyCalendar::Parse(options.today);
        if (!today) {
            Report(err, Engine::LogSeverity::Error,
                   std::string(parsed.options.today.empty() ? "KEYLOOM_TODAY" : "--today") + " needs a date as YYYY-MM-DD, got '" +
                       options.today + "'");
            return 2;
        }
    }
    if (!options.terminalClipboard.empty() && options.terminalClipboard != "on" && options.terminalClipboard != "off") {
        Report(err, Engine::LogSeverity::Error,
               std::string(parsed.options.terminalClipboard.empty() ? "KEYLOOM_TERMINAL_CLIPBOARD" : "--terminal-clipboard") +
                   " takes on or off, got '" + options.terminalClipboard + "'");
        return 2;
    }
    if (options.help) {
        out << Usage();
        return 0;
    }
    if (options.version) {
        out << "keyloom " << KEYLOOM_VERSION << '\n';
        return 0;
    }
    const BackendChoice chosen = ChooseBackend(options, FromProcessEnvironment("KEYLOOM_BACKEND"));
    if (!chosen.backend) {
        Report(err, Engine::LogSeverity::Error, chosen.error);
        return 2;
    }
    backend = chosen.backend;
    if (options.safeArea && !backend->scripted) {
        Report(err, Engine::LogSeverity::Error, "--safe-area is for the headless driver (--headless); a desktop window has no insets");
        return 2;
    }
    return std::nullopt;
}

// The folder the game keeps its data in, made if need be; empty when there is none to keep
// anything in, and the game then plays on in memory. `whyNotSaving` says why nothing will be kept.
std::filesystem::path PrepareDataFolder(const Options& options, std::optional<std::string>& whyNotSaving)
{
    std::filesystem::path dataDir;
    const Engine::DataDirectory::Names names{std::string(Product::DataDirFlag), std::string(Product::DataDirVariable),
                                             std::string(Product::DataFolder)};
    try {
        dataDir = Engine::DataDirectory::Prepare(options.dataDir, Engine::DataDirectory::ProcessEnvironment(), names);
    } catch (const std::exception& e) {
        // A folder that cannot be written, or not even made, still plays: nothing is saved, and
        // the player is told so once. One that exists can still be read.
        std::error_code ignored;
        try {
            dataDir = Engine::DataDirectory::Resolve(options.dataDir, Engine::DataDirectory::ProcessEnvironment(), names);
        } catch (const std::exception&) {
        }
        if (!dataDir.empty() && !std::filesystem::is_directory(dataDir, ignored))
            dataDir.clear();
        whyNotSaving = e.what();
    }
    return dataDir;
}

// Whatever the store does, the game plays on values in memory; the player is told once why
// progress is not kept (by the scene once it exists), and the store writes again when it can.
struct SavingReports {
    // A problem met before the scene could be told.
    std::optional<std::pair<std::string, std::string>> problem;
    std::function<void(const std::string&, const std::string&)> saving;
    std::function<void()> recovery;
};

// The store the game plays on: the file in the data folder when there is one, always backed by
// values in memory. `reports` must outlive it.
std::unique_ptr<Engine::FailSafePreferenceStore> MakeStore(const std::filesystem::path& storeFile,
                                                           const std::optional<std::string>& folderProblem,
                                                           const std::function<void(std::string_view)>& warn, SavingReports& reports)
{
    Engine::DesktopPreferenceStore durable = Engine::DesktopPreferenceStore::Open(storeFile, folderProblem, warn);
    return std::make_unique<Engine::FailSafePreferenceStore>(
        std::move(durable.store), std::move(durable.reopen),
        [warn, &reports](const std::string& cause, const std::string& detail) {
            warn("progress is not being saved (" + cause + "): " + detail);
            if (reports.saving)
                reports.saving(cause, detail);
            else
                reports.problem.emplace(cause, detail);
        },
        [warn, &reports] {
            warn("progress is being saved again");
            if (reports.recovery)
                reports.recovery();
        },
        std::move(durable.whyNotSaving), std::move(durable.describe));
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err)
{
    Options options;
    std::optional<Daily::CalendarDate> today;
    const BackendEntry* backend = nullptr;
    if (const std::optional<int> status = ReadOptions(arguments, options, today, backend, out, err))
        return *status;
    auto warn = [&err](std::string_view line) { Report(err, Engine::LogSeverity::Warning, line); };

    std::filesystem::path assetsDir;
    try {
        assetsDir = AssetsFolder::Locate(options.assetsDir, AssetsFolder::RunningProgram());
    } catch (const std::runtime_error& e) {
        Report(err, Engine::LogSeverity::Error, e.what());
        return 1;
    }

    std::optional<std::string> whyNotSaving;
    const std::filesystem::path dataDir = PrepareDataFolder(options, whyNotSaving);
    const auto inData = [&dataDir](const std::filesystem::path& name) {
        return dataDir.empty() ? std::filesystem::path() : dataDir / name;
    };

    SavingReports reports;
    const auto store = MakeStore(inData("preferences.db"), whyNotSaving, warn, reports);
    // A scripted run never starts a browser: the driver shows the address it would have opened.
    const std::string launcher = backend->scripted ? "" : "xdg-open";
    Engine::LinuxPlatform platform({std::string(Product::Name), std::string(Product::Version), dataDir, launcher, warn,
                                    options.prefersReducedMotion, options.prefersHighContrast});
    Engine::ScopedServices services(store.get(), &platform);
    // Without --seed every run draws other passwords.
    Engine::Random::Shared().Seed(options.seed ? *options.seed : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());

    // The scene's lines go to the one log (Engine::Services::Log), as the game's do.
    Engine::Scene scene;
    // Declared before the game so that they outlive its components.
    RemoteServices remote;
    std::unique_ptr<GameScene> game;
    // The store outlives the scene: it stops telling the scene before the scene goes.
    const ScopeExit forgetScene{[&] {
        reports.saving = nullptr;
        reports.recovery = nullptr;
    }};
    try {
        remote = MakeRemoteServices(scene, options, dataDir, warn);
        GameSceneSettings settings{assetsDir, remote.assets.get(), remote.config.get(), remote.playFab.get(), inData("cache/pictures"), {}, {}, {}};
        settings.settingNames = {SettingName("--assets-url"), SettingName("--config-url"), SettingName("--playfab-title-id")};
        settings.today = today;
        settings.pictureDecoder = &Engine::SdlPngDecoder::Decode;
        game = std::make_unique<GameScene>(scene, settings);
        Shell::SavingProblemNotice& notice = game->SavingNotice();
        // The store's callbacks above say it on standard error already.
        notice.logs = false;
        reports.saving = [&notice](const std::string& cause, const std::string& detail) { notice.Report(cause, detail); };
        reports.recovery = [&notice] { notice.Recovered(); };
        if (reports.problem)
            notice.Report(reports.problem->first, reports.problem->second);
    } catch (const std::exception& e) {
        Report(err, Engine::LogSeverity::Error, std::string("the game cannot start: ") + e.what());
        return 1;
    }
    return backend->run({scene, *game, platform, options, assetsDir, dataDir, in, out, err,
                         [&err](std::string_view message) { Report(err, Engine::LogSeverity::Error, message); }});
}

}  // namespace Keyloom::App
