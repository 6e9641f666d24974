#pragma once
// The backend for automated tests, benchmarks and the scripted driver: no window, no sound
// device, and a clock that moves exactly one fixed step per frame, so every run with the same
// input is the same run. It never starts unless asked for (--headless, or a test).
//
// The window it stands in for has a size in pixels (1080 x 1920 unless set) and may have insets,
// as a phone's notch and home bar; the canvas and its safe area follow them as on a device.

#include <deque>

#include "engine/App/Backend.h"
#include "engine/Core/CanvasShape.h"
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
    Screen CurrentScreen() const override;
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override;

    // Events to hand to the scene at the next poll, as a device would.
    void Inject(const InputEvent& event) { _injected.push_back(event); }
    void RequestQuit() { _quitRequested = true; }
    double Step() const { return _step; }

    // The simulated window, from the next poll on (a resize or a turn, as a device reports one).
    void SetWindow(Vec2 size, Insets insets = {});

private:
    double _step;
    double _now = 0;
    bool _quitRequested = false;
    std::deque<InputEvent> _injected;
    Vec2 _window = CanvasShape::Default;
    Insets _insets;
};

}  // namespace Engine
