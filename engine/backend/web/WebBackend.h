#pragma once
// The backend of the browser build: the scene drawn on the page's canvas with the browser's 2D
// canvas (WebCanvasRenderer describes each frame, the page's script draws it), pictures decoded
// by the browser, sound through Web Audio (WebAudioDevice) and input from the page's pointer and
// keyboard events. No SDL: the page links nothing of the desktop's window. Use it only in the
// web build; the desktop uses SdlBackend and tests the headless backend.
//
// The page's canvas covers the whole viewport and the game's canvas takes its shape
// (CanvasShape.h), so backgrounds reach every edge; what the phone covers (a notch, a home bar)
// comes from the page's env(safe-area-inset-*), read from an element the page keeps for it
// (#safe-area, padded by those insets) at start and on every resize or turn, and becomes the
// canvas's safe area. The canvas is drawn at the screen's own pixels (devicePixelRatio). The
// page has no text field, so a phone never raises its own keyboard over the game's.
//
// Frames: the browser calls the loop on every animation frame (requestAnimationFrame). The
// browser cannot be made to wait, so an idle scene skips whole frames instead: FrameDue is false
// until input arrives (or a picture is decoded) or `idleFrameSeconds` pass, and a frame that would
// look like the one on the canvas is not drawn at all. Nothing is drawn before the game's font is
// ready, so the first frame already shows its letters.
//
// Screen readers: after drawn frames, at most every `controlsSeconds`, the reachable controls are
// laid over the canvas as transparent HTML buttons (WebControlOverlay); a button a screen reader
// pressed is pressed in the game before the next frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/App/Backend.h"
#include "engine/Core/CanvasMapping.h"
#include "engine/Platform/Platform.h"
#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebCanvasRenderer.h"
#include "engine/backend/web/WebControlOverlay.h"

namespace Engine {

struct WebBackendOptions {
    std::filesystem::path assetsDir;  // inside Emscripten's in-memory file system
    std::filesystem::path fontFile;   // empty: fonts/JetBrainsMono-Regular.ttf in the assets
    std::filesystem::path pictureCacheDir;  // downloaded collection pictures; empty: none
    std::function<void(LogSeverity, const std::string&)> log;
    double idleFrameSeconds = 0.1;
    // The shortest time between two updates of the buttons laid over the canvas for screen readers.
    double controlsSeconds = 0.1;
};

class WebBackend : public Backend {
public:
    explicit WebBackend(WebBackendOptions options);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    std::string_view Name() const override { return "web"; }
    void Initialise(const BackendConfig& config) override;
    void Shutdown() override;
    double Now() const override;
    bool PollEvents(Input& input) override;
    Screen CurrentScreen() const override { return _screen; }
    void Render(Scene& scene) override;
    // Returns at once; the browser decides when the next frame runs. Records whether the scene
    // is idle for FrameDue.
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override;
    AudioDevice* Audio() override;

    // Whether the animation frame now running should step the game.
    bool FrameDue() const;
    // Frames drawn on the canvas since Initialise.
    unsigned long FramesDrawn() const { return _framesDrawn; }

private:
    void UpdateMapping();

    WebBackendOptions _options;
    std::unique_ptr<WebCanvasRenderer> _renderer;
    std::unique_ptr<WebAudioDevice> _audio;
    CanvasMapping _inputMapping;
    CanvasMapping _outputMapping;
    Screen _screen;  // the window in CSS pixels
    WebControlOverlay _controls;
    bool _controlsStale = true;
    double _controlsDueAt = 0;
    bool _dirty = true;
    bool _fontReported = false;
    bool _idle = false;
    double _idleUntil = 0;
    unsigned long _framesDrawn = 0;
};

}  // namespace Engine
