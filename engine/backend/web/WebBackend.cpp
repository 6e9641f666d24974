#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "engine/Core/LogLine.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/Input/Input.h"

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

EM_JS(void, KeyloomPageStart, (const char* font), { Module.keyloomPage.start(UTF8ToString(font)); });
EM_JS(int, KeyloomFontState, (), { return Module.keyloomPage.fontState(); });
// The canvas in CSS pixels and in the pixels drawn: four doubles.
EM_JS(void, KeyloomCanvasSize, (double* out), { Module.keyloomPage.size(out); });
EM_JS(int, KeyloomResized, (), { return Module.keyloomPage.resized() ? 1 : 0; });
EM_JS(int, KeyloomWoken, (), { return Module.keyloomPage.woken() ? 1 : 0; });
EM_JS(int, KeyloomTakeEvents, (float* out, int room), { return Module.keyloomPage.takeEvents(out, room); });
EM_JS(void, KeyloomDraw, (const char* frame), { Module.keyloomPage.draw(UTF8ToString(frame)); });
// -2 while the browser decodes the picture, -1 when it cannot, else its width * 65536 + height.
EM_JS(int, KeyloomPicture, (const char* file), { return Module.keyloomPage.picture(UTF8ToString(file)); });

WebCanvasRenderer::Picture AskBrowser(const std::string& file)
{
    const int answer = KeyloomPicture(file.c_str());
    if (answer == -2)
        return {WebCanvasRenderer::Picture::State::Loading};
    if (answer < 0)
        return {WebCanvasRenderer::Picture::State::Failed};
    return {WebCanvasRenderer::Picture::State::Ready, answer / 65536, answer % 65536};
}

constexpr int EventRoom = 64;

}  // namespace

WebBackend::WebBackend(WebBackendOptions options) : _options(std::move(options))
{
    if (!_options.log)
        _options.log = [](LogSeverity severity, const std::string& line) {
            Services::Log(severity, LogLine::Format(severity, "WebBackend", line));
        };
    if (_options.fontFile.empty())
        _options.fontFile = _options.assetsDir / "fonts" / "JetBrainsMono-Regular.ttf";
}

WebBackend::~WebBackend() { Shutdown(); }

void WebBackend::Initialise(const BackendConfig& config)
{
    (void)config;  // the page's title is the page's own
    Shutdown();
    KeyloomPageStart(_options.fontFile.c_str());
    _renderer = std::make_unique<WebCanvasRenderer>(
        WebCanvasRenderer::Options{_options.assetsDir, _options.pictureCacheDir, _options.log, AskBrowser});
    _audio = std::make_unique<WebAudioDevice>(_options.assetsDir, _options.log);
    _dirty = true;
    UpdateMapping();
}

void WebBackend::Shutdown()
{
    _audio.reset();
    _renderer.reset();
}

double WebBackend::Now() const { return emscripten_get_now() / 1000.0; }

void WebBackend::UpdateMapping()
{
    std::array<double, 4> size{};
    KeyloomCanvasSize(size.data());
    const Vec2 window{static_cast<float>(size[0]), static_cast<float>(size[1])};
    const Vec2 output{static_cast<float>(size[2]), static_cast<float>(size[3])};
    _screen = Screen::Whole(window);
    // The shape comes from the pixels drawn; CSS pixels are rounded on a high-density screen.
    _screen.canvas = CanvasShape::ForWindow(output);
    const auto inset = [](int side) { return static_cast<float>(KeyloomSafeAreaInset(side)); };
    _screen.safeArea = CanvasShape::SafeArea(_screen.canvas, window, {inset(0), inset(1), inset(2), inset(3)});
    _inputMapping = CanvasMapping::Fit(_screen.canvas, window);
    _outputMapping = CanvasMapping::Fit(_screen.canvas, output);
}

bool WebBackend::PollEvents(Input& input)
{
    if (KeyloomResized() != 0) {
        UpdateMapping();
        _dirty = true;
    }
    std::array<float, EventRoom * 5> events{};
    for (;;) {
        const int count = KeyloomTakeEvents(events.data(), EventRoom);
        for (int i = 0; i < count; ++i) {
            const float* e = &events[static_cast<std::size_t>(i) * 5];
            const auto kind = static_cast<InputEvent::Kind>(static_cast<int>(e[0]));
            if (kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp)
                input.Queue({kind, {}, 0, static_cast<KeyCode>(static_cast<int>(e[4]))});
            else
                input.Queue({kind, _inputMapping.ToCanvas({e[1], e[2]}), static_cast<int>(e[3]), KeyCode::None});
        }
        if (count < EventRoom)
            break;
    }
    // Closing the tab is the only way to quit a page; there is no quit to report.
    return true;
}

void WebBackend::Render(Scene& scene)
{
    if (!_renderer)
        return;
    const int font = KeyloomFontState();
    if (font == 0)
        return;  // drawn once the font is there; until then the loading screen stays
    if (font < 0 && !_fontReported) {
        _fontReported = true;
        _options.log(LogSeverity::Error, "the game's font '" + _options.fontFile.string() + "' does not load; the browser's monospace font stands in");
    }
    const bool changed = _renderer->Prepare(scene, _outputMapping);
    if (changed || _dirty) {
        KeyloomDraw(_renderer->Frame().c_str());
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
    return KeyloomWoken() != 0 || Now() >= _idleUntil;
}

AudioDevice* WebBackend::Audio() { return _audio.get(); }

}  // namespace Engine
