#include "engine/backend/headless/HeadlessBackend.h"

namespace Engine {

void HeadlessBackend::Initialise(const BackendConfig& config) { (void)config; }

void HeadlessBackend::SetWindow(Vec2 size, Insets insets)
{
    _window = size;
    _insets = insets;
}

Screen HeadlessBackend::CurrentScreen() const
{
    Screen screen = Screen::Whole(_window);
    screen.safeArea = CanvasShape::SafeArea(screen.canvas, _window, _insets);
    return screen;
}

bool HeadlessBackend::PollEvents(Input& input)
{
    while (!_injected.empty()) {
        input.Queue(_injected.front());
        _injected.pop_front();
    }
    return !_quitRequested;
}

void HeadlessBackend::WaitForNextFrame(double frameSeconds, double idleSeconds)
{
    // The clock is the only thing that waits here: a fixed step, whatever the frame rate asks.
    (void)frameSeconds;
    (void)idleSeconds;
    _now += _step;
}

}  // namespace Engine
