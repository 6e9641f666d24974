#pragma once
// The seam between the engine and a device: window, clock, events, drawing. One implementation
// per front end (engine/backend/sdl for the desktop's window, engine/backend/web for the page,
// engine/backend/tui for the text terminal, engine/backend/headless for tests and the scripted
// driver), chosen at start-up; the frame loop in Application is the same for all.
//
// Contract:
// - Initialise sets everything up or throws std::runtime_error, having undone what it did.
// - Shutdown undoes Initialise, also a partial one; calling it twice is harmless.
// - Now is a monotonic clock in seconds; the headless backend's moves only in WaitForNextFrame.
// - PollEvents moves the device's pending events into `input`; false means the user asked to quit.
// - CurrentScreen is the window as it is now, from Initialise on: the canvas for its shape
//   (CanvasShape::ForWindow), the canvas's safe area and the window's size. It changes only in
//   PollEvents (a resize, a turn); the frame loop hands it to the scene and its input after
//   Initialise and after every poll.
// - Render draws the scene (optional: the headless backend draws nothing).
// - WaitForNextFrame returns when the next frame is due. `idleSeconds` is how long the scene can
//   go without a frame (infinity: until input); when it is longer than a frame, nothing moves and
//   a backend may sleep until then or until an event arrives.

#include <string>
#include <string_view>

#include "engine/Core/CanvasShape.h"
#include "engine/Core/Math.h"

namespace Engine {

class AudioDevice;
class Input;
class Scene;

struct BackendConfig {
    // The window's title and the program's name to the system; the program sets it.
    std::string title;
};

// What a window shows the game on.
struct Screen {
    Vec2 canvas = CanvasShape::Default;
    Rect safeArea{0, 0, CanvasShape::Default.x, CanvasShape::Default.y};  // in canvas units
    Vec2 window = CanvasShape::Default;  // in the units touches come in (Input::WindowSize)

    // A window of `window` units with no insets: its whole canvas is safe.
    static Screen Whole(Vec2 window)
    {
        const Vec2 canvas = CanvasShape::ForWindow(window);
        return {canvas, {0, 0, canvas.x, canvas.y}, window};
    }
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    virtual void Initialise(const BackendConfig& config) = 0;
    virtual void Shutdown() = 0;
    virtual double Now() const = 0;
    virtual bool PollEvents(Input& input) = 0;
    // A backend without a window of its own shape keeps the upright default.
    virtual Screen CurrentScreen() const { return {}; }
    virtual void Render(Scene& scene) { (void)scene; }
    virtual void WaitForNextFrame(double frameSeconds, double idleSeconds) = 0;
    // The backend's sound output, or null for none (the scene then stays silent).
    virtual AudioDevice* Audio() { return nullptr; }
};

}  // namespace Engine
