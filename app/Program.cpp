#include "app/Program.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>

#include "app/AssetsFolder.h"
#include "engine/Core/Ascii.h"
#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "app/Product.h"
#include "app/TuiFrontEnd.h"
#include "app/scene/GameScene.h"
#include "engine/Platform/desktop/CurlHttpClient.h"
#include "engine/Remote/HttpAssetLoader.h"
#include "game/PlayFab/PlayFabClient.h"
#include "engine/Remote/RemoteConfigClient.h"
#include "game/Config/DocumentRemoteConfigService.h"
#include "game/Terminal/Terminal.h"
#include "utils/Runtime/DebugX.h"
#include "engine/App/Application.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/desktop/DataDirectory.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/Prefs/FailSafePreferenceStore.h"
#include "engine/Platform/desktop/SqliteError.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include <sqlite3.h>
#include "game/Shell/SavingProblemNotice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SceneScreenshot.h"
#include "engine/backend/sdl/SdlClipboard.h"
#include "game/Daily/DailyCalendar.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPngDecoder.h"

namespace Keyloom::App {
namespace {

enum class BackendChoice { Window, Headless, Tui };

// An explicit --headless or --tui wins; then KEYLOOM_BACKEND; the window is the default. Nothing
// when the variable names no backend we have.
std::optional<BackendChoice> ChooseBackend(const Options& options, std::string& unknown)
{
    if (options.headless)
        return BackendChoice::Headless;
    if (options.tui)
        return BackendChoice::Tui;
    const char* env = std::getenv("KEYLOOM_BACKEND");
    const std::string name = Engine::Ascii::ToLower(env ? env : "");
    if (name.empty() || name == "sdl" || name == "window")
        return BackendChoice::Window;
    if (name == "headless")
        return BackendChoice::Headless;
    if (name == "tui")
        return BackendChoice::Tui;
    unknown = env;
    return std::nullopt;
}

std::optional<std::string> FromProcessEnvironment(const char* name)
{
    if (const char* value = std::getenv(name); value && *value)
        return std::string(value);
    return std::nullopt;
}

// The remote services a run has, from its settings; any of them may be absent (offline).
struct RemoteServices {
    std::unique_ptr<Engine::CurlHttpClient> http;
    std::unique_ptr<Engine::HttpAssetLoader> assets;
    std::unique_ptr<Engine::RemoteConfigClient> configClient;
    std::unique_ptr<Config::DocumentRemoteConfigService> config;
    std::unique_ptr<Keyloom::PlayFab::PlayFabClient> playFab;
};

// The program's own messages, in the form of every other log line.
void Report(std::ostream& err, Engine::LogSeverity severity, std::string_view message)
{
    err << Product::Name << ": " << Engine::LogLine::Format(severity, "Program", message) << '\n';
}

Engine::BackendConfig WindowConfig()
{
    Engine::BackendConfig config;
    config.title = std::string(Product::Name);
    return config;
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
    std::function<void()> action;
    ~ScopeExit() { action(); }
};

// The command line and the environment, read and checked: the exit status when the program ends
// here (a mistake, --help, --version), none when it goes on to play.
std::optional<int> ReadOptions(const std::vector<std::string>& arguments, Options& options,
                               std::optional<Daily::CalendarDate>& today, BackendChoice& backendChoice, std::ostream& out,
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
    std::string unknownBackend;
    const auto chosen = ChooseBackend(options, unknownBackend);
    if (!chosen) {
        Report(err, Engine::LogSeverity::Error,
               "KEYLOOM_BACKEND is '" + unknownBackend + "'; use 'sdl' for the window, 'tui' or 'headless'");
        return 2;
    }
    backendChoice = *chosen;
    if (options.safeArea && backendChoice != BackendChoice::Headless) {
        Report(err, Engine::LogSeverity::Error, "--safe-area is for the headless driver (--headless); a desktop window has no insets");
        return 2;
    }
    return std::nullopt;
}

// The folder the game keeps its data in, made if need be; empty when there is none to keep
// anything in, and the game then plays on in memory. `whyNotSaving` says why nothing will be kept.
std::filesystem::path PrepareDataFolder(const Options& options, std::exception_ptr& whyNotSaving)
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
        whyNotSaving = std::make_exception_ptr(Engine::SqliteError(SQLITE_READONLY, e.what()));
    }
    return dataDir;
}

