#pragma once
// The backend of the game window: an SDL2 window in portrait, its renderer, the mouse, fingers
// and keyboard, and sound through SDL2_mixer. Use it for people playing; tests and scripts use
// the headless backend instead.
//
// The canvas takes the window's shape (CanvasShape.h), so the game fills the window edge to edge;
// only a window squarer than 3:4 shows bars. The window may be resized or turned at any time and
// the canvas follows at the next frame; it is sharp on high-density screens (text is drawn at the
// screen's own pixel size). A desktop has no insets: the safe area is the whole canvas.
//
// Frames: while something moves the loop aims at the scene's frame rate; when the scene is idle
// it waits for input or the next thing due (a task, a blink), at most `idleFrameSeconds`, and a
// frame that would look like the one on screen is not drawn at all. Where OpenGL would be drawn
// by the processor (a virtual display, no graphics driver) SDL's software renderer draws instead,
// and only the part of a frame that changed.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/App/Backend.h"
#include "engine/Platform/Platform.h"
#include "engine/Core/CanvasMapping.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlInputMapper.h"

namespace Engine {

class SdlAudioDevice;
class SdlSceneRenderer;

struct SdlBackendOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path fontFile;  // empty: SdlSceneRenderer::DefaultFontFile(assetsDir)
    std::function<void(LogSeverity, const std::string&)> log;  // empty: standard error
    double idleFrameSeconds = 1.0;
    Vec2 windowSize{0, 0};  // in screen units; zero: 85 % of the display's height at 9:16
    std::filesystem::path pictureCacheDir;  // where downloaded pictures are kept; empty: none
    // The process ends once the window is shut down: a silent sound device is left for the exit
    // to close (SdlAudioDevice::LeaveToProcessExit) instead of waiting on SDL's close.
    bool processEndsAtShutdown = false;
};

class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    // Throws std::runtime_error when no window can be opened (no display, say); sound that
    // cannot start only leaves the game silent.
    void Initialise(const BackendConfig& config) override;
    void Shutdown() override;
    double Now() const override;
    bool PollEvents(Input& input) override;
    Screen CurrentScreen() const override { return _screen; }
    void Render(Scene& scene) override;
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override;
    AudioDevice* Audio() override;

    // Draws the scene into the window and writes what it shows as a PNG, at the window's pixel
    // size. Throws std::runtime_error naming the file and the reason on failure.
    void SaveWindowScreenshot(Scene& scene, const std::filesystem::path& file);

    // The window's size in pixels, which is larger than its size in screen units on high-density
    // screens; zero before Initialise.
    Vec2 OutputSize() const;
    // The SDL window, for what the interface does not cover (its title, moving it in a test);
    // null before Initialise and after Shutdown.
    SDL_Window* NativeWindow() const { return _window.get(); }

    // The default window: `fraction` of the usable display height, 9:16, and never wider than the
    // display. Exposed for tests of the arithmetic.
    static Vec2 DefaultWindowSize(Vec2 usableDisplay, float fraction = 0.85f);
    // Where a window of `requested` size opens on a display whose usable part (without panels and
    // docks) is `usable`: inside it, centred, shrunk to its shape's largest size that fits when it
    // is larger. A usable area without size leaves the request as it is, at 0,0.
    static Rect WindowPlace(Vec2 requested, Rect usable);

private:
    void Log(LogSeverity severity, const std::string& line) const;
    // True for a request to quit.
    bool Handle(const SDL_Event& event, Input& input);
    // The steps of Initialise: SDL's video with a real display, the window placed on the
    // screen, and the renderer that draws on it.
    void OpenVideo(const std::string& title);
    void OpenWindow(const std::string& title);
    void OpenRenderer();
    void UpdateMapping();
    void DrawFrame();

    SdlBackendOptions _options;
    BackendConfig _config;
    bool _video = false;
    WindowPtr _window;
    RendererPtr _renderer;
    std::unique_ptr<SdlSceneRenderer> _sceneRenderer;
    std::unique_ptr<SdlAudioDevice> _audio;
    SdlInputMapper _inputMapper;
    CanvasMapping _outputMapping;
    Screen _screen;  // the window in SDL's units (those of the mouse and of touches)
    Uint64 _startTicks = 0;
    double _frameStart = 0;  // when the frame now running began, on Now()
    bool _dirty = true;
    bool _keepsLastFrame = false;  // the renderer draws into pixels that outlast a present
    std::optional<SDL_Event> _waitedEvent;  // taken by an idle wait, handled at the next poll
};

}  // namespace Engine
