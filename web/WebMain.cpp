// The program of the browser build: the desktop program's assembly (store, platform, remote
// services, the game scene) on the web backend, with settings from the page's query string and
// the frame loop handed to the browser's animation frames. main returns at once; the game lives
// on in the page, which is why it is kept in a static object rather than on main's stack.

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/GameScene.h"
#include "app/scene/StateProbe.h"
#include "engine/App/Application.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/web/WebPlatform.h"
#include "engine/Platform/web/WebPreferenceStore.h"
#include "engine/Remote/HttpAssetLoader.h"
#include "game/PlayFab/PlayFabClient.h"
#include "engine/Remote/RemoteConfigClient.h"
#include "engine/Platform/web/WebHttpClient.h"
#include "app/Product.h"
#include "engine/Core/CanvasMapping.h"
#include "engine/UI/Label.h"
#include "engine/UI/RichText.h"
#include "engine/backend/web/WebBackend.h"
#include "game/Shell/UIManager.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Config/DocumentRemoteConfigService.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"
#include "game/ScreenReader/Announcements.h"
#include "game/Session/GameSession.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalOutput.h"

namespace {

const std::filesystem::path AssetsDir = "/assets";
// Emscripten's in-memory file system: the remote caches last as long as the page.
const std::filesystem::path CacheDir = "/cache";
// The game writes fetched pictures here and the renderer reads them from here: one folder.
const std::filesystem::path PictureCacheDir = CacheDir / "pictures";

struct Settings {
    std::string assetsUrl;
    std::string configUrl;
    std::string playFabTitleId;
    std::optional<std::uint64_t> seed;  // ?seed=N replays the same puzzles, as --seed does
};

Settings ReadSettings()
{
    Settings settings{Engine::WebPlatform::QueryParameter("assets-url"), Engine::WebPlatform::QueryParameter("config-url"),
                      Engine::WebPlatform::QueryParameter("playfab-title-id"), std::nullopt};
    const std::string seed = Engine::WebPlatform::QueryParameter("seed");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (!seed.empty() && error == std::errc() && end == seed.data() + seed.size())
        settings.seed = value;
    return settings;
}

// Each page load plays other puzzles unless a seed is asked for.
std::uint64_t FreshSeed()
{
    std::uint64_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0)
        seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    return seed;
}

// Everything the page runs, in the order it must be made and, in reverse, unmade.
struct WebGame {
    explicit WebGame(const Settings& settings)
        : store(Engine::WebPreferenceStore::LocalStorage(), [this](std::string_view line) { Warn(line); }),
          platform(store, {std::string(Keyloom::App::Product::Name), std::string(Keyloom::App::Product::Version)}),
          services(&store, &platform),
          scene([this](Engine::LogSeverity severity, const std::string& line) { platform.SystemLog(severity, line); })
    {
        Engine::Random::Shared().Seed(settings.seed.value_or(FreshSeed()));
        if (!settings.assetsUrl.empty() || !settings.configUrl.empty() || !settings.playFabTitleId.empty())
            http = std::make_unique<Engine::WebHttpClient>(scene, Engine::HttpClient::Options{});
        if (!settings.assetsUrl.empty())
            assets = std::make_unique<Engine::HttpAssetLoader>(scene, *http, Engine::HttpAssetLoader::Options{settings.assetsUrl, CacheDir / "assets"});
        if (!settings.configUrl.empty()) {
            Engine::RemoteConfigClient::Options config;
            config.url = settings.configUrl;
            config.cacheFolder = CacheDir / "config";
            config.settingName = "?config-url= in the page's address";
            configClient = std::make_unique<Engine::RemoteConfigClient>(scene, *http, config);
            configService = std::make_unique<Keyloom::Config::DocumentRemoteConfigService>(*configClient);
        }
        if (!settings.playFabTitleId.empty()) {
            Keyloom::PlayFab::PlayFabClient::Options playFabOptions;
            playFabOptions.titleId = settings.playFabTitleId;
            playFabOptions.settingName = "?playfab-title-id= in the page's address";
            playFab = std::make_unique<Keyloom::PlayFab::PlayFabClient>(scene, *http, playFabOptions);
        }
        Keyloom::App::GameSceneSettings sceneSettings;
        sceneSettings.assetsDir = AssetsDir;
        sceneSettings.assetLoader = assets.get();
        sceneSettings.configService = configService.get();
        sceneSettings.playFab = playFab.get();
        sceneSettings.pictureCacheFolder = PictureCacheDir;
        sceneSettings.settingNames = {"?assets-url= in the page's address", "?config-url= in the page's address",
                                      "?playfab-title-id= in the page's address"};
        game = std::make_unique<Keyloom::App::GameScene>(scene, sceneSettings);
        Engine::WebBackendOptions options;
        options.assetsDir = AssetsDir;
        options.pictureCacheDir = PictureCacheDir;
        options.log = [this](Engine::LogSeverity severity, const std::string& line) { scene.Log(severity, "WebBackend", line); };
        auto web = std::make_unique<Engine::WebBackend>(std::move(options));
        backend = web.get();
        Engine::BackendConfig page;
        page.title = std::string(Keyloom::App::Product::Name);
        application.emplace(std::move(web), scene, page);
    }

