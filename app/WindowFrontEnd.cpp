/*
 * Opens the SDL window, plays the scene in it and turns the outcome into an exit status. The
 * backend's options come from BackendRun, the finished backend moves into an Application, and that
 * drives the scene until the window closes, `quit` is typed or the counted frames are done. The
 * clipboard and the command are tied to locals here, so the order of declaration decides the order
 * of teardown.
 */
#include "app/WindowFrontEnd.h"

#include <memory>
#include <stdexcept>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/scene/GameScene.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/LinuxPlatform.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlClipboard.h"
#include "game/Terminal/Terminal.h"

namespace Keyloom::App {

int RunWindow(const BackendRun& run)
{
    Engine::Scene& scene = run.scene;
    Engine::SdlBackendOptions windowOptions;
    windowOptions.assetsDir = run.assetsDir;
    // Without the check an empty data directory would yield the relative path cache/pictures,
    // under the working directory.
    windowOptions.pictureCacheDir = run.dataDir.empty() ? std::filesystem::path() : run.dataDir / "cache/pictures";
    if (run.options.window)
        windowOptions.windowSize = *run.options.window;
    windowOptions.processEndsAtShutdown = true;
    windowOptions.log = [&scene](Engine::LogSeverity severity, const std::string& line) { scene.Log(severity, "SdlBackend", line); };
    auto window = std::make_unique<Engine::SdlBackend>(std::move(windowOptions));
    // Taken before `window` is moved into the Application, because the screenshot below still
    // needs the backend itself.
    Engine::SdlBackend& sdl = *window;
    // The window's clipboard is the system's; the platform goes back to its own when the window is gone.
    Engine::SdlClipboard systemClipboard;
    run.platform.UseClipboard(&systemClipboard);
    struct ClipboardRelease {
        Engine::LinuxPlatform& platform;
        ~ClipboardRelease() { platform.UseClipboard(nullptr); }
    } clipboardRelease{run.platform};
    try {
        Engine::Application application(std::move(window), scene, WindowConfig());
        // Declared after `application`, so it is destroyed first, while the object its handler
        // refers to still exists.
        const Engine::Subscription quitCommand = run.game.Terminal().Commands().Register("quit", [&application] { application.Quit(); });
        // The program ends after a counted run: its last frame is not waited out.
        if (!run.options.screenshot.empty()) {
            application.Run(run.options.frames.value_or(1), false);
            sdl.SaveWindowScreenshot(scene, run.options.screenshot);
        } else {
            application.Run(run.options.frames, false);
        }
    } catch (const std::runtime_error& e) {
        run.reportError(e.what());
        return 1;
    }
    return 0;
}

}  // namespace Keyloom::App
