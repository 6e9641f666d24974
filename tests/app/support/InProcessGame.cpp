/*
 * Builds a whole game inside the test process and drives it with text commands. Do and State both
 * pass a command to the headless driver along with a string stream that catches the answer; Do
 * searches that answer for an error, while State parses it as JSON.
 */
#include "app/support/InProcessGame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace KeyloomTests {

InProcessGame::InProcessGame(Engine::Platform& platform, Engine::PreferenceStore& store, const std::filesystem::path& assets)
{
    services = std::make_unique<Engine::ScopedServices>(&store, &platform);
    scene = std::make_unique<Engine::Scene>();
    Keyloom::App::GameSceneSettings settings;
    settings.assetsDir = assets;
    game = std::make_unique<Keyloom::App::GameScene>(*scene, settings);
    auto headless = std::make_unique<Engine::HeadlessBackend>();
    // Taken before the move: afterwards the application owns the backend, so this pointer is good
    // only while the application lives.
    backend = headless.get();
    application = std::make_unique<Engine::Application>(std::move(headless), *scene);
    driver = std::make_unique<Keyloom::App::HeadlessDriver>(*application, *backend, *game);
}

InProcessGame::~InProcessGame()
{
    // Users go before what they were built from: the driver was given the application, the backend
    // and the game.
    driver.reset();
    application.reset();
    game.reset();
    scene.reset();
    services.reset();
}

void InProcessGame::Do(const std::string& command)
{
    std::ostringstream out;
    driver->Execute(command, out);
    // EXPECT rather than ASSERT, so a failed command is reported and the test carries on.
    EXPECT_EQ(out.str().find("\"error\""), std::string::npos) << command << ": " << out.str();
}

nlohmann::json InProcessGame::State()
{
    std::ostringstream out;
    driver->Execute("state", out);
    return nlohmann::json::parse(out.str());
}

}  // namespace KeyloomTests
