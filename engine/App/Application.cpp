#include "engine/App/Application.h"

#include "engine/Core/Scene.h"

namespace Engine {

Application::Application(std::unique_ptr<Backend> backend, Scene& scene, const BackendConfig& config)
    : _backend(std::move(backend)), _scene(scene)
{
    _backend->Initialise(config);
    _scene.SetCanvasSize(config.canvasSize);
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

bool Application::Step()
{
    if (_quit)
        return false;
    if (!_backend->PollEvents(_scene.GetInput())) {
        _quit = true;
        return false;
    }
    const double now = _backend->Now();
    const double delta = now - _lastTime;
    _lastTime = now;
    _scene.RunFrame(delta);
    _backend->Render(_scene);
    // Idle when nothing moves before the next frame would be due anyway: the backend may then sleep
    // until an event arrives or its idle rate comes round.
    const double frameSeconds = 1.0 / _scene.GetClock().TargetFrameRate();
    const bool idle = _scene.Tweens().Count() == 0 && !_scene.GetInput().HasQueued() && !_scene.HasPendingWork() &&
                      _scene.Tasks().SecondsUntilDue() > frameSeconds;
    _backend->WaitForNextFrame(frameSeconds, idle);
    return true;
}

std::uint64_t Application::Run(std::optional<std::uint64_t> maxFrames)
{
    std::uint64_t frames = 0;
    while (!maxFrames || frames < *maxFrames) {
        if (!Step())
            break;
        ++frames;
    }
    return frames;
}

}  // namespace Engine
