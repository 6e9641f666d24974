#pragma once
// The real scene, built from an assets folder, on the headless backend in this process and driven
// by the headless driver's commands: for tests that look inside the scene (rectangles, components)
// as well as at what the driver answers. Services, scene, game, application and driver are made in
// that order and go in the reverse one.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessDriver.h"
#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Platform/Platform.h"
#include "engine/Prefs/PreferenceStore.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace KeyloomTests {

class InProcessGame {
public:
    InProcessGame(Engine::Platform& platform, Engine::PreferenceStore& store, const std::filesystem::path& assets = KEYLOOM_ASSETS_DIR);
    ~InProcessGame();
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // Runs one driver command and fails the test on an error answer.
    void Do(const std::string& command);
    nlohmann::json State();

    std::unique_ptr<Engine::ScopedServices> services;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Keyloom::App::GameScene> game;
    std::unique_ptr<Engine::Application> application;
    Engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<Keyloom::App::HeadlessDriver> driver;
};

}  // namespace KeyloomTests