    void Warn(std::string_view line) { scene.Log(Engine::LogSeverity::Warning, "WebPreferenceStore", line); }

    Engine::WebPreferenceStore store;
    Engine::WebPlatform platform;
    Engine::ScopedServices services;
    Engine::Scene scene;
    std::unique_ptr<Engine::WebHttpClient> http;
    std::unique_ptr<Engine::HttpAssetLoader> assets;
    std::unique_ptr<Engine::RemoteConfigClient> configClient;
    std::unique_ptr<Keyloom::Config::DocumentRemoteConfigService> configService;
    std::unique_ptr<Keyloom::PlayFab::PlayFabClient> playFab;
    std::unique_ptr<Keyloom::App::GameScene> game;
    Engine::WebBackend* backend = nullptr;
    std::optional<Engine::Application> application;
    std::string described;  // what the page was last told of the board
};

std::unique_ptr<WebGame> running;

// What a screen reader reads of the board beside the buttons: the screen's name as a heading, the
// guesses so far as a list of rows, and the open dialog's title and text. JSON, handed over when
// it changed.
EM_JS(void, KeyloomDescribe, (const char* json), {
    if (Module.onKeyloomDescribe)
        Module.onKeyloomDescribe(UTF8ToString(json));
});

std::string DescribeBoard(WebGame& game)
{
    nlohmann::json board;
    // "SummaryPanel" is read as "Summary".
    std::string heading = game.game->UI().CurrentPanel();
    if (heading.size() > 5 && heading.compare(heading.size() - 5, 5, "Panel") == 0)
        heading.resize(heading.size() - 5);
    board["heading"] = heading;
    nlohmann::json rows = nlohmann::json::array();
    const auto* puzzle = dynamic_cast<const Keyloom::Terminal::Programs::WordPuzzleProgram*>(game.game->Terminal().CurrentProgram());
    if (puzzle && heading == "Game")
        for (const std::string& row : Keyloom::ScreenReader::Announcements::Board(puzzle->Puzzle()))
            rows.push_back(row);
    board["rows"] = rows;
    const auto& modals = game.game->Modals();
    if (modals.IsOpen() && modals.modalWindow) {
        const auto text = [](const auto& label) { return label ? Engine::RichText::StripMarkup(label->text) : std::string(); };
        board["dialog"] = {{"title", text(modals.modalWindow->titleText)}, {"text", text(modals.modalWindow->messageText)}};
    }
    return board.dump();
}

void Frame()
{
    if (!running || !running->backend->FrameDue())
        return;
    try {
        running->application->Step();
        std::string board = DescribeBoard(*running);
        if (board != running->described) {
            running->described = std::move(board);
            KeyloomDescribe(running->described.c_str());
        }
    } catch (const std::exception& e) {
        // A frame that fails is logged and the next one tries again: the page has no one to
        // report to but the console.
        running->scene.Log(Engine::LogSeverity::Error, "WebMain", std::string("a frame failed: ") + e.what());
    }
}

