#include "engine/backend/sdl/SdlBackend.h"

#include "engine/Core/LogLine.h"
#include "engine/Core/Services.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/Core/Scene.h"
#include "engine/Input/Input.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"
#include "engine/backend/sdl/X11DirectRendering.h"

namespace Engine {
namespace {

constexpr Vec2 FallbackWindow{540, 960};
constexpr int MinimumWindowWidth = 270;
constexpr int MinimumWindowHeight = 480;

// True when the renderer is OpenGL drawn by the processor (Mesa's llvmpipe or softpipe, as on a
// virtual display or a machine without a graphics driver). There every full frame costs several
// milliseconds of shader code and thread hand-offs; SDL's own software renderer draws the same
// frame for a fraction of that.
bool DrawsOpenGlInSoftware(SDL_Renderer& renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name || std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    // The renderer's context is current once it exists, so glGetString answers for it.
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos ||
           text.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : _options(std::move(options))
{
    if (!_options.log)
        _options.log = [](LogSeverity severity, const std::string& line) {
            Services::Log(severity, LogLine::Format(severity, "SdlBackend", line));
        };
}

SdlBackend::~SdlBackend() { Shutdown(); }

void SdlBackend::Log(LogSeverity severity, const std::string& line) const { _options.log(severity, line); }

Vec2 SdlBackend::DefaultWindowSize(Vec2 usableDisplay, float fraction)
{
    if (!(usableDisplay.x >= MinimumWindowWidth && usableDisplay.y >= MinimumWindowHeight))
        return FallbackWindow;
    float height = usableDisplay.y * fraction;
    float width = height * 9 / 16;
    // A display turned on its side is narrow: then the width decides.
    if (width > usableDisplay.x * 0.95f) {
        width = usableDisplay.x * 0.95f;
        height = width * 16 / 9;
    }
    return {std::round(std::max(width, static_cast<float>(MinimumWindowWidth))), std::round(std::max(height, static_cast<float>(MinimumWindowHeight)))};
}

Rect SdlBackend::WindowPlace(Vec2 requested, Rect usable)
{
    if (!(usable.width > 0 && usable.height > 0) || !(requested.x > 0 && requested.y > 0))
        return {0, 0, requested.x, requested.y};
    const float scale = std::min({1.f, usable.width / requested.x, usable.height / requested.y});
    const float width = std::floor(requested.x * scale), height = std::floor(requested.y * scale);
    return {usable.x + std::floor((usable.width - width) / 2), usable.y + std::floor((usable.height - height) / 2), width, height};
}

void SdlBackend::Initialise(const BackendConfig& config)
{
    Shutdown();
    _config = config;
    try {
        OpenVideo(config.title);
        OpenWindow(config.title);
        OpenRenderer();
        _sceneRenderer = std::make_unique<SdlSceneRenderer>(*_renderer, SdlSceneRenderer::Options{_options.assetsDir, _options.fontFile, _options.log, _options.pictureCacheDir});
        _audio = std::make_unique<SdlAudioDevice>(_options.assetsDir, _options.log);
        _startTicks = SDL_GetPerformanceCounter();
        _frameStart = 0;
        _dirty = true;
        UpdateMapping();
    } catch (...) {
        Shutdown();
        throw;
    }
}

void SdlBackend::OpenVideo(const std::string& title)
{
    // A click that focuses the window also presses what it lands on, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                 ". Is there a display (DISPLAY or WAYLAND_DISPLAY)? Use --headless to run without one.");
    _video = true;
    // SDL falls back to a driver with no screen at all when it finds no display; a game that
    // runs where nobody can see it is no use unless someone asked for exactly that.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested))
        throw std::runtime_error("cannot open a window: no display found (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=" +
                                 driver + " to run unseen). Use --headless to run without one.");
}

void SdlBackend::OpenWindow(const std::string& title)
{
    Vec2 size = _options.windowSize;
    SDL_Rect usable{};
    const bool knowsUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (!(size.x > 0 && size.y > 0))
        size = knowsUsable ? DefaultWindowSize({static_cast<float>(usable.w), static_cast<float>(usable.h)}) : FallbackWindow;
    // Any asked size opens on the screen: HELP and ESC must not start above its top edge.
    const Rect usableArea = knowsUsable ? Rect{static_cast<float>(usable.x), static_cast<float>(usable.y), static_cast<float>(usable.w),
                                               static_cast<float>(usable.h)}
                                        : Rect{};
    const Rect place = WindowPlace(size, usableArea);
    const int x = knowsUsable ? static_cast<int>(place.x) : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = knowsUsable ? static_cast<int>(place.y) : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    _window.reset(SDL_CreateWindow(title.c_str(), x, y, static_cast<int>(place.width), static_cast<int>(place.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // A window manager's frame comes on top of the window: it too keeps inside the usable area.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (knowsUsable && SDL_GetWindowBordersSize(_window.get(), &top, &left, &bottom, &right) == 0 && (top || left || bottom || right)) {
        const Rect inner{usableArea.x + static_cast<float>(left), usableArea.y + static_cast<float>(top),
                         usableArea.width - static_cast<float>(left + right), usableArea.height - static_cast<float>(top + bottom)};
        const Rect framed = WindowPlace(size, inner);
        SDL_SetWindowSize(_window.get(), static_cast<int>(framed.width), static_cast<int>(framed.height));
        SDL_SetWindowPosition(_window.get(), static_cast<int>(framed.x), static_cast<int>(framed.y));
    }
    SDL_SetWindowMinimumSize(_window.get(), MinimumWindowWidth, MinimumWindowHeight);
}

void SdlBackend::OpenRenderer()
{
    // Where the X server leaves OpenGL to the processor, its context is not even made. A
    // renderer asked for by name (SDL_RENDER_DRIVER) is used as it is.
    const char* namedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = namedRenderer && *namedRenderer;
    const bool softwareOpenGl = !named && X11DirectRendering::Offered(*_window) == false;
    if (!softwareOpenGl)
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!named && (softwareOpenGl || (_renderer && DrawsOpenGlInSoftware(*_renderer)))) {
        Log(LogSeverity::Info, "OpenGL is drawn in software here; drawing with SDL's software renderer instead");
        _renderer.reset();
        // The window's own pixels, not a texture of the OpenGL renderer just given up.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) {
        Log(LogSeverity::Info, std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer)
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    _keepsLastFrame = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlBackend::Shutdown()
{
    if (_audio && _options.processEndsAtShutdown)
        _audio->LeaveToProcessExit(Now());
    _audio.reset();
    _sceneRenderer.reset();
    _renderer.reset();
    _window.reset();
    if (_video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _video = false;
    }
}

double SdlBackend::Now() const
{
    return static_cast<double>(SDL_GetPerformanceCounter() - _startTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

Vec2 SdlBackend::OutputSize() const
{
    int w = 0, h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::UpdateMapping()
{
    if (!_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    const Vec2 window{static_cast<float>(w), static_cast<float>(h)};
    // The shape comes from the pixels drawn; on a high-density screen the units are rounded.
    const Vec2 output = OutputSize();
    _screen = Screen::Whole(window);
    if (output.x > 0 && output.y > 0)
        _screen.canvas = CanvasShape::ForWindow(output);
    _screen.safeArea = {0, 0, _screen.canvas.x, _screen.canvas.y};
    _inputMapper.SetWindow(CanvasMapping::Fit(_screen.canvas, window), window);
    _outputMapping = CanvasMapping::Fit(_screen.canvas, output);
}

bool SdlBackend::PollEvents(Input& input)
{
    bool quit = false;
    if (_waitedEvent) {
        quit = Handle(*_waitedEvent, input);
        _waitedEvent.reset();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        quit = Handle(event, input) || quit;
    return !quit;
}

bool SdlBackend::Handle(const SDL_Event& event, Input& input)
{
    switch (event.type) {
    case SDL_QUIT:
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateMapping();
            _dirty = true;
            break;
        default:
            break;
        }
        return false;
    case SDL_RENDER_DEVICE_RESET:
        // Every texture is gone with the device: start the caches afresh.
        if (_renderer)
            _sceneRenderer = std::make_unique<SdlSceneRenderer>(*_renderer, SdlSceneRenderer::Options{_options.assetsDir, _options.fontFile, _options.log, _options.pictureCacheDir});
        _dirty = true;
        return false;
    case SDL_RENDER_TARGETS_RESET:
        _dirty = true;
        return false;
    default:
        _inputMapper.Translate(event, input);
        return false;
    }
}

void SdlBackend::DrawFrame()
{
    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(_renderer.get());
    _sceneRenderer->Execute();
}

void SdlBackend::Render(Scene& scene)
{
    if (!_sceneRenderer || (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED))
        return;
    const bool changed = _sceneRenderer->Prepare(scene, _outputMapping);
    if (!changed && !_dirty)
        return;
    // The software renderer draws into the window's own pixels, which keep the frame before, so
    // only what changed is drawn again: a blinking cursor costs one character, not a whole frame.
    if (!_dirty && _keepsLastFrame && _sceneRenderer->ExecuteChanged()) {
        // And only that part is sent to the screen: presenting would send the whole window.
        const SDL_Rect& area = _sceneRenderer->ChangedArea();
        SDL_RenderFlush(_renderer.get());
        if (!SDL_RectEmpty(&area) && SDL_UpdateWindowSurfaceRects(_window.get(), &area, 1) != 0)
            SDL_RenderPresent(_renderer.get());
        return;
    }
    DrawFrame();
    SDL_RenderPresent(_renderer.get());
    _dirty = false;
}

void SdlBackend::WaitForNextFrame(double frameSeconds, double idleSeconds)
{
    const bool idle = idleSeconds > frameSeconds;
    if (idle && _audio)
        _audio->PauseWhenSilent(Now());
    const double period = idle ? std::min(idleSeconds, _options.idleFrameSeconds) : frameSeconds;
    double now = Now();
    double due = _frameStart + period;
    // After a long frame (or the first one) the loop starts counting afresh instead of rushing
    // through the frames it missed.
    if (due < now - period)
        due = now;
    while (now < due) {
        const int ms = std::max(1, static_cast<int>((due - now) * 1000));
        if (idle) {
            // Input wakes an idle loop at once; the frame it starts handles the event. The event
            // is taken rather than peeked at: SDL ends each poll at a marker, and events queued
            // behind a marker left by a peek would wait for the poll after next.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, ms) == 1) {
                _waitedEvent = event;
                break;
            }
        } else {
            SDL_Delay(static_cast<Uint32>(ms));
        }
        now = Now();
    }
    _frameStart = Now();
}

AudioDevice* SdlBackend::Audio() { return _audio.get(); }

void SdlBackend::SaveWindowScreenshot(Scene& scene, const std::filesystem::path& file)
{
    const auto fail = [&](const std::string& why) { return std::runtime_error("screenshot '" + file.string() + "' not written: " + why); };
    if (!_sceneRenderer)
        throw fail("the window is not open");
    scene.UpdateLayout();
    _sceneRenderer->Prepare(scene, _outputMapping);
    DrawFrame();
    const Vec2 size = OutputSize();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw fail(SDL_GetError());
    const bool read = SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_RenderPresent(_renderer.get());
    _dirty = false;
    if (!read)
        throw fail(std::string("cannot read the window back: ") + SDL_GetError());
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw fail(IMG_GetError());
}

}  // namespace Engine
