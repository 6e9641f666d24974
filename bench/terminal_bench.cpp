// Frame cost of the game while its terminal types, after it has printed many lines: the real
// game scene on the game screen, one frame of update and layout (Scene::RunFrame) and SDL's
// software renderer drawing it onto a 1080 x 1920 surface the way the window draws (only what
// changed when it can, else the whole frame). The argument is the number of lines printed before
// the measured frames; the cost must not grow with it, because the terminal lays out only the
// lines it can show. Besides the mean, each run reports the median and the worst frame.
//
// BM_FrameWithControlOverlay: what the page adds to a drawn frame of the game screen by listing
// its controls for screen readers (WebControlOverlay::Update), against the same frame without it.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/UI/Label.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"
#include "engine/backend/web/WebControlOverlay.h"
#include "engine/UI/InputRouter.h"
#include "game/Session/GameSession.h"
#include "game/Shell/UIManager.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameSeconds = 1.0 / 60;

// One judged guess as the game prints it: each letter in the colour of its verdict.
std::string GuessLine(int n)
{
    static const char* const colours[] = {"green", "yellow", "grey"};
    const std::string word = "CRANE";
    std::string line;
    for (std::size_t i = 0; i < word.size(); ++i)
        line += std::string("<color=") + colours[(static_cast<std::size_t>(n) + i) % 3] + ">" + word[i] + "</color>";
    return line + "  try " + std::to_string(n);
}

// The game on its game screen, with no dialog in front of the terminal.
class PlayingGame {
public:
    PlayingGame()
        : _dataDir(fs::temp_directory_path() / ("keyloom-terminal-bench-" + std::to_string(::getpid()))),
          _platform({"Keyloom", "0.0.0", _dataDir, "true", [](std::string_view) {}, std::nullopt, std::nullopt})
    {
        fs::create_directories(_dataDir);
        _services = std::make_unique<Engine::ScopedServices>(&_store, &_platform);
        _scene = std::make_unique<Engine::Scene>([](Engine::LogSeverity, const std::string&) {});
        Keyloom::App::GameSceneSettings settings;
        settings.assetsDir = fs::path(KEYLOOM_SOURCE_DIR) / "assets";
        _game = std::make_unique<Keyloom::App::GameScene>(*_scene, settings);
        _application = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessBackend>(), *_scene);
        _game->Session().StartNew();
        _game->UI().ShowGameAtOnce();
        Frames(60);
        // The first game opens the help by itself.
        if (Engine::SceneObject* ok = _scene->FindObject("OkButton"); ok && Engine::InputRouter::Of(*_scene).Tap(*ok))
            Frames(120);
    }
    ~PlayingGame()
    {
        _application.reset();
        _game.reset();
        _scene.reset();
        _services.reset();
        std::error_code ignored;
        fs::remove_all(_dataDir, ignored);
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    Engine::Scene& Scene() { return *_scene; }
    Keyloom::Terminal::TerminalOutput& Output() { return _game->Terminal().Output(); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            _scene->RunFrame(FrameSeconds);
    }

private:
    fs::path _dataDir;
    Engine::MemoryPreferenceStore _store;
    Engine::LinuxPlatform _platform;
    std::unique_ptr<Engine::ScopedServices> _services;
    std::unique_ptr<Engine::Scene> _scene;
    std::unique_ptr<Keyloom::App::GameScene> _game;
    std::unique_ptr<Engine::Application> _application;
};

void BM_TypingFrameAfterPrintedLines(benchmark::State& state)
{
    PlayingGame game;
    auto& output = game.Output();
    const int printed = static_cast<int>(state.range(0));
    for (int i = 0; i < printed; ++i)
        output.PrintLine(GuessLine(i), true);

    const Engine::Vec2 canvas = game.Scene().CanvasSize();
    const int width = static_cast<int>(canvas.x);
    const int height = static_cast<int>(canvas.y);
    Engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    Engine::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Engine::SdlSceneRenderer drawer(*renderer, {fs::path(KEYLOOM_SOURCE_DIR) / "assets", {}, [](Engine::LogSeverity, const std::string&) {}, {}});
    const auto mapping = Engine::CanvasMapping::Fit(canvas, canvas);
    const auto drawFrame = [&] {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        drawer.Execute();
    };
    game.Scene().RunFrame(FrameSeconds);
    drawer.Prepare(game.Scene(), mapping);
    drawFrame();
    SDL_RenderPresent(renderer.get());

    // Three times the designed pace types one character every frame, the most a frame can change.
    std::string typed;
    for (int i = 0; i < 20; ++i)
        typed += GuessLine(printed + i) + "\n";
    std::vector<double> frames;
    for (auto _ : state) {
        if (!output.IsPrinting())
            output.Print(typed, false, {}, 3);
        const auto start = std::chrono::steady_clock::now();
        game.Scene().RunFrame(FrameSeconds);
        if (drawer.Prepare(game.Scene(), mapping) && !drawer.ExecuteChanged())
            drawFrame();
        SDL_RenderPresent(renderer.get());
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["worst_us"] = frames.back();
    }
    const Engine::Label* label = output.text.Get();
    state.counters["label_lines"] = label ? static_cast<double>(std::count(label->text.begin(), label->text.end(), '\n')) : 0;
}
BENCHMARK(BM_TypingFrameAfterPrintedLines)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Argument 0: the frame alone; 1: the frame and the overlay's update, as the page runs it after
// each drawn frame. The blinking cursor changes no control, so the page is sent nothing.
void BM_FrameWithControlOverlay(benchmark::State& state)
{
    PlayingGame game;
    game.Scene().GetInput().SetWindowSize({390, 844});
    int sent = 0;
    Engine::WebControlOverlay overlay([&](const std::string&) { ++sent; }, [] { return std::vector<std::string>(); });
    const bool describe = state.range(0) != 0;
    for (auto _ : state) {
        game.Scene().RunFrame(FrameSeconds);
        if (describe)
            overlay.Update(game.Scene());
    }
    state.counters["controls"] = static_cast<double>(overlay.Entries().size());
    state.counters["sent"] = sent;
}
BENCHMARK(BM_FrameWithControlOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
