#include "engine/backend/tui/TuiBackend.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>

#include "engine/Core/Scene.h"
#include "engine/Input/Input.h"
#include "engine/UI/Control.h"
#include "engine/UI/FocusRing.h"
#include "engine/backend/tui/ScreenWriter.h"
#include "engine/backend/tui/TuiAudioDevice.h"
#include "engine/backend/tui/TuiSceneRenderer.h"

namespace Engine {
namespace {

// Keys go in one a frame; a paste of a whole page into the terminal is cut off here rather than
// typed for minutes.
constexpr std::size_t MaxWaitingEvents = 64;

std::u32string Ascii(const std::string& text) { return {text.begin(), text.end()}; }

void Sleep(double seconds)
{
    if (seconds <= 0)
        return;
    timespec span{static_cast<std::time_t>(seconds), static_cast<long>((seconds - static_cast<double>(static_cast<std::time_t>(seconds))) * 1e9)};
    // A signal cuts the sleep short, which is what a resize or a quit wants.
    ::nanosleep(&span, nullptr);
}

// A character of a caption, not a space or a line drawn along the control's edge.
bool IsCaption(char32_t ch) { return ch != U' ' && ch != U'▁' && ch != U'▔' && ch != U'─' && ch != U'│' && ch != U'▏' && ch != U'▕'; }

void TapKey(Input& input, KeyCode key)
{
    input.Queue({InputEvent::Kind::KeyDown, {}, 0, key});
    input.Queue({InputEvent::Kind::KeyUp, {}, 0, key});
}

}  // namespace

TuiBackend::TuiBackend(TuiBackendOptions options) : _options(std::move(options)) {}

TuiBackend::~TuiBackend() { Shutdown(); }

void TuiBackend::Initialise(const BackendConfig& config)
{
    Shutdown();
    _config = config;
    _quitRequested = false;
    _session.Open();
    try {
        const char* colorTerm = std::getenv("COLORTERM");
        _writer = std::make_unique<ScreenWriter>(TerminalPalette::Detect(colorTerm ? colorTerm : "", _session.Colors()), _session.Utf8());
        _renderer = std::make_unique<TuiSceneRenderer>(TuiSceneRenderer::Options{_options.assetsDir, _options.pictureCacheDir, _options.log});
        _audio = std::make_unique<TuiAudioDevice>(
            TuiAudioDevice::Options{[this] { _bell = true; }, [this] { return Now(); }, _options.quietClips});
    } catch (...) {
        Shutdown();
        throw;
    }
    _start = std::chrono::steady_clock::now();
    _frameStart = 0;
}

void TuiBackend::Shutdown()
{
    _session.Close();
    _writer.reset();
    _renderer.reset();
    _audio.reset();
    _waiting.clear();
    _scene = nullptr;
}

double TuiBackend::Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

AudioDevice* TuiBackend::Audio() { return _audio.get(); }

bool TuiBackend::WriteToTerminal(std::string_view bytes) const
{
    if (!_session.IsOpen())
        return false;
    _session.Write(bytes);
    return true;
}

bool TuiBackend::TooSmall() const { return _session.Columns() < _options.minimumColumns || _session.Rows() < _options.minimumRows; }

bool TuiBackend::PollEvents(Input& input)
{
    if (_session.SuspendIfAsked() && _writer)
        _writer->Invalidate();
    while (auto event = _session.Read()) {
        if (event->kind == TerminalEvent::Kind::Quit)
            _quitRequested = true;
        else if (event->kind == TerminalEvent::Kind::Resize && _writer)
            _writer->Invalidate();
        else if (event->kind != TerminalEvent::Kind::Other && _waiting.size() < MaxWaitingEvents)
            _waiting.push_back(*event);
    }
    if (_quitRequested || TerminalSession::QuitRequested())
        return false;
    // Typed keys reach the game one a frame, in order: the game reads one key per frame.
    while (!_waiting.empty()) {
        const TerminalEvent event = _waiting.front();
        _waiting.pop_front();
        if (Deliver(event, input))
            break;
    }
    return true;
}

bool TuiBackend::Deliver(const TerminalEvent& event, Input& input)
{
    using Kind = TerminalEvent::Kind;
    // What cannot be seen cannot be played: input to a terminal that is too small is dropped.
    if (TooSmall() || !_scene)
        return false;
    // Keys become the game's keys; the scene's focus ring takes the ones that move or press it.
    KeyCode key = KeyCode::None;
    switch (event.kind) {
    case Kind::Letter: key = static_cast<KeyCode>(event.letter); break;
    case Kind::Return: key = KeyCode::Return; break;
    case Kind::Space: key = KeyCode::Space; break;
    case Kind::Backspace: key = KeyCode::Backspace; break;
    case Kind::Escape: key = KeyCode::Escape; break;
    case Kind::Tab: key = KeyCode::Tab; break;
    case Kind::BackTab: key = KeyCode::BackTab; break;
    case Kind::Up: key = KeyCode::Up; break;
    case Kind::Down: key = KeyCode::Down; break;
    case Kind::Left: key = KeyCode::Left; break;
    case Kind::Right: key = KeyCode::Right; break;
    case Kind::MouseDown:
    case Kind::MouseUp: {
        const Vec2 at = _mapping.CellCentre(event.column, event.row);
        input.Queue({event.kind == Kind::MouseDown ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchUp, at, 0, KeyCode::None});
        return true;
    }
    default: return false;
    }
    TapKey(input, key);
    return true;
}

void TuiBackend::DrawTooSmall(CellGrid& grid, int minimumColumns, int minimumRows)
{
    grid.Clear({0, 0, 0});
    const std::string words = fmt::format("Make the terminal at least {} x {} to play (it is {} x {}).", minimumColumns, minimumRows,
                                          grid.Columns(), grid.Rows());
    // Broken at spaces to the width there is, and centred.
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        const std::string word = words.substr(start, end - start);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > grid.Columns()) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    lines.push_back(line);
    const int top = std::max(0, (grid.Rows() - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int left = std::max(0, (grid.Columns() - static_cast<int>(lines[i].size())) / 2);
        grid.Write(left, top + static_cast<int>(i), Ascii(lines[i]), {51, 255, 102}, {0, 0, 0});
    }
}

void TuiBackend::DrawFocus(CellGrid& grid, const CellRect& cells)
{
    // Reverse colours: the whole control takes the colour of its caption (its first character),
    // and the characters the colour of what was under them.
    Rgb caption{200, 200, 200};
    int captionRow = cells.top + (cells.Height() - 1) / 2;
    bool found = false;
    for (int row = cells.top; row < cells.bottom && !found; ++row)
        for (int column = cells.left; column < cells.right && !found; ++column)
            if (grid.Contains(column, row) && IsCaption(grid.At(column, row).ch)) {
                caption = grid.At(column, row).fg;
                captionRow = row;
                found = true;
            }
    for (int row = cells.top; row < cells.bottom; ++row)
        for (int column = cells.left; column < cells.right; ++column) {
            if (!grid.Contains(column, row))
                continue;
            Cell& cell = grid.At(column, row);
            cell.fg = cell.bg;
            cell.bg = caption;
        }
    // Markers at both ends of the caption's row, for a filled button (already bright) and for
    // terminals without colour.
    if (cells.Width() >= 3 && grid.Contains(cells.left, captionRow) && grid.Contains(cells.right - 1, captionRow)) {
        grid.At(cells.left, captionRow).ch = U'▶';
        grid.At(cells.right - 1, captionRow).ch = U'◀';
    }
}

void TuiBackend::DrawNote(CellGrid& grid, const std::string& note)
{
    // On the bottom row, where a terminal's status line goes: a screen reader would say it; here
    // the player reads it.
    if (grid.Rows() < 1)
        return;
    const int row = grid.Rows() - 1;
    std::u32string text = Ascii(note.size() > static_cast<std::size_t>(grid.Columns()) ? note.substr(0, static_cast<std::size_t>(grid.Columns())) : note);
    const int left = std::max(0, (grid.Columns() - static_cast<int>(text.size())) / 2);
    for (int column = 0; column < grid.Columns(); ++column)
        grid.Write(column, row, U" ", {0, 0, 0}, {0, 0, 0});
    grid.Write(left, row, text, {255, 255, 255}, {0, 0, 0});
}

void TuiBackend::Render(Scene& scene)
{
    if (!_session.IsOpen() || !_writer)
        return;
    _scene = &scene;
    const int columns = _session.Columns();
    const int rows = _session.Rows();
    if (_grid.Columns() != columns || _grid.Rows() != rows)
        _grid = CellGrid(columns, rows);
    if (TooSmall()) {
        DrawTooSmall(_grid, _options.minimumColumns, _options.minimumRows);
    } else {
        _mapping = CellMapping(CanvasShape::Default, columns, rows);
        _renderer->Draw(scene, _mapping, _grid);
        FocusRing& ring = FocusRing::Of(scene);
        if (const Control* focused = ring.Focused()) {
            DrawFocus(_grid, _renderer->CellsOf(*focused).value_or(_mapping.ToCells(focused->Object().WorldRect())));
            if (!focused->interactable)
                DrawNote(_grid, FocusRing::Describe(*focused));
        }
    }
    std::string out = _writer->Update(_grid);
    if (_bell)
        out += '\a';
    _bell = false;
    _session.Write(out);
}

void TuiBackend::WaitForNextFrame(double frameSeconds, double idleSeconds)
{
    // Keys still waiting to be handed over keep the frames coming.
    const bool rest = idleSeconds > frameSeconds && _waiting.empty();
    const double period = rest ? std::min(idleSeconds, _options.idleFrameSeconds) : frameSeconds;
    double now = Now();
    double due = _frameStart + period;
    // After a long frame the loop counts afresh instead of rushing through the frames it missed.
    if (due < now - period)
        due = now;
    while (now < due && !_quitRequested && !TerminalSession::QuitRequested()) {
        if (rest) {
            // Input or a signal (a resize, a quit) wakes an idle loop at once.
            if (_session.WaitForInput(due - now))
                break;
        } else {
            Sleep(due - now);
        }
        now = Now();
    }
    _frameStart = Now();
}

}  // namespace Engine
