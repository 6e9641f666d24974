// The headless driver's command lines, which scripts and tests type at the game. One real game
// scene (designer data from assets/, a preference file in a temporary data directory, the
// headless backend) is built once per process; every input is a batch of lines for it, so the
// game goes on from wherever the previous batch left it.
//
// What must hold for any line: Execute never throws and stops only at "quit"; every answer is
// one line of JSON, an error report or a state report with all its parts; and time moves only by
// command: "frames N" and "wait S" run exactly the frames they ask for, other commands one frame
// per key at most. Commands that would run many frames are skipped so that a batch stays fast;
// their limits are checked by the driver's own tests.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/FakePlatform.h"
#include "support/FuzzSupport.h"

using Keyloom::Fuzz::Require;

namespace {

constexpr std::uint64_t FrameBudget = 600;
constexpr std::size_t MaxLines = 64;

struct Game {
    std::filesystem::path dataDir;
    Engine::Testing::FakePlatform platform{Engine::Testing::FakePlatform::Record::Nothing};
    std::unique_ptr<Engine::SqlitePreferenceStore> store;
    std::unique_ptr<Engine::ScopedServices> services;
    std::unique_ptr<Keyloom::App::HeadlessDriver> driver;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Keyloom::App::GameScene> game;
    std::unique_ptr<Engine::Application> application;
    Engine::HeadlessBackend* backend = nullptr;

    Game()
    {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        dataDir = base / ("keyloom-fuzz-driver-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        store = std::make_unique<Engine::SqlitePreferenceStore>(dataDir / "preferences.db");
        services = std::make_unique<Engine::ScopedServices>(store.get(), &platform);
        Engine::Random::Shared().Seed(1);
        scene = std::make_unique<Engine::Scene>([this](Engine::LogSeverity, const std::string& line) {
            if (driver)
                driver->RecordEngineLine(line);
        });
        // Offline: no remote service, the built-in data and defaults.
        Keyloom::App::GameSceneSettings settings;
        settings.assetsDir = std::filesystem::path(KEYLOOM_SOURCE_DIR) / "assets";
        game = std::make_unique<Keyloom::App::GameScene>(*scene, settings);
        auto headless = std::make_unique<Engine::HeadlessBackend>();
        backend = headless.get();
        application = std::make_unique<Engine::Application>(std::move(headless), *scene);
        driver = std::make_unique<Keyloom::App::HeadlessDriver>(*application, *backend, *game);
    }
    // The static lives until exit; the scene goes before the services its components use.
    ~Game()
    {
        driver.reset();
        application.reset();
        game.reset();
        scene.reset();
        services.reset();
        store.reset();
        std::filesystem::remove_all(dataDir);
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

struct Command {
    std::string word;
    std::string argument;
};

// Split as the driver splits a line.
Command Split(const std::string& line)
{
    std::istringstream words(line);
    Command command;
    words >> command.word;
    std::getline(words >> std::ws, command.argument);
    while (!command.argument.empty() && (command.argument.back() == '\r' || command.argument.back() == ' '))
        command.argument.pop_back();
    return command;
}

// The frames a well-formed "frames" or "wait" would run; none for anything the driver refuses.
std::optional<std::uint64_t> FramesAskedFor(const Command& command, Game& game)
{
    if (command.word != "frames" && command.word != "wait")
        return std::nullopt;
    std::istringstream stream(command.argument);
    stream.imbue(std::locale::classic());
    double value = 0;
    stream >> value;
    if (command.argument.empty() || !stream || stream.peek() != EOF || !std::isfinite(value) || value < 0 || value > 1e7)
        return std::nullopt;
    if (command.word == "frames")
        return static_cast<std::uint64_t>(value);
    const double scale = game.scene->GetClock().TimeScale();
    const double perFrame = game.backend->Step() * (scale > 0 ? scale : 1);
    return static_cast<std::uint64_t>(std::ceil(value / perFrame - 1e-9));
}

void CheckAnswers(const std::string& text, const Command& command, bool& refused)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto answer = nlohmann::json::parse(line, nullptr, false);
        Require(!answer.is_discarded() && answer.is_object(), "every answer is a JSON object on one line");
        if (answer.contains("error")) {
            Require(answer.size() == 1 && answer["error"].is_string(), "an error report is one message");
            refused = true;
            continue;
        }
        Require(command.word == "state", "only state answers with a report");
        for (const char* part : {"frame", "time", "panel", "terminal", "popup", "keyboard", "puzzle", "controls", "controlRects", "window", "log"})
            Require(answer.contains(part), "a state report has all its parts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Game& game = TheGame();
    std::ostringstream discard;
    game.driver->Execute("timescale 1", discard);

    std::uint64_t budget = FrameBudget;
    std::size_t lines = 0;
    std::istringstream input(std::string(Keyloom::Fuzz::AsText(data, size)));
    std::string line;
    while (std::getline(input, line) && lines++ < MaxLines) {
        const Command command = Split(line);
        const auto asked = FramesAskedFor(command, game);
        const std::uint64_t cost = asked ? *asked : command.word == "type" ? command.argument.size() : 1;
        if (cost > budget)
            continue;
        budget -= cost;

        const std::uint64_t before = game.scene->GetClock().Frame();
        std::ostringstream out;
        bool goesOn = true;
        try {
            goesOn = game.driver->Execute(line, out);
        } catch (...) {
            Require(false, "Execute never throws");
        }
        Require(goesOn == (command.word != "quit"), "only quit stops the driver");
        bool refused = false;
        CheckAnswers(out.str(), command, refused);
        const std::uint64_t ran = game.scene->GetClock().Frame() - before;
        if (asked && !refused)
            Require(ran == *asked, "frames and wait run exactly the frames they ask for");
        else
            Require(ran <= cost, "other commands run at most a frame per key");
    }
    return 0;
}
