#pragma once
// The frame loop: poll the backend's events, run one frame of the scene on the clock, draw, wait
// for the next frame. The loop is the same for every backend; the headless one makes it
// deterministic (a fixed 1/60 s step).

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/App/Backend.h"

namespace Engine {

class Scene;

class Application {
public:
    // Initialises the backend (throws if it cannot start); shuts it down on destruction.
    Application(std::unique_ptr<Backend> backend, Scene& scene, const BackendConfig& config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until the user quits or, when given, `maxFrames` frames have run. Returns the frames run.
    // A run after which the program ends need not wait out its last frame (`waitAfterLast`).
    std::uint64_t Run(std::optional<std::uint64_t> maxFrames = std::nullopt, bool waitAfterLast = true);
    // One frame, then the wait until the next is due unless `wait` is false; false once the user
    // asked to quit.
    bool Step(bool wait = true);
    // Ends the run as closing the window does: the frame under way finishes, and no frame follows.
    void Quit() { _quit = true; }
    bool HasQuit() const { return _quit; }

    Backend& GetBackend() { return *_backend; }
    Scene& GetScene() { return _scene; }

private:
    // The backend's screen to the scene and its input.
    void ApplyScreen();

    std::unique_ptr<Backend> _backend;
    Scene& _scene;
    double _lastTime = 0;
    bool _quit = false;
};

}  // namespace Engine