// The store on disk, or none. `whyNotSaving` learns why it will not keep anything.
std::unique_ptr<Engine::PreferenceStore> OpenDurableStore(const Engine::FailSafePreferenceStore::Reopen& openStore,
                                                          const std::filesystem::path& storeFile,
                                                          std::exception_ptr& whyNotSaving,
                                                          const std::function<void(std::string_view)>& warn)
{
    std::unique_ptr<Engine::PreferenceStore> durable;
    try {
        if (openStore) {
            durable = openStore();
            if (dynamic_cast<Engine::SqlitePreferenceStore&>(*durable).IsReadOnly() && !whyNotSaving)
                whyNotSaving = std::make_exception_ptr(Engine::SqliteError(SQLITE_READONLY, "the preference store is read-only"));
        }
    } catch (const std::exception& error) {
        // A folder that cannot be written, or a disk too full for SQLite's -shm file, can still be
        // read: play on what was saved rather than on an empty store. Not while another copy holds
        // the file locked: it may be writing it.
        const auto* sqlite = dynamic_cast<const Engine::SqliteError*>(&error);
        const int code = sqlite ? sqlite->PrimaryCode() : SQLITE_CANTOPEN;
        if (whyNotSaving || (code != SQLITE_BUSY && code != SQLITE_LOCKED)) {
            try {
                durable = std::make_unique<Engine::SqlitePreferenceStore>(storeFile, Engine::SqliteDatabase::ReadOnlySnapshot{}, warn);
            } catch (const std::exception&) {
            }
        }
        if (!whyNotSaving)
            whyNotSaving = std::current_exception();
    }
    return durable;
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
std::unique_ptr<Engine::FailSafePreferenceStore> MakeStore(const std::filesystem::path& storeFile, std::exception_ptr whyNotSaving,
                                                           const std::function<void(std::string_view)>& warn, SavingReports& reports)
{
    Engine::FailSafePreferenceStore::Reopen openStore;
    if (!storeFile.empty())
        openStore = [storeFile, warn] { return std::make_unique<Engine::SqlitePreferenceStore>(storeFile, warn); };
    std::unique_ptr<Engine::PreferenceStore> durable = OpenDurableStore(openStore, storeFile, whyNotSaving, warn);
    return std::make_unique<Engine::FailSafePreferenceStore>(
        std::move(durable), openStore,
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
        whyNotSaving, &Engine::SqlitePreferenceStore::CauseOf);
}

// The desktop window, until it is closed or has run its frames.
int RunWindow(Engine::Scene& scene, GameScene& game, Engine::LinuxPlatform& platform, const Options& options,
              const std::filesystem::path& assetsDir, const std::filesystem::path& pictureCache, std::ostream& err)
{
    Engine::SdlBackendOptions windowOptions;
    windowOptions.assetsDir = assetsDir;
    windowOptions.pictureCacheDir = pictureCache;
    if (options.window)
        windowOptions.windowSize = *options.window;
    windowOptions.processEndsAtShutdown = true;
    windowOptions.log = [&scene](Engine::LogSeverity severity, const std::string& line) { scene.Log(severity, "SdlBackend", line); };
    auto window = std::make_unique<Engine::SdlBackend>(std::move(windowOptions));
    Engine::SdlBackend& sdl = *window;
    // The window's clipboard is the system's; the platform goes back to its own when the window is gone.
    Engine::SdlClipboard systemClipboard;
    platform.UseClipboard(&systemClipboard);
    struct ClipboardRelease {
        Engine::LinuxPlatform& platform;
        ~ClipboardRelease() { platform.UseClipboard(nullptr); }
    } clipboardRelease{platform};
    try {
        Engine::Application application(std::move(window), scene, WindowConfig());
        const Engine::Subscription quitCommand = game.Terminal().Commands().Register("quit", [&application] { application.Quit(); });
        // The program ends after a counted run: its last frame is not waited out.
        if (!options.screenshot.empty()) {
            application.Run(options.frames.value_or(1), false);
            sdl.SaveWindowScreenshot(scene, options.screenshot);
        } else {
            application.Run(options.frames, false);
        }
    } catch (const std::runtime_error& e) {
        Report(err, Engine::LogSeverity::Error, e.what());
        return 1;
    }
    return 0;
}

// The headless driver, or a counted run of frames, or a screenshot of one.
int RunHeadless(Engine::Scene& scene, GameScene& game, const Options& options, const std::filesystem::path& assetsDir,
                std::istream& in, std::ostream& out, std::ostream& err)
{
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    Engine::HeadlessBackend& headless = *backend;
    headless.SetWindow(options.window.value_or(Engine::CanvasShape::Default), options.safeArea.value_or(Engine::Insets{}));
    Engine::Application application(std::move(backend), scene, WindowConfig());
    if (!options.screenshot.empty()) {
        application.Run(options.frames.value_or(1));
        try {
            Engine::SaveSceneScreenshot(scene, options.screenshot, assetsDir, scene.GetInput().WindowSize());
        } catch (const std::runtime_error& e) {
            Report(err, Engine::LogSeverity::Error, e.what());
            return 1;
        }
        return 0;
    }
    if (options.frames) {
        application.Run(*options.frames);
        return 0;
    }
    HeadlessDriver driver(application, headless, game, [&scene, &assetsDir](const std::string& path) {
        Engine::SaveSceneScreenshot(scene, path, assetsDir, scene.GetInput().WindowSize());
    });
    return driver.Run(in, out);
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err)
{
    Options options;
    std::optional<Daily::CalendarDate> today;
    BackendChoice backendChoice = BackendChoice::Window;
    if (const std::optional<int> status = ReadOptions(arguments, options, today, backendChoice, out, err))
        return *status;
    auto warn = [&err](std::string_view line) { Report(err, Engine::LogSeverity::Warning, line); };

    std::filesystem::path assetsDir;
    try {
        assetsDir = AssetsFolder::Locate(options.assetsDir, AssetsFolder::RunningProgram());
    } catch (const std::runtime_error& e) {
        Report(err, Engine::LogSeverity::Error, e.what());
        return 1;
    }

    std::exception_ptr whyNotSaving;
    const std::filesystem::path dataDir = PrepareDataFolder(options, whyNotSaving);
    const auto inData = [&dataDir](const std::filesystem::path& name) {
        return dataDir.empty() ? std::filesystem::path() : dataDir / name;
    };

    SavingReports reports;
    const auto store = MakeStore(inData("preferences.db"), whyNotSaving, warn, reports);
    // A scripted run never starts a browser: the driver shows the address it would have opened.
    const std::string launcher = backendChoice == BackendChoice::Headless ? "" : "xdg-open";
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
        reports.saving = [&notice](const std::string& cause, const std::string& detail) { notice.Report(cause, detail); };
        reports.recovery = [&notice] { notice.Recovered(); };
        if (reports.problem)
            notice.Report(reports.problem->first, reports.problem->second);
    } catch (const std::exception& e) {
        Report(err, Engine::LogSeverity::Error, std::string("the game cannot start: ") + e.what());
        return 1;
    }
    if (backendChoice == BackendChoice::Tui)
        return RunTui(*game, {assetsDir, dataDir, options.frames, &platform, options.terminalClipboard != "off"}, err);
    if (backendChoice == BackendChoice::Window)
        return RunWindow(scene, *game, platform, options, assetsDir, inData("cache/pictures"), err);
    return RunHeadless(scene, *game, options, assetsDir, in, out, err);
}

}  // namespace Keyloom::App
