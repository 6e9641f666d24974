/*
 * Builds a windowless backend and its application, then takes the first of three paths that
 * applies: frames followed by a picture, frames alone, or commands read by the driver.
 */
#include "app/HeadlessFrontEnd.h"

#include <memory>
#include <stdexcept>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SceneScreenshot.h"

namespace Keyloom::App {

int RunHeadless(const BackendRun& run)
{
    Engine::Scene& scene = run.scene;
    const Options& options = run.options;
    const std::filesystem::path& assetsDir = run.assetsDir;
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    // Taken before the move below empties `backend`; the object itself stays put, so the driver
    // can still use its concrete type.
    Engine::HeadlessBackend& headless = *backend;
    headless.SetWindow(options.window.value_or(Engine::CanvasShape::Default), options.safeArea.value_or(Engine::Insets{}));
    Engine::Application application(std::move(backend), scene, WindowConfig());
    if (!options.screenshot.empty()) {
        // With a screenshot, `frames` only sets how many frames precede it: 30 draws the scene
        // after 30, unset after one.
        application.Run(options.frames.value_or(1));
        try {
            Engine::SaveSceneScreenshot(scene, options.screenshot, assetsDir, scene.GetInput().WindowSize());
        } catch (const std::runtime_error& e) {
            run.reportError(e.what());
            return 1;
        }
        return 0;
    }
    if (options.frames) {
        application.Run(*options.frames);
        return 0;
    }
    // Nothing is caught here, so a failed save throws into the driver.
    HeadlessDriver driver(application, headless, run.game, [&scene, &assetsDir](const std::string& path) {
        Engine::SaveSceneScreenshot(scene, path, assetsDir, scene.GetInput().WindowSize());
    });
    return driver.Run(run.in, run.out);
}

}  // namespace Keyloom::App
