#pragma once
// The backend for automated tests, benchmarks and the scripted driver: no window, no sound
// device, and a clock that moves exactly one fixed step per frame, so every run with the same
// input is the same run. It never starts unless asked for (--headless, or a test).

#include <deque>

#include "engine/App/Backend.h"
#include "engine/Input/Input.h"

namespace Engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double stepSeconds = 1.0 / 60.0) : _step(stepSeconds) {}

    std::string_view Name() const override { return "headless"; }
    void Initialise(const BackendConfig& config) override;
    void Shutdown() override {}
    double Now() const override { return _now; }
    bool PollEvents(Input& input) override;
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override;

    // Events to hand to the scene at the next poll, as a device would.
    void Inject(const InputEvent& event) { _injected.push_back(event); }
    void RequestQuit() { _quitRequested = true; }
    double Step() const { return _step; }

private:
    double _step;
    double _now = 0;
    bool _quitRequested = false;
    std::deque<InputEvent> _injected;
};

}  // namespace Engine
