#include "engine/App/Application.h"

#include "engine/Core/Scene.h"

#include <algorithm>

namespace Engine {

Application::Application(std::unique_ptr<Backend> backend, Scene& scene, const BackendConfig& config)
    : _backend(std::move(backend)), _scene(scene)
{
    _backend->Initialise(config);
    ApplyScreen();
    _scene.SetAudioDevice(_backend->Audio());
    // Creation and start hooks run before the first frame, so the game is ready for input at once.
    _scene.Flush();
    _lastTime = _backend->Now();
}

Application::~Application()
{
    _scene.SetAudioDevice(nullptr);
    _backend->Shutdown();
}

void Application::ApplyScreen()
{
    const Screen screen = _backend->CurrentScreen();
    Input& input = _scene.GetInput();
    input.SetScreen(screen.canvas, screen.safeArea);
    input.SetWindowSize(screen.window);
    _scene.SetCanvasSize(screen.canvas);
}

bool Application::Step(bool wait)
{
    if (_quit)
        return false;
    if (!_backend->PollEvents(_scene.GetInput())) {
        _quit = true;
        return false;
    }
    // A resized or turned window lays the scene out anew in this frame; nothing else changes.
    ApplyScreen();
    const double now = _backend->Now();
    const double delta = now - _lastTime;
    _lastTime = now;
    _scene.RunFrame(delta);
    _backend->Render(_scene);
    if (!wait)
        return true;
    // While nothing moves the backend may sleep until input arrives or the next thing is due: a
    // timed task, or a frame a component asked for (a cursor's next blink).
    const double frameSeconds = 1.0 / _scene.GetClock().TargetFrameRate();
    const bool moving = _scene.Tweens().Count() > 0 || _scene.GetInput().HasQueued() || _scene.HasPendingWork();
    const double idleSeconds = moving ? 0.0 : std::min(_scene.Tasks().SecondsUntilDue(), _scene.SecondsUntilRequestedFrame());
    _backend->WaitForNextFrame(frameSeconds, idleSeconds);
    return true;
}

std::uint64_t Application::Run(std::optional<std::uint64_t> maxFrames, bool waitAfterLast)
{
    std::uint64_t frames = 0;
    while (!maxFrames || frames < *maxFrames) {
        if (!Step(waitAfterLast || !maxFrames || frames + 1 < *maxFrames))
            break;
        ++frames;
    }
    return frames;
}

}  // namespace Engine
