#pragma once
// The backend of the text-terminal front end (`keyloom --tui`): the real scene in the player's
// own terminal, drawn as character cells through TuiSceneRenderer and played from the keyboard
// (letters, Return, Backspace and Escape as on the desktop; Tab, Shift+Tab and the arrow keys
// move the scene's focus ring (FocusRing.h) over the screen's controls, Return or Space presses
// the focused one; the focused control is drawn in reverse colours) or with the mouse
// where the terminal reports it. Ctrl+C, Ctrl+Q, F10 and the quit signals end the run.
//
// The canvas keeps the upright default shape (CanvasShape::Default; cells are not square, so a
// terminal's shape says little about the layout it needs) and is stretched over the whole
// terminal, which may be any size from `minimumSize` up and may change at any time; a smaller one shows a line asking for room. The clock is real
// time; frames come at the scene's rate while something moves, and an idle scene waits for input
// or the next thing due (a task, a blink), at most `idleFrameSeconds`. Keys reach the scene one per frame, as typed, however fast
// they arrive. There is no sound: sounds ring the bell (TuiAudioDevice).

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/App/Backend.h"
#include "engine/Platform/Platform.h"
#include "engine/backend/tui/CellGrid.h"
#include "engine/backend/tui/CellMapping.h"
#include "engine/backend/tui/TerminalSession.h"

namespace Engine {

class ScreenWriter;
class TuiAudioDevice;
class TuiSceneRenderer;

struct TuiBackendOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path pictureCacheDir;  // where downloaded pictures are kept; empty: none
    std::function<void(LogSeverity, const std::string&)> log;  // empty: nothing is reported
    std::set<std::string, std::less<>> quietClips;  // sounds that do not ring the bell
    double idleFrameSeconds = 1.0;  // the longest an idle scene sleeps without input
    int minimumColumns = 40;
    int minimumRows = 24;
};

class TuiBackend : public Backend {
public:
    explicit TuiBackend(TuiBackendOptions options = {});
    ~TuiBackend() override;
    TuiBackend(const TuiBackend&) = delete;
    TuiBackend& operator=(const TuiBackend&) = delete;

    std::string_view Name() const override { return "tui"; }
    // Throws std::runtime_error when there is no terminal to take.
    void Initialise(const BackendConfig& config) override;
    void Shutdown() override;
    double Now() const override;
    bool PollEvents(Input& input) override;
    void Render(Scene& scene) override;
    void WaitForNextFrame(double frameSeconds, double idleSeconds) override;
    AudioDevice* Audio() override;

    // Ends the run at the next poll, as Ctrl+C does.
    void RequestQuit() { _quitRequested = true; }
    // Sends bytes to the terminal beside the screen's drawing (a clipboard sequence); false
    // while the game does not have the terminal.
    bool WriteToTerminal(std::string_view bytes) const;

    // The text asking for a larger terminal, as drawn into `grid` of that size.
    static void DrawTooSmall(CellGrid& grid, int minimumColumns, int minimumRows);
    // The focused control's cells in reverse colours.
    static void DrawFocus(CellGrid& grid, const CellRect& cells);
    // What the focus says of a control that cannot be pressed, on the bottom row.
    static void DrawNote(CellGrid& grid, const std::string& note);

private:
    bool TooSmall() const;
    // Hands the oldest waiting event to the scene; false when there was none.
    bool Deliver(const TerminalEvent& event, Input& input);

    TuiBackendOptions _options;
    BackendConfig _config;
    TerminalSession _session;
    std::unique_ptr<ScreenWriter> _writer;
    std::unique_ptr<TuiSceneRenderer> _renderer;
    std::unique_ptr<TuiAudioDevice> _audio;
    CellMapping _mapping;
    CellGrid _grid;
    std::deque<TerminalEvent> _waiting;
    Scene* _scene = nullptr;  // the scene last drawn: input waits for the first frame
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    double _frameStart = 0;
    bool _quitRequested = false;
    bool _bell = false;
};

}  // namespace Engine