// The smallest text the player sees, in CSS pixels, with the first of its words; null when none.
nlohmann::json SmallestText(Engine::Scene& scene)
{
    const Engine::Input& input = scene.GetInput();
    const float scale = Engine::CanvasMapping::Fit(input.ScreenSize(), input.WindowSize()).Scale();
    nlohmann::json smallest = nullptr;
    for (const auto* label : scene.FindComponents<Engine::Label>()) {
        if (!Keyloom::App::StateProbe::IsSeen(*label) || label->text.find_first_not_of(" \n") == std::string::npos)
            continue;
        const Engine::Rect& r = label->Object().WorldRect();
        if (r.width <= 0 || r.x >= input.ScreenSize().x || r.y >= input.ScreenSize().y || r.x + r.width <= 0 || r.y + r.height <= 0)
            continue;
        if (smallest.is_null() || label->fontSize * scale < smallest["px"].get<float>())
            smallest = {{"px", label->fontSize * scale}, {"text", Engine::RichText::StripMarkup(label->text).substr(0, 40)}};
    }
    return smallest;
}

EM_JS(void, KeyloomShowError, (const char* text), {
    if (Module.onKeyloomError)
        Module.onKeyloomError(UTF8ToString(text));
});

}  // namespace

// What the page test (web/test) asks of the running game, as the headless driver's commands do
// on the desktop: "state" (the driver's answer, StateProbe, and the page's own members below),
// "rect NAME" (an object's rectangle on the canvas), "start" (a new game, while the scene has no
// menu of its own to start one from). The answer is JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* keyloom_test(const char* command, const char* argument)
{
    static std::string answer;
    nlohmann::json reply;
    const std::string what = command ? command : "";
    if (!running) {
        reply["error"] = "the game is not running";
    } else if (what == "state") {
        reply = Keyloom::App::StateProbe::Describe(*running->game);
        // The page's own: the frames drawn, what the browser says the player asked the system for
        // (null: it does not say), the canvas and its safe area and the smallest text the player
        // can see now, in CSS pixels (the page keeps it readable).
        reply["framesDrawn"] = running->backend->FramesDrawn();
        const auto asked = [](std::optional<bool> value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); };
        reply["prefers"] = {{"reducedMotion", asked(running->platform.PrefersReducedMotion())},
                            {"highContrast", asked(running->platform.PrefersHighContrast())}};
        const Engine::Input& input = running->scene.GetInput();
        const Engine::Rect safe = input.SafeArea();
        reply["canvas"] = {input.ScreenSize().x, input.ScreenSize().y};
        reply["safeArea"] = {safe.x, safe.y, safe.width, safe.height};
        reply["smallestText"] = SmallestText(running->scene);
        // The terminal's text with its colour markup, which the shared answer leaves out.
        reply["outputMarkup"] = running->game->Terminal().Output().Text();
    } else if (what == "rect") {
        Engine::SceneObject* object = argument ? running->scene.FindObject(argument) : nullptr;
        if (!object || !object->IsActiveInHierarchy()) {
            reply["error"] = "no active control of that name";
        } else {
            const Engine::Rect& rect = object->WorldRect();
            reply = {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
        }
    } else if (what == "start") {
        running->game->Session().StartNew();
        reply["ok"] = true;
    } else {
        reply["error"] = "unknown command";
    }
    answer = reply.dump();
    return answer.c_str();
}

int main()
{
    try {
        running = std::make_unique<WebGame>(ReadSettings());
        // The page's timings tell the game's start from its first frame.
        EM_ASM(performance.mark('keyloom-scene'));
    } catch (const std::exception& e) {
        const std::string text = std::string("The game cannot start: ") + e.what();
        KeyloomShowError(text.c_str());
        return 1;
    }
    // The browser's animation frames drive the loop (Emscripten's own main loop brings a library
    // of its own the page has no use for).
    emscripten_request_animation_frame_loop([](double, void*) -> EM_BOOL {
        Frame();
        return EM_TRUE;
    }, nullptr);
    return 0;
}
