#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Core/LogLine.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Input/Input.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlSceneRenderer.h"

namespace Engine {
namespace {

// The page learns of every drawn frame: its first one ends the loading screen, and the count
// lets a test see that an idle game draws nothing.
EM_JS(void, KeyloomFrameDrawn, (unsigned long count), {
    if (Module.onKeyloomFrame)
        Module.onKeyloomFrame(count);
});

// One inset of the viewport (0 top, 1 right, 2 bottom, 3 left) in CSS pixels: the padding the page
// gives #safe-area from env(safe-area-inset-*); 0 where the page or the browser has none.
EM_JS(double, KeyloomSafeAreaInset, (int side), {
    var probe = document.getElementById('safe-area');
    if (!probe)
        return 0;
    var style = getComputedStyle(probe);
    var value = parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][side]);
    return isFinite(value) && value > 0 ? value : 0;
});

}  // namespace

WebBackend::WebBackend(WebBackendOptions options) : _options(std::move(options))
{
    if (!_options.log)
        _options.log = [](LogSeverity severity, const std::string& line) {
            Services::Log(severity, LogLine::Format(severity, "WebBackend", line));
        };
}

WebBackend::~WebBackend() { Shutdown(); }

void WebBackend::Initialise(const BackendConfig& config)
{
    Shutdown();
    _config = config;
    try {
        // Touches are the game's own; SDL must not make a second, mouse, press out of each.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("the page cannot draw: ") + SDL_GetError());
        _video = true;
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        const int width = std::max(1, static_cast<int>(cssWidth));
        const int height = std::max(1, static_cast<int>(cssHeight));
        _window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!_window)
            throw std::runtime_error(std::string("the page cannot draw: ") + SDL_GetError());
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!_renderer)
            throw std::runtime_error(std::string("the browser gives no WebGL context (") + SDL_GetError() +
                                     "); turn on hardware acceleration or try another browser");
        _sceneRenderer = std::make_unique<SdlSceneRenderer>(*_renderer, SdlSceneRenderer::Options{_options.assetsDir, _options.fontFile, _options.log, _options.pictureCacheDir});
        // Browsers start sound suspended until the first touch or key: the device opens after it.
        _audio = std::make_unique<SdlAudioDevice>(_options.assetsDir, _options.log, true);
        _dirty = true;
        UpdateMapping();
    } catch (...) {
        Shutdown();
        throw;
    }
}

void WebBackend::Shutdown()
{
    _audio.reset();
    _sceneRenderer.reset();
    _renderer.reset();
    _window.reset();
    if (_video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _video = false;
    }
}

double WebBackend::Now() const { return emscripten_get_now() / 1000.0; }

void WebBackend::UpdateMapping()
{
    if (!_window || !_renderer)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window.get(), &w, &h);
    const Vec2 window{static_cast<float>(w), static_cast<float>(h)};
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &pw, &ph);
    const Vec2 output{static_cast<float>(pw), static_cast<float>(ph)};
    _screen = Screen::Whole(window);
    // The shape comes from the pixels drawn; CSS pixels are rounded on a high-density screen.
    if (output.x > 0 && output.y > 0)
        _screen.canvas = CanvasShape::ForWindow(output);
    const auto inset = [](int side) { return static_cast<float>(KeyloomSafeAreaInset(side)); };
    _screen.safeArea = CanvasShape::SafeArea(_screen.canvas, window, {inset(0), inset(1), inset(2), inset(3)});
    _inputMapper.SetWindow(CanvasMapping::Fit(_screen.canvas, window), window);
    _outputMapping = CanvasMapping::Fit(_screen.canvas, output);
}

bool WebBackend::PollEvents(Input& input)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            UpdateMapping();
            _dirty = true;
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            // A lost WebGL context takes every texture with it.
            _sceneRenderer = std::make_unique<SdlSceneRenderer>(*_renderer, SdlSceneRenderer::Options{_options.assetsDir, _options.fontFile, _options.log, _options.pictureCacheDir});
            _dirty = true;
        } else if (event.type == SDL_RENDER_TARGETS_RESET) {
            _dirty = true;
        } else if (event.type != SDL_QUIT) {
            // Closing the tab is the only way to quit a page; there is no quit to report.
            if (_audio && (event.type == SDL_FINGERDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN))
                _audio->HearInput();
            _inputMapper.Translate(event, input);
        }
    }
    return true;
}

void WebBackend::Render(Scene& scene)
{
    if (!_sceneRenderer)
        return;
    const bool changed = _sceneRenderer->Prepare(scene, _outputMapping);
    if (changed || _dirty) {
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        _sceneRenderer->Execute();
        SDL_RenderPresent(_renderer.get());
        _dirty = false;
        KeyloomFrameDrawn(++_framesDrawn);
        // Whatever changes a control (its place, its label, whether it can be reached) changes
        // the picture too, so an undrawn frame leaves the buttons as they are.
        _controlsStale = true;
    }
    // Listing the controls costs several frames' work of the game screen (bench/terminal_bench):
    // while frames are drawn one after another it runs a few times a second, and once more after
    // the last of them.
    if (_controlsStale && Now() >= _controlsDueAt) {
        _controls.Update(scene);
        _controlsStale = false;
        _controlsDueAt = Now() + _options.controlsSeconds;
    }
    // The press runs between frames, as a script's tap does; the next frame shows what it did.
    if (_controls.PressActivated(scene))
        _dirty = true;
}

void WebBackend::WaitForNextFrame(double frameSeconds, double idleSeconds)
{
    // Fetches finish outside the frame loop and are delivered by a frame: an idle page still looks
    // at least every idleFrameSeconds.
    _idle = idleSeconds > frameSeconds;
    _idleUntil = Now() + std::min(idleSeconds, _options.idleFrameSeconds);
}

bool WebBackend::FrameDue() const
{
    if (!_idle || _dirty)
        return true;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || Now() >= _idleUntil;
}

AudioDevice* WebBackend::Audio() { return _audio.get(); }

}  // namespace Engine
